object ReaderForm: TReaderForm
  Caption = 'x'
  object Title: TLabel
    Font.Shine = 3
  end
end

object ReaderForm: TReaderForm
  object Title: TLabel
    OnClick = NobodyHome
  end
end

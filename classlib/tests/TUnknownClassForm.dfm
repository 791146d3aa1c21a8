object ReaderForm: TReaderForm
  object Title: TLabel
  end
  object Mystery: TNoSuchThing
  end
end

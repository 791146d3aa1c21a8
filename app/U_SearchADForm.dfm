object SearchADForm: TSearchADForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 298
  ClientHeight = 55
  Font.Height = -11
  Font.Name = 'Arial'
end

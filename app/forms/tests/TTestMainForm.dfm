object TestMainForm: TTestMainForm
  Left = 20
  Top = 20
  BorderStyle = bsNone
  Caption = 'Main'
  ClientWidth = 200
  ClientHeight = 100
end

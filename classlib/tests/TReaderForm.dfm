object ReaderForm: TReaderForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  BorderStyle = bsNone
  Caption = 'It''s a '#13#10'form' +
    ' of tests'
  Color = clBtnFace
  Font.Name = 'Arial'
  Font.Height = -13
  Font.Style = [fsBold, fsItalic]
  Font.Color = $00FF8000
  OnCreate = FormCreate
  object Title: TLabel
    Left = 8
    Top = 4
    Caption = '&Title'
    FocusControl = Target
    OnClick = TitleClick
  end
  object Target: TReaderBox
    Tag = -1
    Align = alBottom
    Height = 30
    Big = 5000000000
    Style = rsSecond
    Options = [roA, roC]
    Ratio = 0.25
  end
end

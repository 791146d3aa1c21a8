object SearchADForm: TSearchADForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'SearchADForm'
  ClientWidth = 298
  ClientHeight = 55
  Font.Height = -11
  Font.Name = 'Arial'
  Position = poScreenCenter
  OnHide = FormHide
  object znPanel1: TznPanel
    Align = alClient
    BevelStyle = bsGradientOuter
    BevelWidth = 2
    Color = 4342338
    object Label1: TLabel
      Left = 12
      Top = 8
      Width = 274
      Height = 15
      AutoSize = False
      Caption = 'Searching available devices ...'
      Font.Color = clYellow
      Font.Height = -12
      Font.Name = 'Arial'
      Transparent = True
    end
    object PP: TznPanel
      Left = 12
      Top = 30
      Width = 274
      Height = 16
      BevelStyle = bsGradientInner
      BevelWidth = 1
      Color = 6513507
      object G: TCGauge
        Left = 1
        Top = 1
        Width = 272
        Height = 14
        ShowText = False
        BorderStyle = bsNone
        ForeColor = 40960
        BackColor = 6513507
        MaxValue = 63
        Progress = 50
      end
    end
  end
end

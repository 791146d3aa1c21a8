object ZnTestForm: TZnTestForm
  Left = 100
  Top = 100
  Width = 240
  Height = 120
  BorderStyle = bsNone
  Color = 4342338
  Font.Name = 'Arial'
  Font.Height = -11
  Font.Color = clLime
  OnCreate = FormCreate
  object Frame: TznPanel
    Align = alClient
    BevelStyle = bsGradientOuter
    BevelWidth = 4
    Color = 4342338
    object Bar: TznPanel
      Align = alTop
      Height = 18
      BevelStyle = bsGradientInner
      BevelWidth = 1
      Color = 10043437
      Caption = 'Caption bar'
      Alignment = taLeftJustify
      Indent = 4
      Font.Color = clWhite
      Font.Style = [fsBold]
      OnClick = BarClick
    end
    object Group: TznPanel
      Left = 8
      Top = 30
      Width = 216
      Height = 70
      BevelStyle = bsGradientInner
      BevelWidth = 2
      ParentShadow = True
      Color = 4342338
      Enabled = False
      object Title: TmyLabel
        Left = 8
        Top = 4
        Caption = 'RAW Signal Level'
        DisableColor = 8421504
        ShowBurried = True
        BurriedColor = clBlack
      end
      object G: TznGauge
        Left = 4
        Top = 28
        Width = 209
        Height = 19
        BevelStyle = bsGradientInner
        BevelWidth = 2
        GaugePercent = 88
        Min = 0
        Max = 255
        Current = 128
        ForeColor = clLime
        BackColor = clBlack
        OnAfterDraw = GAfterDraw
      end
      object Kept: TznPanel
        Tag = -1
        Left = 4
        Top = 50
        Width = 40
        Height = 16
        BevelWidth = 1
      end
    end
  end
end

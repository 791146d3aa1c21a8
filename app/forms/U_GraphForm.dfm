object GraphForm: TGraphForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Graph'
  ClientWidth = 557
  ClientHeight = 406
  Color = 4342338
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object ClientPanel: TznPanel
    Align = alClient
    BevelStyle = bsGradientOuter
    BevelWidth = 3
    object TopPanel: TznPanel
      Align = alTop
      Height = 18
      BevelStyle = bsGradientInner
      BevelWidth = 1
      Color = 10043437
      object LCaption: TLabel
        Left = 5
        Top = 3
        Width = 517
        Height = 14
        Font.Color = clWhite
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        Transparent = True
      end
      object ButtonPanel: TznPanel
        Align = alRight
        Width = 15
        Height = 16
        BevelWidth = 0
        Color = 10043437
        object SysBtnClose: TznSpeedButton
          Left = 0
          Top = 1
          Width = 14
          Height = 14
          Color = 6513507
          Font.Color = clLime
          Kind = znbkCloseCross
          OnClick = SysBtnCloseClick
        end
      end
    end
    object P: TznPanel
      Left = 6
      Top = 30
      Width = 545
      Height = 345
      BevelStyle = bsGradientInner
      BevelWidth = 2
    end
    object znSpeedButton3: TznSpeedButton
      Left = 478
      Top = 379
      Width = 73
      Height = 21
      Caption = 'Close'
      Color = 6513507
      BorderWidth = 1
      BorderColor = 3158064
      Font.Color = clLime
      Font.Height = -11
      Font.Name = 'Arial'
      FontColorDisabled = clGray
      OnClick = znSpeedButton3Click
    end
  end
end

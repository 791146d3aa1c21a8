object AddFqForm: TAddFqForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Add Frequency'
  ClientWidth = 227
  ClientHeight = 90
  Color = 4342338
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poScreenCenter
  OnCreate = FormCreate
  OnShow = FormShow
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
        Width = 187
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
    object myLabel1: TmyLabel
      Left = 8
      Top = 30
      Width = 60
      Height = 14
      Caption = 'Frequency'
      Font.Color = clYellow
      Font.Height = -11
      Font.Name = 'Arial'
      Transparent = True
    end
    object Fq: TmyFrequencyEdit
      Left = 8
      Top = 50
      Width = 135
      Height = 30
      Color = clBlack
      DefaultShadow = False
      Font.Color = clLime
      Font.Height = -19
      Font.Name = 'Arial'
      MaxLength = 12
      ShowUnit = fuMHz
      FixedPoint = fp1Hz
      HzLimit = 2000
      OnKeyDown = FqKeyDown
      OnKeyPress = FqKeyPress
    end
    object BOK: TznSpeedButton
      Left = 150
      Top = 30
      Width = 70
      Height = 21
      Caption = 'OK'
      Color = 6513507
      BorderWidth = 1
      BorderColor = 3158064
      Font.Color = clLime
      Font.Height = -11
      Font.Name = 'Arial'
      FontColorDisabled = clGray
      OnClick = BOKClick
    end
    object BSelect: TznSpeedButton
      Left = 150
      Top = 55
      Width = 70
      Height = 21
      Caption = 'Cancel'
      Color = 6513507
      BorderWidth = 1
      BorderColor = 3158064
      Font.Color = clLime
      Font.Height = -11
      Font.Name = 'Arial'
      FontColorDisabled = clGray
      OnClick = SysBtnCloseClick
    end
  end
end

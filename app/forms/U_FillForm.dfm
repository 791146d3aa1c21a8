object FillForm: TFillForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Fill'
  ClientWidth = 257
  ClientHeight = 132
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
        Width = 217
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
    object znPanel1: TznPanel
      Left = 6
      Top = 30
      Width = 169
      Height = 93
      BevelWidth = 2
      object LV: TmyLabel
        Left = 8
        Top = 12
        Width = 60
        Height = 14
        Caption = 'Value [dBm]'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object V: TznAlignEdit
        Left = 80
        Top = 8
        Width = 81
        Height = 22
        Color = clBlack
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        DefaultShadow = False
        TabOrder = 0
        OnKeyPress = VKeyPress
      end
      object L: TmyLabel
        Left = 8
        Top = 40
        Width = 150
        Height = 14
        AutoSize = False
        Caption = ''
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object Label2: TmyLabel
        Left = 8
        Top = 64
        Width = 26
        Height = 14
        Caption = 'from'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object From: TmyIntEdit
        Left = 36
        Top = 60
        Width = 49
        Height = 22
        Color = clBlack
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        DefaultShadow = False
        MaxLength = 9
        TabOrder = 1
        Max = 255
        Value = 0
      end
      object Label3: TmyLabel
        Left = 96
        Top = 64
        Width = 14
        Height = 14
        Caption = 'to'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object To: TmyIntEdit
        Left = 112
        Top = 60
        Width = 49
        Height = 22
        Color = clBlack
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        DefaultShadow = False
        MaxLength = 9
        TabOrder = 2
        Max = 255
        Value = 255
      end
    end
    object BOK: TznSpeedButton
      Left = 180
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
      Left = 180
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

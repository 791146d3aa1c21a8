object AboutForm: TAboutForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'About'
  ClientWidth = 368
  ClientHeight = 130
  Color = 4342338
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poMainFormCenter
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
        Width = 330
        Height = 14
        Font.Color = clWhite
        Font.Height = -11
        Font.Name = 'Arial'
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
    object Image1: TImage
      Left = 12
      Top = 30
      Width = 32
      Height = 32
      Picture = 'ABOUTPICTURE'
    end
    object Label3: TLabel
      Left = 56
      Top = 30
      Width = 200
      Height = 15
      AutoSize = False
      Caption = 'V-Eruve Zorararoda for QV-K727'
      Font.Color = clYellow
      Font.Height = -12
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      Transparent = True
    end
    object Ver: TLabel
      Left = 262
      Top = 31
      Width = 90
      Height = 14
      AutoSize = False
      Caption = 'Version'
      Font.Color = clYellow
      Font.Height = -11
      Font.Name = 'Arial'
      Transparent = True
    end
    object Label2: TLabel
      Left = 56
      Top = 54
      Width = 296
      Height = 14
      AutoSize = False
      Caption = 'Free to use and to pass on; provided without any warranty.'
      Font.Color = clSilver
      Font.Height = -11
      Font.Name = 'Arial'
      Transparent = True
    end
    object Label1: TLabel
      Left = 56
      Top = 72
      Width = 296
      Height = 14
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'QV-K727 names a receiver model of its maker.'
      Font.Color = clSilver
      Font.Height = -11
      Font.Name = 'Arial'
      Transparent = True
    end
    object znSpeedButton2: TznSpeedButton
      Left = 150
      Top = 98
      Width = 68
      Height = 22
      Caption = 'OK'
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

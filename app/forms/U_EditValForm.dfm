object EditValForm: TEditValForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Edit '
  ClientWidth = 189
  ClientHeight = 102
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
        Width = 149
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
      Top = 29
      Width = 99
      Height = 65
      BevelWidth = 2
      object LR: TmyLabel
        Left = 8
        Top = 12
        Width = 40
        Height = 14
        Caption = 'RAW'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object L: TmyLabel
        Left = 63
        Top = 12
        Width = 30
        Height = 14
        Caption = 'Raw'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object myLabel1: TmyLabel
        Left = 8
        Top = 37
        Width = 40
        Height = 14
        Caption = 'dBm'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object V: TznAlignEdit
        Left = 38
        Top = 32
        Width = 51
        Height = 22
        Color = clBlack
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        DefaultShadow = False
        OnKeyPress = VKeyPress
      end
    end
    object BOK: TznSpeedButton
      Left = 112
      Top = 29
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
      Left = 112
      Top = 51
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

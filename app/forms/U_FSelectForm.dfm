object FSelectForm: TFSelectForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Copy'
  ClientWidth = 247
  ClientHeight = 230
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
        Width = 207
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
      Width = 159
      Height = 193
      BevelWidth = 2
      object Label1: TmyLabel
        Left = 7
        Top = 8
        Width = 140
        Height = 14
        Caption = 'Select frequency to copy'
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Transparent = True
      end
      object FTP: TznPanel
        Left = 7
        Top = 25
        Width = 146
        Height = 161
        BevelStyle = bsGradientInner
        BevelWidth = 2
        object FSB: TmyScrollBar
          Left = 129
          Top = 2
          Width = 15
          Height = 157
          Align = alRight
          Kind = sbVertical
          Color = 4210752
          DownColor = 4210752
          ColorArrow = clLime
          ShadowOffset = 100
          Bevel = 1
          Max = 100
          Length = 20
          OnPositionChange = FSBPositionChange
        end
        object F: TStringGrid
          Left = 2
          Top = 2
          Width = 127
          Height = 157
          Align = alClient
          BorderStyle = bsNone
          Color = 4342338
          ColCount = 3
          DefaultColWidth = 120
          DefaultRowHeight = 14
          FixedCols = 0
          RowCount = 1
          FixedRows = 0
          Options = [goRowSelect]
          ScrollBars = ssNone
          DefaultDrawing = False
          OnDrawCell = FDrawCell
          OnKeyPress = FKeyPress
          OnTopLeftChanged = FTopLeftChanged
        end
      end
    end
    object BCopy: TznSpeedButton
      Left = 170
      Top = 32
      Width = 70
      Height = 21
      Caption = 'Copy'
      Color = 6513507
      BorderWidth = 1
      BorderColor = 3158064
      Font.Color = clLime
      Font.Height = -11
      Font.Name = 'Arial'
      FontColorDisabled = clGray
      OnClick = BCopyClick
    end
    object BSelect: TznSpeedButton
      Left = 170
      Top = 56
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

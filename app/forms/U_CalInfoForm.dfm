object CalInfoForm: TCalInfoForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Calibration table information'
  ClientWidth = 395
  ClientHeight = 413
  Color = 4342338
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poMainFormCenter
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
        Width = 355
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
      Width = 334
      Height = 350
      BevelStyle = bsGradientInner
      BevelWidth = 2
      object SB: TmyScrollBar
        Left = 317
        Top = 2
        Width = 15
        Height = 346
        Align = alRight
        Kind = sbVertical
        Color = 4210752
        DownColor = 4210752
        ColorArrow = clLime
        ShadowOffset = 100
        Bevel = 1
        OnPositionChange = SBPositionChange
      end
      object G: TStringGrid
        Left = 2
        Top = 2
        Width = 330
        Height = 346
        Align = alClient
        BorderStyle = bsNone
        Color = 4342338
        ColCount = 3
        DefaultRowHeight = 14
        FixedCols = 0
        RowCount = 2
        FixedRows = 1
        Options = [goRowSelect]
        ScrollBars = ssNone
        DefaultDrawing = False
        OnDrawCell = GDrawCell
        OnTopLeftChanged = GTopLeftChanged
      end
    end
    object BClose: TznSpeedButton
      Left = 270
      Top = 386
      Width = 70
      Height = 21
      Caption = 'Close'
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

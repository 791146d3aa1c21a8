object MainForm: TMainForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'V-Eruve Zorararoda for QV-K727'
  ClientWidth = 496
  ClientHeight = 296
  Color = 4342338
  Font.Height = -11
  Font.Name = 'Arial'
  OnCreate = FormCreate
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  OnClose = FormClose
  OnDestroy = FormDestroy
  object znPanel1: TznPanel
    Align = alClient
    BevelStyle = bsGradientOuter
    BevelWidth = 4
    object Panel: TznPanel
      Align = alTop
      Height = 18
      BevelStyle = bsGradientInner
      BevelWidth = 1
      Color = 10043437
      object LCaption: TLabel
        Left = 5
        Top = 3
        Width = 388
        Height = 14
        AutoSize = False
        Caption = 'V-Eruve Zorararoda for QV-K727'
        Font.Color = clWhite
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object ButtonPanel: TznPanel
        Align = alRight
        Width = 92
        Height = 16
        BevelWidth = 0
        Color = 10043437
        object znSpeedButton9: TznSpeedButton
          Left = 1
          Top = 1
          Width = 27
          Height = 14
          Caption = 'Help'
          Color = 6513507
          Font.Color = clLime
          Font.Height = -11
          Font.Name = 'Arial'
          FontColorDisabled = clGray
          Hint = 'Help'
          OnClick = znSpeedButton9Click
        end
        object znSpeedButton10: TznSpeedButton
          Left = 29
          Top = 1
          Width = 29
          Height = 14
          Caption = 'About'
          Color = 6513507
          Font.Color = clLime
          Font.Height = -11
          Font.Name = 'Arial'
          FontColorDisabled = clGray
          Hint = 'About'
          OnClick = znSpeedButton10Click
        end
        object znSpeedButton2: TznSpeedButton
          Left = 61
          Top = 1
          Width = 14
          Height = 14
          Color = 6513507
          Font.Color = clLime
          Font.Height = -11
          Font.Name = 'Arial'
          FontColorDisabled = clGray
          Hint = 'Minimize'
          ShowHint = True
          Kind = znbkMinimizeLine
          OnClick = znSpeedButton2Click
        end
        object znSpeedButton1: TznSpeedButton
          Left = 77
          Top = 1
          Width = 14
          Height = 14
          Color = 6513507
          Font.Color = clLime
          Font.Height = -11
          Font.Name = 'Arial'
          FontColorDisabled = clGray
          Hint = 'Close'
          ShowHint = True
          Kind = znbkCloseCross
          OnClick = znSpeedButton1Click
        end
      end
    end
    object DevPanel: TznPanel
      Left = 8
      Top = 32
      Width = 225
      Height = 133
      object myLabel2: TmyLabel
        Left = 8
        Top = 5
        Width = 150
        Height = 14
        Caption = 'Devices'
        Font.Color = clSilver
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object MenuPanel: TznPanel
        Left = 8
        Top = 24
        Width = 211
        Height = 77
        object K7Devs: TDrawGrid
          Left = 0
          Top = 0
          Width = 196
          Height = 77
          Align = alClient
          ColCount = 4
          RowCount = 1
          BorderStyle = bsNone
          Color = 4342338
          DefaultRowHeight = 14
          FixedCols = 0
          FixedRows = 0
          Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssNone
          DefaultDrawing = False
          OnDrawCell = K7DevsDrawCell
          OnSelectCell = K7DevsSelectCell
          OnDblClick = K7DevsDblClick
          OnTopLeftChanged = K7DevsTopLeftChanged
        end
        object D: TStringGrid
          Left = 0
          Top = 0
          Width = 196
          Height = 77
          Visible = False
          ColCount = 3
          RowCount = 1
          BorderStyle = bsNone
          Color = 4342338
          DefaultRowHeight = 14
          FixedCols = 0
          FixedRows = 0
          Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssNone
          DefaultDrawing = False
          OnDrawCell = DDrawCell
          OnSelectCell = DSelectCell
          OnDblClick = DDblClick
          OnTopLeftChanged = DTopLeftChanged
        end
        object SB: TmyScrollBar
          Left = 196
          Top = 0
          Width = 15
          Height = 77
          Align = alRight
          Kind = sbVertical
          Bevel = 1
          OnPositionChange = SBPositionChange
        end
      end
      object BSelect: TznSpeedButton
        Left = 8
        Top = 105
        Width = 69
        Height = 21
        Caption = 'Open'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Close opened radio receiver and open selected radio receiver'
        ShowHint = True
        OnClick = BSelectClick
      end
      object BClose: TznSpeedButton
        Left = 79
        Top = 105
        Width = 69
        Height = 21
        Caption = 'Close'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Close opened radio receiver'
        ShowHint = True
        OnClick = BCloseClick
      end
      object znSpeedButton6: TznSpeedButton
        Left = 150
        Top = 105
        Width = 69
        Height = 21
        Caption = 'Refresh'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Close opened radio receiver and refresh radio receivers list'
        ShowHint = True
        OnClick = znSpeedButton6Click
      end
    end
    object FiP: TznPanel
      Left = 8
      Top = 170
      Width = 225
      Height = 51
      Enabled = False
      object myLabel1: TmyLabel
        Left = 8
        Top = 5
        Width = 150
        Height = 14
        Caption = 'Calibration Table File'
        Font.Color = clSilver
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object znSpeedButton3: TznSpeedButton
        Left = 8
        Top = 24
        Width = 50
        Height = 21
        Caption = 'New'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Creates new empty calibration table'
        ShowHint = True
        OnClick = znSpeedButton3Click
      end
      object znSpeedButton4: TznSpeedButton
        Left = 61
        Top = 24
        Width = 50
        Height = 21
        Caption = 'Open'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Opens existing calibration table'
        ShowHint = True
        OnClick = znSpeedButton4Click
      end
      object BSave: TznSpeedButton
        Left = 114
        Top = 24
        Width = 50
        Height = 21
        Caption = 'Save'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Saves calibration table'
        ShowHint = True
        OnClick = BSaveClick
      end
      object CalInfo: TznSpeedButton
        Left = 167
        Top = 24
        Width = 50
        Height = 21
        Caption = 'Details'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Shows information about calibration table'
        ShowHint = True
        OnClick = CalInfoClick
      end
    end
    object FsP: TznPanel
      Left = 237
      Top = 32
      Width = 245
      Height = 189
      object myLabel3: TmyLabel
        Left = 8
        Top = 5
        Width = 150
        Height = 14
        Caption = 'Frequencies'
        Font.Color = clSilver
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object znSpeedButton8: TznSpeedButton
        Left = 162
        Top = 27
        Width = 75
        Height = 21
        Caption = 'Add'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Adds new frequnecy point into the list'
        ShowHint = True
        OnClick = znSpeedButton8Click
      end
      object BEdit: TznSpeedButton
        Left = 162
        Top = 52
        Width = 75
        Height = 21
        Caption = 'Edit'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Opens an edit table for selected frequency point'
        ShowHint = True
        OnClick = BEditClick
      end
      object BDelete: TznSpeedButton
        Left = 162
        Top = 77
        Width = 75
        Height = 21
        Caption = 'Delete'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Removes selected item from the list'
        ShowHint = True
        OnClick = BDeleteClick
      end
      object znSpeedButton7: TznSpeedButton
        Left = 162
        Top = 102
        Width = 75
        Height = 21
        Caption = 'Copy'
        Color = 6513507
        BorderWidth = 1
        BorderColor = 3158064
        Font.Color = clLime
        Font.Height = -11
        Font.Name = 'Arial'
        FontColorDisabled = clGray
        Hint = 'Enables to copy list of frequency points from other mode'
        ShowHint = True
        Visible = False
        Enabled = False
        OnClick = znSpeedButton7Click
      end
      object FTP: TznPanel
        Left = 7
        Top = 24
        Width = 147
        Height = 158
        object F: TStringGrid
          Left = 0
          Top = 0
          Width = 132
          Height = 158
          Align = alClient
          ColCount = 3
          RowCount = 1
          BorderStyle = bsNone
          Color = 4342338
          DefaultRowHeight = 14
          FixedCols = 0
          FixedRows = 0
          Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssNone
          DefaultDrawing = False
          OnSelectCell = FSelectCell
          OnDrawCell = FDrawCell
          OnDblClick = FDblClick
          OnTopLeftChanged = FTopLeftChanged
        end
        object FSB: TmyScrollBar
          Left = 132
          Top = 0
          Width = 15
          Height = 158
          Align = alRight
          Kind = sbVertical
          Bevel = 1
          OnPositionChange = FSBPositionChange
        end
      end
    end
    object FP: TznPanel
      Left = 237
      Top = 226
      Width = 194
      Height = 61
      Enabled = False
      object myLabel5: TmyLabel
        Left = 8
        Top = 5
        Width = 150
        Height = 14
        Caption = 'Tuned Frequency'
        Font.Color = clSilver
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object Fq: TmyFrequencyEdit
        Left = 8
        Top = 24
        Width = 177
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
        OnValueChange = FqValueChange
      end
    end
    object SP: TznPanel
      Left = 8
      Top = 226
      Width = 225
      Height = 61
      Enabled = False
      object myLabel6: TmyLabel
        Left = 8
        Top = 5
        Width = 150
        Height = 14
        Caption = 'RAW Signal Level'
        Font.Color = clSilver
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
      end
      object G: TznGauge
        Left = 8
        Top = 28
        Width = 209
        Height = 19
        Enabled = False
        Min = 0
        Max = 255
        OnAfterDraw = GAfterDraw
      end
    end
    object DMP: TznPanel
      Left = 8
      Top = 292
      Width = 480
      Height = 203
      Visible = False
    end
    object znSpeedButton5: TznSpeedButton
      Left = 435
      Top = 266
      Width = 53
      Height = 21
      Caption = 'Close'
      Color = 6513507
      BorderWidth = 1
      BorderColor = 3158064
      Font.Color = clLime
      Font.Height = -11
      Font.Name = 'Arial'
      FontColorDisabled = clGray
      Hint = 'Close'
      ShowHint = True
      OnClick = SysBtnCloseClick
    end
  end
  object T: TTimer
    Interval = 300
    OnTimer = TTimer
  end
  object ApplicationEvents1: TApplicationEvents
    OnMessage = ApplicationEvents1Message
  end
  object OD: TOpenDialog
    DefaultExt = 'cal'
    Filter = 'S-Meter Calibration Table Files (*.CAL)|*.cal'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
    Title = 'Open S-Meter Calibration Table'
  end
  object SD: TSaveDialog
    DefaultExt = 'cal'
    Filter = 'S-Meter Calibration Table Files (*.CAL)|*.cal'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Save S-Meter Calibration Table'
  end
end

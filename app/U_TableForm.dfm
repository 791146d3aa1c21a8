object TableForm : TTableForm Left = 0 Top = 0 BorderStyle = bsNone Caption =
                       'TableForm' ClientWidth = 681 ClientHeight = 448 Color =
                           4342338 Font.Height = -11 Font.Name = 'MS Sans Serif' OnCreate =
                               FormCreate OnDestroy = FormDestroy OnHide = FormHide Position =
                                   poScreenCenter object ClientPanel
    : TznPanel Align = alClient BevelStyle = bsGradientOuter BevelWidth =
          3 object TopPanel : TznPanel Align = alTop Height = 18 BevelStyle =
                                  bsGradientInner BevelWidth = 1 Color = 10043437 object LCaption
    : TLabel Left = 5 Top = 3 Width = 641 Height = 14 Font.Color = clWhite Font.Height =
          -11 Font.Name = 'MS Sans Serif' Font.Style = [fsBold] Transparent =
              True end object ButtonPanel : TznPanel Align = alRight Width = 15 Height =
                                                16 BevelWidth = 0 Color =
                                                    10043437 object SysBtnClose
    : TznSpeedButton Left = 0 Top = 1 Width = 14 Height = 14 Color = 6513507 Font.Color =
          clLime Kind = znbkCloseCross OnClick = SysBtnCloseClick end end end object P
    : TznPanel Left = 6 Top = 28 Width = 665 Height = 390 BevelStyle = bsGradientInner BevelWidth =
          2 object T
    : TStringGrid Left = 5 Top = 5 Width = 648 Height = 379 BorderStyle = bsNone ColCount =
          22 RowCount = 25 FixedCols = 0 FixedRows = 1 DefaultRowHeight =
              14 Color = 4342338 FixedColor = 4342338 Font.Height = -11 Font.Name =
                  'Arial' Options = [ goFixedVertLine, goFixedHorzLine ] ScrollBars =
                      ssNone DefaultDrawing = False OnDrawCell = TDrawCell OnSelectCell =
                          TSelectCell OnDblClick = TDblClick OnKeyPress =
                              TKeyPress end end object znSpeedButton6
    : TznSpeedButton Left = 6 Top = 422 Width = 73 Height = 21 Caption = 'Interpolate' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton6Click end object znSpeedButton7
    : TznSpeedButton Left = 82 Top = 422 Width = 73 Height = 21 Caption = 'Copy' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton7Click end object znSpeedButton1
    : TznSpeedButton Left = 158 Top = 422 Width = 73 Height = 21 Caption = 'Offset' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton1Click end object znSpeedButton2
    : TznSpeedButton Left = 234 Top = 422 Width = 73 Height = 21 Caption = 'Fill' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton2Click end object znSpeedButton4
    : TznSpeedButton Left = 310 Top = 422 Width = 73 Height = 21 Caption = 'Graph' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton4Click end object znSpeedButton5
    : TznSpeedButton Left = 524 Top = 422 Width = 73 Height = 21 Caption = 'OK' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton5Click end object znSpeedButton3
    : TznSpeedButton Left = 600 Top = 422 Width = 73 Height = 21 Caption = 'Cancel' Color =
          6513507 BorderWidth = 1 BorderColor = 3158064 Font.Color = clLime Font.Height =
              -11 Font.Name = 'Arial' FontColorDisabled = clGray OnClick =
                  znSpeedButton3Click end end end

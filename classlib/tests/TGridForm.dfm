object GridForm: TGridForm
  Left = 30
  Top = 30
  BorderStyle = bsNone
  ClientWidth = 160
  ClientHeight = 120
  object List: TStringGrid
    Left = 0
    Top = 0
    Width = 100
    Height = 70
    BorderStyle = bsNone
    ColCount = 3
    DefaultColWidth = 30
    DefaultRowHeight = 14
    FixedCols = 0
    RowCount = 10
    FixedRows = 0
    Options = [goFixedVertLine, goFixedHorzLine, goRowSelect]
    ScrollBars = ssNone
    DefaultDrawing = False
    OnDrawCell = ListDrawCell
    OnSelectCell = ListSelectCell
    OnTopLeftChanged = ListTopLeftChanged
    OnDblClick = ListDblClick
    OnKeyPress = ListKeyPress
  end
end

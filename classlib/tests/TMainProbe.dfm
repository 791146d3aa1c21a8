object MainProbe: TMainProbe
  Left = 40
  Top = 40
  BorderStyle = bsNone
  ClientWidth = 180
  ClientHeight = 120
  OnCreate = FormCreate
end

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
  end
end

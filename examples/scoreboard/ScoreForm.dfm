object ScoreForm: TScoreForm
  Left = 200
  Top = 150
  Width = 360
  Height = 270
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  OnCreate = FormCreate
  object Board: TSnake
    Left = 8
    Top = 8
    TabOrder = 0
    Speed = 200
  end
end

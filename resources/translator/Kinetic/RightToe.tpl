PARSFILE
#FullDataName Suspension: Toe Angle`{{right}}Toe:{{rlname}}`{{group}}
#DiagramOne0
TOE_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Toe Angle;{ {{group}} }{{right}}Toe:{{rlname}}
#Library : Suspension: Toe Angle
#DataSet : {{right}}Toe:{{rlname}}
#Category: {{group}}
#FileID  : Toe[[11]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:30
#VehCode Toe

END

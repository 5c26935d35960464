PARSFILE
#FullDataName Suspension: Toe Angle`{{left}}Toe:{{rlname}}`{{group}}
#DiagramOne0
TOE_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Toe Angle;{ {{group}} }{{left}}Toe:{{rlname}}
#Library : Suspension: Toe Angle
#DataSet : {{left}}Toe:{{rlname}}
#Category: {{group}}
#FileID  : Toe[[6]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:30
#VehCode Toe

END

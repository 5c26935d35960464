PARSFILE
#FullDataName Suspension: Camber Angle`{{left}}Camber:{{rlname}}`{{group}}
#DiagramOne0
CAMBER_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Camber Angle;{ {{group}} }{{left}}Camber:{{rlname}}
#Library : Suspension: Camber Angle
#DataSet : {{left}}Camber:{{rlname}}
#Category: {{group}}
#FileID  : Camber[[4]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:05
#VehCode Camber

END

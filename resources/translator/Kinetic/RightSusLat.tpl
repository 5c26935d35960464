PARSFILE
#FullDataName Suspension: Lateral Position`{{right}}SusLat:{{rlname}}`{{group}}
SUSP_LAT_AXLE_JOUNCE_TABLE 2
ENDTABLE
#DiagramOne0
SUSP_LAT_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Lateral Position; { {{group}} }{{right}}SusLat:{{rlname}}
#Library : Suspension: Lateral Position
#DataSet : {{right}}SusLat:{{rlname}}
#Category: {{group}}
#FileID  : SusLat[[10]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:48
#VehCode Lateral Movement

END

PARSFILE
#FullDataName Suspension: Lateral Pos. w Roll`SusLatR:{{rlname}}`{{group}}
SUSP_LAT_AXLE_ROLL_TABLE 2
ENDTABLE
#DiagramOne0
SUSP_LAT_ROLL_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Lateral Pos. w Roll; { {{group}} }SusLatR:{{rlname}}
#Library : Suspension: Lateral Pos. w Roll
#DataSet : SusLatR:{{rlname}}
#Category: {{group}}
#FileID  : SusLatR[[5]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:46
#VehCode Lateral Movement

END

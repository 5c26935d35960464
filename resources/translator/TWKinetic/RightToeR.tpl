PARSFILE
#FullDataName Suspension: Toe Angle vs Axle Roll`RightToeR:{{rlname}}`{{group}}
#DiagramOne0
TOE_ROLL_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Toe Angle vs Axle Roll; { {{group}} }RightToeR:{{rlname}}
#Library : Suspension: Toe Angle vs Axle Roll
#DataSet : RightToeR:{{rlname}}
#Category: {{group}}
#FileID  : ToeR[[17]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:30
#VehCode Toe

END

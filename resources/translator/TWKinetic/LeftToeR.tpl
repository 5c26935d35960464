PARSFILE
#FullDataName Suspension: Toe Angle vs Axle Roll`LeftToeR:{{rlname}}`{{group}}
#DiagramOne0
TOE_ROLL_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Toe Angle vs Axle Roll; { {{group}} }LeftToeR:{{rlname}}
#Library : Suspension: Toe Angle vs Axle Roll
#DataSet : LeftToeR:{{rlname}}
#Category: {{group}}
#FileID  : ToeR[[9]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:30
#VehCode Toe

END

PARSFILE
#FullDataName Suspension: Camber Angle vs Axle Roll`LeftCamberR:{{rlname}}`{{group}}
#DiagramOne0
CAMBER_ROLL_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Camber Angle vs Axle Roll; { {{group}} }LeftCamberR:{{rlname}}
#Library : Suspension: Camber Angle vs Axle Roll
#DataSet : LeftCamberR:{{rlname}}
#Category: {{group}}
#FileID  : CamberR[[7]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:05
#VehCode Camber

END

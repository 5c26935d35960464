PARSFILE
#FullDataName Suspension: Camber Angle vs Axle Roll`RightCamberR:{{rlname}}`{{group}}
#DiagramOne0
CAMBER_ROLL_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Camber Angle vs Axle Roll; { {{group}} }RightCamberR:{{rlname}}
#Library : Suspension: Camber Angle vs Axle Roll
#DataSet : RightCamberR:{{rlname}}
#Category: {{group}}
#FileID  : CamberR[[15]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:05
#VehCode Camber

END

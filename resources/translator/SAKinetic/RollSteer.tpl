PARSFILE
#FullDataName Suspension: Solid Axle Roll Steer`RollSteer:{{rlname}}`{{group}}
#DiagramOne0
SUSP_AXLE_ROLL_STEER_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Solid Axle Roll Steer; { {{group}} }RollSteer:{{rlname}}
#Library : Suspension: Solid Axle Roll Steer
#DataSet : RollSteer:{{rlname}}
#Category: {{group}}
#FileID  : RollSteer[[6]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:38
#VehCode Axle roll steer

END

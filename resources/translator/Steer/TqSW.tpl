PARSFILE
#FullDataName Steering Wheel Torque`TqSW:{{rlname}}`{{group}}
*3D_XLabel Speed (km/h)
*3D_YLabel Total kingpin moment (N-m)
*3D_ZLabel Steering-wheel torque (N-m)

#DiagramTwo
*3D_DATA 2, 2    --> columns x rows
M_SW_CARPET 3
ENDTABLE


LOG_ENTRY Used Dataset: Steering Wheel Torque; { {{group}} }TqSW:{{rlname}}
#Library : Steering Wheel Torque
#DataSet : TqSW:{{rlname}}
#Category: {{group}}
#FileID  : TqSW[[2]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:08
#VehCode Steering wheel torque

END

PARSFILE
#FullDataName Steering System: Kinematics for One Wheel`RightKin:{{rlname}}`{{group}}
#DiagramOne0
STEER_KIN_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Steering System: Kinematics for One Wheel; {  {{group}} }RightKin:{{rlname}}
#Library : Steering System: Kinematics for One Wheel
#DataSet : RightKin:{{rlname}}
#Category: {{group}}
#FileID  : StrKin[[5]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:10
#VehCode Steering kinematics

END

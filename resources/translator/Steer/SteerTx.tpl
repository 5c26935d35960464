Steering\System\StrSys 1
Steering\Str_Wheel_Tq\TqSW 2
Steering\Compliance\StrCmp 3
Steering\Kinematics\StrKin 4
PARSFILE
#FullDataName Steering System`{{rlname}}`{{group}}

#CheckBox0, 0    
OPT_STEER_MODEL 0

*RSW_F [{1}]
*L1_LKPO [{2}]
*R1_LKPO [{3}]
*L1_AKPI [{4}]
*R1_AKPI [{5}]
*L1_ACAST [{8}]
*R1_ACAST [{9}]
*L1_XKPO [{6}]
*R1_XKPO [{7}]

PARSFILE Steering\Str_Wheel_Tq\TqSW[[2]].par
#BlueLink7, Steering Wheel Torque`TqSW:{{rlname}}`{{group}}`, Steering wheel torque


iside 1
iaxle 1
R_GEAR_STR [{1}]
PARSFILE Steering\Compliance\StrCmp[[3]].par
#BlueLink4, Steering System: Compliance`StrCmp:{{rlname}}`{{group}}`, Front compliance

PARSFILE Steering\Kinematics\StrKin[[4]].par
#BlueLink0, Steering System: Kinematics for One Wheel`LeftKin:{{rlname}}`{{group}}`, Left front wheel

L_KPO [{2}]
A_KPI [{4}]
A_CASTER [{8}]
X_KPO [{6}]

iaxle 2

iside 2

iaxle 1
PARSFILE Steering\Kinematics\StrKin[[5]].par
#BlueLink2, Steering System: Kinematics for One Wheel`RightKin:{{rlname}}`{{group}}`, Right front wheel

L_KPO [{3}]
A_KPI [{5}]
A_CASTER [{9}]
X_KPO [{7}]

LOG_ENTRY Used Dataset: Steering System; { {{group}} }{{rlname}}
#Library : Steering System
#DataSet : {{rlname}}
#Category: {{group}}
#FileID  : StrSys[[1]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 01-11-2006 23:01:26
#VehCode 4-wheel steer

END

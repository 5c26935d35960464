Steering\System\StrSys 1
Steering\Kinematics\StrKin 2
PARSFILE
#FullDataName Steering System`{{rlname}}`{{group}}

#RingCtrl0 1    
CS_OPT 1
R_GEAR_STR [{1}]
*L1_LKPO [{2}]
*R2_LKPO [{3}]
*L1_AKPI [{4}]
*R2_AKPI [{5}]
*L1_ACAST [{8}]
*R2_ACASTI [{9}]
*L1_XKPO [{6}]
*R2_XKPO [{7}]

GEAR_ROT_COEFFICIENT 1/[{1}]

iside 1

PARSFILE Steering\Kinematics\StrKin[[2]].par
#BlueLink0, Steering System: Kinematics for One Wheel`LeftKin:{{rlname}}`{{group}}`, Left front wheel

L_KPO [{2}]
A_KPI [{4}]
A_CASTER [{8}]
X_KPO [{6}]


iside 2

PARSFILE Steering\Kinematics\StrKin[[3]].par
#BlueLink1, Steering System: Kinematics for One Wheel`RightKin:{{rlname}}`{{group}}`, Right front wheel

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

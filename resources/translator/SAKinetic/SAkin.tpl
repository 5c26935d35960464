Suspensions\Kin_Solid\SaKin 1
Suspensions\Dive\Dive 2
Suspensions\Longitudinal\SusX 3
Suspensions\Lateral\SusLat 4
Suspensions\Lateral_Roll\SusLatR 5
Suspensions\RollSteer\RollSteer 6
PARSFILE
#FullDataName Suspension: Solid Axle System Kinematics`{{rlname}}`{{group}}
OPT_NL_AXLE 1
iside 1
L_TRACK [{2}]
M_US [{6}]
IA [{8}]
*IW_L [{7}]
*IW_R [{9}]
R_ROLL_STEER [{5}]
Y_CL_SUSP [{4}]
*TOE_L [{10}]
*TOE_R [{11}]
*CAMBER_L [{12}]
*CAMBER_R [{13}]
H_WC [{1}]
H_CG_AXLE [{3}]
*JNC_DESIGN_L [{14}]
*JNC_DESIGN_R [{15}]

PARSFILE Suspensions\Dive\Dive[[2]].par
#BlueLink0, Suspension: Dive Angle (Caster Change)`Dive:{{rlname}}`{{group}}`,Axle dive

PARSFILE Suspensions\Longitudinal\SusX[[3]].par
#BlueLink1, Suspension: Longitudinal Position`SusX:{{rlname}}`{{group}}`,Axle X movement

PARSFILE Animator\STL\AniSTL687.par
#BlueLink2, Animator: STL File Link`Solid Axle` Misc Parts` , Animator

PARSFILE Suspensions\Lateral\SusLat[[4]].par
#BlueLink3, Suspension: Lateral Position`SusLat:{{rlname}}`{{group}} ` , Axle Y movement - jounce

PARSFILE Suspensions\Lateral_Roll\SusLatR[[5]].par
#BlueLink4, Suspension: Lateral Pos. w Roll`SusLatR:{{rlname}}`{{group}}`,Axle Y movement - roll

PARSFILE Suspensions\RollSteer\RollSteer[[6]].par
#BlueLink5, Suspension: Solid Axle Roll Steer`RollSteer:{{rlname}}`{{group}}`,Roll steer of axle

#RingCtrl0, 1`
OPT_JNC_DESIGN [{-1}]
#CheckBox0, [{-2}]    

PARSFILE Suspensions\Dive\Dive[[2]].par
#BlueLink0, Suspension: Dive Angle (Caster Change)`Dive:{{rlname}}`{{group}}`,Axle dive

PARSFILE Suspensions\Longitudinal\SusX[[3]].par
#BlueLink1, Suspension: Longitudinal Position`SusX:{{rlname}}`{{group}}`,Axle X movement

PARSFILE Animator\STL\AniSTL687.par
#BlueLink2, Animator: STL File Link`Solid Axle` Misc Parts` , Animator

PARSFILE Suspensions\Lateral\SusLat[[4]].par
#BlueLink3, Suspension: Lateral Position`SusLat:{{rlname}}`{{group}}` , Axle Y movement - jounce

PARSFILE Suspensions\Lateral_Roll\SusLatR[[5]].par
#BlueLink4, Suspension: Lateral Pos. w Roll`SusLatR:{{rlname}}`{{group}}`,Axle Y movement - roll


SUSP_AXLE_ROLL_STEER_TABLE
0, 0
1, [{5}]
ENDTABLE
#BlueLink5, Suspension: Solid Axle Roll Steer`RollSteer:{{rlname}}`{{group}}`,Roll steer of axle

Y_LENGTH [{2}]
IW [{7}]
A_TOE [{10}]
A_CAMBER [{12}]
JNC_DESIGN [{14}]

iside 2
IW [{9}]
A_TOE [{11}]
A_CAMBER [{13}]
JNC_DESIGN [{15}]
H_WC [{1}]

LOG_ENTRY Used Dataset: Suspension: Solid Axle System Kinematics; { {{group}} }{{rlname}}
#Library : Suspension: Solid Axle System Kinematics
#DataSet : {{rlname}}
#Category: {{group}}
#FileID  : SaKin[[1]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 01-13-2006 11:34:26
#VehCode Solid Axle

END

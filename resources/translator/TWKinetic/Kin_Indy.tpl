Suspensions\Kin_Twist\TwistKin 1
Suspensions\Dive\Dive 2
Suspensions\Longitudinal\SusX 3
Suspensions\Camber\Camber 4
Suspensions\Lateral\SusLat 5
Suspensions\Toe\Toe 6
Suspensions\Camber_Roll\CamberR 7
Suspensions\Lateral_Roll\SusLatR 8
Suspensions\Toe_Roll\ToeR 9
symmetry
Suspensions\Dive\Dive 10
Suspensions\Longitudinal\SusX 11
Suspensions\Camber\Camber 12
Suspensions\Lateral\SusLat 13
Suspensions\Toe\Toe 14
Suspensions\Camber_Roll\CamberR 15
Suspensions\Lateral_Roll\SusLatR 16
Suspensions\Toe_Roll\ToeR 17
PARSFILE
#FullDataName Suspension: Twist Axle Kinematics`{{rlname}}`{{group}}
OPT_TWIST 1
iside 1
L_TRACK [{5}]
Y_CL_SUSP [{7}]
H_WC [{6}]
M_US [{2}]
*IW_L [{3}]
*JNC_DESIGN_L [{12}]
*IW_R [{4}]
*JNC_DESIGN_R [{13}]
*TOE_L [{10}]
*TOE_R [{11}]
*CAMBER_L [{8}]
*CAMBER_R [{9}]

#RingCtrl0, 1`
OPT_JNC_DESIGN [{-1}]
PARSFILE Suspensions\Dive\Dive[[2]].par
#BlueLink0, Suspension: Dive Angle (Caster Change)`{{left}}Dive:{{rlname}}`{{group}}`,Left wheel dive (caster change)

PARSFILE Suspensions\Longitudinal\SusX[[3]].par
#BlueLink1, Suspension: Longitudinal Position`{{left}}SusX:{{rlname}}`{{group}}`,Left wheel X

PARSFILE Suspensions\Camber\Camber[[4]].par
#BlueLink2, Suspension: Camber Angle`{{left}}Camber:{{rlname}}`{{group}}`,Left wheel camber

PARSFILE Suspensions\Lateral\SusLat[[5]].par
#BlueLink3, Suspension: Lateral Position`{{left}}SusLat:{{rlname}}`{{group}}`,Left wheel lateral (-Y)

PARSFILE Suspensions\Toe\Toe[[6]].par
#BlueLink4, Suspension: Toe Angle`{{left}}Toe:{{rlname}}`{{group}}`,Left wheel toe

PARSFILE Suspensions\Camber_Roll\CamberR[[7]].par
#BlueLink5, Suspension: Camber Angle vs Axle Roll`LeftCamberR:{{rlname}}`{{group}}`, Left wheel roll camber

PARSFILE Suspensions\Lateral_Roll\SusLatR[[8]].par
#BlueLink6, Suspension: Lateral Pos. w Roll`LeftSusLatR:{{rlname}}`{{group}}`, Left wheel roll lateral (-Y)

PARSFILE Suspensions\Toe_Roll\ToeR[[9]].par
#BlueLink7, Suspension: Toe Angle vs Axle Roll`LeftToeR:{{rlname}}`{{group}}`, Left wheel roll toe

IW [{3}]
JNC_DESIGN [{12}]
A_TOE [{10}]
A_CAMBER [{8}]

iside 2
PARSFILE Suspensions\Dive\Dive[[10]].par
#BlueLink8, Suspension: Dive Angle (Caster Change)`{{right}}Dive:{{rlname}}`{{group}}`,Right wheel dive (caster change)

PARSFILE Suspensions\Longitudinal\SusX[[11]].par
#BlueLink9, Suspension: Longitudinal Position`{{right}}SusX:{{rlname}}`{{group}}`,Right wheel X

PARSFILE Suspensions\Camber\Camber[[12]].par
#BlueLink10, Suspension: Camber Angle`{{right}}Camber:{{rlname}}`{{group}}`,Right wheel camber

PARSFILE Suspensions\Lateral\SusLat[[13]].par
#BlueLink11, Suspension: Lateral Position`{{right}}SusLat:{{rlname}}`{{group}}`,Right wheel lateral (+Y)

PARSFILE Suspensions\Toe\Toe[[14]].par
#BlueLink12, Suspension: Toe Angle`{{right}}Toe:{{rlname}}`{{group}}`,Right wheel toe

PARSFILE Suspensions\Camber_Roll\CamberR[[15]].par
#BlueLink13, Suspension: Camber Angle vs Axle Roll`RightCamberR:{{rlname}}`{{group}}`, Right wheel roll camber

PARSFILE Suspensions\Lateral_Roll\SusLatR[[16]].par
#BlueLink14, Suspension: Lateral Pos. w Roll`RightSusLatR:{{rlname}}`{{group}}`, Right wheel roll lateral (+Y)

PARSFILE Suspensions\Toe_Roll\ToeR[[17]].par
#BlueLink15, Suspension: Toe Angle vs Axle Roll`RightToeR:{{rlname}}`{{group}}`, Right wheel roll toe


IW [{4}]
JNC_DESIGN [{13}]
A_TOE [{11}]
A_CAMBER [{9}]
H_WC [{6}]

LOG_ENTRY Used Dataset: Suspension: Twist Axle Kinematics; { {{group}} }{{rlname}}
#Library : Suspension: Twist Axle Kinematics
#DataSet : {{rlname}}
#Category: {{group}}
#FileID  : TwistKin[[1]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 01-09-2006 22:03:44
#VehCode Independent

END

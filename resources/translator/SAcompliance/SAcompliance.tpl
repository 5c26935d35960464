Suspensions\Compliance_SA\SuspCmpSA 1
Suspensions\Springs\Spring 2
Suspensions\Aux_Roll\AuxMx 3
PARSFILE
#FullDataName Suspension: Solid Axle Compliance, Springs, and Dampers`{{rlname}}`{{group}}
iside 1
L_SPRINGS [{8}]
L_DAMPERS [{11}]
*R_SPRING_L [{1}]
*R_SPRING_R [{2}]
*R_DAMPER_L [{9}]
*R_DAMPER_R [{10}]
*FS_OFFSET_L [{5}]
*FS_OFFSET_R [{6}]
*CT_FX_L [{12}]
*CT_FX_R [{13}]
*CS_FY_L [{14}]
*CS_FY_R [{15}]
*CS_MZ_L [{16}]
*CS_MZ_R [{17}]
*CC_FX_L [{18}]
*CC_FX_R [{19}]
*CI_FY_L [{20}]
*CI_FY_R [{21}]
*CI_MZ_L [{22}]
*CI_MZ_R [{23}]
*C_LAT_AXLE [{24}]
*C_LONG_AXLE [{25}]
*L_SPG_ADJ_L [{3}]
*L_SPG_ADJ_R [{7}]
DAUX [{4}]

C_LAT_AXLE [{24}]
C_LONG_AXLE [{25}]
L_SPG_ADJ [{3}]
PARSFILE Suspensions\Springs\Spring[[2]].par
#BlueLink0, Suspension: Spring`Spring:{{rlname}}`{{group}}` , Left

PARSFILE Suspensions\Aux_Roll\AuxMx[[3]].par
#BlueLink2, Suspension: Auxiliary Roll Moment`AuxMx:{{rlname}}`{{group}}`, Roll moment

R_SPRING [{1}]
R_DAMPER [{9}]
FS_OFFSET [{5}]
CT_FX [{12}]
CS_FY [{14}]
CS_MZ [{16}]
CC_FX [{18}]
CI_FY [{20}]
CI_MZ [{22}]

iside 2
L_SPG_ADJ [{7}]
PARSFILE Suspensions\Springs\Spring[[2]].par
#BlueLink3, Suspension: Spring`Spring:{{rlname}}`{{group}}`, Right

R_SPRING [{2}]
R_DAMPER [{10}]
FS_OFFSET [{6}]
CT_FX [{13}]
CS_FY [{15}]
CS_MZ [{17}]
CC_FX [{19}]
CI_FY [{21}]
CI_MZ [{23}]

LOG_ENTRY Used Dataset: Suspension: Solid Axle Compliance, Springs, and Dampers; { {{group}} }{{rlname}}
#Library : Suspension: Solid Axle Compliance, Springs, and Dampers
#DataSet : {{rlname}}
#Category: {{group}}
#FileID  : SuspCmpSA[[1]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 01-14-2006 15:32:37
#VehCode compliance

END

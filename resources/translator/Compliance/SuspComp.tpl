Suspensions\Compliance\SuspCmp 1
Suspensions\Springs\Spring 2
Suspensions\Aux_Roll\AuxMx 3
PARSFILE
#FullDataName Suspension: Independent Compliance, Springs, and Dampers`{{rlname}}`{{group}}
iside 1
*R_SPRING_L [{1}]
*R_SPRING_R [{2}]
*R_DAMPER_L [{8}]
*R_DAMPER_R [{9}]
*FS_OFFSET_L [{5}]
*FS_OFFSET_R [{6}]
*CT_FX_L [{10}]
*CT_FX_R [{11}]
*CS_FY_L [{12}]
*CS_FY_R [{13}]
*CS_MZ_L [{14}]
*CS_MZ_R [{15}]
*CC_FX_L [{16}]
*CC_FX_R [{17}]
*CI_FY_L [{18}]
*CI_FY_R [{19}]
*CI_MZ_L [{20}]
*CI_MZ_R [{21}]
*C_LONG_L [{22}]
*C_LONG_R [{23}]
*C_LAT_L [{24}]
*C_LAT_R [{25}]
*L_SPG_ADJ_L [{3}]
*L_SPG_ADJ_R [{7}]
DAUX [{4}]

PARSFILE Suspensions\Springs\Spring[[2]].par
#BlueLink0, Suspension: Spring`Spring:{{rlname}}`{{group}}`, Left

PARSFILE Suspensions\Aux_Roll\AuxMx[[3]].par
#BlueLink2, Suspension: Auxiliary Roll Moment`AuxMx:{{rlname}}`{{group}}`,Aux. Roll moment

R_SPRING [{1}]
R_DAMPER [{8}]
FS_OFFSET [{5}]
CT_FX [{10}]
CS_FY [{12}]
CS_MZ [{14}]
CC_FX [{16}]
CI_FY [{18}]
CI_MZ [{20}]
C_LONG [{22}]
C_LAT [{24}]
L_SPG_ADJ [{3}]

iside 2
PARSFILE Suspensions\Springs\Spring[[2]].par
#BlueLink3, Suspension: Spring`Spring:{{rlname}}`{{group}}`, Right

R_SPRING [{2}]
R_DAMPER [{9}]
FS_OFFSET [{6}]
CT_FX [{11}]
CS_FY [{13}]
CS_MZ [{15}]
CC_FX [{17}]
CI_FY [{19}]
CI_MZ [{21}]
C_LONG [{23}]
C_LAT [{25}]
L_SPG_ADJ [{7}]

LOG_ENTRY Used Dataset: Suspension: Independent Compliance, Springs, and Dampers; { {{group}} }{{rlname}}
#Library : Suspension: Independent Compliance, Springs, and Dampers
#DataSet : {{rlname}}
#Category: {{group}}
#FileID  : SuspCmp[[1]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 01-11-2006 16:49:56
#VehCode compliance

END

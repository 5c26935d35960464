PARSFILE
#FullDataName Suspension: Longitudinal Position`SusX:{{rlname}}`{{group}}
SUSP_X_AXLE_TABLE 2
ENDTABLE
#DiagramOne0
SUSP_X_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Longitudinal Position; { {{group}} `SusX:{{rlname}}
#Library : Suspension: Longitudinal Position
#DataSet : SusX:{{rlname}}
#Category: {{group}}
#FileID  : SusX[[3]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:45
#VehCode Longitudinal Movement

END

PARSFILE
#FullDataName Suspension: Longitudinal Position`{{right}}SusX:{{rlname}}`{{group}}
SUSP_X_AXLE_TABLE 2
ENDTABLE
#DiagramOne0
SUSP_X_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Longitudinal Position; { {{group}} `{{right}}SusX:{{rlname}}`{{group}}
#Library : Suspension: Longitudinal Position
#DataSet : {{right}}SusX:{{rlname}}
#Category: {{group}}
#FileID  : SusX[[8]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:45
#VehCode Longitudinal Movement

END

PARSFILE
#FullDataName Suspension: Dive Angle (Caster Change)`{{right}}Dive:{{rlname}}`{{group}}
SUSP_DIVE_AXLE_TABLE 2
ENDTABLE
#DiagramOne0
SUSP_DIVE_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Dive Angle (Caster Change);{ {{group}} }{{right}}Dive:{{rlname}} 
#Library : Suspension: Dive Angle (Caster Change)
#DataSet : {{right}}Dive:{{rlname}} 
#Category: {{group}}
#FileID  : Dive[[7]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:04
#VehCode Dive table

END

PARSFILE
#FullDataName Suspension: Dive Angle (Caster Change)`{{left}}Dive:{{rlname}}`{{group}}
SUSP_DIVE_AXLE_TABLE 2
ENDTABLE
#DiagramOne0
SUSP_DIVE_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Suspension: Dive Angle (Caster Change);{ {{group}} }{{left}}Dive:{{rlname}} 
#Library : Suspension: Dive Angle (Caster Change)
#DataSet : {{left}}Dive:{{rlname}} 
#Category: {{group}}
#FileID  : Dive[[2]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:04
#VehCode Dive table

END

PARSFILE
#FullDataName Suspension: Spring`Spring:{{rlname}}`{{group}}
#DiagramOne0
FS_COMP_TABLE 2
ENDTABLE
#DiagramOne1
FS_EXT_TABLE 2
ENDTABLE
SPRING_COMP_BETA 2
SPRING_EXT_BETA 2


LOG_ENTRY Used Dataset: Suspension: Spring; { {{group}} }Spring:{{rlname}}
#Library : Suspension: Spring
#DataSet : Spring:{{rlname}}
#Category: {{group}}
#FileID  : Spring[[2]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 12:59:32
#VehCode Spring Alone

END

PARSFILE
#FullDataName Steering System: Compliance`StrCmp:{{rlname}}`{{group}}
#DiagramOne0
STEER_COMP_TABLE 2
ENDTABLE

LOG_ENTRY Used Dataset: Steering System: Compliance; { {{group}} }StrCmp:{{rlname}}
#Library : Steering System: Compliance
#DataSet : StrCmp:{{rlname}}
#Category: {{group}}
#FileID  : StrCmp[[3]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:12
#VehCode Steering compliance

END

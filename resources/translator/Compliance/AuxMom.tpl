PARSFILE
#FullDataName Suspension: Auxiliary Roll Moment`AuxMx:{{rlname}}`{{group}}
*3D_XLabel Axle load (N)
*3D_YLabel Suspension roll (deg)
*3D_ZLabel Auxiliary roll moment (N-m)

#DiagramTwo
*3D_DATA 2, 2    --> columns x rows
MX_AUX_CARPET 3
ENDTABLE


LOG_ENTRY Used Dataset: Suspension: Auxiliary Roll Moment; { {{group}} }AuxMx:{{rlname}}
#Library : Suspension: Auxiliary Roll Moment
#DataSet : AuxMx:{{rlname}}
#Category: {{group}}
#FileID  : AuxMx[[3]]
#Product : Vantiro Version 6.03, July 2005
#Last update: 07-13-2005 13:00:07
#VehCode Aux. Roll Moment

END

# The manual's hand-written tables must match the program: manual_figures refuses a design
# factor without its line, a line whose name the program spells otherwise, and a window without
# its line, before it takes any picture.
# -DTOOL=manual_figures -DDOC=<doc folder> -DEXAMPLE=<model> -DWORK_DIR=<scratch folder>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${DOC}/factors.txt _factors)
file(READ ${DOC}/windows.txt _windows)

function(expect_refusal name factors windows expected)
  set(_doc ${WORK_DIR}/${name})
  file(MAKE_DIRECTORY ${_doc})
  file(WRITE ${_doc}/factors.txt "${factors}")
  file(WRITE ${_doc}/windows.txt "${windows}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL} ${_doc}/out ${_doc} ${EXAMPLE}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET TIMEOUT 120)
  if(_rc EQUAL 0)
    message(FATAL_ERROR "${name}: manual_figures accepted the tables")
  endif()
  string(FIND "${_err}" "${expected}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${name}: expected \"${expected}\" in:\n${_err}")
  endif()
  if(EXISTS ${_doc}/out/images)
    message(FATAL_ERROR "${name}: pictures were taken from tables that do not match")
  endif()
endfunction()

string(REGEX REPLACE "\n47 \\| [^\n]*" "" _missing "${_factors}")
expect_refusal(missing-factor "${_missing}" "${_windows}" "no line for factor 47")
string(REPLACE "| Roll Center Height |" "| Roll Centre Height |" _renamed "${_factors}")
expect_refusal(renamed-factor "${_renamed}" "${_windows}" "the program calls it \"Roll Center Height\"")
expect_refusal(unknown-factor "${_factors}94 | Extra | text\n" "${_windows}" "factor 94, which the program lacks")
string(REGEX REPLACE "\nfrmPlot \\| [^\n]*" "" _nowindow "${_windows}")
expect_refusal(missing-window "${_factors}" "${_nowindow}" "no line for the window frmPlot")
string(REGEX REPLACE "\nfrmRun2 \\| [^\n]*" "" _nosolve "${_windows}")
expect_refusal(missing-dialog "${_factors}" "${_nosolve}" "no line for the window frmRun2")
string(REPLACE "frmPart | side bar, Bd (tool tip \"Bodies\")" "frmPart | side bar, Bodies" _bytip "${_windows}")
expect_refusal(side-bar-by-tool-tip "${_factors}" "${_bytip}" "the side bar has \"side bar, Bd (tool tip \"Bodies\")\"")

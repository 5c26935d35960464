# Fails when a file includes a folder above its own layer, or a core file includes a window
# file or Qt. Run as: cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
#
# Core layers, bottom up: util, app, solver and sdf, then the features (results, translator,
# editors, view3d, design). Window files (a gui/ folder, or named frm*/Qt*) sit above the core:
# util/gui sees only util; the other window folders see everything but the tools and tests.
# The import plug-in, a Qt plug-in, sees util and app. Tools see the core; tests see everything.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(rank_util 0)
set(rank_app 1)
set(rank_solver 2)
set(rank_sdf 2)
set(rank_results 3)
set(rank_translator 3)
set(rank_editors 3)
set(rank_view3d 3)
set(rank_design 3)
set(rank_plugins 1)
set(rank_tools 4)
set(rank_tests 9)

function(is_window path out)
  get_filename_component(_name ${path} NAME)
  if(path MATCHES "(^|/)gui/" OR _name MATCHES "^(frm|Qt)" OR _name STREQUAL "main.cpp")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/util/*.h ${SOURCE_DIR}/util/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
     ${SOURCE_DIR}/solver/*.h ${SOURCE_DIR}/solver/*.cpp ${SOURCE_DIR}/sdf/*.h ${SOURCE_DIR}/sdf/*.cpp
     ${SOURCE_DIR}/results/*.h ${SOURCE_DIR}/results/*.cpp
     ${SOURCE_DIR}/translator/*.h ${SOURCE_DIR}/translator/*.cpp
     ${SOURCE_DIR}/editors/*.h ${SOURCE_DIR}/editors/*.cpp
     ${SOURCE_DIR}/view3d/*.h ${SOURCE_DIR}/view3d/*.cpp
     ${SOURCE_DIR}/design/*.h ${SOURCE_DIR}/design/*.cpp
     ${SOURCE_DIR}/plugins/*.h ${SOURCE_DIR}/plugins/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)

set(faults)
foreach(f ${files})
  string(REGEX REPLACE "/.*" "" top ${f})
  set(rank ${rank_${top}})
  is_window(${f} window)
  file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(NOT inc MATCHES "/")
        continue()  # a file of the same folder
      endif()
      string(REGEX REPLACE "/.*" "" itop ${inc})
      if(NOT DEFINED rank_${itop})
        continue()  # a generated header (ui_*.h) or one of a library
      endif()
      is_window(${inc} iwindow)
      if(iwindow AND NOT window)
        list(APPEND faults "${f}: a core file includes the window file ${inc}")
      elseif(top STREQUAL "plugins" AND NOT itop STREQUAL "plugins" AND NOT itop STREQUAL "util"
             AND NOT itop STREQUAL "app")
        list(APPEND faults "${f}: the import plug-in includes ${inc}")
      elseif(window AND top STREQUAL "util" AND NOT itop STREQUAL "util")
        list(APPEND faults "${f}: the bottom layer includes ${inc}")
      elseif(window AND NOT itop STREQUAL "tools" AND NOT itop STREQUAL "tests")
        # The other window files sit above every core layer.
      elseif(${rank_${itop}} GREATER ${rank})
        list(APPEND faults "${f}: includes ${inc} from a layer above its own")
      elseif(NOT top STREQUAL "plugins" AND itop STREQUAL "plugins" AND NOT window)
        list(APPEND faults "${f}: the core includes the plug-in's ${inc}")
      endif()
    elseif(NOT window AND NOT top STREQUAL "plugins" AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
      list(APPEND faults "${f}: a core file includes Qt's ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Layer rule broken:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "Layer rule holds in ${count} files")

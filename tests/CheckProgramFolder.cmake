# The program folder the build makes holds what the manual sends the user to: every example
# model of examples/ in the folder "examples" beside the program, where File > Open starts.
# Run as: cmake -DSOURCE_DIR=<tree> -DPROGRAM_DIR=<build folder> -P CheckProgramFolder.cmake
file(GLOB _examples RELATIVE ${SOURCE_DIR}/examples ${SOURCE_DIR}/examples/*.kvm)
list(LENGTH _examples _count)
if(_count LESS 5)
  message(FATAL_ERROR "examples/ holds ${_count} models, not the five the manual names")
endif()
foreach(f ${_examples})
  if(NOT EXISTS "${PROGRAM_DIR}/examples/${f}")
    message(FATAL_ERROR "the build did not put \"${f}\" into ${PROGRAM_DIR}/examples")
  endif()
  file(SIZE "${PROGRAM_DIR}/examples/${f}" _size)
  if(_size EQUAL 0)
    message(FATAL_ERROR "\"${PROGRAM_DIR}/examples/${f}\" is empty")
  endif()
endforeach()

# Copies every file of FROM into TO where TO does not have it yet. The program writes some of
# these files itself (its settings, the user's SDF defaults), so a build never replaces one.
file(GLOB_RECURSE _files RELATIVE ${FROM} ${FROM}/*)
foreach(f ${_files})
  if(NOT EXISTS ${TO}/${f})
    get_filename_component(_dir ${TO}/${f} DIRECTORY)
    file(COPY ${FROM}/${f} DESTINATION ${_dir})
  endif()
endforeach()

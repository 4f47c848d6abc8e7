# Off Windows, a folder of `wine`, `wine64`, `wineserver` and `wineboot` that
# fail and each leave a line in a mark file when anything runs them: put
# first on the PATH, they show whether a step ran Wine.
# no_wine(folder mark result): `result` is set to the command prefix that
# runs a command with that PATH (empty on Windows).
function(no_wine folder mark result)
  set(env "")
  if(NOT CMAKE_HOST_WIN32)
    file(MAKE_DIRECTORY "${folder}")
    foreach(tool wine wine64 wineserver wineboot)
      file(WRITE "${folder}/${tool}" "#!/bin/sh\necho \"${tool} $*\" >> '${mark}'\nexit 1\n")
      file(CHMOD "${folder}/${tool}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endforeach()
    set(env ${CMAKE_COMMAND} -E env "PATH=${folder}:$ENV{PATH}")
  endif()
  set(${result} ${env} PARENT_SCOPE)
endfunction()

# configure_command(result env build option...): `result` is set to the
# command that configures a tree at `build` from SOURCE_DIR with GENERATOR,
# MAKE_PROGRAM and TOOLCHAIN_FILE as this test was given them, run through
# the prefix `env`, with the options given.
function(configure_command result env build)
  set(command ${env} ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
    -DCMAKE_BUILD_TYPE=Release ${ARGN})
  if(MAKE_PROGRAM)
    list(APPEND command "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
  endif()
  if(TOOLCHAIN_FILE)
    list(APPEND command "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
  endif()
  set(${result} ${command} PARENT_SCOPE)
endfunction()

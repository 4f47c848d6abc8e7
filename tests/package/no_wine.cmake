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

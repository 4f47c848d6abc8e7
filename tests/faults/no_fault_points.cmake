# Fails when a release program holds anything of the test build's fault
# points: their variables' names, or a wrapped call's name.
foreach(program ${PROGRAMS})
  file(STRINGS "${program}" hits REGEX "ZYL_FAULT|__wrap_|__real_")
  if(hits)
    message(FATAL_ERROR "${program} holds the test build's fault points: ${hits}")
  endif()
endforeach()

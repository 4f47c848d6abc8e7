# zyl_separate_debug_info(target destination): the program is compiled with
# debug information and, after each link, fully stripped (its symbol table
# too); the debug information and the symbols are kept beside it in
# <file>.debug, which the program names in a GNU debug link, so a debugger
# finds it next to the program. The debug file installs as the component
# "debuginfo" to `destination`, the folder the program itself installs to,
# only when that component is asked for by name; the runtime component gets
# the stripped program.
# The linker and each rewrite stamp the release's time (cmake/reproducible.cmake)
# into the PE headers, not the time of the build.
# The libraries the programs link (zylportable, zylsupport, zylscriptplan)
# are compiled with -g where they are made, for the same debug files; -g
# changes no code, only what the build writes.
function(zyl_separate_debug_info target destination)
  target_compile_options(${target} PRIVATE -g)
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER ${ZYL_STAMPING_ENV})
  set(program $<TARGET_FILE:${target}>)
  set(debug $<TARGET_FILE:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${ZYL_STAMPING_ENV} ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${debug}
    COMMAND ${ZYL_STAMPING_ENV} ${CMAKE_STRIP} --strip-all ${program}
    COMMAND ${ZYL_STAMPING_ENV} ${CMAKE_OBJCOPY} --add-gnu-debuglink=${debug} ${program}
    VERBATIM)
  install(FILES ${debug} DESTINATION ${destination} COMPONENT debuginfo EXCLUDE_FROM_ALL)
endfunction()

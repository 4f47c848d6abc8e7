# tools/bench.sh's Windows programs, built with the programs' flags and each
# with their resources (the manifest's UTF-8 code page, the version, the
# icon), so that they start and run as the programs they are compared with.
# Not tests: nothing here is registered with CTest.
function(zyl_add_bench target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} zylwarnings)
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINES})
  zyl_add_resources(${target} "Zyl benchmark" "${target}.exe" "${target}.exe")
endfunction()

zyl_add_bench(zylbenchcount process_count.cpp LIBS zylsupport)
zyl_add_bench(zylbenchreader reader_cost.cpp environ_text.cpp LIBS zylsupport)
zyl_add_bench(zylbenchenvcost environment_cost.cpp)
zyl_add_bench(zylfloor floor_chain.cpp)
# Empty programs that differ only in the libraries they import.
zyl_add_bench(zylimport-none import_cost.cpp)
zyl_add_bench(zylimport-user32 import_cost.cpp LIBS user32 DEFINES IMPORT_USER32)
zyl_add_bench(zylimport-shell32-ole32-user32 import_cost.cpp
  LIBS shell32 ole32 user32 uuid DEFINES IMPORT_USER32 IMPORT_SHELL32)

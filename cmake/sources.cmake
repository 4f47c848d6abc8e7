# The sources of the programs' libraries, one file a line.
#
# ZYL_PORTABLE_SOURCES build anywhere: for Windows and, natively and
# sanitized, on the build machine (tests/native). They decide; they neither
# start nor read anything. Built once into the library zylportable.
set(ZYL_PORTABLE_SOURCES
  # The code page's characters, and quoting and the choice of a child's road.
  support/code_page.cpp
  support/quoting.cpp
  support/child_command.cpp
  support/text_suffix.cpp
  support/child_word.cpp
  support/program_search.cpp
  support/child_road.cpp
  support/refusal_text.cpp
  support/trace_text.cpp
  support/variable_record.cpp
  support/failure_report.cpp
  support/handle_list.cpp
  support/network_folder.cpp
  # The environment file reader's pure work.
  support/environ_parse.cpp
  support/environment_value.cpp
  support/utf16_units.cpp
  support/utf8_sequence.cpp
  support/bounded_text.cpp
  # The command dispatcher and its batch runner: what they decide.
  support/batch_plan.cpp
  support/batch_text.cpp
  support/command_table.cpp
  support/fallback_command.cpp
  support/dispatch_plan.cpp
  support/usage_text.cpp
  # Zyl's entry point: where the command word stands, the options before it.
  cmdfront/zyl_options.cpp
  # The launcher.
  launcher/launch_plan.cpp
  # Zylscript.
  script/usage.cpp
  script/first_argument.cpp
  script/front_end_path.cpp
  script/option_loop.cpp
  script/default_packages.cpp
  script/verbose_trace.cpp
  script/relaunch.cpp
)
list(TRANSFORM ZYL_PORTABLE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)

# ZYL_SUPPORT_WINDOWS_SOURCES need the platform: the support library
# zylsupport, which links zylportable.
set(ZYL_SUPPORT_WINDOWS_SOURCES
  support/child_job.cpp
  support/interrupt_shield.cpp
  support/child_creation.cpp
  support/processor_folder.cpp
  support/child_process.cpp
  support/child_trace.cpp
  support/variable_setting.cpp
  support/fatal_error.cpp
  support/exe_ancestor.cpp
  support/user_dir.cpp
  support/narrow_text.cpp
  support/code_page_process.cpp
  support/exact_line.cpp
  support/exact_variable.cpp
  support/exact_path.cpp
  support/current_folder.cpp
  support/inexact_message.cpp
  support/environ_reader.cpp
  support/batch.cpp
  support/command_environment.cpp
  support/dispatch.cpp
)
list(TRANSFORM ZYL_SUPPORT_WINDOWS_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)

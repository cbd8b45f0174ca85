# Writes vxtool's man page (cmake -P): the COMMANDS section holds the --help of every command
# that `vxtool --help` lists (and of the commands under them), the other sections come from
# INCLUDE. Arguments: VXTOOL, HELP2MAN, INCLUDE, OUTPUT (a .gz file).

# The command names listed under "Subcommands:" in a --help text.
function(list_commands help result)
  set(names)
  if(help MATCHES "\nSubcommands:\n(.*)")
    string(REGEX REPLACE "\n\n.*" "" listing "${CMAKE_MATCH_1}") # up to the footer
    string(REGEX MATCHALL "(^|\n)  [a-z]+ " names "${listing}")
    list(TRANSFORM names STRIP)
  endif()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# A --help text as roff lines shown as they are.
function(as_roff text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
  set(${result} ".nf${text}\n.fi\n" PARENT_SCOPE)
endfunction()

function(append_commands prefix help)
  list_commands("${help}" commands)
  foreach(command IN LISTS commands)
    separate_arguments(words UNIX_COMMAND "${prefix} ${command}")
    execute_process(COMMAND ${VXTOOL} ${words} --help OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
    as_roff("${text}" roff)
    set_property(GLOBAL APPEND_STRING PROPERTY commands_roff ".SS \"vxtool ${prefix} ${command}\"\n${roff}")
    append_commands("${prefix} ${command}" "${text}")
  endforeach()
endfunction()

execute_process(COMMAND ${VXTOOL} --help OUTPUT_VARIABLE top_help COMMAND_ERROR_IS_FATAL ANY)
append_commands("" "${top_help}")
get_property(commands_roff GLOBAL PROPERTY commands_roff)
string(REPLACE "vxtool  " "vxtool " commands_roff "${commands_roff}")

file(READ ${INCLUDE} sections)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(include_file ${folder}/vxtool.h2m)
file(WRITE ${include_file} "[COMMANDS]\n${commands_roff}\n${sections}")

string(REGEX REPLACE "\\.gz$" "" page ${OUTPUT})
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --source=RK4500-SpeechKit
                        "--name=the RK4500 SpeechKit tool chain on the command line"
                        --include=${include_file} --output=${page} ${VXTOOL}
                COMMAND_ERROR_IS_FATAL ANY)
# Reproducible: gzip without a name or time stamp.
execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)

# Writes a help2man include file whose COMMANDS section holds each subcommand's own --help, so
# the manual page documents every option, not only the top-level ones.
# Run with cmake -P; RESIVO_CLI is the built program, OUTPUT the file to write.
set(commands forward search series decode regulators)
set(text "[COMMANDS]\n")
foreach(command IN LISTS commands)
    execute_process(COMMAND ${RESIVO_CLI} ${command} --help
        OUTPUT_VARIABLE help RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${RESIVO_CLI} ${command} --help failed (${result})")
    endif()
    # roff reads a leading "." or "'" as a request and a backslash as an escape.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")

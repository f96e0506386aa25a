# Writes a help2man include file whose COMMANDS section holds each subcommand's own --help, so
# the manual page documents every option, not only the top-level ones, and whose EXAMPLES
# section keeps the top-level examples one command a line: help2man would fill them into one
# paragraph, which nobody can copy a command from.
# Run with cmake -P; RESIVO_CLI is the built program, OUTPUT the file to write.

function(program_help out)
    execute_process(COMMAND ${RESIVO_CLI} ${ARGN} --help
        OUTPUT_VARIABLE help RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${RESIVO_CLI} ${ARGN} --help failed (${result})")
    endif()
    set(${out} "${help}" PARENT_SCOPE)
endfunction()

# roff reads a leading "." or "'" as a request and a backslash as an escape, and may print a
# plain "-" as a typographic hyphen, which a shell does not take for an option's dash.
function(roff_escaped text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The examples are the indented lines after "Examples:"; the paragraphs after them, up to the
# next heading, stay prose. Lines are walked one by one, with any ";" of the text hidden from
# CMake's list splitting.
function(examples_section help out)
    string(FIND "${help}" "\nExamples:\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${RESIVO_CLI} --help has no \"Examples:\" block for the manual page")
    endif()
    math(EXPR start "${start} + 11")
    string(SUBSTRING "${help}" ${start} -1 block)
    string(ASCII 31 semicolon)
    string(REPLACE ";" "${semicolon}" block "${block}")
    string(REPLACE "\n" ";" lines "${block}")

    set(commands "")
    set(prose "")
    set(in_examples TRUE)
    foreach(line IN LISTS lines)
        string(REPLACE "${semicolon}" ";" line "${line}")
        if(in_examples AND line MATCHES "^[ \t]+([^ \t].*)$")
            string(REGEX REPLACE "^([.'])" "\\\\&\\1" command "${CMAKE_MATCH_1}")
            string(APPEND commands "${command}\n")
            continue()
        endif()
        set(in_examples FALSE)
        if(line MATCHES "^[^ \t].*:$")
            break()
        endif()
        if(line STREQUAL "")
            string(APPEND prose "\n")
        else()
            string(APPEND prose "${line}\n")
        endif()
    endforeach()
    if(commands STREQUAL "")
        message(FATAL_ERROR "${RESIVO_CLI} --help lists no example under \"Examples:\"")
    endif()
    string(STRIP "${prose}" prose)
    string(REGEX REPLACE "\n\n+" "\n.PP\n" prose "${prose}")
    if(NOT prose STREQUAL "")
        set(prose ".PP\n${prose}\n")
    endif()
    set(${out} ".RS\n.nf\n${commands}.fi\n.RE\n${prose}" PARENT_SCOPE)
endfunction()

set(text "[COMMANDS]\n")
foreach(command IN ITEMS forward search series decode regulators)
    program_help(help ${command})
    roff_escaped("${help}" help)
    string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()

program_help(help)
roff_escaped("${help}" help)
examples_section("${help}" examples)
string(APPEND text "[=EXAMPLES]\n${examples}")

file(WRITE ${OUTPUT} "${text}")

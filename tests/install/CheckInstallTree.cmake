# Installs the build into a scratch prefix and checks that the tree holds exactly the files a
# desktop expects, and that the desktop entry, metainfo and icons point at each other.
# Run with cmake -P; the RESIVO_* variables come from tests/install/CMakeLists.txt.
cmake_minimum_required(VERSION 3.25)

function(fail)
    string(JOIN "" message ${ARGN})
    message(FATAL_ERROR "${message}")
endfunction()

function(install_into_scratch_prefix)
    file(REMOVE_RECURSE ${RESIVO_PREFIX})
    set(config_args)
    if(RESIVO_CONFIG)
        set(config_args --config ${RESIVO_CONFIG})
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} --install ${RESIVO_BUILD_DIR} --prefix ${RESIVO_PREFIX} ${config_args}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        fail("cmake --install failed (${result}):\n${output}")
    endif()
endfunction()

function(check_tree_is_exactly expected)
    file(GLOB_RECURSE installed RELATIVE ${RESIVO_PREFIX} LIST_DIRECTORIES false ${RESIVO_PREFIX}/*)
    list(SORT installed)
    list(SORT expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    set(unexpected ${installed})
    list(REMOVE_ITEM unexpected ${expected})
    if(missing OR unexpected)
        list(JOIN missing "\n  " missing_text)
        list(JOIN unexpected "\n  " unexpected_text)
        fail("installed tree differs from the expected one\nmissing:\n  ${missing_text}\n"
            "unexpected:\n  ${unexpected_text}")
    endif()
endfunction()

# A PNG starts with an 8-byte signature and the IHDR chunk, whose width and height are the
# big-endian words at bytes 16 and 20; hicolor's NxN folders must hold NxN pictures.
function(check_png_size path size)
    file(READ ${path} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        fail("${path} is not a PNG file")
    endif()
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        fail("${path} is ${width}x${height}, expected ${size}x${size}")
    endif()
endfunction()

function(desktop_entry_value desktop_file key out)
    file(STRINGS ${desktop_file} lines REGEX "^${key}=")
    if(NOT lines)
        fail("${desktop_file} has no ${key}= line")
    endif()
    list(GET lines 0 line)
    string(REGEX REPLACE "^${key}=" "" value "${line}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(check_cross_references datadir id executable)
    set(desktop_file ${RESIVO_PREFIX}/${datadir}/applications/${id}.desktop)
    set(metainfo ${RESIVO_PREFIX}/${datadir}/metainfo/${id}.metainfo.xml)

    # The launcher starts whatever Exec names through PATH, so it must be the installed program.
    desktop_entry_value(${desktop_file} Exec exec_line)
    string(REGEX REPLACE " .*" "" exec_program "${exec_line}")
    if(NOT exec_program STREQUAL executable)
        fail("the desktop entry ${id} starts '${exec_program}', but the installed program is '${executable}'")
    endif()

    execute_process(COMMAND test -x ${RESIVO_PREFIX}/${RESIVO_BINDIR}/${exec_program} RESULT_VARIABLE executable_check)
    if(NOT executable_check EQUAL 0)
        fail("${RESIVO_BINDIR}/${exec_program} is installed without execute permission")
    endif()

    desktop_entry_value(${desktop_file} Icon icon_name)
    if(NOT icon_name STREQUAL id)
        fail("the desktop entry shows icon '${icon_name}', but the icons are installed as '${id}'")
    endif()

    file(READ ${metainfo} metainfo_text)
    foreach(reference IN ITEMS
            "<id>${id}</id>"
            "<launchable type=\"desktop-id\">${id}.desktop</launchable>"
            "<binary>${executable}</binary>")
        string(FIND "${metainfo_text}" "${reference}" position)
        if(position EQUAL -1)
            fail("${metainfo} lacks ${reference}")
        endif()
    endforeach()
endfunction()

# Nothing a desktop or a package manager shows may carry a placeholder of the identity.
function(check_no_placeholder)
    foreach(path IN LISTS ARGN)
        file(STRINGS ${RESIVO_PREFIX}/${path} lines REGEX "[Ee][Xx][Aa][Mm][Pp][Ll][Ee]")
        if(lines)
            list(GET lines 0 line)
            fail("${path} holds a placeholder: ${line}")
        endif()
    endforeach()
endfunction()

# Debian's machine-readable copyright format, and the licence in it word for word as in LICENSE.
function(check_copyright path)
    file(READ ${RESIVO_PREFIX}/${path} copyright)
    set(format "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
    if(NOT copyright MATCHES "^${format}")
        fail("${path} does not start with the copyright format's Format line")
    endif()
    if(NOT copyright MATCHES "\nFiles: [*]\nCopyright: [0-9]")
        fail("${path} has no 'Files: *' paragraph with a copyright")
    endif()
    file(STRINGS ${RESIVO_LICENSE} license_lines)
    list(FILTER license_lines EXCLUDE REGEX "^(MIT License|Copyright .*|)$")
    foreach(line IN LISTS license_lines)
        string(FIND "${copyright}" "\n ${line}\n" position)
        if(position EQUAL -1)
            fail("${path} lacks the licence line '${line}'")
        endif()
    endforeach()
endfunction()

install_into_scratch_prefix()

set(expected_sizes 16 32 48 64 128 256)

# Each program with a window: the program, its desktop entry, metainfo and icons, named by its id.
set(desktop_programs "${RESIVO_APP_ID}=${RESIVO_EXECUTABLE}")
if(RESIVO_DESIGNER_EXECUTABLE)
    list(APPEND desktop_programs "${RESIVO_DESIGNER_APP_ID}=${RESIVO_DESIGNER_EXECUTABLE}")
endif()

set(expected ${RESIVO_DATADIR}/doc/resivo/copyright)
foreach(program IN LISTS desktop_programs)
    string(REPLACE "=" ";" program "${program}")
    list(GET program 0 id)
    list(GET program 1 executable)
    list(APPEND expected
        ${RESIVO_BINDIR}/${executable}
        ${RESIVO_DATADIR}/applications/${id}.desktop
        ${RESIVO_DATADIR}/metainfo/${id}.metainfo.xml
        ${RESIVO_DATADIR}/icons/hicolor/scalable/apps/${id}.svg)
    foreach(size IN LISTS expected_sizes)
        list(APPEND expected ${RESIVO_DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png)
    endforeach()
endforeach()
# The command-line program comes with its manual page and its bash completion.
if(RESIVO_CLI_EXECUTABLE)
    list(APPEND expected
        ${RESIVO_BINDIR}/${RESIVO_CLI_EXECUTABLE}
        ${RESIVO_MANDIR}/man1/resivo-cli.1.gz
        ${RESIVO_DATADIR}/bash-completion/completions/resivo-cli)
endif()
check_tree_is_exactly("${expected}")

foreach(program IN LISTS desktop_programs)
    string(REPLACE "=" ";" program "${program}")
    list(GET program 0 id)
    list(GET program 1 executable)
    foreach(size IN LISTS expected_sizes)
        check_png_size(${RESIVO_PREFIX}/${RESIVO_DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png ${size})
    endforeach()
    check_cross_references(${RESIVO_DATADIR} ${id} ${executable})
    check_no_placeholder(
        ${RESIVO_DATADIR}/applications/${id}.desktop
        ${RESIVO_DATADIR}/metainfo/${id}.metainfo.xml)
endforeach()
check_no_placeholder(${RESIVO_DATADIR}/doc/resivo/copyright)
check_copyright(${RESIVO_DATADIR}/doc/resivo/copyright)

message(STATUS "install tree under ${RESIVO_PREFIX} is complete and consistent")

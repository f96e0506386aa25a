# Installs the build into a scratch prefix and checks that the tree holds exactly the files a
# desktop expects, and that the desktop entry, metainfo and icons point at each other.
# Run with cmake -P; the RESIVO_* variables come from tests/install/CMakeLists.txt.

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

function(check_cross_references datadir)
    set(desktop_file ${RESIVO_PREFIX}/${datadir}/applications/${RESIVO_APP_ID}.desktop)
    set(metainfo ${RESIVO_PREFIX}/${datadir}/metainfo/${RESIVO_APP_ID}.metainfo.xml)

    # The launcher starts whatever Exec names through PATH, so it must be the installed program.
    desktop_entry_value(${desktop_file} Exec exec_line)
    string(REGEX REPLACE " .*" "" exec_program "${exec_line}")
    if(NOT exec_program STREQUAL RESIVO_EXECUTABLE)
        fail("the desktop entry starts '${exec_program}', but the installed program is '${RESIVO_EXECUTABLE}'")
    endif()

    execute_process(COMMAND test -x ${RESIVO_PREFIX}/${RESIVO_BINDIR}/${exec_program} RESULT_VARIABLE executable_check)
    if(NOT executable_check EQUAL 0)
        fail("${RESIVO_BINDIR}/${exec_program} is installed without execute permission")
    endif()

    desktop_entry_value(${desktop_file} Icon icon_name)
    if(NOT icon_name STREQUAL RESIVO_APP_ID)
        fail("the desktop entry shows icon '${icon_name}', but the icons are installed as '${RESIVO_APP_ID}'")
    endif()

    file(READ ${metainfo} metainfo_text)
    foreach(reference IN ITEMS
            "<id>${RESIVO_APP_ID}</id>"
            "<launchable type=\"desktop-id\">${RESIVO_APP_ID}.desktop</launchable>"
            "<binary>${RESIVO_EXECUTABLE}</binary>")
        string(FIND "${metainfo_text}" "${reference}" position)
        if(position EQUAL -1)
            fail("${metainfo} lacks ${reference}")
        endif()
    endforeach()
endfunction()

install_into_scratch_prefix()

set(expected_sizes 16 32 48 64 128 256)
set(expected ${RESIVO_BINDIR}/${RESIVO_EXECUTABLE})
list(APPEND expected
    ${RESIVO_DATADIR}/applications/${RESIVO_APP_ID}.desktop
    ${RESIVO_DATADIR}/metainfo/${RESIVO_APP_ID}.metainfo.xml
    ${RESIVO_DATADIR}/icons/hicolor/scalable/apps/${RESIVO_APP_ID}.svg)
foreach(size IN LISTS expected_sizes)
    list(APPEND expected ${RESIVO_DATADIR}/icons/hicolor/${size}x${size}/apps/${RESIVO_APP_ID}.png)
endforeach()
# The command-line program comes with its manual page and its bash completion.
if(RESIVO_CLI_EXECUTABLE)
    list(APPEND expected
        ${RESIVO_BINDIR}/${RESIVO_CLI_EXECUTABLE}
        ${RESIVO_MANDIR}/man1/resivo-cli.1.gz
        ${RESIVO_DATADIR}/bash-completion/completions/resivo-cli)
endif()
# The designer window's program; its desktop entry and icon come with the packaging.
if(RESIVO_DESIGNER_EXECUTABLE)
    list(APPEND expected ${RESIVO_BINDIR}/${RESIVO_DESIGNER_EXECUTABLE})
endif()
check_tree_is_exactly("${expected}")

foreach(size IN LISTS expected_sizes)
    check_png_size(${RESIVO_PREFIX}/${RESIVO_DATADIR}/icons/hicolor/${size}x${size}/apps/${RESIVO_APP_ID}.png ${size})
endforeach()
check_cross_references(${RESIVO_DATADIR})

message(STATUS "install tree under ${RESIVO_PREFIX} is complete and consistent")

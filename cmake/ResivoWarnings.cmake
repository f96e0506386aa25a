# Every target of the project compiles with the same warning set; zero warnings is the rule, and
# the presets the test command builds turn warnings into errors (CMAKE_COMPILE_WARNING_AS_ERROR).
#
# GCC and Clang take the same -Wall -Wextra but do not mean the same by them: GCC's -Wextra
# includes -Wimplicit-fallthrough, Clang's does not, so Clang is given it by name. What Clang's
# sets add (unused private fields, unused lambda captures) the GCC build simply does not check.
function(resivo_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wimplicit-fallthrough)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    endif()
endfunction()

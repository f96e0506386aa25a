# What follows from the identity set in the top CMakeLists.txt: the designer window's id, the
# organisation domain Qt files settings under, and where the AppStream screenshots are found.

# AppStream and the freedesktop.org desktop entry rules both want reverse DNS of letters, digits and
# "_", at least two dots apart, no part starting with a digit.
if(NOT RESIVO_APP_ID MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "RESIVO_APP_ID '${RESIVO_APP_ID}' is not a reverse-DNS id such as "
        "io.github.resivo.Resivo")
endif()
if(NOT RESIVO_HOMEPAGE_URL MATCHES "^https?://[^ ]+$")
    message(FATAL_ERROR "RESIVO_HOMEPAGE_URL '${RESIVO_HOMEPAGE_URL}' is not an http(s) address")
endif()
if(NOT RESIVO_MAINTAINER MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
    message(FATAL_ERROR "RESIVO_MAINTAINER '${RESIVO_MAINTAINER}' is not 'Name <address>'")
endif()

# The designer is a program of its own to the desktop, so it has an id of its own beside the
# main window's: software centres list the two apart and the shell matches each window to its
# entry. Kept in the cache for scripts/check-package.sh, made anew by every configure.
set(RESIVO_DESIGNER_APP_ID "${RESIVO_APP_ID}.Designer" CACHE INTERNAL "The designer window's id")

# The id without its last part, read forwards: io.github.resivo gives resivo.github.io.
string(REPLACE "." ";" id_parts "${RESIVO_APP_ID}")
list(POP_BACK id_parts)
list(REVERSE id_parts)
list(JOIN id_parts "." RESIVO_ORGANIZATION_DOMAIN)
unset(id_parts)

# On a code host the pictures in docs/ are served from the repository; anywhere else the
# packager says where they are.
set(resivo_screenshot_default "${RESIVO_HOMEPAGE_URL}/docs")
if(RESIVO_HOMEPAGE_URL MATCHES "^https://github\\.com/([^/]+)/([^/]+)/?$")
    set(resivo_screenshot_default
        "https://raw.githubusercontent.com/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}/main/docs")
endif()
set(RESIVO_SCREENSHOT_BASE_URL "${resivo_screenshot_default}" CACHE STRING
    "Address of the folder holding the screenshots named in the AppStream data")
unset(resivo_screenshot_default)

# The programs that show windows learn their ids through this target, so a packager's -D
# reaches the running program too (Qt's desktop file name ties a window to its entry).
add_library(resivo_identity INTERFACE)
target_compile_definitions(resivo_identity INTERFACE
    "RESIVO_APP_ID=\"${RESIVO_APP_ID}\""
    "RESIVO_DESIGNER_APP_ID=\"${RESIVO_DESIGNER_APP_ID}\""
    "RESIVO_ORGANIZATION_DOMAIN=\"${RESIVO_ORGANIZATION_DOMAIN}\"")

# What CPack needs to know of the packages; the files come from the install
# rules. Packages are written to packages/ in the build folder.

set(CPACK_PACKAGE_NAME sorvane)
set(CPACK_PACKAGE_VENDOR "The sorvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four-in-a-row game in a window, and two console code-guessing games")
set(CPACK_PACKAGE_HOMEPAGE_URL ${SORVANE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME win64)
else()
    set(CPACK_GENERATOR DEB)
endif()

# Debian: run-time libraries found by dpkg-shlibdeps; the fonts that the
# Win32 layer asks fontconfig for by name are declared here, since no library
# link shows them.
set(SORVANE_DEBIAN_MAINTAINER "The sorvane developers <maintainers@sorvane.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SORVANE_DEBIAN_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation, fonts-comic-neue, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sorvane 4 is a four-in-a-row game on a square grid of 1 to 19 columns, for
two players on one screen or one player against fourteen computer
characters, each with its own way of playing. It keeps statistics per mode,
opponent and level. All its texts are in French.
.
The package also holds guesscode and guesscode2, console games in which a
secret code is guessed position by position, and sorvane-ai, a tool that
shows what the computer characters think of a position.")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.git$" "/build[^/]*/" "/\\.cache/")

include(CPack)

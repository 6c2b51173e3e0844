# Windows layout, one flat folder as the zip unpacks it: the games, a French
# LISEZMOI.txt, LICENCE.txt and the folder licences/ with the notices of what
# the programs carry inside them (the pictures, and the compiler's run-time
# libraries that the static link puts into every .exe).

install(TARGETS ${SORVANE_GAMES} RUNTIME DESTINATION .)

# Writes `source` as a Windows text file (CRLF line ends, and the UTF-8 mark
# so that older Notepads show the accents) and installs it as `destination`.
function(sorvane_install_windows_text source destination)
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" text "${text}")
    string(ASCII 239 187 191 utf8_mark)
    string(FIND "${text}" "${utf8_mark}" mark_at)
    if(NOT mark_at EQUAL 0)
        set(text "${utf8_mark}${text}")
    endif()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/windows/${destination})
    # Written beside and copied over only when it changed, so that a new
    # configuration does not make the file look new.
    file(WRITE ${output}.new "${text}")
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    file(REMOVE ${output}.new)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    get_filename_component(folder ${destination} DIRECTORY)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    install(FILES ${output} DESTINATION ${folder})
endfunction()

sorvane_install_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/windows/LISEZMOI.txt LISEZMOI.txt)
sorvane_install_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENCE.txt)

if(EXISTS ${SORVANE_PICTURE_LICENSES_DIR})
    install(DIRECTORY ${SORVANE_PICTURE_LICENSES_DIR}/ DESTINATION licences/images)
endif()

# The notices of the mingw-w64 run-time (its C run-time start-up code and
# winpthreads) and of GCC's libgcc and libstdc++, as the toolchain's packages
# ship them.
set(SORVANE_RUNTIME_NOTICES
    "mingw-w64=/usr/share/doc/mingw-w64-x86-64-dev/copyright;gcc=/usr/share/doc/gcc-mingw-w64-base/copyright"
    CACHE STRING "name=file pairs: notices of the run-time libraries linked into the Windows programs")
foreach(pair ${SORVANE_RUNTIME_NOTICES})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 file)
    if(EXISTS ${file})
        sorvane_install_windows_text(${file} licences/${name}.txt)
    else()
        message(WARNING "The notice ${file} of the run-time library ${name} is missing: the zip will lack it")
    endif()
endforeach()

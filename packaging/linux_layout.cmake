# Linux layout: programs in bin/, the desktop entry, hicolor icons and metainfo
# under share/, compressed man pages, and the licences in share/doc/sorvane/.

install(TARGETS ${SORVANE_GAMES} sorvane-ai RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES linux/${SORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(linux/${SORVANE_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${SORVANE_APP_ID}.metainfo.xml
    @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${SORVANE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# One picture per size of the icon theme, each renamed after the id.
foreach(size 16 32 48 64 128 256)
    set(icon ${SORVANE_PICTURES_DIR}/icons/sorvane-${size}.png)
    if(EXISTS ${icon})
        install(FILES ${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${SORVANE_APP_ID}.png)
    endif()
endforeach()

# Man pages and the changelog are shipped compressed, as Debian's policy asks;
# -n leaves the name and time out so that two builds give the same bytes.
find_program(SORVANE_GZIP gzip REQUIRED)
set(compressed_files)
function(sorvane_install_compressed source destination)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name})
    add_custom_command(
        OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${SORVANE_GZIP} -9nf ${copy}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    install(FILES ${copy}.gz DESTINATION ${destination})
    set(compressed_files ${compressed_files} ${copy}.gz PARENT_SCOPE)
endfunction()

foreach(page sorvane.6 guesscode.6 guesscode2.6 sorvane-ai.1)
    string(REGEX REPLACE ".*\\." "" section ${page})
    sorvane_install_compressed(${CMAKE_CURRENT_SOURCE_DIR}/man/${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
sorvane_install_compressed(${CMAKE_CURRENT_SOURCE_DIR}/linux/changelog ${CMAKE_INSTALL_DOCDIR})
add_custom_target(sorvane_compressed_files ALL DEPENDS ${compressed_files})

# share/doc/sorvane: the licence, and the copyright summary that Debian looks
# for, which carries the licence's text and points at the pictures' licences.
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
set(copyright_text "sorvane: the game Sorvane 4 and the console games guesscode and guesscode2\n\n")
string(APPEND copyright_text "The programs, their man pages and their desktop files are under the MIT licence:\n\n")
string(APPEND copyright_text "${license_text}")
if(EXISTS ${SORVANE_PICTURE_LICENSES_DIR})
    string(APPEND copyright_text
        "\nThe pictures built into sorvane and its icons come with their own licences, in the folder pictures/ "
        "beside this file.\n")
    install(DIRECTORY ${SORVANE_PICTURE_LICENSES_DIR}/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/pictures)
endif()
file(WRITE ${copyright}.new "${copyright_text}")
file(COPY_FILE ${copyright}.new ${copyright} ONLY_IF_DIFFERENT)
file(REMOVE ${copyright}.new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

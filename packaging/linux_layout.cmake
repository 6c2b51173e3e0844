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

# Man pages are shipped compressed, as Debian's policy asks; -n leaves the
# name and time out so that two builds give the same bytes.
find_program(SORVANE_GZIP gzip REQUIRED)
set(man_pages sorvane.6 guesscode.6 guesscode2.6 sorvane-ai.1)
set(compressed_pages)
foreach(page ${man_pages})
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/man/${page})
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/man/${page})
    add_custom_command(
        OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${SORVANE_GZIP} -9nf ${copy}
        DEPENDS ${source}
        COMMENT "Compressing the man page ${page}"
        VERBATIM)
    string(REGEX REPLACE ".*\\." "" section ${page})
    install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    list(APPEND compressed_pages ${copy}.gz)
endforeach()
add_custom_target(sorvane_man_pages ALL DEPENDS ${compressed_pages})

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

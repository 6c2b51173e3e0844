# The portable text code: its face files, and the library that reads them
# (no system font library; stb_truetype from Debian's libstb-dev).

# The files of the table in src/portable_font_faces.cpp, each once.
set(win32_portable_font_names
    tahoma.ttf tahomabd.ttf ms_sans_serif.ttf
    LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-Italic.ttf LiberationSans-BoldItalic.ttf
    LiberationSerif-Regular.ttf LiberationSerif-Bold.ttf LiberationSerif-Italic.ttf LiberationSerif-BoldItalic.ttf
    LiberationMono-Regular.ttf LiberationMono-Bold.ttf LiberationMono-Italic.ttf LiberationMono-BoldItalic.ttf
    ComicNeue-Regular.otf ComicNeue-Bold.otf ComicNeue-Italic.otf ComicNeue-BoldItalic.otf
    DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf
    DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf DejaVuSansCondensed-Oblique.ttf
    DejaVuSansCondensed-BoldOblique.ttf)
set(WIN32_LAYER_INSTALLED_FONT_FOLDERS
    /usr/share/wine/fonts /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/dejavu
    /usr/share/fonts/opentype/comic-neue
    CACHE STRING "Where the packages of tools/apt-packages.txt install the portable table's face files")

# Absolute paths on this system of the files found, for a build that embeds
# them (the browser build), and the folders that hold them.
set(found_files)
set(found_folders)
foreach(name IN LISTS win32_portable_font_names)
    string(MAKE_C_IDENTIFIER ${name} variable)
    find_file(WIN32_LAYER_FONT_FILE_${variable} ${name} PATHS ${WIN32_LAYER_INSTALLED_FONT_FOLDERS}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    mark_as_advanced(WIN32_LAYER_FONT_FILE_${variable})
    if(WIN32_LAYER_FONT_FILE_${variable})
        list(APPEND found_files ${WIN32_LAYER_FONT_FILE_${variable}})
        get_filename_component(folder ${WIN32_LAYER_FONT_FILE_${variable}} DIRECTORY)
        list(APPEND found_folders ${folder})
    else()
        message(STATUS "Portable fonts: ${name} not found in ${WIN32_LAYER_INSTALLED_FONT_FOLDERS}")
    endif()
endforeach()
list(REMOVE_DUPLICATES found_folders)
set(WIN32_LAYER_PORTABLE_FONT_FILES ${found_files} CACHE INTERNAL "The portable table's face files found")
set(WIN32_LAYER_PORTABLE_FONT_FOLDERS "${found_folders}"
    CACHE STRING "Folders the portable text code reads its face files from at run time (/fonts in a browser)")

find_path(WIN32_LAYER_STB_DIR stb/stb_truetype.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT WIN32_LAYER_STB_DIR)
    message(FATAL_ERROR "stb/stb_truetype.h not found (Debian package libstb-dev)")
endif()
# Only that header is made visible, not the folder of the system's headers.
configure_file(${WIN32_LAYER_STB_DIR}/stb/stb_truetype.h ${CMAKE_CURRENT_BINARY_DIR}/stb_include/stb/stb_truetype.h
               COPYONLY)

add_library(win32_fonts_portable STATIC src/font_design.cpp src/portable_font_faces.cpp src/sfnt_reading.cpp)
target_include_directories(win32_fonts_portable PUBLIC include)
target_include_directories(win32_fonts_portable SYSTEM PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/stb_include)
string(REPLACE ";" ":" folder_path "${WIN32_LAYER_PORTABLE_FONT_FOLDERS}")
set_source_files_properties(src/portable_font_faces.cpp PROPERTIES COMPILE_DEFINITIONS
                            "WIN32_LAYER_PORTABLE_FONT_FOLDERS=\"${folder_path}\"")

# The browser build with emscripten (tools/web/build.sh runs it): the window
# program for a page, its windows on a canvas (win32/src/canvas_backend.cpp).
#
# SORVANE_WEB_THREADS: the help's solver on threads of its own, for a page
# served cross-origin isolated (tools/web/index.html loads this build there,
# and the one without threads elsewhere).
option(SORVANE_WEB_THREADS "Browser build with threads (needs a cross-origin isolated page)" ON)
set(WIN32_RC_EXECUTABLE "" CACHE FILEPATH "The resource compiler of a native build (win32_rc)")
if(NOT WIN32_RC_EXECUTABLE)
    message(FATAL_ERROR "The browser build needs -DWIN32_RC_EXECUTABLE=<native build>/tools/rc/win32_rc")
endif()
add_executable(win32_rc IMPORTED GLOBAL)
set_target_properties(win32_rc PROPERTIES IMPORTED_LOCATION ${WIN32_RC_EXECUTABLE})

# What the C++ library of Debian's emscripten lacks (std::atomic_ref).
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/tools/web/compat/atomic_ref.h")
# Exceptions are caught as on the desktop (a thread refused, memory lacking).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
if(SORVANE_WEB_THREADS)
    add_compile_options(-pthread)
    # Workers made before the program starts: a thread then starts without
    # the page having to come back to its event loop first.
    add_link_options(-pthread -sPTHREAD_POOL_SIZE=4)
endif()
add_link_options(
    # No object below 64 KiB: a name passed as a pointer is told from a
    # resource number by being above 0xFFFF (IS_INTRESOURCE), as on Windows,
    # where nothing lies that low; the linker would otherwise put the
    # program's constant strings there.
    -sGLOBAL_BASE=65536
    # The program's blocking loops wait on a promise (canvas_backend.cpp).
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web,worker
    # The data folder lives in the browser's storage (tools/web/data_folder.js).
    -lidbfs.js -sFORCE_FILESYSTEM=1
    "--pre-js=${PROJECT_SOURCE_DIR}/tools/web/data_folder.js")

# The face files that the program's texts use (Tahoma and MS Sans Serif of
# the dialogs, menus and status line; Arial and Comic Sans MS of two dialogs),
# embedded under /fonts. The other faces of the portable table fall back to
# these.
set(SORVANE_WEB_FONT_NAMES
    tahoma.ttf tahomabd.ttf ms_sans_serif.ttf LiberationSans-Regular.ttf LiberationSans-Bold.ttf
    ComicNeue-Regular.otf ComicNeue-Bold.otf
    CACHE STRING "Face files of the portable font table embedded in the browser build")

# Called once the portable font table's files are known (win32/CMakeLists.txt).
function(sorvane_web_embed_fonts target)
    foreach(name IN LISTS SORVANE_WEB_FONT_NAMES)
        set(found "")
        foreach(file IN LISTS WIN32_LAYER_PORTABLE_FONT_FILES)
            get_filename_component(file_name ${file} NAME)
            if(file_name STREQUAL name)
                set(found ${file})
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "The browser build embeds ${name}, not found (tools/apt-packages.txt)")
        endif()
        target_link_options(${target} PRIVATE "--embed-file=${found}@/fonts/${name}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${found})
    endforeach()
endfunction()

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
    # The program's blocking loops wait on a promise (canvas_backend.cpp).
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web,worker
    # The data folder lives in the browser's storage (tools/web/data_folder.js).
    -lidbfs.js -sFORCE_FILESYSTEM=1
    "--pre-js=${PROJECT_SOURCE_DIR}/tools/web/data_folder.js")

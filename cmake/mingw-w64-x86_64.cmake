# Cross-build for 64-bit Windows with the mingw-w64 toolchain and the real Windows headers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Ship self-contained programs: no toolchain DLLs needed beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# CTest runs the test programs under Wine: the `wine` command where Debian's
# wine package is installed, else the loader of its wine64 package alone.
find_program(SORVANE_WINE NAMES wine wine64 PATHS /usr/lib/wine DOC "Wine, which runs the Windows tests")
if(SORVANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SORVANE_WINE})
endif()

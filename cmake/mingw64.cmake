# Cross-builds the Windows programs with Debian's mingw-w64 (the POSIX thread model, which
# has std::jthread). The runtime is linked statically so that each .exe runs on its own, and
# the tests run under wine through scripts/lib/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The header-only packages (JSON, CLI11) are the build machine's; they hold no code for it.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Threads get the executable's stack reserve, 1 MiB unless set: the searches recurse deeper
# than that, so every thread gets the 8 MiB it has on Linux.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--stack,8388608")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/wine-run.sh)
# Whole programs: no DLL of a library beside them.
set(ZLIB_USE_STATIC_LIBS ON)

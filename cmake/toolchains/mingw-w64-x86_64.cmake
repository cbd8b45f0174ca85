# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers, the POSIX-thread flavour
# (g++-mingw-w64-x86-64-posix): std::thread and std::mutex need it. scripts/windows.sh uses this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VOX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VOX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VOX_MINGW_TRIPLE}-windres)

# Libraries and headers of the target come from the MinGW tree only; never Linux's /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/${VOX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs and libraries carry the compiler's run time (libstdc++, libgcc, winpthread) inside
# them, so the program folder needs no MinGW DLLs beside its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Tests and test discovery run the Windows programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

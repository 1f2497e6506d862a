# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix-threads
# compilers, whose libstdc++ has std::thread and std::mutex).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DLINEFIGS_WINDOWS_LIBRARIES=PREFIX
# PREFIX holds what scripts/windows-libraries built (libpng, giflib).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# Set here, not by -D: a toolchain file's own value would override that. The
# try_compile projects configure get the prefix passed on too.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LINEFIGS_WINDOWS_LIBRARIES)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${LINEFIGS_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file to copy: the C and C++ runtimes linked in, so the program imports
# only Windows' own DLLs. Windows gives a thread 1 MB of stack by default,
# which the tests' screen-sized buffers on the stack overrun.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--stack,16777216")
set(ZLIB_USE_STATIC_LIBS ON)
# Windows 10's calls and wide ones (SetWindowTextW ...) by name; no min/max macros.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX
  WIN32_LEAN_AND_MEAN)

# Tests (gtest discovery and ctest) run the Windows programs under wine; the
# caller sets WINEPREFIX.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Every library the native build uses, found in one place. When some are
# missing, configure stops with one message that names, for each, the Debian
# package that brings it and the option that builds without it, rather than
# with the first failed search alone.
set(linefigs_missing "")

# linefigs_library(FOUND WHAT PACKAGE [OPTION]): records WHAT as missing when
# FOUND is false; OPTION is the one that leaves out what needs it.
macro(linefigs_library found what package)
  if(NOT ${found})
    if("${ARGN}" STREQUAL "")
      string(APPEND linefigs_missing "\n  ${what}: install ${package} (every build needs it)")
    else()
      string(APPEND linefigs_missing
        "\n  ${what}: install ${package}, or configure with -D${ARGN}=OFF")
    endif()
  endif()
endmacro()

find_package(PkgConfig QUIET)
set(linefigs_pkg_config_libraries "")
if(LINEFIGS_WINDOW)
  list(APPEND linefigs_pkg_config_libraries "SDL2;sdl2;SDL2 (the window);libsdl2-dev;LINEFIGS_WINDOW"
    "X11;x11;X11 (the screensaver);libx11-dev;LINEFIGS_WINDOW"
    "XEXT;xext;Xext (shared-memory pictures);libxext-dev;LINEFIGS_WINDOW"
    "WAYLAND;wayland-client;libwayland-client (shared-memory pictures on Wayland);libwayland-dev;LINEFIGS_WINDOW")
  if(LINEFIGS_TESTS)
    list(APPEND linefigs_pkg_config_libraries
      "WAYLAND_SERVER;wayland-server;libwayland-server (the tests' compositor);libwayland-dev;LINEFIGS_TESTS")
  endif()
endif()
if(LINEFIGS_TERMINAL)
  list(APPEND linefigs_pkg_config_libraries
    "CHAFA;chafa;chafa (the terminal);libchafa-dev;LINEFIGS_TERMINAL")
endif()
if(linefigs_pkg_config_libraries AND NOT PKG_CONFIG_FOUND)
  string(APPEND linefigs_missing "\n  pkg-config (finds SDL2, X11 and chafa): install pkg-config, "
    "or configure with -DLINEFIGS_WINDOW=OFF -DLINEFIGS_TERMINAL=OFF")
endif()
# Five fields each: the prefix of its variables and target, the pkg-config
# name, what it is, the package and the option.
list(LENGTH linefigs_pkg_config_libraries fields)
if(PKG_CONFIG_FOUND AND fields GREATER 0)
  math(EXPR last "${fields} - 1")
  foreach(first RANGE 0 ${last} 5)
    foreach(field prefix module what package option)
      list(GET linefigs_pkg_config_libraries ${first} ${field})
      math(EXPR first "${first} + 1")
    endforeach()
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${module})
    linefigs_library(${prefix}_FOUND "${what}" ${package} ${option})
  endforeach()
endif()

find_package(PNG QUIET)
linefigs_library(PNG_FOUND "libpng (screenshots)" libpng-dev)
# .svgz pictures and the terminal's kitty images go compressed.
find_package(ZLIB QUIET)
linefigs_library(ZLIB_FOUND "zlib (compressed SVG pictures, the terminal's kitty images)" zlib1g-dev)
if(LINEFIGS_TESTS)
  find_package(GIF QUIET)  # giflib ships no pkg-config file
  linefigs_library(GIF_FOUND "giflib (the tests read recordings back)" libgif-dev LINEFIGS_TESTS)
  find_package(GTest QUIET)
  linefigs_library(GTest_FOUND "GoogleTest (the tests)" "libgtest-dev libgmock-dev" LINEFIGS_TESTS)
endif()
if(LINEFIGS_BENCH)
  find_package(benchmark QUIET)
  linefigs_library(benchmark_FOUND "Google Benchmark (the benchmarks)" libbenchmark-dev
    LINEFIGS_BENCH)
endif()

if(linefigs_missing)
  message(FATAL_ERROR "linefigs: libraries are missing:${linefigs_missing}\n"
    "scripts/install-deps installs everything the build and the tests use.")
endif()

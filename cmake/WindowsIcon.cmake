# The Windows programs' icon, linefigs.ico in LINEFIGS_WINDOWS_ICON_DIR, made
# at build time as the launcher's icon is: a headless run draws the figure and
# linefigs-icon scales it to each size. Both must run on the build machine, so
# a cross build takes them from a native build: LINEFIGS_NATIVE_TOOLS names
# one that has them (scripts/test-windows passes the Linux build's), and
# without it they are built here, headless, in native/.
set(LINEFIGS_NATIVE_TOOLS "" CACHE PATH
    "A native build folder holding linefigs and linefigs-icon, which draw the Windows icon (empty: build them)")
set(native_dependency "")
if(LINEFIGS_NATIVE_TOOLS)
  set(native_tools ${LINEFIGS_NATIVE_TOOLS})
  foreach(tool linefigs linefigs-icon)
    if(NOT EXISTS ${native_tools}/${tool})
      message(FATAL_ERROR "LINEFIGS_NATIVE_TOOLS (${native_tools}) has no ${tool}; "
        "build it there, or leave LINEFIGS_NATIVE_TOOLS empty to build the tools here")
    endif()
  endforeach()
else()
  include(ExternalProject)
  set(native_tools ${PROJECT_BINARY_DIR}/native)
  # A make that joins this build's jobs; any other generator builds on its own.
  if(CMAKE_GENERATOR MATCHES "Make")
    set(native_build $(MAKE) linefigs linefigs-icon)
  else()
    set(native_build ${CMAKE_COMMAND} --build . --target linefigs linefigs-icon)
  endif()
  # No toolchain file: the compiler and the libraries are the build machine's.
  ExternalProject_Add(linefigs_native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINEFIGS_WERROR=ON -DLINEFIGS_WINDOW=OFF
               -DLINEFIGS_TERMINAL=OFF -DLINEFIGS_TESTS=OFF -DLINEFIGS_BENCH=OFF
    BUILD_COMMAND ${native_build}
    INSTALL_COMMAND ""
    # The native build decides itself what changed in the sources.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${native_tools}/linefigs ${native_tools}/linefigs-icon)
  set(native_dependency linefigs_native_tools)
endif()

include(${PROJECT_SOURCE_DIR}/cmake/IconScreen.cmake)
set(LINEFIGS_WINDOWS_ICON_DIR ${PROJECT_BINARY_DIR}/icon)
set(icon_screen ${LINEFIGS_WINDOWS_ICON_DIR}/icon-screen.png)
set(windows_icon ${LINEFIGS_WINDOWS_ICON_DIR}/linefigs.ico)
file(MAKE_DIRECTORY ${LINEFIGS_WINDOWS_ICON_DIR})
linefigs_icon_screen(${icon_screen} ${native_tools}/linefigs ${native_dependency})
add_custom_command(OUTPUT ${windows_icon}
  COMMAND ${native_tools}/linefigs-icon ${icon_screen} --ico ${windows_icon}
  DEPENDS ${native_tools}/linefigs-icon ${native_dependency} ${icon_screen}
  COMMENT "Making the Windows programs' icon")
add_custom_target(linefigs_windows_icon DEPENDS ${windows_icon})

# The launcher entry, its AppStream metainfo and the icon, which the program
# draws itself: a headless run screenshots the first TriAng figure, and
# linefigs-icon scales it to each size of the icon theme.
set(LINEFIGS_APP_ID io.github.linefigs.Linefigs)
set(LINEFIGS_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)
set(LINEFIGS_ICON_SIZES 48 64 128 256)

configure_file(${PROJECT_SOURCE_DIR}/desktop/${LINEFIGS_APP_ID}.desktop.in
               ${LINEFIGS_DESKTOP_DIR}/${LINEFIGS_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/${LINEFIGS_APP_ID}.metainfo.xml
               ${LINEFIGS_DESKTOP_DIR}/${LINEFIGS_APP_ID}.metainfo.xml @ONLY)

include(${PROJECT_SOURCE_DIR}/cmake/IconScreen.cmake)
set(icon_screen ${LINEFIGS_DESKTOP_DIR}/icon-screen.png)
linefigs_icon_screen(${icon_screen} linefigs)
set(icon_files)
foreach(size ${LINEFIGS_ICON_SIZES})
  set(icon ${LINEFIGS_DESKTOP_DIR}/icons/${size}x${size}/linefigs.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LINEFIGS_DESKTOP_DIR}/icons/${size}x${size}
    COMMAND linefigs-icon ${icon_screen} ${size} ${icon}
    DEPENDS linefigs-icon ${icon_screen})
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(linefigs_icons ALL DEPENDS ${icon_files})

install(FILES ${LINEFIGS_DESKTOP_DIR}/${LINEFIGS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LINEFIGS_DESKTOP_DIR}/${LINEFIGS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The xscreensaver hack: a launcher in the daemon's hacks folder, and the
# settings file its configuration dialog reads (a speed slider, a kind choice).
set(LINEFIGS_XSCREENSAVER_HACK_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver" CACHE STRING
    "Where xscreensaver looks for its hacks, relative to the prefix")
set(LINEFIGS_FULL_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/desktop/xscreensaver/linefigs.in
               ${LINEFIGS_DESKTOP_DIR}/xscreensaver/linefigs @ONLY)
install(PROGRAMS ${LINEFIGS_DESKTOP_DIR}/xscreensaver/linefigs
        DESTINATION ${LINEFIGS_XSCREENSAVER_HACK_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/xscreensaver/linefigs.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
# xscreensaver looks for hacks and their settings under its own prefix only
# (/usr/libexec/xscreensaver, /usr/share/xscreensaver/config); an install
# elsewhere (PREFIX=$HOME/.local) says what to add for it to be found.
install(CODE "
  if(NOT CMAKE_INSTALL_PREFIX STREQUAL /usr)
    message([=[linefigs: xscreensaver does not look in ]=] \"\${CMAKE_INSTALL_PREFIX}\"
      [=[; to choose linefigs in its settings, add this line to the programs: list of ]=]
      [=[~/.xscreensaver (the daemon reads it at its next start):
  \"linefigs\"  ]=] \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/linefigs --root\")
  endif()")

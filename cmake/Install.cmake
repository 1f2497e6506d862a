# What an install puts beside the two programs (which install themselves to
# bin/): the bundled coordinate file, where the missing-file hint points, and
# a man page for each program.
install(FILES ${PROJECT_SOURCE_DIR}/data/str4.DAT
        DESTINATION ${CMAKE_INSTALL_DATADIR}/linefigs)
# The pages name the data folder of the usual prefix; the installed ones name
# the folder of the prefix installed to, which `cmake --install --prefix` may
# choose as late as the install, so they are written then.
# LINEFIGS_MAN_PAGES: the pages for the configured prefix, for a package.
set(LINEFIGS_MAN_PAGES)
foreach(page linefigs.1 linefigs-mkdata.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page} ${PROJECT_BINARY_DIR}/man/${page}.source COPYONLY)
  file(READ ${PROJECT_SOURCE_DIR}/docs/man/${page} text)
  string(REPLACE "/usr/local/share/linefigs" "${LINEFIGS_DATA_DIR}" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/man/${page} "${text}")
  list(APPEND LINEFIGS_MAN_PAGES ${PROJECT_BINARY_DIR}/man/${page})
endforeach()
# A package installs them compressed instead (cmake/Package.cmake).
if(NOT LINEFIGS_PACKAGE)
  install(CODE "
    foreach(page linefigs.1 linefigs-mkdata.1)
      file(READ \"${PROJECT_BINARY_DIR}/man/\${page}.source\" text)
      string(REPLACE /usr/local/share/linefigs
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/linefigs\" text \"\${text}\")
      file(WRITE \"${PROJECT_BINARY_DIR}/man-installed/\${page}\" \"\${text}\")
    endforeach()")
  install(FILES ${PROJECT_BINARY_DIR}/man-installed/linefigs.1
                ${PROJECT_BINARY_DIR}/man-installed/linefigs-mkdata.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

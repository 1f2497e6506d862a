# What an install puts beside the two programs (which install themselves to
# bin/): the bundled coordinate file, where the missing-file hint points, and
# a man page for each program.
install(FILES ${PROJECT_SOURCE_DIR}/data/str4.DAT
        DESTINATION ${CMAKE_INSTALL_DATADIR}/linefigs)
# A package installs them compressed instead (cmake/Package.cmake).
if(NOT LINEFIGS_PACKAGE)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/linefigs.1 ${PROJECT_SOURCE_DIR}/docs/man/linefigs-mkdata.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

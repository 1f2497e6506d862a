# `make deb`: a Debian package of the install, built by CPack from a build
# configured for the /usr prefix (scripts/build-deb). Its dependencies come
# from the shared libraries the program and its modules link (dpkg-shlibdeps).
if(LINEFIGS_PACKAGE)
  # Debian keeps man pages and the changelog compressed, the same bytes each build.
  find_program(GZIP gzip REQUIRED)
  set(package_docs ${PROJECT_BINARY_DIR}/package)
  set(compressed)
  foreach(page linefigs.1 linefigs-mkdata.1)
    add_custom_command(OUTPUT ${package_docs}/${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package_docs}
      COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/man/${page} > ${package_docs}/${page}.gz
      DEPENDS ${PROJECT_BINARY_DIR}/man/${page})
    list(APPEND compressed ${package_docs}/${page}.gz)
  endforeach()
  add_custom_command(OUTPUT ${package_docs}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package_docs}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${package_docs}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
  add_custom_target(linefigs_package_docs ALL DEPENDS ${compressed} ${package_docs}/changelog.gz)
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${package_docs}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linefigs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "linefigs maintainers <maintainers@users.noreply.c-seed-060906b5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless line figures on a classic four-colour PC screen")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "linefigs re-creates a classic PC line-art display: it reads 360 records of
four numbers from a coordinate file and draws figures without end on a 320 x 200
four-colour screen - dense fans of lines, open angles or triangles that grow
step by step, each under a random colour scheme. It runs in a window, in the
terminal, or as a hack of xscreensaver.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Only the program's own folders: /usr, /usr/share and the like belong to base-files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# A module serves only the program it was built with: the stamp both carry is
# the version and a digest of the headers the program shares with its modules,
# named in LIST (host/modules/module_interface.txt; static.module_interface
# checks that it names every one a module includes), so a module left from
# another build is refused before it is used. Sets LINEFIGS_MODULE_STAMP and
# reconfigures when the list or one of its headers changes.
function(linefigs_module_stamp list)
  file(STRINGS ${list} headers REGEX "^[^#]")
  set(shared_header_text "")
  set(shared_headers)
  foreach(header ${headers})
    string(STRIP "${header}" header)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${list} names ${header}, which is not there")
    endif()
    file(READ ${PROJECT_SOURCE_DIR}/${header} text)
    # The name too, so that a header moved elsewhere gives another stamp.
    string(APPEND shared_header_text "${header}\n${text}")
    list(APPEND shared_headers ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list} ${shared_headers})
  string(SHA256 digest "${shared_header_text}")
  string(SUBSTRING "${digest}" 0 12 digest)
  set(LINEFIGS_MODULE_STAMP "linefigs ${PROJECT_VERSION} (interface ${digest})" PARENT_SCOPE)
endfunction()

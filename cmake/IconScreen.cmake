# The icons' picture: the first TriAng figure, screenshot by a headless run of
# PROGRAM (a linefigs that runs on the build machine) into OUTPUT. The
# launcher's icon and the Windows programs' are scaled from it by
# linefigs-icon. Further arguments are more dependencies of the run.
function(linefigs_icon_screen output program)
  add_custom_command(OUTPUT ${output}
    COMMAND ${program} --backend headless -C ${PROJECT_SOURCE_DIR}/data --start-time 12:00:37
            --kind 3 --polls 362 --screenshot ${output}
    DEPENDS ${program} ${ARGN} ${PROJECT_SOURCE_DIR}/data/str4.DAT
    COMMENT "Drawing the icon's figure")
endfunction()

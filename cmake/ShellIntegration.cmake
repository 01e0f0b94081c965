# What a shell user expects beside the programs: manual pages made from their --help and
# --version by help2man, and plaxon-cli's bash completion made from its options, so neither
# can drift from the programs.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(plaxon_man_dir ${PROJECT_BINARY_DIR}/man)

# share/man/man1/NAME.1.gz from the program of `target`, compressed as Debian installs them.
function(plaxon_add_man_page target name summary)
  set(page ${plaxon_man_dir}/${name}.1)
  set(include ${PROJECT_SOURCE_DIR}/resources/man/${name}.h2m)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${plaxon_man_dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --section=1 --name=${summary}
            --include=${include} --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS ${target} ${include}
    COMMENT "Making the manual page ${name}.1 from ${name} --help"
    VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

plaxon_add_man_page(plaxon-cli plaxon-cli "write animated HTML table backgrounds")
if(PLAXON_BUILD_GUI)
  plaxon_add_man_page(plaxon plaxon "make animated backgrounds for HTML tables")
endif()

set(plaxon_completion ${PROJECT_BINARY_DIR}/completion/plaxon-cli)
add_custom_command(
  OUTPUT ${plaxon_completion}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/completion
  COMMAND sh -c "\"$1\" --completion bash >\"$2\"" sh $<TARGET_FILE:plaxon-cli>
          ${plaxon_completion}
  DEPENDS plaxon-cli
  COMMENT "Making plaxon-cli's bash completion from its options"
  VERBATIM)
add_custom_target(plaxon_cli_completion ALL DEPENDS ${plaxon_completion})
install(FILES ${plaxon_completion}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

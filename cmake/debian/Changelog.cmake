# Run by CPack on the staged files before it packs them: each package's change log, in Debian's
# format, signed by the maintainer, compressed as Debian compresses it (no name, no time).
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${component} upper)
    set(SNAKE_PACKAGE ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
    set(changelog ${staged}/share/doc/${SNAKE_PACKAGE}/changelog)
    configure_file(${CPACK_SNAKE_CHANGELOG} ${changelog} @ONLY)
    execute_process(COMMAND gzip --best --no-name --force ${changelog} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# A library that other programs may use: static unless BUILD_SHARED_LIBS is on. It is installed
# as libsnake-NAME (a shared one as libsnake-NAME.so.1.0.0 with the SONAME libsnake-NAME.so.1)
# and known as SnakeBoard::NAME, inside this project too. Its code is built with hidden
# visibility, so that a shared build offers only what the headers mark with SNAKE_EXPORT.
# EXPORT_SET names the file of the CMake package that brings the target in.
function(snake_public_library target name export_set)
    set_target_properties(
        ${target}
        PROPERTIES CXX_VISIBILITY_PRESET hidden
                   VISIBILITY_INLINES_HIDDEN ON
                   OUTPUT_NAME snake-${name}
                   EXPORT_NAME ${name}
                   VERSION ${PROJECT_VERSION}
                   SOVERSION ${PROJECT_VERSION_MAJOR})
    # A shared library that uses what another one does not offer fails here, not in a program.
    # Installed, each finds the others beside it, wherever the prefix is.
    if(BUILD_SHARED_LIBS)
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN")
    endif()
    add_library(SnakeBoard::${name} ALIAS ${target})
    install(TARGETS ${target} EXPORT ${export_set}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev NAMELINK_COMPONENT dev)
endfunction()

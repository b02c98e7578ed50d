# The standard library's headers that the libraries use most, compiled once for all of them:
# parsing them was most of each file's build time. Built as the libraries are, so that they can
# use it.
if(SNAKE_PRECOMPILED_HEADERS)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/snake_library_pch.cpp CONTENT "")
    add_library(snake_library_pch OBJECT ${PROJECT_BINARY_DIR}/snake_library_pch.cpp)
    set_target_properties(snake_library_pch PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                       VISIBILITY_INLINES_HIDDEN ON)
    if(BUILD_SHARED_LIBS)
        set_target_properties(snake_library_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    target_precompile_headers(snake_library_pch PRIVATE <algorithm> <cstdint> <map> <memory>
                              <optional> <stdexcept> <string> <string_view> <utility> <vector>)
endif()

# A library that other programs may use: static unless BUILD_SHARED_LIBS is on. It is installed
# as libsnake-NAME (a shared one as libsnake-NAME.so.2.0.0 with the SONAME libsnake-NAME.so.2)
# and known as SnakeBoard::NAME, inside this project too. Its code is built with hidden
# visibility, so that a shared build offers only what the headers mark with SNAKE_EXPORT.
# EXPORT_SET names the file of the CMake package that brings the target in.
function(snake_public_library target name export_set)
    if(SNAKE_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM snake_library_pch)
    endif()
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

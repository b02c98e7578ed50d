# The installed libraries as the CMake package SnakeBoard and the pkg-config modules
# snake-board and snake-board-sdl, all in the install component `dev`.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/SnakeBoard)
set(package_build_dir ${PROJECT_BINARY_DIR}/package)

# The config file finds SDL2 and Xlib only for a program that asks for the SDL host, and only
# when the host is a static library that carries them into that program.
if(BUILD_SHARED_LIBS)
    set(SNAKE_BOARD_STATIC FALSE)
else()
    set(SNAKE_BOARD_STATIC TRUE)
endif()

install(EXPORT SnakeBoardTargets NAMESPACE SnakeBoard:: DESTINATION ${package_dir}
        COMPONENT dev)
if(TARGET winsys_sdl)
    install(EXPORT SnakeBoardSdlTargets NAMESPACE SnakeBoard:: DESTINATION ${package_dir}
            COMPONENT dev)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/SnakeBoardConfig.cmake.in
                              ${package_build_dir}/SnakeBoardConfig.cmake
                              INSTALL_DESTINATION ${package_dir} NO_SET_AND_CHECK_MACRO)
# 2.x serves whoever asks for 2.0 up to the installed version; 1.0 and 3.0 will not.
write_basic_package_version_file(${package_build_dir}/SnakeBoardConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${package_build_dir}/SnakeBoardConfig.cmake
              ${package_build_dir}/SnakeBoardConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT dev)

# The modules name their folders from their own place, so that the install can be moved
# (cmake --install --prefix, packaging).
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH SNAKE_PC_PREFIX_FROM_PC /${pc_dir} /)
string(REGEX REPLACE "/$" "" SNAKE_PC_PREFIX_FROM_PC "${SNAKE_PC_PREFIX_FROM_PC}")
foreach(dir IN ITEMS INCLUDEDIR LIBDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(SNAKE_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(SNAKE_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
# A program that links the static host links SDL2 and Xlib too; one that links the shared host
# loads them through it.
if(SNAKE_BOARD_STATIC)
    set(SNAKE_PC_SDL_REQUIRES "Requires: snake-board = ${PROJECT_VERSION}, sdl2, x11")
else()
    set(SNAKE_PC_SDL_REQUIRES "Requires: snake-board = ${PROJECT_VERSION}\nRequires.private: sdl2, x11")
endif()

set(pc_modules snake-board)
if(TARGET winsys_sdl)
    list(APPEND pc_modules snake-board-sdl)
endif()
foreach(module IN LISTS pc_modules)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${module}.pc.in ${package_build_dir}/${module}.pc @ONLY)
    install(FILES ${package_build_dir}/${module}.pc DESTINATION ${pc_dir} COMPONENT dev)
endforeach()

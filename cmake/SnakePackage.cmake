# The Debian packages that `make package` builds with CPack, one for each install component:
# `snake`, the game (component `game`), and `libsnake-board-dev`, the board for other programs
# (component `dev`). Included last, once every install rule is known: a component nothing
# installs into makes no package.

# component;package pairs.
set(snake_packages game snake dev libsnake-board-dev)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME snake)
# The project has no address of its own: whoever makes the packages signs them
# (debian/Maintainer.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/Maintainer.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/GamesDirectory.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/debian/Multiarch.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/debian/Changelog.cmake)
# The compiler's, such as x86_64-linux-gnu.
set(CPACK_SNAKE_MULTIARCH ${CMAKE_LIBRARY_ARCHITECTURE})
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "${PROJECT_DESCRIPTION}
A desktop game of snake. A three-cell snake crawls across a black field of
32 by 20 cells in a green frame, one cell every 400 ms; releasing an arrow key
turns it. Each time its head reaches the food the score rises by one; when the
head leaves the field a new game starts at once.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libsnake-board-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "snake game board component for C++ programs
The game board of snake as a component that other C++20 programs place on a
form of their own, step, draw and listen to, with the small component
framework and window system it is written on. Static libraries, headers, a
CMake package and pkg-config files.")

# Debian wants a copyright file and a change log with each package, under /usr/share/doc; the
# change log, which the maintainer signs, is written as the packages are made
# (debian/Changelog.cmake).
execute_process(COMMAND date --utc --rfc-email --date=${SNAKE_RELEASE_DATE}
                OUTPUT_VARIABLE CPACK_SNAKE_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_SNAKE_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in)
get_cmake_property(snake_components COMPONENTS)
set(CPACK_COMPONENTS_ALL)
while(snake_packages)
    list(POP_FRONT snake_packages snake_component SNAKE_PACKAGE)
    if(NOT snake_component IN_LIST snake_components)
        continue()
    endif()
    list(APPEND CPACK_COMPONENTS_ALL ${snake_component})
    set(docs ${PROJECT_BINARY_DIR}/debian/${SNAKE_PACKAGE})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${docs}/copyright @ONLY)
    install(FILES ${docs}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SNAKE_PACKAGE}
            COMPONENT ${snake_component})
endwhile()

set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
# Each package's description carries its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

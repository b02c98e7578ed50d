# Run by CPack on the staged files before it packs them: Debian's policy keeps a development
# package's libraries, and the CMake and pkg-config files that name them, in the multiarch
# folder lib/<triplet>, where a plain install puts them in lib/. Those files find the libraries
# and headers from their own place, so each is told that it now lies one folder deeper.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/dev${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${staged}/lib)
    return()
endif()
set(triplet ${CPACK_SNAKE_MULTIARCH})
if(NOT triplet)
    message(FATAL_ERROR "the compiler names no multiarch folder for the libraries")
endif()

file(GLOB entries RELATIVE ${staged}/lib ${staged}/lib/*)
file(MAKE_DIRECTORY ${staged}/lib/${triplet})
foreach(entry IN LISTS entries)
    file(RENAME ${staged}/lib/${entry} ${staged}/lib/${triplet}/${entry})
endforeach()

# Replaces FROM by TO in FILE, where FROM must be.
function(snake_replace file from to)
    file(READ ${file} text)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${file} has no \"${from}\" to put the multiarch folder in")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    file(WRITE ${file} "${text}")
endfunction()

set(libdir ${staged}/lib/${triplet})
# The targets' files go up from their own folder to the prefix, and name each library below it.
file(GLOB targets ${libdir}/cmake/SnakeBoard/*Targets.cmake)
set(from_file "get_filename_component(_IMPORT_PREFIX \"\${CMAKE_CURRENT_LIST_FILE}\" PATH)\n")
set(up "get_filename_component(_IMPORT_PREFIX \"\${_IMPORT_PREFIX}\" PATH)\n")
foreach(file IN LISTS targets)
    snake_replace(${file} "${from_file}" "${from_file}${up}")
endforeach()
file(GLOB locations ${libdir}/cmake/SnakeBoard/*Targets-*.cmake)
foreach(file IN LISTS locations)
    snake_replace(${file} "\${_IMPORT_PREFIX}/lib/" "\${_IMPORT_PREFIX}/lib/${triplet}/")
endforeach()
snake_replace(${libdir}/cmake/SnakeBoard/SnakeBoardConfig.cmake "/../../../\"" "/../../../../\"")
# The pkg-config modules go up from theirs.
file(GLOB modules ${libdir}/pkgconfig/*.pc)
foreach(file IN LISTS modules)
    snake_replace(${file} "prefix=\${pcfiledir}/../..\n" "prefix=\${pcfiledir}/../../..\n")
    snake_replace(${file} "libdir=\${prefix}/lib\n" "libdir=\${prefix}/lib/${triplet}\n")
endforeach()

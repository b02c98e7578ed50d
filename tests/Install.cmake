# Installs the build in BUILD_DIR as a user would, each component into a prefix of its own under
# PREFIX: PREFIX/game and PREFIX/dev. Whatever an earlier run left there goes first.
#
#   cmake -DBUILD_DIR=B -DPREFIX=P -P Install.cmake
foreach(component game dev)
    file(REMOVE_RECURSE ${PREFIX}/${component})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}/${component}
                            --component ${component}
                    OUTPUT_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cmake --install ${BUILD_DIR} --component ${component} failed")
    endif()
endforeach()

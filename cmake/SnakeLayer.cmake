include(GNUInstallDirs)

# Each layer's headers are included as "snake/<layer>/File.h" from an include root that holds
# that layer alone, made in the build tree. A target sees a layer's headers only when it links
# the layer, so a file that includes a layer above its own fails to build. Installed, the same
# lines find the headers under include/snake/<layer>/.
function(snake_layer_headers target layer)
    set(root ${PROJECT_BINARY_DIR}/include/${layer})
    file(MAKE_DIRECTORY ${root}/snake)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/snake/${layer} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>
                                                $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    # In the Windows build a layer's own code that includes the platform's windows.h stops at
    # this folder's, which says whose it is: only the Win32 host, which is no layer of its own,
    # sees the real one.
    if(WIN32)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/windows-guard)
    endif()
    # The same in the browser's build for Emscripten's emscripten.h, the web host's alone.
    if(EMSCRIPTEN)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/web-guard)
    endif()
endfunction()

# Installs headers as include/snake/<folder>/<their path from the current source folder>.
function(snake_install_headers folder)
    foreach(header IN LISTS ARGN)
        get_filename_component(subfolder ${header} DIRECTORY)
        install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/snake/${folder}/${subfolder}
                COMPONENT dev)
    endforeach()
endfunction()

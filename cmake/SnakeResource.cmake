# Links the text file FILE, relative to the current source folder, into TARGET as the resource
# NAME. The build configures again when the file changes.
function(snake_embed_resource target name file)
    set(RESOURCE_NAME ${name})
    set(RESOURCE_FILE ${file})
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${file} RESOURCE_TEXT)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/resources/${name}.cpp)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Resource.cpp.in ${generated} @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    target_sources(${target} PRIVATE ${generated})
endfunction()

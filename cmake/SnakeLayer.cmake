# Each layer's headers are included as "snake/<layer>/File.h" from an include root that holds
# that layer alone, made in the build tree. A target sees a layer's headers only when it links
# the layer, so a file that includes a layer above its own fails to build.
function(snake_layer_headers target layer)
    set(root ${PROJECT_BINARY_DIR}/include/${layer})
    file(MAKE_DIRECTORY ${root}/snake)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/snake/${layer} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

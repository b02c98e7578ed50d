# The layers' rule in a cross build, where the check by what the compiler found does not run: a
# layer sees only the headers of what it links, and only its host sees the platform's headers.
# The file tests/layering/NAME.cpp includes what LAYER must not see and is compiled as that
# layer's code; the test passes when the compiler stops there with a message that PATTERN finds.
function(snake_layer_violation_stops name layer pattern)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp)
    # With the layer's own include folders, not only those it offers to others.
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>)
    add_test(NAME Layering.${name}
             COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
    set_tests_properties(Layering.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}"
                         RESOURCE_LOCK build_tree LABELS layering TIMEOUT 300)
endfunction()

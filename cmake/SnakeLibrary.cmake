# A library that other programs may use: static unless BUILD_SHARED_LIBS is on. Its code is
# built with hidden visibility, so that a shared build offers only what the headers mark with
# SNAKE_EXPORT.
function(snake_public_library target)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
endfunction()

#pragma once

#include "snake/winsys/Export.h"

namespace vcl {

// The root of the framework's classes: objects are used through pointers to their base.
class SNAKE_EXPORT TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

}  // namespace vcl

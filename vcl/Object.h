#pragma once

namespace vcl {

// The root of the framework's classes: objects are used through pointers to their base.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

}  // namespace vcl

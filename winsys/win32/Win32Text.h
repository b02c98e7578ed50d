#pragma once

#include <string>
#include <string_view>

namespace winsys {

// The window system's text is UTF-8; the platform's wide functions take UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// What the platform says of the last error of the calling thread, for messages.
std::string LastError();

}  // namespace winsys

# Cross-builds for 32-bit Windows, which runs on 64-bit Windows too, with Debian's MinGW-w64
# (g++-mingw-w64-i686-posix). Its C++ exceptions unwind by DWARF-2 tables, which cannot pass
# through the system's frames.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(mingw_triplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

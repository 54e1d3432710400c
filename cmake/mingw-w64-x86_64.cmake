# Tovarel.exe for 64-bit Windows (Debian's g++-mingw-w64-x86-64-posix).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# What the Windows build calls the processor: the downloads' and the checks' name.
set(TOVAREL_WINDOWS_ARCHITECTURE x64)

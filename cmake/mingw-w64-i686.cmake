# Tovarel.exe for 32-bit Windows, and for 64-bit Windows on ARM, which runs
# x86 programs only (Debian's g++-mingw-w64-i686-posix). Its arithmetic is
# SSE2's, as on x86-64: see CompilerFlags.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(mingw_triplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# What the Windows build calls the processor: the downloads' and the checks' name.
set(TOVAREL_WINDOWS_ARCHITECTURE x86)

# The browser build with Debian's emscripten package: em++ (clang 14) with
# libc++ and musl compiled to WebAssembly. What it builds runs under node too,
# which is how the tests run.

# The emscripten of Debian 12 (3.1.6) loads a module with fetch where a fetch
# function exists; under node 18 and later that fetch cannot read files, so the
# node that runs the tests goes without it.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Linking runs emscripten's JavaScript tools on node, which find Debian's acorn
# only in /usr/share/nodejs when node is not Debian's own.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

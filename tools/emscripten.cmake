# Building the browser program with Debian's emscripten. Its compiler runs on
# this machine's node and needs the JavaScript modules Debian installs for
# it; the programs it builds run under node (CTest's emulator) or in a page.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(KOBBLET_NODE_MODULES /usr/share/nodejs CACHE PATH "Where Debian installs node modules")
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${KOBBLET_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${KOBBLET_NODE_MODULES})
# Node's own fetch would take the .wasm's path for an address.
set(CMAKE_CROSSCOMPILING_EMULATOR node;--no-experimental-fetch)

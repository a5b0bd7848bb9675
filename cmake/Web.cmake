# The browser build: the distribution's emscripten, with wasm's own exceptions and tail calls (which the routines'
# symmetric transfer needs), and no asynchronous unwinding, so the browser drives one frame function.
set(BRACKENFELL_WEB_LIBRARIES "" CACHE PATH "Where tools/web/libraries.sh put the libraries built for the browser")
set(BRACKENFELL_WEB_CONTENT "" CACHE PATH "The baked content of a desktop build, which the browser build packs")
if(NOT BRACKENFELL_WEB_LIBRARIES OR NOT BRACKENFELL_WEB_CONTENT)
    message(FATAL_ERROR "The browser build needs BRACKENFELL_WEB_LIBRARIES and BRACKENFELL_WEB_CONTENT; ./play --web sets both")
endif()
# Wasm's 128-bit vectors, which every browser of the last years runs, for the loops that the compiler vectorises.
add_compile_options(-fwasm-exceptions -mtail-call -msimd128)
# The coroutine support of the browser's library has its earlier name (see web/std/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call -msimd128)
# What the browser's standard library lacks stands in this folder, searched before the library's own headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/std)
# The distribution's emscripten runs the first node of PATH, and its optimiser needs the distribution's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

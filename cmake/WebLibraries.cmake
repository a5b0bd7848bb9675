# The libraries of the browser build: those that tools/web/libraries.sh built from the distribution's sources, the
# distribution's header-only ones, and what emscripten itself brings (OpenGL ES 3 over WebGL 2, OpenAL, the files).
set(web ${BRACKENFELL_WEB_LIBRARIES})
list(PREPEND CMAKE_FIND_ROOT_PATH ${web})

# Header-only libraries come from the host's include folder, through a folder of their own so that nothing else of
# the host's headers is seen.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder fmt spdlog nlohmann CLI stb)
    file(MAKE_DIRECTORY ${host_headers})
    file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()

function(web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;INCLUDES;DEFINITIONS;OPTIONS")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM arg_LIBRARIES PREPEND ${web}/lib/)
    target_link_libraries(${name} INTERFACE ${arg_LIBRARIES})
    target_link_options(${name} INTERFACE ${arg_OPTIONS})
    target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDES})
    target_compile_definitions(${name} INTERFACE ${arg_DEFINITIONS})
endfunction()

web_library(fmt::fmt INCLUDES ${host_headers} DEFINITIONS FMT_HEADER_ONLY)
web_library(spdlog::spdlog INCLUDES ${host_headers} DEFINITIONS SPDLOG_HEADER_ONLY)
web_library(Threads::Threads)
web_library(box2d::box2d LIBRARIES libbox2d.a INCLUDES ${web}/include)
web_library(Freetype::Freetype LIBRARIES libfreetype.a libz.a INCLUDES ${web}/include/freetype2)
web_library(PkgConfig::HARFBUZZ LIBRARIES libharfbuzz.a INCLUDES ${web}/include/harfbuzz)
web_library(PkgConfig::FRIBIDI LIBRARIES libfribidi.a INCLUDES ${web}/include/fribidi)
web_library(SQLite::SQLite3 LIBRARIES libsqlite3.a INCLUDES ${web}/include)
web_library(ZLIB::ZLIB LIBRARIES libz.a INCLUDES ${web}/include)
web_library(PkgConfig::ZSTD LIBRARIES libzstd.a INCLUDES ${web}/include)
web_library(OpenSSL::Crypto LIBRARIES libcrypto.a INCLUDES ${web}/include)
web_library(PkgConfig::SDL2 LIBRARIES libSDL2.a INCLUDES ${web}/include/SDL2)
web_library(PkgConfig::GLES OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3)
web_library(PkgConfig::OPENAL OPTIONS -lopenal)
web_library(PkgConfig::YAML LIBRARIES libyaml-cpp.a INCLUDES ${web}/include)
include_directories(SYSTEM ${host_headers})

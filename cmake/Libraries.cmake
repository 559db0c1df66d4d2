# The third-party libraries, as one target. scripts/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image vorbisfile pangocairo pangoft2 fontconfig
    gmp flatbuffers pugixml fmt sqlite3 zlib gio-2.0)
# The transfer library is opened when the game first goes online (engine/net), so only its headers are used here.
pkg_check_modules(CURL REQUIRED libcurl)
find_library(CSV_LIBRARY csv REQUIRED)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::SYSTEM ${CSV_LIBRARY} Threads::Threads)
target_include_directories(libraries INTERFACE src tools tests)
target_include_directories(libraries SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/generated ${CURL_INCLUDE_DIRS})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)

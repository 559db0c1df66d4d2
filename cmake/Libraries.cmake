# The third-party libraries, as one target. scripts/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image vorbisfile pangocairo pangoft2 fontconfig
    flatbuffers fmt zlib gio-2.0)
# The transfer library is opened when the game first goes online (engine/net), so only its headers are used here.
pkg_check_modules(CURL REQUIRED libcurl)
find_library(CSV_LIBRARY csv REQUIRED)
# These are linked into the game rather than loaded with it. Every start runs some of each (the money, the templates,
# the built-in back end's file), and the system keeps in memory each page of a library around what runs, which for
# code spread over a whole library comes to most of it: SQLite kept 1.2 of its 1.4 MB. Linked in, only what the game
# uses is there, and what runs is placed with the rest of the game's code in the order of its first use.
pkg_check_modules(LINKED_IN REQUIRED gmp pugixml sqlite3)
set(LINKED_IN_ARCHIVES "")
foreach(name IN LISTS LINKED_IN_LIBRARIES)
    find_library(${name}_ARCHIVE lib${name}.a HINTS ${LINKED_IN_LIBRARY_DIRS} REQUIRED)
    list(APPEND LINKED_IN_ARCHIVES ${${name}_ARCHIVE})
endforeach()

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::SYSTEM ${CSV_LIBRARY} ${LINKED_IN_ARCHIVES} Threads::Threads)
target_include_directories(libraries INTERFACE src tools tests)
target_include_directories(libraries SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/generated ${CURL_INCLUDE_DIRS}
                           ${LINKED_IN_INCLUDE_DIRS})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)

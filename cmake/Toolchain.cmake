# Compiler, linker and cache settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(VRISKORN_ENGINE_FLAGS "" CACHE STRING "Extra compiler flags for src/core and src/engine")

# Prices depend on exact float results and on wrapping integers. Designated initialisers may leave members out.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fwrapv -pipe)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports these inside the standard library's own strings and optionals when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    # Only the fuzzing build uses clang; g++'s warnings are the ones kept at zero.
    add_compile_options(-Wno-error)
endif()
add_link_options(-Wl,--as-needed)

# The player's build places the functions that a session runs side by side, in the order of this list (made by
# scripts/order-code; each function is a section of its own there, -ffunction-sections). The system maps a
# program's code in blocks of many pages around each one that runs, so code scattered through the binary keeps nearly
# all of it in memory; packed, what a session runs takes a few blocks. A function missing from the list only lies
# among those that do not run. Without lld, the order is left as it is.
set(VRISKORN_CODE_ORDER "" CACHE FILEPATH "The functions that a session runs, in the order they are placed")
find_program(LLD ld.lld)
find_program(MOLD mold)
if(VRISKORN_CODE_ORDER AND EXISTS "${VRISKORN_CODE_ORDER}" AND LLD)
    add_link_options(-fuse-ld=lld LINKER:--symbol-ordering-file=${VRISKORN_CODE_ORDER}
                     LINKER:--no-warn-symbol-ordering)
elseif(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Paths are hashed relative to the checkout, so that every checkout on a machine shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()

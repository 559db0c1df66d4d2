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

# The player's build places the functions in the order that a player's sessions first need them, the order of this
# list (made by scripts/order-code; each function is a section of its own there, -ffunction-sections): what a
# returning player's window runs first, what only a new player reaches last. The system maps a program's code in
# blocks of many pages around each one that runs, so code scattered through the binary keeps nearly all of it in
# memory; in order, what a session runs takes one stretch. A function missing from the list only lies among those
# that do not run. Without lld, the order is left as it is. Functions whose code comes out the same (a template's for
# types that look alike to the machine, mostly) are kept once, which keeps some 200 KB less of the code in memory: the
# game never compares the addresses of two functions, and lld keeps apart those with exception tables of their own.
# The parts of functions that the compiler expects to run rarely if ever (.text.unlikely: the paths of errors and
# exceptions) and the start-up's initialisers (.text.startup) are gathered apart, each in its own stretch, rather than
# left among the functions that the list misses, some of which do run.
set(VRISKORN_CODE_ORDER "" CACHE FILEPATH "The functions in the order that sessions first need them")

# A position-independent program holds one relocation for each pointer in its tables (vtables, type information,
# tables of names), 24 bytes each, which the loader reads at every start and which then stay in memory: 24,000 of them
# come to 570 KB. Packed (DT_RELR), a run of them takes a word or two. The system's loader takes them from a program
# that asks for its version GLIBC_ABI_DT_RELR; lld 14 does not ask by itself, so a reference to that version's symbol
# is linked in. Packed only where a program so linked runs here.
function(vriskorn_pack_relocations)
    set(version ${CMAKE_BINARY_DIR}/CMakeFiles/packed-relocations.o)
    file(WRITE ${CMAKE_BINARY_DIR}/CMakeFiles/packed-relocations.s ".globl GLIBC_ABI_DT_RELR\n")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -c ${CMAKE_BINARY_DIR}/CMakeFiles/packed-relocations.s -o ${version}
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
        return()
    endif()
    include(CheckCXXSourceRuns)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld LINKER:--pack-dyn-relocs=relr ${version})
    check_cxx_source_runs([[
        #include <cstdio>
        const char* names[] = {"packed", "relocations"};
        int main() { return std::puts(names[1]) < 0; }
    ]] VRISKORN_PACKED_RELOCATIONS)
    if(VRISKORN_PACKED_RELOCATIONS)
        add_link_options(LINKER:--pack-dyn-relocs=relr ${version})
    endif()
endfunction()
find_program(LLD ld.lld)
find_program(MOLD mold)
if(VRISKORN_CODE_ORDER AND EXISTS "${VRISKORN_CODE_ORDER}" AND LLD)
    add_link_options(-fuse-ld=lld LINKER:--symbol-ordering-file=${VRISKORN_CODE_ORDER}
                     LINKER:--no-warn-symbol-ordering LINKER:--icf=all LINKER:-z,keep-text-section-prefix)
    vriskorn_pack_relocations()
    # Run after the game links: says how many of the list's functions the game no longer has, when it lacks any
    # (CMake would split the command at a semicolon).
    set(VRISKORN_CODE_ORDER_CHECK sh -c [["$1" --defined-only "$2" | awk -v list="$3" 'FNR == NR { defined[$3] = 1 } FNR != NR && !($1 in defined) { gone++ } END { if (gone) printf "%s: %d of its %d functions are gone from the game, scripts/order-code writes it again\n", list, gone, FNR }' - "$3"]]
        sh ${CMAKE_NM})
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

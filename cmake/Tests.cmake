# The test programs. The slow ones are built only on request, and are meant for the release preset.

pkg_check_modules(TESTING QUIET gmock benchmark cpp-httplib)
# The reference renderer that the engine tests hold every sprite up against; the game draws its art itself.
pkg_check_modules(REFERENCE_SVG QUIET IMPORTED_TARGET librsvg-2.0)
if(NOT TESTING_FOUND OR NOT REFERENCE_SVG_FOUND)
    message(STATUS "The test libraries are not installed: only the game and its tools can be built")
    return()
endif()

add_pch(test-pch HEADERS ${COMMON_HEADERS} <gtest/gtest.h> FLAGS ${TESTING_CFLAGS_OTHER})

# Fixtures named Game* need the whole game; the others only the engine.
file(GLOB engine_support CONFIGURE_DEPENDS tests/support/*.cpp)
file(GLOB game_support CONFIGURE_DEPENDS tests/support/Game*.cpp)
list(REMOVE_ITEM engine_support "" ${game_support})
add_layer(engine-support PCH test-pch SOURCES ${engine_support})
add_layer(game-support PCH test-pch SOURCES ${game_support})
set(GAME_TEST_LAYERS engine-support game-support fuzz-targets ${TOOL_LAYERS} ${GAME_LAYERS})

function(add_test_program name)
    cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "FOLDERS;LAYERS" ${ARGN})
    add_layer(${name}-cases PCH test-pch FOLDERS ${ARG_FOLDERS})
    add_executable(${name} ${EMPTY_SOURCE})
    target_link_libraries(${name} PRIVATE ${name}-cases ${ARG_LAYERS} ${TESTING_LINK_LIBRARIES})
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ${ARG_EXCLUDE_FROM_ALL})
endfunction()

add_test_program(engine-tests FOLDERS tests/core tests/engine LAYERS engine-support ${ENGINE_LAYERS})
target_link_libraries(engine-tests-cases PUBLIC PkgConfig::REFERENCE_SVG)
add_test_program(game-tests FOLDERS tests/kits tests/game tests/app tests/tools tests/scenarios
    LAYERS ${GAME_TEST_LAYERS})
add_test_program(long-tests EXCLUDE_FROM_ALL FOLDERS tests/long LAYERS ${GAME_TEST_LAYERS})

add_program(window-scene tests/window ${GAME_LAYERS})
set_target_properties(window-scene PROPERTIES EXCLUDE_FROM_ALL TRUE)

find_library(BENCHMARK_MAIN benchmark_main REQUIRED)
add_layer(benchmarks PCH game-pch FOLDERS tests/bench)
add_executable(vriskorn-bench EXCLUDE_FROM_ALL ${EMPTY_SOURCE})
target_link_libraries(vriskorn-bench PRIVATE benchmarks ${TOOL_LAYERS} ${GAME_LAYERS} ${BENCHMARK_MAIN} benchmark)

# The bare loop that the benchmark script holds the game's frames up against: SDL alone.
add_executable(vriskorn-bare-loop EXCLUDE_FROM_ALL tests/bench/bare/Main.cpp)
target_link_libraries(vriskorn-bare-loop PRIVATE libraries)

# The fuzzers, one for each input that the game takes from outside: fuzz-save (and fuzz-save-load, its load alone),
# fuzz-table, fuzz-template, fuzz-story, and for the data folder's other files fuzz-settings, fuzz-preferences and
# fuzz-session. Only the fuzz preset builds them; scripts/fuzz runs them.

option(VRISKORN_FUZZ "Build the fuzzers (clang)" OFF)
if(NOT VRISKORN_FUZZ)
    return()
endif()

foreach(target save save-load table template story settings preferences session)
    add_executable(fuzz-${target} EXCLUDE_FROM_ALL tests/fuzz/Main.cpp)
    target_compile_definitions(fuzz-${target} PRIVATE VRISKORN_FUZZ_TARGET="${target}")
    target_link_libraries(fuzz-${target} PRIVATE fuzz-targets ${TOOL_LAYERS} ${GAME_LAYERS})
    target_link_options(fuzz-${target} PRIVATE -fsanitize=fuzzer)
    target_precompile_headers(fuzz-${target} REUSE_FROM game-pch)
    # The game plays its sounds from the build.
    add_dependencies(fuzz-${target} sound)
    list(APPEND FUZZERS fuzz-${target})
endforeach()
add_custom_target(fuzzers DEPENDS ${FUZZERS})

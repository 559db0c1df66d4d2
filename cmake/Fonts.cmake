# The game's own fonts, cut from the installed ones by tools/make-fonts into <build>/fonts, where the game finds them
# beside its bin folder. They hold what the content's texts, names and art show and what a player can type; without
# them the game draws with the installed fonts. Fonts are cached by a digest of what they hold, so a build that changes
# no character makes nothing, and a new build folder takes what another one has already made.

find_program(FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(FONT_PYTHON)
    execute_process(COMMAND ${FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE no_font_tools
                    OUTPUT_QUIET ERROR_QUIET)
endif()
find_program(FC_MATCH fc-match)
if(NOT FONT_PYTHON OR no_font_tools OR NOT FC_MATCH)
    message(WARNING "python3-fonttools or fc-match is missing: the game draws with the whole installed fonts")
    return()
endif()

set(VRISKORN_FONT_CACHE ${CMAKE_SOURCE_DIR}/build/font-cache CACHE PATH "Where the game's fonts are kept once made")
set(make_fonts ${CMAKE_SOURCE_DIR}/tools/make-fonts)
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/*.csv ${CMAKE_SOURCE_DIR}/content/*.xml ${CMAKE_SOURCE_DIR}/content/*.json
    ${CMAKE_SOURCE_DIR}/content/*.txt ${CMAKE_SOURCE_DIR}/content/*.conf)
set(fonts_made ${CMAKE_BINARY_DIR}/fonts.made)
add_custom_command(OUTPUT ${fonts_made}
    COMMAND ${FONT_PYTHON} ${make_fonts} ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/fonts ${VRISKORN_FONT_CACHE}
    COMMAND ${CMAKE_COMMAND} -E touch ${fonts_made}
    DEPENDS ${font_texts} ${make_fonts}
    COMMENT "Making the game's fonts" VERBATIM)

add_custom_target(fonts ALL DEPENDS ${fonts_made})
foreach(program vriskorn ${TOOL_PROGRAMS} engine-tests game-tests long-tests vriskorn-bench window-scene)
    if(TARGET ${program})
        add_dependencies(${program} fonts)
    endif()
endforeach()

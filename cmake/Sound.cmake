# The music and effects, rendered from the ABC scores of content/sound/music and content/sound/effects into
# <build>/sound, where the game finds them beside its bin folder. Renders are cached by the digest of their score, so
# a build that changes no score renders nothing, and a new build folder takes what another one has already made.

find_program(ABC2MIDI abc2midi)
find_program(FLUIDSYNTH fluidsynth)
find_program(SOX sox)
if(NOT ABC2MIDI OR NOT FLUIDSYNTH OR NOT SOX)
    message(WARNING "abc2midi, fluidsynth or sox is missing: the game will be silent")
    return()
endif()

set(VRISKORN_SOUND_CACHE ${CMAKE_SOURCE_DIR}/build/sound-cache CACHE PATH "Where rendered sounds are kept")
set(render ${CMAKE_SOURCE_DIR}/scripts/render-sound)
set(sounds)
foreach(kind music effects)
    file(GLOB_RECURSE scores CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sound/${kind}/*.abc)
    foreach(score IN LISTS scores)
        cmake_path(RELATIVE_PATH score BASE_DIRECTORY ${CMAKE_SOURCE_DIR}/content/sound OUTPUT_VARIABLE relative)
        cmake_path(REPLACE_EXTENSION relative .ogg)
        set(out ${CMAKE_BINARY_DIR}/sound/${relative})
        string(REGEX REPLACE "s$" "" mode ${kind})
        add_custom_command(OUTPUT ${out}
            COMMAND ${render} ${score} ${out} ${mode} ${VRISKORN_SOUND_CACHE}
            DEPENDS ${score} ${render}
            COMMENT "Rendering ${relative}" VERBATIM)
        list(APPEND sounds ${out})
    endforeach()
endforeach()

add_custom_target(sound ALL DEPENDS ${sounds})
foreach(program vriskorn ${TOOL_PROGRAMS} game-tests long-tests vriskorn-bench window-scene)
    if(TARGET ${program})
        add_dependencies(${program} sound)
    endif()
endforeach()

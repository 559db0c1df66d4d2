# The kinds of target that the project is made of.

set(EMPTY_SOURCE ${CMAKE_BINARY_DIR}/Empty.cpp)
file(CONFIGURE OUTPUT ${EMPTY_SOURCE} CONTENT "")

set(COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional>
    <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/core.h> <glm/vec2.hpp> <tsl/ordered_map.h>)

# A precompiled set of system headers, with the compiler flags of the layers that use it.
function(add_pch name)
    cmake_parse_arguments(ARG "" "" "HEADERS;FLAGS" ${ARGN})
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${EMPTY_SOURCE})
    target_link_libraries(${name} PRIVATE libraries)
    target_compile_options(${name} PRIVATE ${ARG_FLAGS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})

    # No two builds of a precompiled header are alike byte for byte, so ccache is given a digest of its text instead.
    list(TRANSFORM ARG_HEADERS PREPEND "#include " OUTPUT_VARIABLE lines)
    list(JOIN lines "\n" text)
    set(folder ${CMAKE_BINARY_DIR}/CMakeFiles/${name}.dir)
    file(WRITE ${folder}/headers.txt "${text}\n")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P -x c++ ${folder}/headers.txt
        OUTPUT_VARIABLE expanded COMMAND_ERROR_IS_FATAL ANY)
    string(SHA256 digest "${expanded}")
    file(CONFIGURE OUTPUT ${folder}/cmake_pch.hxx.gch.sum CONTENT "${digest}\n")
endfunction()

add_pch(engine-pch HEADERS ${COMMON_HEADERS} FLAGS ${VRISKORN_ENGINE_FLAGS})
add_pch(game-pch HEADERS ${COMMON_HEADERS})

# Every source under FOLDERS but Main.cpp. An object library, because classes register themselves from their own
# source file and the linker would drop them from an archive.
function(add_layer name)
    cmake_parse_arguments(ARG "" "PCH" "FOLDERS;SOURCES" ${ARGN})
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    if(patterns)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
        list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    endif()
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources} ${ARG_SOURCES} ${EMPTY_SOURCE})
    target_link_libraries(${name} PUBLIC libraries)
    target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:${ARG_PCH},COMPILE_OPTIONS>)
    target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
    if(NOT ARG_PCH STREQUAL engine-pch)
        add_dependencies(${name} save-schema)
    endif()
endfunction()

# The Main.cpp of a folder, linked with the given layers.
function(add_program name folder)
    file(GLOB main CONFIGURE_DEPENDS ${folder}/Main.cpp)
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${ARGN})
        target_precompile_headers(${name} REUSE_FROM game-pch)
        add_dependencies(${name} save-schema)
        if(VRISKORN_CODE_ORDER)
            set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${VRISKORN_CODE_ORDER})
            if(name STREQUAL vriskorn AND VRISKORN_CODE_ORDER_CHECK)
                add_custom_command(TARGET ${name} POST_BUILD VERBATIM
                                   COMMAND ${VRISKORN_CODE_ORDER_CHECK} $<TARGET_FILE:${name}> ${VRISKORN_CODE_ORDER})
            endif()
        endif()
    endif()
endfunction()

# Compiles src/game/save/schema/X.fbs into the header "game/save/schema/X_generated.h".

find_program(FLATC flatc REQUIRED)
set(folder ${CMAKE_BINARY_DIR}/generated/game/save/schema)
file(GLOB schemas CONFIGURE_DEPENDS src/game/save/schema/*.fbs)
foreach(schema IN LISTS schemas)
    cmake_path(GET schema STEM name)
    add_custom_command(OUTPUT ${folder}/${name}_generated.h
        COMMAND ${FLATC} --cpp --reflect-names --scoped-enums --no-warnings -o ${folder} ${schema}
        DEPENDS ${schemas}
        COMMENT "Compiling ${name}.fbs")
    list(APPEND schema_headers ${folder}/${name}_generated.h)
endforeach()
add_custom_target(save-schema DEPENDS ${schema_headers})

# The format does not promise aligned fields, and a damaged save often lacks them. Our processors read them anyway.
file(GLOB_RECURSE readers CONFIGURE_DEPENDS src/game/save/file/*.cpp src/game/save/SaveBytes.cpp)
set_source_files_properties(${readers} PROPERTIES COMPILE_OPTIONS -fno-sanitize=alignment)

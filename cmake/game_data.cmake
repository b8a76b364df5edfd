# The data builder's kinds, and the targets that run them:
#   game_data_all, game_data_KIND  build the data folder of the game
#   game_sheets, game_sheets_KIND  also draw contact sheets, into sheets/ of the build folder
#   mkdata                         compiles the whole builder without running it

set(VANT_DATA_DIR ${VANT_GAME_DIR}/data)
set(MKDATA_PARTS_DIR ${VANT_BIN_DIR}/mkdata.d)

add_custom_target(mkdata)
add_custom_target(game_data_all ALL)
add_custom_target(game_sheets)
add_dependencies(mkdata mkdata_driver)
file(GENERATE OUTPUT ${MKDATA_PARTS_DIR}/kinds.txt CONTENT "$<JOIN:$<TARGET_PROPERTY:mkdata,KINDS>,\n>\n")

# The data is the same from every build type, and making it under a sanitizer would take many times longer.
set(RELEASE_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/release)
if(VANT_SANITIZERS)
    file(MAKE_DIRECTORY ${VANT_GAME_DIR})
    file(CREATE_LINK ${RELEASE_BUILD_DIR}/game/data ${VANT_DATA_DIR} SYMBOLIC)
    add_custom_target(release_configuration
        COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} --preset release --log-level=WARNING
        USES_TERMINAL VERBATIM)
endif()

# A program that mkdata starts, which calls `void mkdata::function(parameter&)` of the library.
function(mkdata_part name library function parameter)
    vant_program(NAME mkdata_${name} INTO ${MKDATA_PARTS_DIR}
                 SOURCES ${PROJECT_SOURCE_DIR}/tools/mkdata/driver/kind_main.cpp USES ${library} tools_mkdata_driver)
    target_compile_definitions(mkdata_${name} PRIVATE MKDATA_FUNCTION=${function} MKDATA_PARAMETER=${parameter})
    set_target_properties(mkdata_${name} PROPERTIES OUTPUT_NAME ${name} EXCLUDE_FROM_ALL ${VANT_SANITIZED})
    add_dependencies(mkdata mkdata_${name})
endfunction()

# mkdata_kind(BUILD function [SHEETS function] SOURCES files... [USES targets...])
# The kind is named after its folder. Its sources are also an ordinary library, for its tests and for other kinds.
function(mkdata_kind)
    cmake_parse_arguments(ARG "" "BUILD;SHEETS" "SOURCES;USES" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME kind)
    vant_folder_target(library)
    vant_library(SOURCES ${ARG_SOURCES} USES ${ARG_USES} tools_mkdata_core tools_mkdata_picture)
    set_property(TARGET mkdata APPEND PROPERTY KINDS ${kind})
    mkdata_part(build_${kind} ${library} ${ARG_BUILD} Build)

    set(run mkdata_driver --only ${kind} ${PROJECT_SOURCE_DIR}/assets ${VANT_DATA_DIR})
    if(VANT_SANITIZERS)
        # Taking the terminal makes these run one at a time, as builds in one folder must.
        add_custom_target(game_data_${kind}
            COMMAND ${CMAKE_COMMAND} --build ${RELEASE_BUILD_DIR} --target game_data_${kind}
            USES_TERMINAL VERBATIM)
        add_dependencies(game_data_${kind} release_configuration)
    else()
        # mkdata names what the kind read and wrote, so that a build in which none of it changed runs nothing and
        # says nothing; when something did, mkdata still compares contents, not times.
        set(rule ${MKDATA_PARTS_DIR}/${kind}.d)
        add_custom_command(OUTPUT ${rule} COMMAND ${run} --depfile ${rule} DEPFILE ${rule}
                           DEPENDS mkdata_driver mkdata_build_${kind} COMMENT "Game data: ${kind}" VERBATIM)
        add_custom_target(game_data_${kind} DEPENDS ${rule})
    endif()
    add_dependencies(game_data_all game_data_${kind})

    add_custom_target(game_sheets_${kind} COMMAND ${run} --sheets ${PROJECT_BINARY_DIR}/sheets
                      COMMENT "Contact sheets: ${kind}" VERBATIM)
    add_dependencies(game_sheets_${kind} game_data_${kind} mkdata_build_${kind} mkdata_picture_sheets)
    add_dependencies(game_sheets game_sheets_${kind})
    if(ARG_SHEETS)
        mkdata_part(sheets_${kind} ${library} ${ARG_SHEETS} Sheets)
        add_dependencies(game_sheets_${kind} mkdata_sheets_${kind})
    endif()
endfunction()

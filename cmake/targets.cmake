# The kinds of target that a folder can be. A target is named after its folder: lib/cmn/core is lib_cmn_core.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
enable_testing()

# The finished game (program, modules and data), and the tools.
set(VANT_GAME_DIR ${PROJECT_BINARY_DIR}/game)
set(VANT_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

add_custom_target(threaded_tests)
add_custom_target(benchmarks)
add_custom_target(game_modules)

function(vant_folder_target out)
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE folder)
    string(REPLACE "/" "_" name ${folder})
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# vant_library([PIC] SOURCES files... USES targets...)
# PIC is for code that goes into a loadable module.
function(vant_library)
    cmake_parse_arguments(ARG "PIC" "" "SOURCES;USES" ${ARGN})
    vant_folder_target(name)
    if(NOT ARG_SOURCES)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES})
        return()
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ${ARG_PIC})
endfunction()

# vant_module(NAME name EXPORTS pattern [INTO folder] SOURCES files... USES targets... [NEEDS targets...])
# A library that is loaded at run time, by default one of the game's 3D modules, which game_modules builds. It exports
# only the names that match the pattern, and may use no symbol of the program that loads it.
function(vant_module)
    cmake_parse_arguments(ARG "" "NAME;EXPORTS;INTO" "SOURCES;USES;NEEDS" ${ARGN})
    add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
    if(NOT ARG_INTO)
        set(ARG_INTO ${VANT_GAME_DIR}/glaven)
        add_dependencies(game_modules ${ARG_NAME})
    endif()
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.exports)
    file(CONFIGURE OUTPUT ${exports} CONTENT "{ global: ${ARG_EXPORTS}; local: *; };\n")
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_USES})
    target_link_options(${ARG_NAME} PRIVATE LINKER:--version-script=${exports} LINKER:-Bsymbolic LINKER:--no-undefined)
    set_target_properties(${ARG_NAME} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ARG_INTO})
    if(ARG_NEEDS)
        add_dependencies(${ARG_NAME} ${ARG_NEEDS})
    endif()
endfunction()

# vant_program(NAME name [HOST] [INTO folder] SOURCES files... USES targets... [NEEDS targets...])
# It runs on the virtual platform unless HOST is given. NEEDS names what must be built before it can run.
function(vant_program)
    cmake_parse_arguments(ARG "HOST" "NAME;INTO" "SOURCES;USES;NEEDS" ${ARGN})
    if(NOT ARG_INTO)
        set(ARG_INTO ${VANT_BIN_DIR})
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_USES} $<IF:$<BOOL:${ARG_HOST}>,platform_host,platform_virtual>)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ARG_INTO})
    if(ARG_NEEDS)
        add_dependencies(${ARG_NAME} ${ARG_NEEDS})
    endif()
endfunction()

# A case's time limit only stops a hang. The slowest cases (a damaged file loaded four hundred ways) take about ten
# seconds on an idle machine; the sanitized build is about ten times slower, and a busy machine five to ten times again.
set(VANT_CASE_LIMIT 900)
if(VANT_SANITIZED)
    set(VANT_CASE_LIMIT 2700)
endif()

# vant_test([NAME name] [PREFIX text] [HOST] [THREADED] [WHOLE] SOURCES files... USES targets... [NEEDS targets...])
# Each case runs in a process of its own. THREADED implies HOST, and the thread sanitizer runs it too. WHOLE also runs
# every case in one process, in order, for a program whose cases share state that lives as long as the process.
function(vant_test)
    cmake_parse_arguments(ARG "HOST;THREADED;WHOLE" "NAME;PREFIX" "SOURCES;USES;NEEDS" ${ARGN})
    if(NOT ARG_NAME)
        vant_folder_target(ARG_NAME)
    endif()
    if(ARG_HOST OR ARG_THREADED)
        set(platform HOST)
    endif()
    vant_program(NAME ${ARG_NAME} ${platform} INTO ${CMAKE_CURRENT_BINARY_DIR} SOURCES ${ARG_SOURCES}
                 USES ${ARG_USES} tests_support GTest::gmock GTest::gtest_main NEEDS ${ARG_NEEDS})
    if(ARG_WHOLE)
        add_test(NAME ${ARG_NAME}.EveryCaseInOneProcess COMMAND ${ARG_NAME})
        set_tests_properties(${ARG_NAME}.EveryCaseInOneProcess PROPERTIES TIMEOUT ${VANT_CASE_LIMIT})
        if(ARG_THREADED)
            set_tests_properties(${ARG_NAME}.EveryCaseInOneProcess PROPERTIES LABELS threaded)
        endif()
    endif()
    # An empty TEST_PREFIX draws a warning from newer CMake for every program, so the keyword goes only with a text.
    set(prefix)
    if(ARG_PREFIX)
        set(prefix TEST_PREFIX "${ARG_PREFIX}")
    endif()
    if(ARG_THREADED)
        add_dependencies(threaded_tests ${ARG_NAME})
        gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                             ${prefix} PROPERTIES TIMEOUT ${VANT_CASE_LIMIT} LABELS threaded)
        return()
    endif()
    # A case that only fingerprints a whole run (a golden hash) says so in its suite or case name; it is labelled
    # "fingerprint", so that `ctest -LE fingerprint` shows what the tests that name a rule can tell.
    gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         ${prefix} TEST_FILTER "-*Fingerprint*" PROPERTIES TIMEOUT ${VANT_CASE_LIMIT})
    gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         ${prefix} TEST_FILTER "*Fingerprint*"
                         PROPERTIES TIMEOUT ${VANT_CASE_LIMIT} LABELS fingerprint)
endfunction()

# vant_bench([NAME name] [HOST] SOURCES files... USES targets... [NEEDS targets...])
function(vant_bench)
    cmake_parse_arguments(ARG "HOST" "NAME" "SOURCES;USES;NEEDS" ${ARGN})
    if(NOT ARG_NAME)
        vant_folder_target(ARG_NAME)
    endif()
    if(ARG_HOST)
        set(platform HOST)
    endif()
    vant_program(NAME ${ARG_NAME} ${platform} SOURCES ${ARG_SOURCES}
                 USES ${ARG_USES} tests_support bench_support NEEDS ${ARG_NEEDS})
    add_dependencies(benchmarks ${ARG_NAME})
endfunction()

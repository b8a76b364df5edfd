# Compiler and linker settings that every target shares.

set(VANT_SANITIZERS "" CACHE STRING "The value of -fsanitize=, or empty for none")

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are hashed relative to the checkout, so that several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# The machines of a network match must compute the same numbers: sums wrap and floats are never fused.
add_compile_options(-fwrapv -ffp-contract=off)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# GCC 12 at -O2 deletes an element store into a filled local table when a second such table shares its stack slot and
# both are block-copied out (tests/platform/compiler_test.cpp holds the shape); GCC 14 keeps it. Below 14 the dead-store
# pass is off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    add_compile_options(-fno-dse)
endif()

# Warnings stop the build in CI and in the developers' preset. A user's build goes on past them: a newer compiler than
# ours may warn where ours did not, and the game must still build.
set(VANT_WERROR_DEFAULT OFF)
if("$ENV{CI}")  # true, 1, yes or on
    set(VANT_WERROR_DEFAULT ON)
endif()
option(VANT_WERROR "Treat warnings as errors (on by default where CI is set true)" ${VANT_WERROR_DEFAULT})
if(VANT_WERROR)
    add_compile_options(-Werror)
endif()
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)

set(VANT_SANITIZED OFF)
if(VANT_SANITIZERS)
    set(VANT_SANITIZED ON)
    add_compile_options(-fsanitize=${VANT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # Instrumented code makes this warning fire inside the standard library; the release build keeps it.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_compile_definitions(_GLIBCXX_ASSERTIONS VANT_SANITIZED)
    add_link_options(-fsanitize=${VANT_SANITIZERS})
endif()

# Folders call upwards through their host.h, so no single order of the archives resolves every name.
string(REPLACE "<LINK_LIBRARIES>" "-Wl,--start-group <LINK_LIBRARIES> -Wl,--end-group"
       CMAKE_CXX_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")

include_directories(${PROJECT_SOURCE_DIR})

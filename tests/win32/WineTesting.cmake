# The test set-up of the Windows build, included by tests/CMakeLists.txt before
# any test is added: GoogleTest built for mingw from the sources of Debian's
# googletest package, two Wine prefixes in the build folder, and Wine as the
# emulator that runs every test executable.

include(${CMAKE_CURRENT_LIST_DIR}/../GoogleTestFromSources.cmake)

# One prefix at 96 dots per inch for every test, one at 144 for the layout at
# a higher resolution. Making one takes a few seconds, so the build makes each
# once and the tests reuse it.
set(TOVAREL_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
set(wine_scripts ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${PROJECT_SOURCE_DIR}/scripts/wine-common.sh)
set(wine_prefix_stamps)
foreach(dpi IN ITEMS 96 144)
    set(stamp ${TOVAREL_WINE_DIR}/dpi${dpi}/prefix.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${TOVAREL_WINE_DIR}/dpi${dpi} ${dpi}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${wine_scripts}
        COMMENT "Making the Wine prefix for the tests at ${dpi} dpi"
        VERBATIM)
    list(APPEND wine_prefix_stamps ${stamp})
endforeach()
add_custom_target(wine_prefixes DEPENDS ${wine_prefix_stamps})

# Each test executable lists its cases under Wine as soon as it is linked, so
# the prefixes come first.
add_dependencies(gtest wine_prefixes)

set(TOVAREL_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVAREL_WINE_RUN} --wine-dir ${TOVAREL_WINE_DIR}/dpi96)

# The test set-up of the Windows build, included by tests/CMakeLists.txt before
# any test is added: GoogleTest built for mingw from the sources of Debian's
# googletest package, two Wine prefixes in the build folder, and Wine as the
# emulator that runs every test executable, in the Wine session of a ctest
# fixture.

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
add_custom_target(wine_prefixes ALL DEPENDS ${wine_prefix_stamps})

set(TOVAREL_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVAREL_WINE_RUN} --wine-dir ${TOVAREL_WINE_DIR}/dpi96 --again-if-unstarted)

# The Wine sessions, one per prefix, each with its display, as the ctest fixture
# "wine": started before the first test that requires it, ended after the last.
set(TOVAREL_WINE_SESSION ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh)
add_test(NAME wine_session_start
    COMMAND bash ${TOVAREL_WINE_SESSION} start ${TOVAREL_WINE_DIR}/dpi96 ${TOVAREL_WINE_DIR}/dpi144)
add_test(NAME wine_session_stop
    COMMAND bash ${TOVAREL_WINE_SESSION} stop ${TOVAREL_WINE_DIR}/dpi96 ${TOVAREL_WINE_DIR}/dpi144)
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)

# Test executables list their cases when ctest starts, not at build time: the
# listing runs under Wine, outside the fixture (wine-run.sh runs a listing
# without a session).
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Every case that gtest_discover_tests(TARGET) lists in DIRECTORY runs under
# Wine, in the fixture's session. The names are known only to ctest, in the list
# variable <TARGET>_TESTS, so a script that ctest reads after the listing sets
# the property.
function(tovarel_wine_session_for_gtest directory target)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_wine_session.cmake)
    file(WRITE ${script}
        "if(${target}_TESTS)\n"
        "    set_tests_properties(\${${target}_TESTS} PROPERTIES FIXTURES_REQUIRED wine)\n"
        "endif()\n")
    set_property(DIRECTORY ${directory} APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

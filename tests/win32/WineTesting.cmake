# The test set-up of the Windows build, included by tests/CMakeLists.txt before
# any test is added: GoogleTest built for mingw from the sources of Debian's
# googletest package, two Wine prefixes in the build folder, and Wine as the
# emulator that runs every test executable, in the Wine session of a ctest
# fixture.

include(${CMAKE_CURRENT_LIST_DIR}/../GoogleTestFromSources.cmake)

# The Wine prefixes, each as "folder:dpi:architecture". The x64 exe's tests run
# in 64-bit Windows at 96 dots per inch, the layout again at 144. The x86 exe's
# run in 32-bit Windows, as most of its users have; its installer also in 64-bit
# Windows, where it installs into Program Files (x86). Making a prefix takes
# several seconds, so the build makes each once and the tests reuse it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TOVAREL_WINE_PREFIXES dpi96:96:win64 dpi144:144:win64)
else()
    set(TOVAREL_WINE_PREFIXES dpi96:96:win32 win64:96:win64)
endif()
set(TOVAREL_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
set(wine_scripts ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${PROJECT_SOURCE_DIR}/scripts/wine-common.sh)
set(wine_prefix_stamps)
set(wine_dirs)
set(TOVAREL_WINE_PREFIX_NAMES) # for the tests that need a particular one
foreach(prefix IN LISTS TOVAREL_WINE_PREFIXES)
    string(REPLACE ":" ";" prefix ${prefix})
    list(GET prefix 0 name)
    list(GET prefix 1 dpi)
    list(GET prefix 2 arch)
    set(stamp ${TOVAREL_WINE_DIR}/${name}/prefix.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${TOVAREL_WINE_DIR}/${name} ${dpi} ${arch}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${wine_scripts}
        COMMENT "Making the Wine prefix for the tests: ${arch} at ${dpi} dpi"
        VERBATIM)
    list(APPEND wine_prefix_stamps ${stamp})
    list(APPEND wine_dirs ${TOVAREL_WINE_DIR}/${name})
    list(APPEND TOVAREL_WINE_PREFIX_NAMES ${name})
endforeach()
add_custom_target(wine_prefixes ALL DEPENDS ${wine_prefix_stamps})

set(TOVAREL_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVAREL_WINE_RUN} --wine-dir ${TOVAREL_WINE_DIR}/dpi96 --again-if-wine-failed)

# The Wine sessions, one per prefix, each with its display, as the ctest fixture
# "wine": started before the first test that requires it, ended after the last.
set(TOVAREL_WINE_SESSION ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh)
add_test(NAME wine_session_start
    COMMAND bash ${TOVAREL_WINE_SESSION} start ${wine_dirs})
add_test(NAME wine_session_stop
    COMMAND bash ${TOVAREL_WINE_SESSION} stop ${wine_dirs})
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

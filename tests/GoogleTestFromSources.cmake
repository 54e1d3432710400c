# GoogleTest compiled for the target from the sources of Debian's googletest
# package, for the cross builds (Windows, the browser). Its targets come as
# GTest::gtest and GTest::gtest_main, as find_package gives them.
set(googletest_source /usr/src/googletest)
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${googletest_source}; "
                        "scripts/setup.sh test installs the googletest package")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_source} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

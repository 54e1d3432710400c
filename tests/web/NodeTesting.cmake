# The test set-up of the browser build, included by tests/CMakeLists.txt before
# any test is added: GoogleTest compiled to WebAssembly from the sources of
# Debian's googletest package, and every test executable run under node (the
# toolchain's emulator).

# One thread is all a test needs, and all the module has without shared memory.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
include(${CMAKE_CURRENT_LIST_DIR}/../GoogleTestFromSources.cmake)

# The tests' modules run under node: memory grows for the megabyte-long texts,
# and the exit status is the test run's.
add_link_options(-sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

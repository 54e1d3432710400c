# Build rules that every target of the project follows.
#
# The solver's results are checked bit for bit, so the floating-point rules are
# part of the build: each product, difference and quotient is rounded on its own
# (no contraction into fused multiply-add), and nothing may enable the
# value-changing optimisations of -ffast-math, -Ofast or /fp:fast.
#
# The options are for C++ sources only: a Windows build also compiles a
# resource script, whose compiler knows none of them.

function(tovarel_cxx_options)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ARGN}>")
endfunction()

set(flag_variables CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_RELEASE CMAKE_CXX_FLAGS_RELWITHDEBINFO
                   CMAKE_CXX_FLAGS_DEBUG CMAKE_CXX_FLAGS_MINSIZEREL)
foreach(flag IN ITEMS -ffast-math -Ofast -funsafe-math-optimizations /fp:fast -fp:fast)
    foreach(var IN LISTS flag_variables)
        if("${${var}}" MATCHES "(^| )${flag}( |$)")
            message(FATAL_ERROR "${flag} in ${var} would change the solver's arithmetic")
        endif()
    endforeach()
endforeach()

if(MSVC)
    # Precise floating point keeps every operation rounded on its own; MSVC does
    # not contract into fused multiply-add under it.
    tovarel_cxx_options(/fp:precise /W4 /permissive- /utf-8)
    if(TOVAREL_WERROR)
        tovarel_cxx_options(/WX)
    endif()
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    tovarel_cxx_options(-ffp-contract=off)
    tovarel_cxx_options(-Wall -Wextra -Wpedantic -Wconversion -Wshadow)
    if(TOVAREL_WERROR)
        tovarel_cxx_options(-Werror)
    endif()
    # Reproducible: the folders the build ran in leave no trace in what the
    # compiler writes (file names in debug information and in __FILE__), so a
    # build in another folder gives the same program. The build folder's own
    # map comes last, so it wins for a build folder inside the sources.
    tovarel_cxx_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
    # The hardening Debian gives its own packages (dpkg-buildflags): a stack
    # protector, format strings checked, C library calls fortified where the
    # optimiser knows the sizes, and relocations resolved at start and made
    # read-only; g++ makes position-independent executables by default. The
    # sanitizers replace the C library calls themselves, so they go unfortified.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        tovarel_cxx_options(-fstack-protector-strong -Wformat -Werror=format-security)
        if(NOT TOVAREL_SANITIZE AND NOT TOVAREL_BUILD_FUZZ)
            add_compile_definitions($<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>)
        endif()
        add_link_options(LINKER:-z,relro LINKER:-z,now)
    endif()
    # The same protector and fortified calls for Windows, from mingw-w64's libssp
    # linked in statically, and an exe that declares itself ready for Remote
    # Desktop sessions (besides the ASLR, high-entropy addresses and NX that
    # mingw-w64 gives by default).
    if(MINGW)
        tovarel_cxx_options(-fstack-protector-strong -Wformat -Werror=format-security)
        add_compile_definitions($<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>)
        add_link_options(-fstack-protector-strong LINKER:--tsaware)
        # No link time in the PE header, so that its time stamp and checksum
        # depend on the program alone.
        add_link_options(LINKER:--no-insert-timestamp)
        # 32-bit Windows: the x87 unit keeps intermediate results in 80 bits and
        # rounds them twice, which changes last digits; SSE2 rounds each
        # operation to double, as on x86-64. The solver checks it at compile time.
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            tovarel_cxx_options(-msse2 -mfpmath=sse)
        endif()
    endif()
else()
    message(FATAL_ERROR "No floating-point rules are known for ${CMAKE_CXX_COMPILER_ID}; "
                        "add the option that keeps every operation rounded on its own")
endif()

# AddressSanitizer with UndefinedBehaviorSanitizer, for the checked build.
option(TOVAREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TOVAREL_SANITIZE)
    tovarel_cxx_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The distribution's hardening for optimised builds (Release, RelWithDebInfo,
# MinSizeRel): stack protector, _FORTIFY_SOURCE, PIE, full RELRO and bind-now,
# as Debian's dpkg-buildflags give them with hardening=+all. GCC or Clang
# producing ELF only; a Windows (MinGW) or macOS build and the sanitizer build
# are left as they are. tests/program checks the flags on the built programs.
option(VRES_HARDENING "Harden optimised ELF builds" ON)

set(VRES_HARDENED OFF)
if(VRES_HARDENING AND NOT VRES_SANITIZE
        AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
        AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF"
        AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(VRES_HARDENED ON)
endif()

if(VRES_HARDENED)
    include(CheckCXXCompilerFlag)
    include(CheckCXXSourceCompiles)
    include(CheckPIESupported)

    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    foreach(flag -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "VRES_HAS${flag}" var)
        check_cxx_compiler_flag(${flag} ${var})
        if(${var})
            add_compile_options(${flag})
        endif()
    endforeach()

    # Level 3 (GCC 12 on, as Debian 13 and Ubuntu 24.04 build) also checks
    # copies whose size is known only at run time: most of the checker's.
    # Some toolchains (Ubuntu's) define it already: then theirs is kept.
    check_cxx_source_compiles("
        #ifndef _FORTIFY_SOURCE
        #error none
        #endif
        int main() { return 0; }" VRES_FORTIFY_PREDEFINED)
    if(NOT VRES_FORTIFY_PREDEFINED)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
            add_compile_definitions(_FORTIFY_SOURCE=3)
        else()
            add_compile_definitions(_FORTIFY_SOURCE=2)
        endif()
    endif()

    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

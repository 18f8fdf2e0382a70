# The hardening Debian builds with, for every build and not only for packages: stack
# protector, position-independent executables, read-only relocations bound at start, and the
# checked C library calls of _FORTIFY_SOURCE, which need an optimised build (not Debug) and
# stay out of the sanitizer builds, whose own checks replace those calls.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type (Release when none is named)" FORCE)
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
if(ORBYX_SANITIZE STREQUAL "")
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(-Wl,-z,relro,-z,now)

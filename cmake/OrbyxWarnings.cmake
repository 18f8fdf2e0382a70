# The warnings every target of this project is built with; with ORBYX_WERROR they are errors.
# Clang's note that a vectorisation hint could not be honoured (as in sanitizer builds) says
# nothing about the code.
function(orbyx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           $<$<CXX_COMPILER_ID:Clang>:-Wno-pass-failed>
                                           $<$<BOOL:${ORBYX_WERROR}>:-Werror>)
endfunction()

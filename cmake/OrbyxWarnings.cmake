# Warnings are errors for every target of this project. Clang's note that a vectorisation
# hint could not be honoured (as in sanitizer builds) says nothing about the code.
function(orbyx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror
                                           $<$<CXX_COMPILER_ID:Clang>:-Wno-pass-failed>)
endfunction()

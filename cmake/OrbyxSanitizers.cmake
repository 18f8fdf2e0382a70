# Sanitizer builds: the flags go to every target so that libraries and tests agree.
if(ORBYX_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(ORBYX_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT ORBYX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORBYX_SANITIZE must be empty, 'thread' or 'address'")
endif()

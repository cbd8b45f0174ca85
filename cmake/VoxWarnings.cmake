# Warnings on everywhere (GCC and Clang spell them alike); sanitizers on request.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
endif()

if(VOX_SANITIZE AND VOX_SANITIZE_THREAD)
  message(FATAL_ERROR "VOX_SANITIZE and VOX_SANITIZE_THREAD exclude each other: use two build folders")
endif()

if(VOX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VOX_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Fuzz builds instrument every library for coverage; only the fuzz targets link the fuzzer's main.
if(VOX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Functions built in several copies for several processors are chosen by a resolver that runs while
# the library loads, before a sanitizer's run time is ready: instrumented builds keep one copy.
if(VOX_SANITIZE OR VOX_SANITIZE_THREAD OR VOX_FUZZ)
  add_compile_definitions(VOX_SINGLE_FUNCTION_COPY)
endif()

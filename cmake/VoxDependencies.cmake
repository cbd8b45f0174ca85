# Outside libraries, all from Debian's packages.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  include(VoxWindowsDependencies)
  return()
endif()
set(VOX_MEDIA_LIBRARY ON) # VoxMedia, the FFmpeg readers
set(VOX_LOUDNESS ON)      # libebur128
set(VOX_PACKAGE ON)       # the Debian package
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128) # loudness of the sound tools
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

if(VOX_FLASHROM)
  pkg_check_modules(FLASHROM IMPORTED_TARGET flashrom)
  if(NOT FLASHROM_FOUND)
    message(STATUS "libflashrom not found: the flashrom back end is left out")
    set(VOX_FLASHROM OFF)
  endif()
endif()

if(VOX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test Multimedia LinguistTools)
endif()

if(VOX_TESTS)
  find_package(GTest REQUIRED)
  find_package(ZLIB REQUIRED) # the golden images are stored compressed
endif()
if(VOX_BENCH)
  find_package(benchmark REQUIRED)
endif()

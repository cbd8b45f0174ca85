# The Windows cross build (cmake/toolchains/mingw-w64-x86_64.cmake): the core, vxtool and the
# run-time libraries. What Debian offers no Windows build of is left out, each with a reason.
find_package(Threads REQUIRED)

if(VOX_GUI)
  message(STATUS "The windows (Qt) are left out of the Windows build: Qt for Windows is not available here")
  set(VOX_GUI OFF)
endif()
if(VOX_FLASHROM)
  message(STATUS "The flashrom back end is left out of the Windows build: no libflashrom for Windows here")
  set(VOX_FLASHROM OFF)
endif()
# FFmpeg (VoxMedia) and libebur128 have no Windows builds in Debian.
set(VOX_MEDIA_LIBRARY OFF)
set(VOX_LOUDNESS OFF)
set(VOX_PACKAGE OFF)

# The header-only libraries from Debian's include folders, each through a folder of its own, so
# that Linux's /usr/include never comes before the MinGW headers.
set(vox_debian_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${vox_debian_headers})
foreach(folder CLI nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: install Debian's libcli11-dev, nlohmann-json3-dev and libstb-dev")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${vox_debian_headers}/${folder} SYMBOLIC)
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${vox_debian_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${vox_debian_headers})

# stb: the headers, and the scaler's and the PNG writer's code compiled here in place of libstb.
set(STB_INCLUDE_DIRS ${vox_debian_headers}/stb)
add_library(vox_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/windows/stbresize.c ${CMAKE_CURRENT_LIST_DIR}/windows/stbwrite.c)
target_include_directories(vox_stb SYSTEM PUBLIC ${STB_INCLUDE_DIRS})
target_compile_options(vox_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS vox_stb)

if(VOX_TESTS)
  # GoogleTest from Debian's sources, built with the same compiler (it names its targets GTest::*).
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(library gtest gtest_main gmock gmock_main)
    target_compile_options(${library} PRIVATE -w) # GoogleTest's own sources under our warnings
  endforeach()
  find_package(ZLIB REQUIRED) # Debian's libz-mingw-w64-dev
endif()

# One helper per kind of target, so every folder's CMakeLists stays a short list of files.
#
#   vox_add_library(name SOURCES ... [LIBS ...])      a static core library
#   vox_add_plugin(name SOURCES ... [LIBS ...])       a shared library loaded at run time from the program folder
#   vox_add_program(name SOURCES ... [LIBS ...])      an executable in the program folder
#   vox_add_benchmark(name SOURCES ... [LIBS ...])    a measuring program there, not installed
#   vox_add_test_suite(name SOURCES ... [LIBS ...])   a GoogleTest suite registered with ctest
#   vox_add_fuzzer(name SOURCES ... [LIBS ...])       a libFuzzer target (VOX_FUZZ builds only)
#   vox_install_command(name [SUBFOLDER dir])         puts a program of the program folder on PREFIX/bin
#   vox_own_headers(name PUBLIC|PRIVATE)              the target's own folder as its include path (see below)
#
# `cmake --install` lays the program folder out under PREFIX/${VOX_INSTALL_DIR}, in the same
# shape as build/bin; the commands users type are symbolic links to it on PREFIX/bin.

set(VOX_INSTALL_DIR lib/rk4500-speechkit)

function(_vox_parse prefix)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(${prefix}_SOURCES ${ARG_SOURCES} PARENT_SCOPE)
  set(${prefix}_LIBS ${ARG_LIBS} PARENT_SCOPE)
endfunction()

# A target sees the headers of its own folder and of the libraries it links, by their paths in the
# tree ("common/wavreader.h"), and nothing else: each target gets an include folder of its own
# holding one symbolic link, to the folder of its CMakeLists.txt. An include of a folder the target
# does not link fails to compile.
function(vox_own_headers name scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} ${scope} ${root})
endfunction()

# moc runs only for the targets that use Qt: those linking Qt or a library of ours that does.
function(_vox_qt_if_used name)
  set(uses_qt OFF)
  foreach(library ${ARGN})
    if(library MATCHES "^Qt6::")
      set(uses_qt ON)
    elseif(TARGET ${library})
      get_target_property(library_uses_qt ${library} VOX_USES_QT)
      if(library_uses_qt)
        set(uses_qt ON)
      endif()
    endif()
  endforeach()
  if(uses_qt)
    set_target_properties(${name} PROPERTIES AUTOMOC ON VOX_USES_QT ON)
    vox_compile_as_one_unit(${name} 8)
  endif()
endfunction()

function(vox_add_library name)
  _vox_parse(L ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  vox_own_headers(${name} PUBLIC)
  _vox_qt_if_used(${name} ${L_LIBS})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

function(vox_add_plugin name)
  _vox_parse(L ${ARGN})
  add_library(${name} SHARED ${L_SOURCES})
  vox_own_headers(${name} PRIVATE)
  _vox_qt_if_used(${name} ${L_LIBS})
  target_link_libraries(${name} PRIVATE ${L_LIBS})
  # Only the C entry points are visible; everything else stays inside the library.
  set_target_properties(${name} PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  # Windows names the library as the programs ask for it: ToneCodec.dll, not libToneCodec.dll.
  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "")
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${VOX_INSTALL_DIR} RUNTIME DESTINATION ${VOX_INSTALL_DIR})
endfunction()

function(_vox_add_executable name)
  _vox_parse(L ${ARGN})
  add_executable(${name} ${L_SOURCES})
  vox_own_headers(${name} PRIVATE)
  _vox_qt_if_used(${name} ${L_LIBS})
  target_link_libraries(${name} PRIVATE ${L_LIBS})
endfunction()

function(vox_add_program name)
  _vox_add_executable(${name} ${ARGN})
  install(TARGETS ${name} RUNTIME DESTINATION ${VOX_INSTALL_DIR})
endfunction()

# A measuring program: in the program folder like the others, never installed, and part of the
# `benchmarks` target (VOX_BENCH builds, bench/CMakeLists.txt).
function(vox_add_benchmark name)
  _vox_add_executable(${name} ${ARGN})
  add_dependencies(benchmarks ${name})
endfunction()

# The tests' own files are compiled without optimisation and with line tables only: they spend
# their time in the libraries they test (built as configured), and this halves the time the test
# suites take to build.
function(vox_use_test_code_flags name)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT VOX_SANITIZE)
    target_compile_options(${name} PRIVATE -O0 -g1)
  endif()
endfunction()

# Files that read the same large headers compile together (VOX_UNITY_BUILD, on by default): each
# test suite as one unit, and the Qt libraries and programs in units of up to eight files. The
# headers they share (GoogleTest, Qt Widgets, the code under test) are then read once per unit
# instead of once per file, which takes the test suites' compiler time to about a quarter and the
# windows' libraries' to about half. Helpers of a file's own (anonymous namespaces, aliases) must
# therefore have names unique within their target. Off on Windows, whose platform files are only
# compiled there.
if(WIN32)
  set(_vox_unity_default OFF)
else()
  set(_vox_unity_default ON)
endif()
option(VOX_UNITY_BUILD "Compile the test suites and the Qt libraries in units of several files" ${_vox_unity_default})
function(vox_compile_as_one_unit name batch_size)
  if(NOT VOX_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  # GCC takes every file after a unit's first for a header, and a type of a file's own (a test
  # fixture in an anonymous namespace) as a header's type that leaks into the classes derived from it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

function(vox_add_test_suite name)
  if(NOT VOX_TESTS)
    return()
  endif()
  _vox_parse(L ${ARGN})
  add_executable(${name} ${L_SOURCES})
  vox_use_test_code_flags(${name})
  vox_compile_as_one_unit(${name} 0)
  target_link_libraries(${name} PRIVATE vox_test_support ${L_LIBS} GTest::gtest_main GTest::gmock)
  if(WIN32)
    # Under Wine: the tests are listed when ctest runs, not by the build, and see the source tree
    # on Wine's drive Z:.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${VOX_PROGRAM_DIR} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "VOX_SOURCE_DIR=Z:${PROJECT_SOURCE_DIR};WINEDEBUG=-all")
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${VOX_PROGRAM_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "VOX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

function(vox_add_fuzzer name)
  if(NOT VOX_FUZZ)
    return()
  endif()
  _vox_parse(L ${ARGN})
  add_executable(${name} ${L_SOURCES})
  vox_own_headers(${name} PRIVATE)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${L_LIBS})
  add_dependencies(fuzzers ${name})
endfunction()

function(vox_install_command name)
  cmake_parse_arguments(ARG "" "SUBFOLDER" "" ${ARGN})
  set(target ../${VOX_INSTALL_DIR}/${name})
  if(ARG_SUBFOLDER)
    set(target ../${VOX_INSTALL_DIR}/${ARG_SUBFOLDER}/${name})
  endif()
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${target}\" \"\${bin}/${name}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${name} -> ${target}\")")
endfunction()

# One library target per folder: every .cpp of the folder, includes from the repository root.
function(zs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# zs_library(NAME DEPS dep...)
function(zs_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  zs_warnings(${name})
endfunction()

# zs_test(NAME DEPS dep...): one GoogleTest executable from every .cpp of the folder.
function(zs_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Tests that read the repository's own data files find them from here.
  target_compile_definitions(${name} PRIVATE ZS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zs_warnings(${name})
  # A parameterised case is named by its label (or index), not by the printed value: ctest pads
  # every line to the longest name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_TYPES NO_PRETTY_VALUES)
endfunction()

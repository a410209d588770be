# tessel_library(<name> [PUBLIC deps...] [PRIVATE deps...] [TEST_LIBS deps...])
#
# Builds the static library tessel_<name> from every .cpp of the calling folder except
# those under tests/, and, when tests/ holds sources, the test program tessel_<name>_tests.
# Tests under tests/integration/ are labelled "integration", the others "unit"; the
# sanitizer run builds only the unit test programs (target tessel_unit_tests) and runs them.
# Parameterised tests keep their generated names in ctest (no printed parameter values).
add_custom_target(tessel_unit_tests)

function(tessel_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;TEST_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  add_library(tessel_${name} STATIC ${sources})
  target_include_directories(tessel_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tessel_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

  file(GLOB_RECURSE unit_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  list(FILTER unit_tests EXCLUDE REGEX "/tests/integration/")
  file(GLOB_RECURSE integration_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/*.cpp)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER unit_tests EXCLUDE REGEX "/tests/support/")
  if(unit_tests)
    tessel_test_program(tessel_${name}_tests unit "${unit_tests};${support}" "${ARG_TEST_LIBS}")
  endif()
  if(integration_tests)
    tessel_test_program(tessel_${name}_integration_tests integration "${integration_tests};${support}" "${ARG_TEST_LIBS}")
  endif()
endfunction()

function(tessel_test_program target label sources libs)
  string(REGEX REPLACE "^tessel_" "" library "${target}")
  string(REGEX REPLACE "_(integration_)?tests$" "" library "${library}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tessel_${library} ${libs} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TESSEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSEL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TESSEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES LABELS ${label})
  if(label STREQUAL "unit")
    add_dependencies(tessel_unit_tests ${target})
  endif()
endfunction()

# qv_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest executable per module, registered with CTest through gtest_discover_tests.
include(GoogleTest)
function(qv_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# qv_add_fuzzer(NAME name SOURCES ... LIBS ...)
# A libFuzzer target, built only with QV_FUZZ (clang), and a test that runs it briefly and
# checks that it leaves no file in its temp folder.
function(qv_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT QV_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  add_test(NAME ${F_NAME}_leaves_no_files
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/fuzz_leaves_no_files.sh $<TARGET_FILE:${F_NAME}>)
  # 77: no private /tmp could be had, so only TMPDIR was checked.
  set_tests_properties(${F_NAME}_leaves_no_files PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endfunction()

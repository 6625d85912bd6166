# A fuzz target and its kept inputs:
#   vorn_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# The sources define LLVMFuzzerTestOneInput (and may define
# LLVMFuzzerInitialize); the inputs live in fuzz/<name>/corpus (seeds and
# chosen inputs) and fuzz/<name>/regressions (inputs that once failed).
# - With VORN_BUILD_FUZZ (clang): the libFuzzer program fuzz_<name> in
#   <build>/fuzz/, run by fuzz/run.sh <name> [seconds].
# - With the tests: the program fuzz_<name>_replay, which feeds every file of
#   both folders to the target once, registered with CTest under that name.
function(vorn_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(inputs "${PROJECT_SOURCE_DIR}/fuzz/${name}")
  if(VORN_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
    endif()
    add_executable(fuzz_${name} ${F_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz"
      BUILD_RPATH "${VORN_RUNTIME_DIR}")
  endif()
  if(VORN_BUILD_TESTS)
    add_executable(fuzz_${name}_replay ${F_SOURCES} "${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp")
    target_link_libraries(fuzz_${name}_replay PRIVATE ${F_LIBS})
    set_target_properties(fuzz_${name}_replay PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests-bin"
      BUILD_RPATH "${VORN_RUNTIME_DIR}")
    add_test(NAME fuzz_${name}_replay COMMAND fuzz_${name}_replay "${inputs}/corpus" "${inputs}/regressions")
    set_tests_properties(fuzz_${name}_replay PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 300)
  endif()
endfunction()

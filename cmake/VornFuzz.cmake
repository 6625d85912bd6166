# One fuzz target per reader:
#   vorn_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# The sources define LLVMFuzzerTestOneInput (and may define
# LLVMFuzzerInitialize); the target's inputs live in <name>/corpus and
# <name>/regressions beside the calling CMakeLists.txt.
# - With VORN_BUILD_FUZZ (clang): the libFuzzer program fuzz_<name>.
# - Otherwise, with the tests: fuzz_<name>_replay, which feeds every file of
#   both folders to LLVMFuzzerTestOneInput, registered with CTest, so every
#   kept input is replayed on every build (under the sanitizers in theirs).
set(VORN_FUZZ_REPLAY_MAIN "${CMAKE_CURRENT_LIST_DIR}/FuzzReplayMain.cpp")

function(vorn_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(inputs "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  if(VORN_BUILD_FUZZ)
    add_executable(fuzz_${name} ${F_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz"
      BUILD_RPATH "${VORN_RUNTIME_DIR}")
  elseif(VORN_BUILD_TESTS)
    add_executable(fuzz_${name}_replay ${F_SOURCES} "${VORN_FUZZ_REPLAY_MAIN}")
    target_link_libraries(fuzz_${name}_replay PRIVATE ${F_LIBS})
    set_target_properties(fuzz_${name}_replay PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests-bin"
      BUILD_RPATH "${VORN_RUNTIME_DIR}")
    add_test(NAME fuzz_${name}_replay
      COMMAND fuzz_${name}_replay "${inputs}/corpus" "${inputs}/regressions")
    set_tests_properties(fuzz_${name}_replay PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endif()
endfunction()

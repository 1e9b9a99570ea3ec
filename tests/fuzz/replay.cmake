# Each fuzz target's seed corpus replayed as an ordinary test: the target's
# LLVMFuzzerTestOneInput linked with replay_main.cpp, fed every file of
# corpus/<target>/.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(target ${PZ_FUZZ_TARGETS})
  set(exe fuzz_replay_${target})
  add_executable(${exe} ${PZ_FUZZ_DIR}/fuzz_${target}.cpp ${PZ_FUZZ_DIR}/replay_main.cpp
                        ${PZ_FUZZ_COMMON_SOURCES})
  target_include_directories(${exe} PRIVATE ${PZ_FUZZ_DIR}/..)
  target_compile_definitions(${exe} PRIVATE PZ_FUZZ_REPLAY
                             PZ_FUZZ_CORPUS="${PZ_FUZZ_DIR}/corpus/${target}"
                             PZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${exe} PRIVATE catalogue_compiler engine foundation GTest::gtest
                        GTest::gtest_main)
  add_test(NAME FuzzSeeds.${target} COMMAND ${exe})
endforeach()

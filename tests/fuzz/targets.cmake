# The fuzz targets and the sources every one of them is built from; shared by
# the seed replay of the ordinary build and the libFuzzer build (build.sh).
set(PZ_FUZZ_TARGETS settings games_dat saved_games store custom_games catalogue)
set(PZ_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PZ_FUZZ_COMMON_SOURCES
    ${PZ_FUZZ_DIR}/fuzz_support.cpp
    ${PZ_FUZZ_DIR}/fuzz_games.cpp
    ${PZ_FUZZ_DIR}/../support/test_support.cpp)

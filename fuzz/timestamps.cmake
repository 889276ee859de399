quorvi_add_fuzzer(fuzz_timestamps SOURCES ${CMAKE_CURRENT_LIST_DIR}/timestamp_fuzz.cpp)

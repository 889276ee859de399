quorvi_add_fuzzer(fuzz_envelopes SOURCES ${CMAKE_CURRENT_LIST_DIR}/envelope_fuzz.cpp)

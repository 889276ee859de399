quorvi_add_fuzzer(fuzz_decimal SOURCES ${CMAKE_CURRENT_LIST_DIR}/decimal_fuzz.cpp)

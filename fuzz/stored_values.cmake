quorvi_add_fuzzer(fuzz_stored_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/storedvalue_fuzz.cpp)

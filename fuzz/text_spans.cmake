quorvi_add_fuzzer(fuzz_text_spans SOURCES ${CMAKE_CURRENT_LIST_DIR}/textspans_fuzz.cpp)

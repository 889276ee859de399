quorvi_add_fuzzer(fuzz_web_addresses SOURCES ${CMAKE_CURRENT_LIST_DIR}/webaddress_fuzz.cpp)

quorvi_add_fuzzer(fuzz_socket_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/socketframe_fuzz.cpp)

quorvi_add_fuzzer(fuzz_reply_models SOURCES ${CMAKE_CURRENT_LIST_DIR}/replymodels_fuzz.cpp)

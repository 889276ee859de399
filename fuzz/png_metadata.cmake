quorvi_add_fuzzer(fuzz_png_metadata SOURCES ${CMAKE_CURRENT_LIST_DIR}/pngmetadata_fuzz.cpp)

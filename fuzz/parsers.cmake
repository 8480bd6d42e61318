ivra_add_fuzz_target(parsers_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/parsers_fuzz.cpp LIBS App
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/parsers)

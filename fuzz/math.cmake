ivra_add_fuzz_target(math_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/math_fuzz.cpp LIBS App CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/math)

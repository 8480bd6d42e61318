ivra_add_fuzz_target(woff_font_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/woff_font_fuzz.cpp LIBS ivra_ui
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/woff_font)

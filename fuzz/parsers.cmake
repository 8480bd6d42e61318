ivra_add_fuzz_target(parsers READS solve/step_splitter.cpp
  LIBS ivra_layer_ui_kit ivra_layer_base ivra_layer_math)

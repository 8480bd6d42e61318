# The rich spans are compiled in rather than taken with the whole widget kit, which they do not use.
ivra_add_fuzz_target(parsers READS solve/step_splitter.cpp ui_kit/kit/rich_spans.cpp
  LIBS ivra_layer_base ivra_layer_math)

ivra_add_fuzz_target(math LIBS ivra_layer_math)

ivra_add_fuzz_target(parsers LIBS App)

ivra_add_fuzz_target(math LIBS App)

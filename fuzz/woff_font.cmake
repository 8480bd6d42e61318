ivra_add_fuzz_target(woff_font LIBS ivra_ui)

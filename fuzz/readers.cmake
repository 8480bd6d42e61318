# Readers of what comes from outside the app: links, notifications, streamed replies, JSON and
# the widgets' texts, each over the layer that holds it rather than the whole app module.
ivra_add_fuzz_target(route_params LIBS ivra_layer_base)
ivra_add_fuzz_target(server_sent_events LIBS ivra_layer_backend)
ivra_add_fuzz_target(widget_payload LIBS ivra_layer_home_engine)
ivra_add_fuzz_target(notification LIBS ivra_firebase)
ivra_add_fuzz_target(value_json LIBS ivra_core)

# Readers of what comes from outside the app: links, notifications, streamed replies, JSON and
# the widgets' texts, each over the layer that holds it rather than the whole app module.
ivra_add_fuzz_target(route_params LIBS ivra_layer_base)
ivra_add_fuzz_target(server_sent_events LIBS ivra_layer_backend)
ivra_add_fuzz_target(widget_payload
  READS home/widget_action.cpp home/widget_cards.cpp home/widget_payload.cpp home/home_store.cpp
  LIBS ivra_layer_backend ivra_layer_math)
ivra_add_fuzz_target(notification LIBS ivra_firebase)
ivra_add_fuzz_target(value_json LIBS ivra_core)

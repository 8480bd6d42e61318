target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/asset_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asset_path.h
  ${CMAKE_CURRENT_LIST_DIR}/backdrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backdrop.h
  ${CMAKE_CURRENT_LIST_DIR}/box_decoration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/box_decoration.h
  ${CMAKE_CURRENT_LIST_DIR}/colors.h
  ${CMAKE_CURRENT_LIST_DIR}/confetti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/confetti.h
  ${CMAKE_CURRENT_LIST_DIR}/emblem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emblem.h
  ${CMAKE_CURRENT_LIST_DIR}/field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field.h
  ${CMAKE_CURRENT_LIST_DIR}/glow_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glow_button.h
  ${CMAKE_CURRENT_LIST_DIR}/kinetic_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kinetic_text.h
  ${CMAKE_CURRENT_LIST_DIR}/round_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/round_icon.h
  ${CMAKE_CURRENT_LIST_DIR}/shadow_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shadow_effect.h
  ${CMAKE_CURRENT_LIST_DIR}/spinner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spinner.h
  ${CMAKE_CURRENT_LIST_DIR}/toast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toast.h
)
# Runs from the build tree find the assets without an installed copy.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/asset_path.cpp PROPERTIES
  COMPILE_DEFINITIONS "IVRA_SOURCE_ASSET_DIR=\"${PROJECT_SOURCE_DIR}/assets\"")

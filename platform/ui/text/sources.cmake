# Fonts and icons: registration of the npm font packages, the icon table and a line's box, all without widgets
# but the elision of labels and the style that lays out wrapped labels.
target_sources(ivra_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/elide.cpp ${CMAKE_CURRENT_LIST_DIR}/elide.h
  ${CMAKE_CURRENT_LIST_DIR}/wrapped_text_style.cpp ${CMAKE_CURRENT_LIST_DIR}/wrapped_text_style.h)
target_sources(ivra_ui_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_fonts.cpp ${CMAKE_CURRENT_LIST_DIR}/app_fonts.h
  ${CMAKE_CURRENT_LIST_DIR}/font_cache.cpp ${CMAKE_CURRENT_LIST_DIR}/font_cache.h
  ${CMAKE_CURRENT_LIST_DIR}/font_configuration.cpp ${CMAKE_CURRENT_LIST_DIR}/font_configuration.h
  ${CMAKE_CURRENT_LIST_DIR}/icon_glyphs.cpp ${CMAKE_CURRENT_LIST_DIR}/icon_glyphs.h
  ${CMAKE_CURRENT_LIST_DIR}/icon_painter.cpp ${CMAKE_CURRENT_LIST_DIR}/icon_painter.h
  ${CMAKE_CURRENT_LIST_DIR}/line_box.cpp ${CMAKE_CURRENT_LIST_DIR}/line_box.h
  ${CMAKE_CURRENT_LIST_DIR}/woff_font.cpp ${CMAKE_CURRENT_LIST_DIR}/woff_font.h
)
target_link_libraries(ivra_ui_core PRIVATE ZLIB::ZLIB PUBLIC Fontconfig::Fontconfig)

# Only the font lookup needs the build tree's folder; keeping it off the other files spares
# them a rebuild when the folder moves.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/app_fonts.cpp PROPERTIES
  COMPILE_DEFINITIONS "IVRA_BUILD_FONT_DIR=\"${IVRA_FONT_DIR}\"")

# The icon table is compiled in, so the app needs no data file at run time.
set(_ivra_icons_tsv ${PROJECT_SOURCE_DIR}/assets/icons.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_ivra_icons_tsv})
file(READ ${_ivra_icons_tsv} IVRA_ICONS_TSV)
configure_file(${CMAKE_CURRENT_LIST_DIR}/icons_tsv.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/text/icons_tsv.cpp @ONLY)
target_sources(ivra_ui_core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/text/icons_tsv.cpp)

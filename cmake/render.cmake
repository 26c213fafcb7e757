# The game's font (Debian package fonts-comfortaa), cut down into ${MT_DATA_DIR}/fonts to the
# glyphs the game draws: printable ASCII, which the font lays out ahead at load (src/platform/
# render/Font.cpp). The outlines are kept as they are, so the text looks the same; a glyph
# outside the set draws as the font's fallback. A tenth of the size on the page.
set(MT_FONT_SOURCE_DIR /usr/share/fonts/truetype/comfortaa)
find_program(MT_PYFTSUBSET pyftsubset)
if(NOT MT_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing (Debian package fonttools): run scripts/bootstrap")
endif()
set(MT_FONT_FILES)
foreach(name Comfortaa-Bold Comfortaa-Regular)
  set(src ${MT_FONT_SOURCE_DIR}/${name}.ttf)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "${src} is missing (Debian package fonts-comfortaa): run scripts/bootstrap")
  endif()
  set(dst ${MT_DATA_DIR}/fonts/${name}.ttf)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MT_DATA_DIR}/fonts
    COMMAND ${MT_PYFTSUBSET} ${src} --unicodes=U+0020-007E --layout-features=* --no-hinting
      --output-file=${dst}
    DEPENDS ${src}
    COMMENT "Cutting font ${name} down to the glyphs drawn"
    VERBATIM)
  list(APPEND MT_FONT_FILES ${dst})
  # The glyphs' distance fields, made here rather than as the game starts (BakedGlyphs). Not
  # for the page: there they would add to the download more than they save.
  if(NOT MT_WEB)
    set(baked ${MT_DATA_DIR}/fonts/${name}.glyphs)
    add_custom_command(OUTPUT ${baked}
      COMMAND font-bake ${dst}
      DEPENDS font-bake ${dst}
      COMMENT "Baking the glyphs of ${name}"
      VERBATIM)
    list(APPEND MT_FONT_FILES ${baked})
  endif()
endforeach()
if(NOT MT_WEB)
  add_executable(font-bake tools/fontbake/main.cpp)
  target_link_libraries(font-bake PRIVATE mt_platform)
  target_compile_options(font-bake PRIVATE ${MT_WARNINGS})
endif()
add_custom_target(mt_fonts DEPENDS ${MT_FONT_FILES})
add_dependencies(mt_assets mt_fonts)

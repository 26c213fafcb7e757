# The game's font (Debian package fonts-comfortaa), copied into ${MT_DATA_DIR}/fonts.
set(MT_FONT_SOURCE_DIR /usr/share/fonts/truetype/comfortaa)
set(MT_FONT_FILES)
foreach(name Comfortaa-Bold Comfortaa-Regular)
  set(src ${MT_FONT_SOURCE_DIR}/${name}.ttf)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "${src} is missing (Debian package fonts-comfortaa): run scripts/bootstrap")
  endif()
  set(dst ${MT_DATA_DIR}/fonts/${name}.ttf)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MT_DATA_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    DEPENDS ${src}
    COMMENT "Copying font ${name}")
  list(APPEND MT_FONT_FILES ${dst})
endforeach()
add_custom_target(mt_fonts DEPENDS ${MT_FONT_FILES})
add_dependencies(mt_assets mt_fonts)

# Sprites are SVG files in assets/sprites/, rasterised to PNG at their own size into the data
# folder (${MT_DATA_DIR}/sprites/NAME.png). The app icon is also written at 192 px for the
# web manifest.
find_program(MT_RSVG_CONVERT rsvg-convert)
if(NOT MT_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (Debian package librsvg2-bin): run scripts/bootstrap")
endif()

# optipng, where installed, squeezes the PNGs losslessly: a quarter off what the page downloads.
# The web build goes further: pngquant turns each sprite into a palette of at most 256 colours
# with alpha, dithered (flat vector art: no difference to the eye, 43 dB or more against the
# lossless pictures), 40 % of the lossless size. A sprite that cannot reach the quality floor is
# kept lossless.
find_program(MT_OPTIPNG optipng)
if(MT_WEB)
  find_program(MT_PNGQUANT pngquant)
  if(NOT MT_PNGQUANT)
    message(FATAL_ERROR "pngquant is missing (Debian package pngquant): run scripts/bootstrap")
  endif()
endif()
set(MT_QUANTISE_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/scripts/quantise-png.cmake)

file(GLOB MT_SPRITE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
set(MT_SPRITE_DIR ${MT_DATA_DIR}/sprites)
set(MT_SPRITE_OUTPUTS)
foreach(svg ${MT_SPRITE_SOURCES})
  get_filename_component(name ${svg} NAME_WE)
  set(png ${MT_SPRITE_DIR}/${name}.png)
  if(MT_WEB)
    set(squeeze COMMAND ${CMAKE_COMMAND} -DPNGQUANT=${MT_PNGQUANT} -DPNG=${png} -DQUALITY=65-90 -P ${MT_QUANTISE_SCRIPT})
  elseif(MT_OPTIPNG)
    set(squeeze COMMAND ${MT_OPTIPNG} -quiet -o2 ${png})
  else()
    set(squeeze)
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MT_SPRITE_DIR}
    COMMAND ${MT_RSVG_CONVERT} --format=png --output=${png} ${svg}
    ${squeeze}
    DEPENDS ${svg} ${MT_QUANTISE_SCRIPT}
    COMMENT "Rasterising sprite ${name}"
    VERBATIM)
  list(APPEND MT_SPRITE_OUTPUTS ${png})
endforeach()

set(MT_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sprites/app_icon.svg)
if(EXISTS ${MT_ICON_SVG})
  set(icon192 ${MT_SPRITE_DIR}/app_icon_192.png)
  add_custom_command(OUTPUT ${icon192}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MT_SPRITE_DIR}
    COMMAND ${MT_RSVG_CONVERT} --format=png --width=192 --height=192 --output=${icon192} ${MT_ICON_SVG}
    DEPENDS ${MT_ICON_SVG}
    COMMENT "Rasterising the 192 px app icon"
    VERBATIM)
  list(APPEND MT_SPRITE_OUTPUTS ${icon192})
endif()

add_custom_target(mt_sprites DEPENDS ${MT_SPRITE_OUTPUTS})
add_dependencies(mt_assets mt_sprites)

# What the web page downloads, kept small: the sounds as Ogg Vorbis beside the WAVs (the page
# packs only the Ogg files), the home-screen icons, and the offline worker stamped with the build.
find_program(MT_OGGENC oggenc)
if(NOT MT_OGGENC)
  message(FATAL_ERROR "oggenc is missing (Debian package vorbis-tools): run scripts/bootstrap")
endif()

# Quality 3 keeps the music and the effects clean (they decode within 2 % of the WAVs' waveform,
# checked by the Vorbis clip test) at a tenth of the WAV size.
set(MT_OGG_FILES)
foreach(wav ${MT_SOUND_FILES})
  get_filename_component(name ${wav} NAME_WE)
  set(ogg ${MT_SOUND_DIR}/${name}.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${MT_OGGENC} --quiet --quality=3 --output=${ogg} ${wav}
    DEPENDS ${wav}
    COMMENT "Encoding ${name}.ogg")
  list(APPEND MT_OGG_FILES ${ogg})
endforeach()
add_custom_target(mt_sounds_ogg DEPENDS ${MT_OGG_FILES})
add_dependencies(mt_sounds_ogg mt_sounds)
add_dependencies(mt_assets mt_sounds_ogg)

if(NOT MT_WEB)
  return()
endif()

# The page reads the Ogg clips and the PNG sprites; the WAVs, the sprites' SVG sources, the big
# app icon and the font the game never draws with stay out of its package.
target_link_options(merge-trail PRIVATE "SHELL:--exclude-file *.wav" "SHELL:--exclude-file */app_icon*.png"
  "SHELL:--exclude-file *.svg" "SHELL:--exclude-file */Comfortaa-Regular.ttf")
# The browser build is compiled and linked for size: a fifth less module to download (393 kB
# gzip instead of 498 kB), and the frame's script time is not what limits the page (the
# software rasteriser is; on a phone the GPU draws with room to spare).
foreach(target mt_platform mt_game mt_app merge-trail)
  target_compile_options(${target} PRIVATE -Os)
endforeach()
target_link_options(merge-trail PRIVATE -Oz)
# What runs as a scene is built, a file is read, a board is made or judged, or progress is
# stored is built for size: src/content (scene assembly, the file and code readers and writers,
# the editor), src/puzzle (the solver, the generator), src/level, src/services and the page's
# entry and read-out (src/app). The frame's work (the board, the models, the interface's
# animations, the engine) keeps -O3.
file(GLOB MT_WEB_SIZE_SOURCES ${CMAKE_SOURCE_DIR}/src/content/*.cpp ${CMAKE_SOURCE_DIR}/src/puzzle/*.cpp
     ${CMAKE_SOURCE_DIR}/src/level/*.cpp ${CMAKE_SOURCE_DIR}/src/services/*.cpp)
file(GLOB MT_WEB_SIZE_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
set_source_files_properties(${MT_WEB_SIZE_APP_SOURCES} PROPERTIES COMPILE_OPTIONS -Oz)
set_source_files_properties(${MT_WEB_SIZE_SOURCES} TARGET_DIRECTORY mt_game PROPERTIES COMPILE_OPTIONS -Oz)
# The page's read-out of the game's state (mergeTrail.state()) calls into this one.
target_link_options(merge-trail PRIVATE -sEXPORTED_FUNCTIONS=_main,_mt_debug_state,_mt_open_level_link,_malloc,_free)

# Home-screen icons from the app icon, at the sizes install prompts ask for, and as SVG.
set(MT_WEB_ICON_DIR ${MT_WEB_DIR}/icons)
set(MT_WEB_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sprites/app_icon.svg)
set(MT_WEB_ICONS ${MT_WEB_ICON_DIR}/app_icon.svg)
add_custom_command(OUTPUT ${MT_WEB_ICON_DIR}/app_icon.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MT_WEB_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${MT_WEB_ICON_SVG} ${MT_WEB_ICON_DIR}/app_icon.svg
  DEPENDS ${MT_WEB_ICON_SVG}
  COMMENT "Copying the page icon")
foreach(size 180 192 512)
  set(png ${MT_WEB_ICON_DIR}/app_icon_${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MT_WEB_ICON_DIR}
    COMMAND ${MT_RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png} ${MT_WEB_ICON_SVG}
    # Quantised finer than the sprites: a home screen shows the icon large.
    COMMAND ${CMAKE_COMMAND} -DPNGQUANT=${MT_PNGQUANT} -DPNG=${png} -DQUALITY=85-98 -P ${MT_QUANTISE_SCRIPT}
    DEPENDS ${MT_WEB_ICON_SVG} ${MT_QUANTISE_SCRIPT}
    COMMENT "Rasterising the ${size} px page icon"
    VERBATIM)
  list(APPEND MT_WEB_ICONS ${png})
endforeach()
add_custom_target(mt_web_icons ALL DEPENDS ${MT_WEB_ICONS})

# The loading screen's word in the game's own font: its letters alone, inlined into the page.
set(MT_LOADING_FONT ${CMAKE_BINARY_DIR}/loading-word.woff)
add_custom_command(OUTPUT ${MT_LOADING_FONT}
  COMMAND ${MT_PYFTSUBSET} ${MT_FONT_SOURCE_DIR}/Comfortaa-Bold.ttf --text=LOADING. --flavor=woff --no-hinting
    --output-file=${MT_LOADING_FONT}
  DEPENDS ${MT_FONT_SOURCE_DIR}/Comfortaa-Bold.ttf
  COMMENT "Cutting the loading word's letters from the font"
  VERBATIM)
add_custom_target(mt_loading_font DEPENDS ${MT_LOADING_FONT})

# The page gets the sizes of what it downloads (its loading bar's scale); then the offline worker
# names its cache after a fingerprint of what it caches, so every new build replaces the old
# one. Runs after the link and the shell copy on every build (it only measures and hashes).
add_custom_target(mt_web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${MT_WEB_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/index.html
    -DFONT=${MT_LOADING_FONT} -P ${CMAKE_SOURCE_DIR}/cmake/scripts/web-page.cmake
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${MT_WEB_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/cmake/scripts/web-worker.cmake
  COMMENT "Stamping the page and the offline worker")
add_dependencies(mt_web_worker merge-trail mt_web_shell mt_web_icons mt_loading_font)

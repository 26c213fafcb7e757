# Sound effects and the music loop, synthesised by our own tool into ${MT_DATA_DIR}/sounds.
set(MT_SOUND_DIR ${MT_DATA_DIR}/sounds)
set(MT_SOUND_FILES)
foreach(name merge level_successful level_fail button music touch_1 touch_2 touch_3 touch_4 touch_5
             touch_6 touch_7 touch_8 star_1 star_2 star_3)
  list(APPEND MT_SOUND_FILES ${MT_SOUND_DIR}/${name}.wav)
endforeach()
file(GLOB MT_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
file(GLOB MT_SOUNDGEN_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.h)

if(CMAKE_CROSSCOMPILING)
  # The web build cross-compiles; the tool has to run here, so the host compiler builds it.
  find_program(MT_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(MT_SOUNDGEN ${CMAKE_BINARY_DIR}/tools/mt_soundgen)
  add_custom_command(OUTPUT ${MT_SOUNDGEN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
    COMMAND ${MT_HOST_CXX} -std=c++20 -O2 ${MT_SOUNDGEN_SOURCES} -o ${MT_SOUNDGEN}
    DEPENDS ${MT_SOUNDGEN_SOURCES} ${MT_SOUNDGEN_HEADERS}
    COMMENT "Building the sound synthesiser for the build machine")
  set(MT_SOUNDGEN_DEPENDS ${MT_SOUNDGEN})
else()
  add_executable(mt_soundgen ${MT_SOUNDGEN_SOURCES})
  target_compile_options(mt_soundgen PRIVATE ${MT_WARNINGS} $<$<CONFIG:Debug>:-O2>)
  set(MT_SOUNDGEN $<TARGET_FILE:mt_soundgen>)
  set(MT_SOUNDGEN_DEPENDS mt_soundgen)
endif()

add_custom_command(OUTPUT ${MT_SOUND_FILES}
  COMMAND ${MT_SOUNDGEN} ${MT_SOUND_DIR}
  DEPENDS ${MT_SOUNDGEN_DEPENDS}
  COMMENT "Synthesising sounds and music")
add_custom_target(mt_sounds DEPENDS ${MT_SOUND_FILES})
add_dependencies(mt_assets mt_sounds)

# Sprite atlases: every folder data/art/<Atlas>/ of SVG sources becomes <build>/atlases/<Atlas>.png and
# <Atlas>.json, rebuilt when a source of that folder changes. The game finds them beside its program
# (<exe dir>/atlases) and, in a build tree, through EMBERWAKE_ATLAS_DIR.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the sprite atlases need it (Debian package librsvg2-bin)")
endif()

set(EMBERWAKE_ATLAS_OUTPUT_DIR ${CMAKE_BINARY_DIR}/atlases)
file(GLOB ATLAS_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/*)
set(ATLAS_OUTPUTS)
foreach(folder ${ATLAS_FOLDERS})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(atlas ${folder} NAME)
  # CONFIGURE_DEPENDS: a new or removed source re-runs the configure step and so the packing.
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.svg ${folder}/*.json)
  # The source list as a file, rewritten only when it changes, so a removed sprite re-packs too.
  set(listing ${CMAKE_BINARY_DIR}/art/${atlas}.sources)
  string(REPLACE ";" "\n" listing_text "${sources}")
  file(CONFIGURE OUTPUT ${listing} CONTENT "${listing_text}\n")
  set(png ${EMBERWAKE_ATLAS_OUTPUT_DIR}/${atlas}.png)
  set(json ${EMBERWAKE_ATLAS_OUTPUT_DIR}/${atlas}.json)
  add_custom_command(
    OUTPUT ${png} ${json}
    COMMAND atlas_pack ${RSVG_CONVERT} ${folder} ${CMAKE_BINARY_DIR}/art/${atlas} ${EMBERWAKE_ATLAS_OUTPUT_DIR}
    DEPENDS atlas_pack ${sources} ${listing}
    COMMENT "Packing atlas ${atlas}"
    VERBATIM)
  list(APPEND ATLAS_OUTPUTS ${png} ${json})
endforeach()

add_custom_target(atlases ALL DEPENDS ${ATLAS_OUTPUTS})
# Anything that links the engine may draw atlas sprites, so the atlases are built first.
add_dependencies(engine atlases)
target_compile_definitions(engine PUBLIC EMBERWAKE_ATLAS_DIR="${EMBERWAKE_ATLAS_OUTPUT_DIR}")
install(DIRECTORY ${EMBERWAKE_ATLAS_OUTPUT_DIR} DESTINATION bin OPTIONAL)

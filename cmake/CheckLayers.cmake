# Checks that each folder under src/ includes only folders at its own level or below:
#   engine < core, world < tables < battle < skills < progression < ui < services < app
# Folders on one level may include each other (core and world do). An include that reaches up fails the
# check with the file and the include, unless it is one of the known ones below, which are printed on
# every run until they are untangled.
#
#   cmake -DSOURCE_DIR=<repo>/src -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "layers: SOURCE_DIR must name the src folder (got '${SOURCE_DIR}')")
endif()

set(LAYER_engine 0)
set(LAYER_core 1)
set(LAYER_world 1)
set(LAYER_tables 2)
set(LAYER_battle 3)
set(LAYER_skills 4)
set(LAYER_progression 5)
set(LAYER_ui 6)
set(LAYER_services 7)
set(LAYER_app 8)

# Upward includes that exist and are tolerated for now: "<folder> -> <include prefix>".
set(KNOWN_UPWARD
  "battle -> progression/"
  "battle -> ui/motion/"
  "skills -> progression/"
  "skills -> ui/motion/"
  "skills -> ui/framework/")

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp")
list(SORT sources)

set(offenders 0)
set(known 0)
set(known_used "")
foreach(rel IN LISTS sources)
  string(REGEX MATCH "^[^/]+" from "${rel}")
  if(rel STREQUAL from)
    message(NOTICE "layers: src/${rel} lies outside every folder of the order")
    math(EXPR offenders "${offenders} + 1")
    continue()
  endif()
  if(NOT DEFINED LAYER_${from})
    message(NOTICE "layers: src/${rel}: src/${from}/ has no place in the order (cmake/CheckLayers.cmake)")
    math(EXPR offenders "${offenders} + 1")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${rel}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" path "${line}")
    string(REGEX MATCH "^[^/]+" to "${path}")
    if(NOT DEFINED LAYER_${to} OR NOT LAYER_${to} GREATER LAYER_${from})
      continue()
    endif()
    set(tolerated "")
    foreach(entry IN LISTS KNOWN_UPWARD)
      string(REGEX MATCH "^([^ ]+) -> (.+)$" _ "${entry}")
      string(LENGTH "${CMAKE_MATCH_2}" n)
      string(SUBSTRING "${path}" 0 ${n} head)
      if(CMAKE_MATCH_1 STREQUAL from AND head STREQUAL CMAKE_MATCH_2)
        set(tolerated "${entry}")
        break()
      endif()
    endforeach()
    if(tolerated)
      message(STATUS "layers: known, to untangle: src/${rel}: #include \"${path}\"")
      list(APPEND known_used "${tolerated}")
      math(EXPR known "${known} + 1")
    else()
      message(NOTICE "layers: src/${rel}: #include \"${path}\": ${from}/ may not reach up into ${to}/")
      math(EXPR offenders "${offenders} + 1")
    endif()
  endforeach()
endforeach()

foreach(entry IN LISTS KNOWN_UPWARD)
  if(NOT entry IN_LIST known_used)
    message(STATUS "layers: '${entry}' no longer occurs; drop it from the known list")
  endif()
endforeach()

if(offenders GREATER 0)
  message(FATAL_ERROR "layers: ${offenders} include(s) reach up the order")
endif()
message(STATUS "layers: ok (${known} known upward includes)")

# The layer check on small made-up trees: which includes it lets through and which it names.
#   cmake -DCHECK=<repo>/cmake/CheckLayers.cmake -DWORK_DIR=<scratch parent> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

string(TIMESTAMP stamp "%s%f")
string(RANDOM LENGTH 8 salt)
set(root "${WORK_DIR}/layers-${stamp}-${salt}")

# folder | file's include | expected: ok, or the text the failure must show
set(cases
  "engine|<SDL2/SDL.h>|ok"
  "engine|\"engine/log/Log.h\"|ok"
  "engine|\"core/Timer.h\"|src/engine/A.cpp: #include \"core/Timer.h\""
  "core|\"world/GameWorld.h\"|ok"
  "world|\"core/Timer.h\"|ok"
  "world|\"tables/TableManager.h\"|src/world/A.cpp: #include \"tables/TableManager.h\""
  "core|\"ui/framework/UIManager.h\"|src/core/A.cpp: #include \"ui/framework/UIManager.h\""
  "tables|\"world/PathHelper.h\"|ok"
  "tables|\"battle/stage/PlayStage.h\"|src/tables/A.cpp: #include \"battle/stage/PlayStage.h\""
  "skills|\"battle/player/PlayerModel.h\"|ok"
  "battle|\"skills/SkillEntity.h\"|src/battle/A.cpp: #include \"skills/SkillEntity.h\""
  "battle|\"ui/motion/ViewHelp.h\"|ok"
  "battle|\"ui/battle/GamePlayingPanel.h\"|src/battle/A.cpp: #include \"ui/battle/GamePlayingPanel.h\""
  "services|\"ui/framework/UIManager.h\"|ok"
  "ui|\"services/Adverts.h\"|src/ui/A.cpp: #include \"services/Adverts.h\""
  "services|\"app/Game.h\"|src/services/A.cpp: #include \"app/Game.h\""
  "app|\"services/Adverts.h\"|ok"
  "gadgets|\"core/Timer.h\"|src/gadgets/ has no place in the order")

set(failures 0)
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 folder)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(src "${root}/${n}/src")
  file(WRITE "${src}/${folder}/A.cpp" "#include ${include}\n\nint a = 0;\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${src} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(APPEND out "${err}")
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0)
      message(NOTICE "FAIL ${folder} including ${include}: refused, should pass\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${out}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      message(NOTICE "FAIL ${folder} including ${include}: should fail naming '${expected}'\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${root}")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} cases failed")
endif()
message(STATUS "layer check: all ${n} cases hold")

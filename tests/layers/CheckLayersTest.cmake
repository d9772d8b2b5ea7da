# The layer check on a small tree of known faults: it must fail and name every one of them, and nothing in
# the back end or the lawful includes of a scene. Run as `cmake -DCHECK=<CheckLayers.cmake> -DFIXTURE=<tree> -P`.
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with five faults:\n${all}")
endif()
foreach(expected
    "src/game/ReachesUp.cpp: includes an upper layer: #include \"scenes/TitleScene.h\""
    "src/game/ReachesUp.cpp: includes an upper layer: #include \"story/AdvScene.h\""
    "src/gfx/CallsGl.cpp: includes a back-end header outside src/platform: #include <GL/gl.h>"
    "src/gfx/CallsGl.cpp: includes a back-end header outside src/platform: #  include <SDL.h>"
    "src/scenes/PlaysSound.cpp: includes a back-end header outside src/platform: #include <SDL_mixer.h>"
    "5 include(s) break the layers")
  string(FIND "${all}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report: ${expected}\n${all}")
  endif()
endforeach()
foreach(lawful "platform/sdl/Window.cpp" "PlaysSound.cpp: includes an upper layer" "GameManager.h")
  string(FIND "${all}" "${lawful}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check reported a lawful include (${lawful}):\n${all}")
  endif()
endforeach()

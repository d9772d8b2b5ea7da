# Runs the storyboard for the given stories into OUT and checks that each one's sheet was produced; the
# storyboard itself fails when a page shot is missing or a single colour (a blank screen).
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env BUILD=${BUILD} STORYBOARD_OUT=${OUT} ${SCRIPT} ${STORIES}
                RESULT_VARIABLE STATUS OUTPUT_VARIABLE LOG ERROR_VARIABLE LOG)
if(NOT STATUS EQUAL 0)
  message(FATAL_ERROR "storyboard failed (${STATUS}):\n${LOG}")
endif()
foreach(STORY ${STORIES})
  set(SHEET ${OUT}/${STORY}.png)
  if(NOT EXISTS ${SHEET})
    message(FATAL_ERROR "no sheet ${SHEET}:\n${LOG}")
  endif()
  file(SIZE ${SHEET} BYTES)
  if(BYTES LESS 20000)
    message(FATAL_ERROR "${SHEET} holds only ${BYTES} bytes:\n${LOG}")
  endif()
endforeach()
message(STATUS "${LOG}")

# Runs the checker and passes only when it exits with status 1 and reports the expected problem.
execute_process(COMMAND ${CHECKER} ${ARGS} RESULT_VARIABLE STATUS ERROR_VARIABLE ERR OUTPUT_VARIABLE OUT)
if(NOT STATUS EQUAL 1)
  message(FATAL_ERROR "checker exited with '${STATUS}', expected 1\n${OUT}${ERR}")
endif()
string(FIND "${ERR}" "${EXPECTED}" AT)
if(AT EQUAL -1)
  message(FATAL_ERROR "checker did not report '${EXPECTED}'\n${ERR}")
endif()

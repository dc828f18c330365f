# Runs one scripted session and compares its exit status with the one the script asks for.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(wanted 0)
if(first MATCHES "^# expect-exit ([0-9]+)")
  set(wanted ${CMAKE_MATCH_1})
endif()
execute_process(
  COMMAND ${EXE} --headless --script ${SCRIPT} --seed 7 --data-dir ${WORK}/data --dump ${WORK}/dump.jsonl
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT "${status}" STREQUAL "${wanted}")
  message(FATAL_ERROR "exit ${status}, wanted ${wanted}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()

# The balance lab through the executable: a few runs in two workers write runs.csv (one row a
# run, in run order, every run ended) and a self-contained report.html; a second lab compares
# against the first; a folder without runs.csv is refused by name.
# -DEXE=tobberly -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --simulate 6 --workers 2 --bot novice --out ${WORK}/a
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "6/6 runs")
  message(FATAL_ERROR "the lab failed (${rc}): ${out}${err}")
endif()
file(STRINGS ${WORK}/a/runs.csv rows)
list(LENGTH rows count)
if(NOT count EQUAL 7)
  message(FATAL_ERROR "runs.csv holds ${count} lines, not a header and 6 runs")
endif()
foreach(i RANGE 1 6)
  list(GET rows ${i} row)
  math(EXPR run "${i} - 1")
  math(EXPR seed "${i}")
  # run,seed,bot,chef,level,moves,...,died
  if(NOT row MATCHES "^${run},${seed},novice,[A-Za-z]+,0,[1-9][0-9]*,[0-9.]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,1,")
    message(FATAL_ERROR "run ${run} is not an ended run of the novice bot: ${row}")
  endif()
endforeach()
file(READ ${WORK}/a/report.html page)
if(NOT page MATCHES "<svg" OR page MATCHES "<script" OR page MATCHES "src=")
  message(FATAL_ERROR "report.html is not a self-contained page of SVG plots")
endif()
if(NOT page MATCHES "novice bot \\(25 % of its moves at random\\)")
  message(FATAL_ERROR "the report does not say the novice's share of stray moves")
endif()

# The novice's share of stray moves is an option, shown in the report; a novice that never errs
# plays the greedy bot's runs exactly (the same bot stream breaks ties).
foreach(bot IN ITEMS "novice;--novice-errors;0" "greedy")
  list(GET bot 0 name)
  execute_process(COMMAND ${EXE} --simulate 3 --workers 1 --bot ${bot} --out ${WORK}/${name}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} lab failed (${rc}): ${err}")
  endif()
  file(STRINGS ${WORK}/${name}/runs.csv rows_${name})
  list(TRANSFORM rows_${name} REPLACE "^([0-9]+,[0-9]+,)[a-z]+," "\\1")
endforeach()
file(READ ${WORK}/novice/report.html page)
if(NOT page MATCHES "novice bot \\(0 % of its moves at random\\)")
  message(FATAL_ERROR "the report does not say the novice's share of 0")
endif()
if(NOT rows_novice STREQUAL rows_greedy)
  message(FATAL_ERROR "a novice that never errs did not play as the greedy bot:\n${rows_novice}\n${rows_greedy}")
endif()

execute_process(COMMAND ${EXE} --simulate 2 --workers 2 --out ${WORK}/b --compare ${WORK}/a
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
file(READ ${WORK}/b/report.html page)
if(NOT rc EQUAL 0 OR NOT page MATCHES "this tuning \\(2 runs\\)" OR NOT page MATCHES "/a \\(6 runs\\)")
  message(FATAL_ERROR "the comparison failed (${rc}): ${err}")
endif()

execute_process(COMMAND ${EXE} --simulate 2 --out ${WORK}/c --compare ${WORK}/nowhere
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "nowhere/runs.csv: cannot be read")
  message(FATAL_ERROR "a missing comparison was not refused by name (${rc}): ${err}")
endif()

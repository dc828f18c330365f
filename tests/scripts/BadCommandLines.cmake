# Command lines the game must refuse with status 2 and a message, rather than run nothing or
# the wrong thing. Run with -DEXE=... -DWORK=... -DSOURCE=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/a-folder)
file(WRITE ${WORK}/ok.tob "frames 1\n")
set(failures "")

function(refused wanted_text)
  execute_process(COMMAND ${EXE} ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 2 OR NOT err MATCHES "${wanted_text}")
    set(failures "${failures}\n  ${ARGN}: exit ${status}, wanted 2 and \"${wanted_text}\": ${err}" PARENT_SCOPE)
  endif()
endfunction()

set(data --data-dir ${WORK}/data)
# A script that cannot be read is refused before the game starts: no first-run files are left.
refused("cannot read script" --headless --data-dir ${WORK}/untouched --script ${WORK}/a-folder)
refused("cannot read script" --headless --data-dir ${WORK}/untouched --script ${WORK}/no-such-script.tob)
if(EXISTS ${WORK}/untouched)
  file(GLOB left ${WORK}/untouched/*)
  if(left)
    set(failures "${failures}\n  a refused script left files behind: ${left}")
  endif()
endif()
refused("no data/ folder" --headless ${data} --assets ${WORK}/nowhere)
refused("no data/ folder" --validate-content --assets ${WORK}/a-folder)
refused("--seed takes" --headless ${data} --seed -1)
refused("--seed takes" --headless ${data} --seed 99999999999999999999)
refused("--seed takes" --headless ${data} --seed 12junk)
refused("--size takes" --headless ${data} --size 1080x1920junk)
refused("--size takes" --headless ${data} --size 99999x64)
refused("--simulate takes a whole number from 1" --simulate 0)
refused("--bot is greedy, novice or cautious, not clever" --simulate 5 --bot clever)
refused("go with --simulate RUNS" --bot greedy)
refused("--novice-errors takes the share of the novice's moves that go astray, from 0 to 1 \\(e.g. 0.25\\), not 1.5"
        --simulate 5 --bot novice --novice-errors 1.5)
refused("from 0 to 1 \\(e.g. 0.25\\), not -0.1" --simulate 5 --bot novice --novice-errors -0.1)
refused("from 0 to 1 \\(e.g. 0.25\\), not nan" --simulate 5 --bot novice --novice-errors nan)
refused("from 0 to 1 \\(e.g. 0.25\\), not 25%" --simulate 5 --bot novice --novice-errors 25%)
refused("--novice-errors is the novice's share of stray moves: it goes with --bot novice"
        --simulate 5 --novice-errors 0.5)
refused("--simulate plays its own runs" --simulate 5 --replay ${WORK}/ok.tob)
refused("ok.tob: line 1: not a replay" --headless ${data} --replay ${WORK}/ok.tob)
refused("wait takes" --headless ${data} --script ${SOURCE}/wait_too_long.txt)
# An empty data folder would quietly be the player's own.
execute_process(COMMAND ${EXE} --headless --data-dir "" --script ${WORK}/ok.tob
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err MATCHES "--data-dir needs a folder")
  set(failures "${failures}\n  --data-dir '': exit ${status}: ${err}")
endif()
# The same options, well formed, run.
execute_process(COMMAND ${EXE} --headless ${data} --seed 18446744073709551615 --size 64x16384 --script ${WORK}/ok.tob
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0)
  set(failures "${failures}\n  a good command line: exit ${status}: ${err}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

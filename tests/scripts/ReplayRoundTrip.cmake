# Runs recorded through the executable play back to the same result in a new process, after the
# player has upgraded the chef in between (a replay plays the chef at its recorded level), and the
# playback leaves the profile as it was. A replay whose result was altered is refused with status 1.
# -DEXE=tobberly -DWORK=scratch folder
set(cases 3:Pavok 11:Dravi 29:Enzi)
set(keys up left down right down down left up up right right down left)
foreach(case IN LISTS cases)
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 seed)
  list(GET case 1 chef)
  set(dir ${WORK}/${seed}-${chef})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  set(script "set profile currentHero ${chef}\nscreen Game\nwait 3\n")
  foreach(round RANGE 40)
    foreach(key IN LISTS keys)
      string(APPEND script "key ${key}\nwait 0.9\n")
    endforeach()
    if(round EQUAL 2)
      string(APPEND script "press PauseButton\nwait 1\npress CloseButton\nwait 1\n")
    endif()
  endforeach()
  string(APPEND script "expect /dead == true\nexpect /popups contains \"PopUps/ResultsPopup\"\n")
  file(WRITE ${dir}/play.tob "${script}")
  execute_process(COMMAND ${EXE} --headless --seed ${seed} --data-dir ${dir}/data --script ${dir}/play.tob
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "recording ${seed} ${chef} failed (${rc}): ${err}")
  endif()
  set(replay ${dir}/data/replays/run-00000001.tobreplay)
  file(READ ${replay} text)
  if(NOT text MATCHES "chef ${chef}\n" OR NOT text MATCHES " p\n[0-9]+ r\n")
    message(FATAL_ERROR "the replay of ${seed} ${chef} lacks its chef or its pause:\n${text}")
  endif()
  # Every move of this run was an arrow key, and is recorded as one.
  if(NOT text MATCHES "\n[0-9]+ k [0-9]+ [0-9]+\n" OR text MATCHES "\n[0-9]+ [ts] ")
    message(FATAL_ERROR "the key moves of ${seed} ${chef} are not recorded as key moves:\n${text}")
  endif()

  # The player upgrades the chef before the next start.
  file(READ ${dir}/data/userData.json profile)
  string(JSON count LENGTH "${profile}" heroUpgrades)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON profile SET "${profile}" heroUpgrades ${i} upgradeLevel 3)
  endforeach()
  file(WRITE ${dir}/data/userData.json "${profile}")

  execute_process(COMMAND ${EXE} --headless --data-dir ${dir}/data --replay ${replay}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "replay reproduced: points [0-9]+, guests [0-9]+")
    message(FATAL_ERROR "the replay of ${seed} ${chef} did not reproduce (${rc}): ${out}${err}")
  endif()
  file(READ ${dir}/data/userData.json after)
  if(NOT after STREQUAL profile)
    message(FATAL_ERROR "the playback changed the profile:\n${profile}\n->\n${after}")
  endif()
  file(GLOB kept ${dir}/data/replays/run-*.tobreplay)
  list(LENGTH kept kept)
  if(NOT kept EQUAL 1)
    message(FATAL_ERROR "a playback was saved as a run of its own (${kept} run files)")
  endif()

  string(REGEX REPLACE "result points ([0-9]+)" "result points 1\\1" faked "${text}")
  file(WRITE ${dir}/faked.tobreplay "${faked}")
  execute_process(COMMAND ${EXE} --headless --data-dir ${dir}/data --replay ${dir}/faked.tobreplay
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "did not reproduce its result: points [0-9]+ \\(recorded 1[0-9]+\\)")
    message(FATAL_ERROR "an altered result was not refused (${rc}): ${err}")
  endif()
endforeach()

# A damaged file is refused with status 2 and the place that is wrong.
file(WRITE ${WORK}/damaged.tobreplay "tobberly-replay 1\nstate 1 2\n")
execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/damaged --replay ${WORK}/damaged.tobreplay
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "damaged.tobreplay: line 2: \"state\" takes four words")
  message(FATAL_ERROR "a damaged replay was not refused by its line (${rc}): ${err}")
endif()

# The empty home folder the tests run with. STEP=make empties it before the tests; STEP=check,
# after them, fails naming whatever a test wrote there. Run with -DHOME=... -DSTEP=make|check
if(STEP STREQUAL "make")
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
elseif(STEP STREQUAL "check")
  file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE ${HOME} ${HOME}/*)
  if(written)
    list(JOIN written "\n  " shown)
    message(FATAL_ERROR "tests wrote into the home folder ${HOME}, meant to stay empty:\n  ${shown}")
  endif()
else()
  message(FATAL_ERROR "STEP is make or check, not '${STEP}'")
endif()

# Read by ctest with the list of tests: every scripted replay of the
# platform tests costs as long as its script takes, so that a parallel run
# starts the longest replays first instead of waiting for them at its end.
# A step takes about 1/40 s on a busy machine; the costs are in seconds, as
# ctest's own estimates of the other tests are, and never 0 (no estimate).
# PZ_DEMO_SCRIPTS is the folder of the scripts, set by the file that
# includes this one.
file(GLOB scripts "${PZ_DEMO_SCRIPTS}/*.moves")
foreach(script IN LISTS scripts)
  get_filename_component(stem "${script}" NAME_WE)
  if(stem MATCHES "^[0-9]+$")
    math(EXPR id "${stem}")
    file(STRINGS "${script}" steps REGEX "^[a-z]")
    list(LENGTH steps count)
    set(steps_of_${id} ${count})
  endif()
endforeach()
foreach(test IN LISTS platform_tests_TESTS)
  if(NOT test MATCHES "^Games/ScriptedReplay\\.[^/]+/game([0-9]+)")
    continue()
  endif()
  set(id ${CMAKE_MATCH_1})
  if(DEFINED steps_of_${id})
    math(EXPR cost "${steps_of_${id}} / 40 + 1")
    set_tests_properties("${test}" PROPERTIES COST ${cost})
  endif()
endforeach()

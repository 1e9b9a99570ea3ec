# Runs pzsolve on deals it must win quickly (a game with waste piles, whose
# cards wait in the right order, and one that needs its lost positions given
# up and the search in rounds) and replays each win with pzdeal play, which
# must end with "Won". CASES holds GAMEID:NUMBER:OPTION triples, the option
# "-" for none.
foreach(case ${CASES})
  string(REPLACE ":" ";" parts "${case}")
  list(GET parts 0 id)
  list(GET parts 1 number)
  list(GET parts 2 option)
  set(options --seconds 60)
  if(NOT option STREQUAL "-")
    list(APPEND options ${option})
  endif()
  execute_process(COMMAND ${PZSOLVE} --dir ${PROGRAM_DIR} ${options} ${id} ${number}
                  OUTPUT_VARIABLE script ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pzsolve found no win for game ${id} number ${number}: ${err}")
  endif()
  file(WRITE ${WORK_DIR}/solved-${id}.moves "${script}")
  execute_process(COMMAND ${PZDEAL} --dir ${PROGRAM_DIR} play ${id} ${number} ${WORK_DIR}/solved-${id}.moves
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[Result\\]\r?\nWon\r?\n$")
    message(FATAL_ERROR "the win pzsolve printed for game ${id} does not replay (exit ${rc}): ${err}")
  endif()
endforeach()

# Runs "pzdeal --dir PROGRAM_DIR play ID NUMBER SCRIPT" for every scripted
# game SCRIPT_DIR/NNNN.moves (NNNN the game id, NUMBER from its "deal" line)
# and fails naming each script whose replay does not end with "Won", or
# stops at a step a player could not make. Then a file with such a step
# (WORK_DIR/refused.moves) must stop there: exit status 1, the step named,
# no result printed.
file(GLOB scripts ${SCRIPT_DIR}/*.moves)
if(NOT scripts)
  message(FATAL_ERROR "no scripted games in ${SCRIPT_DIR}")
endif()
set(failed)
foreach(script ${scripts})
  get_filename_component(stem ${script} NAME_WE)
  math(EXPR id "1${stem} - 10000")
  file(STRINGS ${script} deal REGEX "^deal [0-9]+")
  string(REGEX REPLACE "^deal ([0-9]+).*" "\\1" number "${deal}")
  execute_process(COMMAND ${PZDEAL} --dir ${PROGRAM_DIR} play ${id} ${number} ${script}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REPLACE ";" "," err "${err}")
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[Result\\]\r?\nWon\r?\n$")
    list(APPEND failed "${stem}.moves (exit ${rc}): ${err}")
  endif()
endforeach()
list(LENGTH scripts total)
if(failed)
  string(REPLACE ";" "\n" report "${failed}")
  message(FATAL_ERROR "scripted games that pzdeal does not end won:\n${report}")
endif()
message(STATUS "${total} scripted games end won")

# Streets, deal 1: the Ace of diamonds lies under two cards; a press cannot
# take it to a foundation, so the cards after it are never played.
file(WRITE ${WORK_DIR}/refused.moves "deal 1\nmove 000 Mazzo_Vis\nmove 014 Dest1\nmove 000 Mazzo_Vis\n")
execute_process(COMMAND ${PZDEAL} --dir ${PROGRAM_DIR} play 45 1 ${WORK_DIR}/refused.moves
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "refused.moves:3: a player cannot make this step: move 014 Dest1"
   OR out MATCHES "Result")
  message(FATAL_ERROR "a step no player could make was not stopped (exit ${rc}):\n${err}${out}")
endif()

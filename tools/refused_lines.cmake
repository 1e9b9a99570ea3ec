# Runs "pzdeal --dir PROGRAM_DIR play" on small files of Klondike deal 3
# (and two won scripts of SCRIPT_DIR with a line added after the win) whose
# lines no mouse can give: each must stop at that line with exit status 1,
# the line and the reason named, and no result printed. A file of the same
# kind that a mouse can give plays to its end.

# Klondike deal 3 on the default table: tableau pile 1 holds one face-up
# card (the eight of diamonds) at 82, 136; pile 2 lies at 173, 136.
set(failed)

# Plays TEXT as NAME.moves on game ID deal NUMBER; WHY empty: the file must
# play to its end, else line LINE must be refused for WHY.
function(play name id number text line why)
  file(WRITE ${WORK_DIR}/${name}.moves "${text}")
  execute_process(COMMAND ${PZDEAL} --dir ${PROGRAM_DIR} play ${id} ${number} ${WORK_DIR}/${name}.moves
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(why STREQUAL "")
    if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[Result\\]")
      set(failed ${failed} "${name}: refused (exit ${rc}): ${err}" PARENT_SCOPE)
    endif()
    return()
  endif()
  string(REGEX REPLACE "\n$" "" lines "${text}")
  string(REPLACE "\n" ";" lines "${lines}")
  math(EXPR index "${line} - 1")
  list(GET lines ${index} refused)
  string(FIND "${err}" "${name}.moves:${line}: a player cannot make this step: ${refused} (${why})\n" at)
  if(NOT rc EQUAL 1 OR at EQUAL -1 OR out MATCHES "Result")
    set(failed ${failed} "${name}: exit ${rc}, not line ${line} (${why}): ${err}" PARENT_SCOPE)
  endif()
endfunction()

play(two_presses 0 3 "deal 3\ndown 100 150\ndown 190 150\nup 190 150\n" 3 "a button is already down")
play(right_during_left 0 3 "deal 3\ndown 100 150\ndown 190 150 right\n" 3 "a button is already down")
play(release_alone 0 3 "deal 3\nmove 100 150\nup 100 150\n" 3 "no button is down")
play(step_while_held 0 3 "deal 3\ndown 100 150\nmove 027 Dest1\n" 3 "a button is still down")
play(stock_while_held 0 3 "deal 3\ndown 100 150\nmove 000 Mazzo_Vis\nup 100 150\n" 3 "a button is still down")
play(double_click_while_held 0 3 "deal 3\ndown 100 150\ndbl 190 150\n" 3 "a button is still down")
# The same lines in an order a mouse gives them.
play(one_at_a_time 0 3
     "deal 3\ndown 100 150\nmove 150 200\nup 150 200\ndown 190 150 right\nup 190 150\nmove 000 Mazzo_Vis\ndbl 100 150\n"
     0 "")

# Won scripts with a line after the win: a stock step, and in a pairing game
# a second refill line after the one that belongs to the winning press.
foreach(case "0000:0:move 000 Mazzo_Vis" "0022:22:move 000 Selezionate_Fila")
  string(REPLACE ":" ";" parts "${case}")
  list(GET parts 0 stem)
  list(GET parts 1 id)
  list(GET parts 2 extra)
  file(READ ${SCRIPT_DIR}/${stem}.moves script)
  string(REGEX MATCH "deal [0-9]+" deal "${script}")
  string(REPLACE "deal " "" number "${deal}")
  string(REGEX MATCHALL "\n" breaks "${script}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  play(after_win_${stem} ${id} ${number} "${script}${extra}\n" ${line} "the game is over")
endforeach()

if(failed)
  string(REPLACE ";" "\n" report "${failed}")
  message(FATAL_ERROR "lines no mouse gives that pzdeal did not refuse as it should:\n${report}")
endif()

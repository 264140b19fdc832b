# Runs the game headless on a fresh data dir and checks how it ended.
#   cmake -DIRONHOWL=<exe> -DDATA_DIR=<dir> [-DSCRIPTS=a.txt|b.txt] [-DARGS=--x|--y]
#         [-DDATA_DIR_IS_FILE=ON] [-DCONTENT=<baked dir> -DBREAK_BUNDLES=truncate:key|remove:key]
#         -DEXPECT_STATUS=<n> [-DEXPECT_OUTPUT=<regex>] -P RunIronhowl.cmake
# Every script runs in turn on the same data dir (so a later run sees what an earlier one
# stored); each must end with EXPECT_STATUS, and the output of the last one must match
# EXPECT_OUTPUT. Without SCRIPTS the game runs once with ARGS alone. With BREAK_BUNDLES the game
# runs on a copy of CONTENT whose named bundles are cut short (damaged) or deleted (missing).
file(REMOVE_RECURSE ${DATA_DIR})
if(DATA_DIR_IS_FILE)
  file(WRITE ${DATA_DIR} "not a directory\n")
endif()
string(REPLACE "|" ";" scripts "${SCRIPTS}")
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" breaks "${BREAK_BUNDLES}")
if(breaks)
  set(content ${DATA_DIR}-content)
  file(REMOVE_RECURSE ${content})
  file(COPY ${CONTENT}/ DESTINATION ${content})
  foreach(break IN LISTS breaks)
    string(REPLACE ":" ";" parts "${break}")
    list(GET parts 0 how)
    list(GET parts 1 key)
    if(how STREQUAL "remove")
      file(REMOVE ${content}/${key})
    else()  # the header and the start of the table of contents survive, the entries do not
      execute_process(COMMAND truncate -s 100 ${content}/${key} COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
  list(APPEND args --content ${content})
endif()
if(NOT scripts)
  set(scripts "-")
endif()
foreach(script IN LISTS scripts)
  set(command ${IRONHOWL} ${args})
  if(NOT script STREQUAL "-")
    list(APPEND command --headless --data-dir ${DATA_DIR} --script ${script})
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status STREQUAL "${EXPECT_STATUS}")
    message(FATAL_ERROR "${command}\nended with status ${status}, expected ${EXPECT_STATUS}. Output:\n${out}")
  endif()
endforeach()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "${command}\noutput does not match '${EXPECT_OUTPUT}':\n${out}")
endif()

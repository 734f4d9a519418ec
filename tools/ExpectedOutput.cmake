# Runs PROGRAM on ARGUMENT and fails unless it fails too and prints the lines of EXPECTED, no more, no fewer,
# in their order. On a difference it prints each line that is missing and each that came unasked.
#
#   cmake -DPROGRAM=... -DARGUMENT=... -DEXPECTED=... -P ExpectedOutput.cmake

execute_process(COMMAND ${PROGRAM} ${ARGUMENT} OUTPUT_VARIABLE printed ERROR_VARIABLE printed RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(printed STREQUAL expected AND NOT status EQUAL 0)
  return()
endif()
if(status EQUAL 0)
  message(SEND_ERROR "${PROGRAM} passed a tree that it should refuse")
endif()
string(REPLACE "\n" ";" printedLines "${printed}")
string(REPLACE "\n" ";" expectedLines "${expected}")
set(missing ${expectedLines})
list(REMOVE_ITEM missing ${printedLines})
set(unasked ${printedLines})
list(REMOVE_ITEM unasked ${expectedLines})
foreach(line IN LISTS missing)
  message("missing: ${line}")
endforeach()
foreach(line IN LISTS unasked)
  message("unasked: ${line}")
endforeach()
if(NOT missing AND NOT unasked)
  message("the lines are all there, in another order")
endif()
message(FATAL_ERROR "${PROGRAM} did not print ${EXPECTED}")

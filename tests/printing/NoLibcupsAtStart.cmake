# Fails when PROGRAM loads libcups when it starts: libcups and the libraries it brings along belong
# to the first print only.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed (${status}): ${errors}")
endif()
string(REGEX MATCH "libcups[^ \t]*" cups "${libraries}")
if(cups)
  message(FATAL_ERROR "${PROGRAM} loads ${cups} when it starts:\n${libraries}")
endif()

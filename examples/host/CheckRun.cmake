# Runs a program and checks its exit code, and its standard output against a
# file or its standard error against a pattern. Line ends are compared without
# the carriage returns a Windows program writes.
#   cmake -DCOMMAND=prog;args -DEXIT=0 [-DEXPECTED=file] [-DERROR=regex] -P CheckRun.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r" "" out "${out}")
string(REPLACE "\r" "" err "${err}")
if(NOT code STREQUAL "${EXIT}")
    message(FATAL_ERROR "exit code ${code}, not ${EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED EXPECTED)
    file(READ ${EXPECTED} expected)
    if(NOT out STREQUAL expected)
        message(FATAL_ERROR "stdout:\n${out}\nexpected:\n${expected}\nstderr:\n${err}")
    endif()
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
    message(FATAL_ERROR "stderr does not match '${ERROR}':\n${err}")
endif()

cmake_minimum_required(VERSION 3.25)

# cmake -DEMULATOR="wine64;args" -DPROGRAM=test.exe [-DARGS="test functions"] -DRESULTS=file.txt -P run_emulated.cmake
# Runs a cross-built QtTest program under its emulator. Under Wine QtTest's
# output does not reach the console, so the results go to a file, printed
# here. The program's own output goes to a file too: Wine's services, started
# by the first program, keep any pipe they inherit open.
file(REMOVE ${RESULTS} ${RESULTS}.out)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} -o ${RESULTS},txt
    RESULT_VARIABLE result OUTPUT_FILE ${RESULTS}.out ERROR_FILE ${RESULTS}.out INPUT_FILE /dev/null)
foreach(file ${RESULTS} ${RESULTS}.out)
    if(EXISTS ${file})
        file(READ ${file} text)
        if(text)
            message("${text}")
        endif()
    endif()
endforeach()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} exited with ${result}")
endif()
if(NOT EXISTS ${RESULTS})
    message(FATAL_ERROR "${PROGRAM} wrote no results")
endif()

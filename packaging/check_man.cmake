# cmake -DPAGES="a.1.gz;b.1.gz" -P check_man.cmake
# Each man page renders without a groff warning and has the NAME line that
# whatis and apropos read, as lintian checks them.
cmake_minimum_required(VERSION 3.25)

foreach(tool man lexgrog)
    find_program(${tool}_path ${tool})
    if(NOT ${tool}_path)
        message(FATAL_ERROR "${tool} is missing: apt-get install man-db")
    endif()
endforeach()
foreach(page IN LISTS PAGES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
            ${man_path} --warnings -E UTF-8 -l -Tutf8 -Z ${page}
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "${page} (exit ${result}):\n${warnings}")
    endif()
    execute_process(COMMAND ${lexgrog_path} ${page} RESULT_VARIABLE result OUTPUT_VARIABLE whatis)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${page}: no NAME line for whatis: ${whatis}")
    endif()
    message(STATUS "${whatis}")
endforeach()

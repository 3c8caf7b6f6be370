# cmake -DPROGRAM=path/of/a/window/program -DVERSION=x.y.z -DDATE=yyyy-mm-dd -P check_cli.cmake
# A window program from a shell: --version and --help answer without a display,
# and without a display the program says so in one line and exits with 1,
# rather than Qt's abort.
cmake_minimum_required(VERSION 3.25)
get_filename_component(NAME "${PROGRAM}" NAME)

# Runs the program with no display at all, or with DISPLAY naming one that
# is not there; QT_QPA_PLATFORM, set for the tests, is taken away.
function(run_program display)
    set(env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY --unset=DISPLAY)
    if(display)
        list(APPEND env DISPLAY=${display})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    set(result "${result}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

run_program("" --version)
if(NOT result EQUAL 0 OR NOT out STREQUAL "${NAME} ${VERSION} (${DATE})\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "--version: exit ${result}, printed '${out}', errors '${err}'")
endif()

foreach(option --help -h)
    run_program("" ${option})
    if(NOT result EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "${option}: exit ${result}, errors '${err}'")
    endif()
    foreach(text "Χρήση: ${NAME} [--help] [--version]" "Usage: ${NAME} [--help] [--version]"
                 "  --version  ")
        string(FIND "${out}" "${text}" at)
        if(at LESS 0)
            message(FATAL_ERROR "${option} does not print '${text}':\n${out}")
        endif()
    endforeach()
endforeach()

foreach(display "" ":7913")
    run_program("${display}")
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines n)
    if(NOT result EQUAL 1 OR NOT n EQUAL 1 OR NOT err MATCHES "^${NAME}: δεν βρέθηκε οθόνη.*/ no display"
            OR NOT out STREQUAL "")
        message(FATAL_ERROR "without a display (DISPLAY='${display}'): exit '${result}', printed:\n${out}${err}")
    endif()
endforeach()

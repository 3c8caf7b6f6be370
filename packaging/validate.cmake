# cmake -DTOOL="program;args" -DPACKAGE=debian-package -DFILE=file -P validate.cmake
# Fails when the validator is missing, reports a problem, or prints anything
# but its success line.
cmake_minimum_required(VERSION 3.25)

list(POP_FRONT TOOL program)
find_program(tool_path ${program})
if(NOT tool_path)
    message(FATAL_ERROR "${program} is missing: apt-get install ${PACKAGE}")
endif()
execute_process(COMMAND ${tool_path} ${TOOL} ${FILE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(STRIP "${out}" out)
# The mark before the line is "✔" in a UTF-8 locale, "?" in the C locale.
string(REGEX REPLACE "^[^A-Za-z]*Validation was successful.*$" "" rest "${out}")
if(NOT result EQUAL 0 OR NOT rest STREQUAL "")
    message(FATAL_ERROR "${program} on ${FILE} (exit ${result}):\n${out}")
endif()
message(STATUS "${program}: ${FILE} is valid")

# cmake -DTOOL="program;args" -DPACKAGE=debian-package -DFILE=file [-DALLOW="tag;tag"] -P validate.cmake
# Fails when the validator is missing, reports a problem, or prints anything
# but its summary line. ALLOW names the findings ("url-homepage-missing",
# "unknown-tag developer") that are known and accepted: each such line is
# let through, and so is the failure it alone causes.
cmake_minimum_required(VERSION 3.25)

list(POP_FRONT TOOL program)
find_program(tool_path ${program})
if(NOT tool_path)
    message(FATAL_ERROR "${program} is missing: apt-get install ${PACKAGE}")
endif()
execute_process(COMMAND ${tool_path} ${TOOL} ${FILE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(STRIP "${out}" out)

string(REPLACE ";" "\\;" lines "${out}")
string(REPLACE "\n" ";" lines "${lines}")
set(rest "")
set(allowed 0)
foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "")
        continue()
    endif()
    # The mark before the summary is "✔" or "✘" in a UTF-8 locale, "?" in the C locale.
    if(line MATCHES "^[^A-Za-z]*Validation (was successful|failed)")
        continue()
    endif()
    set(known FALSE)
    foreach(tag IN LISTS ALLOW)
        if(line MATCHES "^[A-Z]: .*: ${tag}$")
            set(known TRUE)
        endif()
    endforeach()
    if(known)
        math(EXPR allowed "${allowed} + 1")
    else()
        string(APPEND rest "${line}\n")
    endif()
endforeach()
if(NOT rest STREQUAL "" OR NOT (result EQUAL 0 OR allowed GREATER 0))
    message(FATAL_ERROR "${program} on ${FILE} (exit ${result}):\n${out}")
endif()
if(allowed GREATER 0)
    message(STATUS "${program}: ${FILE} is valid but for ${allowed} known finding(s):\n${out}")
else()
    message(STATUS "${program}: ${FILE} is valid")
endif()

# cmake -DREADELF=readelf -DPROGRAM=file -P check_hardening.cmake
# Reads the ELF of a built program, as Debian's hardening-check does: PIE,
# full RELRO (GNU_RELRO and bind-now), the stack protector, and
# _FORTIFY_SOURCE (a checked libc call, unless none could be checked).
cmake_minimum_required(VERSION 3.25)

function(readelf_out var)
    execute_process(COMMAND ${READELF} ${ARGN} ${PROGRAM}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${READELF} ${ARGN} ${PROGRAM} failed: ${err}")
    endif()
    set(${var} "${out}" PARENT_SCOPE)
endfunction()

readelf_out(header -h -W)
readelf_out(dynamic -d -W)
readelf_out(segments -l -W)
readelf_out(symbols --dyn-syms -W)

set(faults "")
if(NOT header MATCHES "Type: +DYN" OR NOT dynamic MATCHES "FLAGS_1\\)[^\n]* PIE")
    string(APPEND faults "\n  not a position-independent executable (PIE)")
endif()
if(NOT segments MATCHES "GNU_RELRO")
    string(APPEND faults "\n  no RELRO segment")
endif()
if(NOT dynamic MATCHES "BIND_NOW" AND NOT dynamic MATCHES "FLAGS_1\\)[^\n]* NOW")
    string(APPEND faults "\n  not bound now (RELRO is partial)")
endif()
if(NOT symbols MATCHES " __stack_chk_fail")
    string(APPEND faults "\n  no stack protector (__stack_chk_fail is not used)")
endif()

# Imported libc functions that have a checked form.
string(REGEX MATCHALL " UND __[a-z0-9_]+_chk" checked "${symbols}")
set(fortifiable memcpy memmove memset mempcpy strcpy stpcpy strncpy strcat strncat sprintf snprintf
    vsprintf vsnprintf printf fprintf vprintf vfprintf fgets read pread recv realpath wcscpy wmemcpy)
set(unchecked "")
foreach(name IN LISTS fortifiable)
    if(symbols MATCHES " UND ${name}(@|\n| )")
        list(APPEND unchecked ${name})
    endif()
endforeach()
if(NOT checked AND unchecked)
    string(REPLACE ";" ", " unchecked "${unchecked}")
    string(APPEND faults "\n  not fortified: ${unchecked} and no checked libc call (_FORTIFY_SOURCE)")
endif()

if(faults)
    message(FATAL_ERROR "${PROGRAM}:${faults}")
endif()
list(LENGTH checked n)
message(STATUS "${PROGRAM}: PIE, full RELRO, stack protector, ${n} checked libc calls")

cmake_minimum_required(VERSION 3.25)

# Installs the build into a scratch DESTDIR under /usr and checks what lands:
# every expected file, the icon sizes against their folders, and the desktop
# file naming the installed program and icon.
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
set(root ${DESTDIR}/usr)

file(STRINGS ${EXPECTED} expected ENCODING UTF-8)
set(missing "")
foreach(path IN LISTS expected)
    if(NOT EXISTS "${root}/${path}")
        string(APPEND missing "\n  ${path}")
    endif()
endforeach()
if(missing)
    file(GLOB_RECURSE landed RELATIVE ${root} ${root}/*)
    string(REPLACE ";" "\n  " landed "${landed}")
    message(FATAL_ERROR "not installed:${missing}\ninstalled:\n  ${landed}")
endif()

# The width and height in a PNG's header must name its hicolor folder.
file(GLOB pngs ${root}/${DATADIR}/icons/hicolor/*/apps/${APP_ID}.png)
foreach(png IN LISTS pngs)
    get_filename_component(folder ${png} DIRECTORY)
    get_filename_component(folder ${folder} DIRECTORY)
    get_filename_component(folder ${folder} NAME)
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 w)
    string(SUBSTRING ${header} 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT folder STREQUAL "${w}x${h}")
        message(FATAL_ERROR "${png} is ${w}x${h}, not ${folder}")
    endif()
endforeach()

file(STRINGS ${root}/${DATADIR}/applications/${APP_ID}.desktop desktop ENCODING UTF-8)
list(FILTER desktop INCLUDE REGEX "^(Exec|Icon)=")
set(programs ${expected})
list(FILTER programs INCLUDE REGEX "^${BINDIR}/")
foreach(line IN LISTS desktop)
    if(line MATCHES "^Icon=(.*)$" AND NOT CMAKE_MATCH_1 STREQUAL APP_ID)
        message(FATAL_ERROR "the desktop file names icon ${CMAKE_MATCH_1}, installed as ${APP_ID}")
    endif()
    # Checked once the program is built here, i.e. expected in BINDIR.
    if(line MATCHES "^Exec=([^ ]*)" AND programs)
        if(NOT "${BINDIR}/${CMAKE_MATCH_1}" IN_LIST programs)
            message(FATAL_ERROR "the desktop file runs ${CMAKE_MATCH_1}, not installed in ${BINDIR}")
        endif()
    endif()
endforeach()
file(REMOVE_RECURSE ${DESTDIR})

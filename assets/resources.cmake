# Pictures and icon, compiled into the window library.
file(GLOB vres_picture_files CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/*.jpg
    ${CMAKE_CURRENT_LIST_DIR}/icon/*.png
    ${CMAKE_CURRENT_LIST_DIR}/icon/*.svg)
if(vres_picture_files)
    qt_add_resources(parathyra "eikones"
        PREFIX "/eikones"
        BASE ${CMAKE_CURRENT_LIST_DIR}
        FILES ${vres_picture_files})
endif()
# The mistake sound, stored as it is so that a player can take its bytes.
qt_add_resources(parathyra "hxoi"
    PREFIX "/hxoi"
    BASE ${CMAKE_CURRENT_LIST_DIR}
    OPTIONS --no-compress
    FILES ${CMAKE_CURRENT_LIST_DIR}/hxos_lathous.wav)

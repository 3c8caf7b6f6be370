# Read by cpack: a Debian package installs under /usr only.
if(CPACK_GENERATOR MATCHES "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "the DEB installs under /usr: configure with -DCMAKE_INSTALL_PREFIX=/usr "
        "(now ${CPACK_PACKAGING_INSTALL_PREFIX})")
endif()

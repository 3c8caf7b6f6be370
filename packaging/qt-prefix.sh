# The Qt a cross build uses: given (--qt-prefix), unpacked from an archive (--qt-archive) or built from
# Debian's source (--build-qt). Sourced by packaging/*/build.sh, which read QT_PREFIX, QT_ARCHIVE and
# build_qt from their arguments and define usage. A usable prefix is known by one file in it.
#
#   qt_kind NAME TEST FILE   e.g. qt_kind "Qt for MinGW" -f lib/cmake/Qt6/qt.toolchain.cmake

qt_kind() {
    qt_name=$1 qt_test=$2 qt_file=$3
}

qt_usable() { test "$qt_test" "$1/$qt_file"; }

# At most one of the three; given paths made absolute before the script changes folder.
qt_source_args() {
    local n=$build_qt
    [ -z "$QT_ARCHIVE" ] || n=$((n + 1))
    [ -z "$QT_PREFIX" ] || n=$((n + 1))
    if [ "$n" -gt 1 ]; then
        echo "$0: --qt-archive, --qt-prefix and --build-qt each name where Qt comes from; give one" >&2
        usage
    fi
    QT_ARCHIVE=${QT_ARCHIVE:+$(realpath -m "$QT_ARCHIVE")}
    QT_PREFIX=${QT_PREFIX:+$(realpath -m "$QT_PREFIX")}
}

# A given Qt and archive are looked at before anything is installed or built; with none of the three,
# DEFAULT_ARCHIVE when it is there.
qt_check_given() {
    local default_archive
    if [ -n "$QT_PREFIX" ] && ! qt_usable "$QT_PREFIX"; then
        echo "$0: no $qt_name in $QT_PREFIX ($QT_PREFIX/$qt_file is missing)" >&2
        exit 1
    fi
    if [ -n "$QT_ARCHIVE" ] && [ ! -f "$QT_ARCHIVE" ]; then
        echo "$0: no Qt archive $QT_ARCHIVE" >&2
        exit 1
    fi
    default_archive=$(realpath -m "$1")
    if [ -z "$QT_PREFIX$QT_ARCHIVE" ] && [ "$build_qt" = 0 ] && [ -f "$default_archive" ]; then
        QT_ARCHIVE=$default_archive
    fi
}

# qt_prefix_get FOLDER BUILD_SCRIPT: without a given Qt, QT_PREFIX becomes BUILD_DIR/FOLDER, unpacked
# from the archive or built by BUILD_SCRIPT there, again only when what it comes from changes (the
# stamp says what it is).
qt_prefix_get() {
    [ -z "$QT_PREFIX" ] || return 0
    local build_script=$2 stamp_file stamp unpacked
    QT_PREFIX=$BUILD_DIR/$1
    stamp_file=$QT_PREFIX.from
    if [ -n "$QT_ARCHIVE" ]; then
        stamp="archive $QT_ARCHIVE $(stat -c '%s %Y' "$QT_ARCHIVE")"
    else
        stamp="source $(dpkg-query -W -f='${source:Package} ${source:Version}' qt6-base-dev)"
    fi
    if [ "$(cat "$stamp_file" 2>/dev/null)" != "$stamp" ] || ! qt_usable "$QT_PREFIX"; then
        rm -f "$stamp_file"
        if [ -n "$QT_ARCHIVE" ]; then
            echo "== $qt_name from $QT_ARCHIVE"
            rm -rf "$QT_PREFIX" "$BUILD_DIR/qt-unpack"
            mkdir "$BUILD_DIR/qt-unpack"
            tar -C "$BUILD_DIR/qt-unpack" -xJf "$QT_ARCHIVE"
            unpacked=("$BUILD_DIR/qt-unpack"/*)
            if [ ${#unpacked[@]} -ne 1 ] || ! qt_usable "${unpacked[0]}"; then
                echo "$0: $QT_ARCHIVE does not hold one folder with a $qt_name" >&2
                exit 1
            fi
            mv "${unpacked[0]}" "$QT_PREFIX"
            rmdir "$BUILD_DIR/qt-unpack"
        else
            echo "== $qt_name, built from Debian's source (takes a while; log in $BUILD_DIR/qt-build)"
            PREFIX=$QT_PREFIX WORK=$BUILD_DIR/qt-build JOBS=$JOBS "$build_script"
        fi
        echo "$stamp" > "$stamp_file"
    fi
}

#!/usr/bin/env bash
# Checks the Windows packages under Wine, in a fresh prefix:
#   packaging/windows/check-install.sh SETUP.exe STAGE WORK [ZIP]
# The installer run silently (/S) installs every file of the install tree STAGE into Program Files, the
# Start-menu entries (the program's working folder the installed lessons) and the uninstall entry; the
# installed checker passes the installed lessons; the program, started from its Start-menu entry under
# Xvfb, shows its start window, the class chooser on the installed lessons, and a drill question
# (screenshots in WORK), and a private sound server (tests/sound/private-sound-server.sh) hears its
# mistake sound at a wrong answer and nothing before; the silent uninstall leaves nothing behind.
# The ZIP holds the same tree.
# WINE=wine64 binary (default /usr/lib/wine/wine64). Every Wine run is bounded by a timeout.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
setup=$(realpath "$1")
stage=$(realpath "$2")
work=$(realpath -m "$3")
zip=${4:-}
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=$(dirname "$WINE")/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
ensure_packages xvfb xauth xdotool x11-utils imagemagick python3 pulseaudio pulseaudio-utils locales

product="Βρες το λάθος"
folder="Vres to lathos"   # the installation's folder in Program Files
fail() { echo "check-install: $*" >&2; exit 1; }
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$work"; mkdir -p "$work/home"
# Wine links Documents and the Desktop to the home folder: a home of the check's own.
export HOME=$work/home
trap 'timeout 30 "$WINESERVER" -k 2>/dev/null || true' EXIT
# Waits for every program of the prefix to end (the uninstaller goes on from a copy of itself).
settle() { timeout "${1:-120}" "$WINESERVER" -w || fail "Wine did not finish within ${1:-120} s"; }

echo "fresh Wine prefix in $WINEPREFIX"
timeout 300 "$WINE" wineboot -i >"$work/wine.log" 2>&1
settle
drive_c=$WINEPREFIX/drive_c
snapshot() { (cd "$drive_c" && find "Program Files" ProgramData users/Public | sort) >"$1"; }
snapshot "$work/before.txt"

# Wine 8 says it is Windows 7 (6.1.7601), where the programs would not start: the installer refuses
# it, with exit code 3, and installs nothing. Then Windows 10.
status=0
timeout 300 "$WINE" "$setup" /S >>"$work/wine.log" 2>&1 || status=$?
[ "$status" = 3 ] || fail "the installer did not refuse Windows 7 (exit code $status)"
settle
snapshot "$work/refused.txt"
diff -u "$work/before.txt" "$work/refused.txt" || fail "the installer refused Windows 7 but left something"
echo "Windows 7: refused, nothing installed"
timeout 120 "$WINE" winecfg -v win10 >>"$work/wine.log" 2>&1 || fail "winecfg could not set Windows 10"
settle

timeout 300 "$WINE" "$setup" /S >>"$work/wine.log" 2>&1 || fail "the silent install failed"
settle
inst="$drive_c/Program Files/$folder"
[ -d "$inst" ] || fail "nothing installed in C:\\Program Files\\$folder"
(cd "$stage" && find . -type f | sort) >"$work/stage.txt"
(cd "$inst" && find . -type f ! -name uninstall.exe | sort) >"$work/installed.txt"
diff -u "$work/stage.txt" "$work/installed.txt" || fail "installed files differ from the install tree"
while IFS= read -r f; do
    cmp -s "$stage/$f" "$inst/$f" || fail "installed $f differs"
done <"$work/stage.txt"
[ -f "$inst/uninstall.exe" ] || fail "no uninstaller"
grep -qF '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\vres-to-lathos]' "$WINEPREFIX/system.reg" \
    || fail "no uninstall entry in the registry"
echo "installed: $(wc -l <"$work/installed.txt") files and the uninstaller, uninstall entry present"
for licence in COPYING.txt NOTICES.txt; do
    [ -s "$inst/$licence" ] || fail "no $licence installed"
done
grep -q "GNU GENERAL PUBLIC LICENSE" "$inst/COPYING.txt" || fail "COPYING.txt holds no GPL"
for part in "Qt " "src/3rdparty/zlib" "src/3rdparty/freetype" "winpthreads" "GCC Runtime Library Exception" \
    "GNU LESSER GENERAL PUBLIC LICENSE"; do
    grep -q "$part" "$inst/NOTICES.txt" || fail "NOTICES.txt says nothing of $part"
done
# Each program's manifest, once: as the user who starts it, Windows 10 and 11, per-monitor DPI (v2),
# long paths.
for program in "$inst"/*.exe; do
    [ "$(basename "$program")" = uninstall.exe ] && continue
    [ "$(grep -a -c '<assemblyIdentity' "$program")" = 1 ] || fail "$(basename "$program"): not one manifest"
    for setting in 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '>PerMonitorV2<' '<longPathAware[^>]*>true<'; do
        grep -a -q "$setting" "$program" || fail "$(basename "$program"): its manifest lacks $setting"
    done
done
echo "licences: COPYING.txt, NOTICES.txt; manifests in every program"
desktop_lnk="$drive_c/users/Public/Desktop/$product.lnk"
[ -f "$desktop_lnk" ] || fail "no desktop shortcut"
python3 packaging/windows/lnk.py "$desktop_lnk" "C:\\Program Files\\$folder\\vres-to-lathos.exe" \
    "C:\\Program Files\\$folder\\lessons" || fail "the desktop shortcut"

# Each Start-menu entry runs its program from the installed folder, in the installed lessons.
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$product"
lnk="$menu/$product.lnk"
[ -f "$lnk" ] || fail "no Start-menu entry $product.lnk"
for program in vres-to-lathos vres-to-lathos-epimeleia; do
    [ -f "$inst/$program.exe" ] || continue
    entry=$lnk
    start_in="C:\\Program Files\\$folder\\lessons"
    if [ "$program" != vres-to-lathos ]; then
        entry="$menu/Επιμέλεια μαθημάτων.lnk"
        start_in="C:\\Program Files\\$folder"
    fi
    python3 packaging/windows/lnk.py "$entry" "C:\\Program Files\\$folder\\$program.exe" "$start_in" \
        || fail "Start-menu entry of $program"
done
echo "Start-menu entries: $(cd "$menu" && ls | tr '\n' ' ')"

# The installed checker on the installed lessons: no errors.
timeout 120 "$WINE" "C:\\Program Files\\$folder\\vres-to-lathos-elegxos.exe" "C:\\Program Files\\$folder\\lessons" \
    </dev/null >"$work/elegxos.txt" 2>&1 || fail "the checker reports errors in the installed lessons: $(cat "$work/elegxos.txt")"
grep -q "Σύνοψη" "$work/elegxos.txt" || fail "the checker printed no report"
echo "checker: $(grep -c '^Σύνοψη' "$work/elegxos.txt") files checked, no errors"
# The checker in cmd with the Greek OEM code page (737), on a terminal (Wine's console then writes to
# it in the Greek UTF-8 locale, made for the check): the report in Greek letters, paths with "\".
mkdir -p "$work/locale"
localedef -i el_GR -f UTF-8 "$work/locale/el_GR.UTF-8" 2>>"$work/wine.log" || true
printf 'chcp 737\r\n"C:\\Program Files\\%s\\vres-to-lathos-elegxos.exe" "C:\\Program Files\\%s\\lessons"\r\n' \
    "$folder" "$folder" >"$drive_c/elegxos-737.bat"
LOCPATH=$work/locale LANG=el_GR.UTF-8 timeout 120 script -qec "'$WINE' cmd /c C:\\\\elegxos-737.bat" /dev/null \
    </dev/null >"$work/console.txt" 2>&1 || true
rm -f "$drive_c/elegxos-737.bat"
settle
sed 's/\x1b\[[^a-zA-Z]*[a-zA-Z]//g' "$work/console.txt" | tr -d '\r' >"$work/console-plain.txt"
grep -q "^Active code page: 737" "$work/console-plain.txt" || fail "cmd did not take code page 737: $(head -c 400 "$work/console-plain.txt")"
grep -qF "Αρχείο τάξης: C:\\Program Files\\$folder\\lessons\\Τάξη Α.txt" "$work/console-plain.txt" \
    || fail "the checker's report in a console with code page 737 is not Greek: $(grep -a -m3 'Program Files' "$work/console-plain.txt")"
echo "checker in cmd, code page 737: the report in Greek, paths with \\"
# Wine's desktop process, started without a display so far, must be gone before the program runs on one.
settle

# The program from its Start-menu entry, on a virtual screen without a window manager: the start
# window, ΕΝΑΡΞΗ, the first class, OK, the limit prompt, ΕΠΟΜΕΝΟ and an answer, all by keyboard.
cat >"$work/walk.sh" <<'WALK'
set -euo pipefail
shot() { sleep 2; import -window root "$work/$1.png"; }
window() {
    local id
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && { echo "$id"; return; }
        sleep 1
    done
    echo "no window $1" >&2; return 1
}
key() { xdotool windowfocus --sync "$1"; xdotool key --window "$1" "$2"; }
timeout 60 "$WINE" start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$product\\$product.lnk"
start=$(window "^$product\$")
shot 1-start-window
key "$start" Return                 # ΕΝΑΡΞΗ
shot 2-chooser
key "$start" Down                   # the first class file of the folder
key "$start" Tab
key "$start" Return                 # OK
prompt=$(window "^Όριο")
shot 3-limit-prompt
key "$prompt" Return                # the whole class file
drill=$(window "Εξάσκηση")
key "$drill" Return                 # ΕΠΟΜΕΝΟ
shot 4-question
answered=$(stat -c %s "${VRES_SOUND_RECORDING:-/dev/null}")
key "$drill" Return                 # the answer 1
shot 5-answer
[ -n "${VRES_SOUND_RECORDING:-}" ] || exit 0
# The private sound server heard nothing before the first answer, and a sound at a wrong one: the
# answer 1 again, after ΕΠΟΜΕΝΟ, until one is wrong (the misspelled word stands at 1 once in nine).
# Sound is a sample above -40 dBFS.
peak() { python3 -c 'import array, sys
a = array.array("h", open(sys.argv[1], "rb").read()[int(sys.argv[2]) // 2 * 2:int(sys.argv[3]) // 2 * 2])
print(max(map(abs, a), default=0))' "$VRES_SOUND_RECORDING" "$@"; }
before=$(peak 0 "$answered")
[ "$before" -le 328 ] || { echo "a sound before the first answer (peak $before)" >&2; exit 1; }
for answer in $(seq 10); do
    heard=$(peak "$answered" "$(stat -c %s "$VRES_SOUND_RECORDING")")
    if [ "$heard" -gt 328 ]; then
        echo "heard: the mistake sound at answer $answer, peak $heard"
        exit 0
    fi
    key "$drill" Return             # ΕΠΟΜΕΝΟ
    key "$drill" Return             # the answer 1
    sleep 1.5
done
echo "no sound after ten answers 1" >&2
exit 1
WALK
export work product WINE
walk=(timeout 240 xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/walk.sh")
status=0
sh tests/sound/private-sound-server.sh run "$work/sound.raw" "${walk[@]}" >>"$work/wine.log" 2>&1 || status=$?
if [ "$status" = 77 ]; then
    echo "no private sound server ($(grep '^SKIP' "$work/wine.log" | tail -1)): the walk not listened to"
    settle
    status=0
    "${walk[@]}" >>"$work/wine.log" 2>&1 || status=$?
fi
[ "$status" = 0 ] || fail "the program's walk failed; see $work/wine.log and the screenshots in $work"
sed -n '/^heard: /p' "$work/wine.log" | tail -1
for shot in "$work"/*.png; do
    colours=$(convert "$shot" -format %k info:)
    [ "$colours" -gt 50 ] || fail "$(basename "$shot") shows almost nothing ($colours colours)"
done
echo "screenshots: $(cd "$work" && ls ./*.png | tr '\n' ' ')"
timeout 30 "$WINESERVER" -k || true
sleep 1

# The editor from its Start-menu entry opens on the teacher's own folder in Documents, made at its
# first start with copies of the samples.
if [ -f "$inst/vres-to-lathos-epimeleia.exe" ]; then
    cat >"$work/editor.sh" <<'EDITOR'
set -euo pipefail
timeout 60 "$WINE" start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$product\\Επιμέλεια μαθημάτων.lnk"
for _ in $(seq 120); do
    id=$(xdotool search --onlyvisible --name "Επιμέλεια μαθημάτων\$" 2>/dev/null | tail -1) && [ -n "$id" ] && break
    sleep 1
done
[ -n "${id:-}" ] || { echo "no editor window" >&2; exit 1; }
sleep 2
import -window root "$work/6-editor.png"
EDITOR
    timeout 180 xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/editor.sh" >>"$work/wine.log" 2>&1 \
        || fail "the editor's window did not open; see $work/wine.log"
    timeout 30 "$WINESERVER" -k || true
    sleep 1
    documents=$(find "$drive_c/users" -mindepth 2 -maxdepth 2 -name Documents ! -path '*/Public/*' | head -1)/Βρες\ το\ λάθος
    [ -d "$documents" ] || fail "the editor made no folder «Βρες το λάθος» in Documents"
    (cd "$documents" && find . -type f | sort) >"$work/documents.txt"
    (cd "$stage/lessons" && find . -type f | sort) | diff -u - "$work/documents.txt" \
        || fail "the teacher's folder does not hold copies of the samples"
    echo "editor: opened on Documents\\Βρες το λάθος, made with $(wc -l <"$work/documents.txt") copies of the samples"
fi

timeout 120 "$WINE" "C:\\Program Files\\$folder\\uninstall.exe" /S >>"$work/wine.log" 2>&1 || fail "the silent uninstall failed"
settle
snapshot "$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "the uninstaller left something behind"
if grep -qF 'Uninstall\\vres-to-lathos]' "$WINEPREFIX/system.reg"; then fail "the uninstall entry is still there"; fi
leftovers=$(find "$drive_c/users" "$drive_c/windows/temp" -maxdepth 4 -name '~nsu*' 2>/dev/null || true)
[ -z "$leftovers" ] || fail "the uninstaller left in %TEMP%: $leftovers"
if [ -f "$work/documents.txt" ]; then
    (cd "$documents" && find . -type f | sort) | cmp -s - "$work/documents.txt" \
        || fail "the uninstaller touched the teacher's folder in Documents"
fi
echo "uninstalled: Program Files, ProgramData and the registry as before, the teacher's folder kept"

if [ -n "$zip" ]; then
    python3 - "$zip" "$stage" <<'PY' || fail "the ZIP differs from the install tree"
import os, sys, zipfile
archive, stage = sys.argv[1:3]
top = os.path.splitext(os.path.basename(archive))[0]
with zipfile.ZipFile(archive) as z:
    names = {}
    for info in z.infolist():
        if not info.filename.isascii() and not info.flag_bits & 0x800:
            sys.exit(f"{info.filename}: name not marked UTF-8")
        names[info.filename] = z.read(info)
expected = {}
for root, _, files in os.walk(stage):
    for f in files:
        path = os.path.join(root, f)
        expected[f"{top}/{os.path.relpath(path, stage)}"] = open(path, "rb").read()
if names != expected:
    sys.exit(f"in the ZIP only: {sorted(set(names) - set(expected))}, missing: {sorted(set(expected) - set(names))}")
PY
    echo "ZIP: the install tree, names in UTF-8"
fi
echo "check-install: all good"

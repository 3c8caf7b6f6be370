"""What a screen reader gets from the real program over AT-SPI.

Runs inside a private session bus (see run_atspi.sh): turns accessibility on
as a screen reader does, starts the program on a lesson folder of its own,
drives it with key presses from the start window through two answers, and
checks the focus events and the tree as a screen reader sees them. The
client runs its event loop (Atspi.event_main) from before the program
starts, so that it caches what it reads, as a screen reader does.

    test_atspi.py PROGRAM LESSON_FOLDER
"""

import os
import re
import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAM, LESSON = sys.argv[1], sys.argv[2]

# Correct and wrong spelling; every row breaks rule 1.
ROWS = [
    ("παίζω", "παίζο"), ("σχολείο", "σχολίο"), ("δάσκαλος", "δάσκαλως"),
    ("μολύβι", "μολίβι"), ("τετράδιο", "τετράδειο"), ("βιβλίο", "βιβλείο"),
    ("θρανίο", "θρανείο"), ("πίνακας", "πήνακας"), ("κιμωλία", "κιμολία"),
    ("γόμα", "γώμα"), ("χάρτης", "χάρτις"), ("τσάντα", "τσάνδα"),
]
RULE = ("Οι λέξεις της τάξης γράφονται όπως στο βιβλίο.", "σχολείο, βιβλίο, θρανίο", "καμία")
WRONG = {w: c for c, w in ROWS}
CORRECT = {c for c, _ in ROWS}
GREEK = re.compile("[\u0370-\u03ff\u1f00-\u1fff]")
TOP_LEVEL_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return condition


def write_lesson():
    os.makedirs(LESSON, exist_ok=True)
    lines = ["Τάξη δοκιμής", str(len(ROWS))] + [f"{c},{w},1," for c, w in ROWS]
    with open(os.path.join(LESSON, "Τάξη Α.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1253"))
    with open(os.path.join(LESSON, "kanones.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in ["1", *RULE]).encode("cp1253"))


def enable_accessibility():
    # What a screen reader does at its start; Qt reads this property.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


focus_events = []  # (name, description, role) of each object that took the focus


def on_focus(event):
    if event.detail1 != 1:
        return
    try:
        source = event.source
        focus_events.append((source.name, source.description, source.getRole()))
    except GLib.Error as error:
        focus_events.append((f"<{error}>", "", None))


announcements = []  # the name of each notice that appeared


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            announcements.append(event.source.name)
    except GLib.Error:
        pass


def on_object_event(event):
    # A screen reader looks at the source of every event it gets, and keeps
    # what it read: states read here stay cached until an event changes them.
    try:
        event.source.getState()
        event.source.name
    except GLib.Error:
        pass


def walk(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def has(obj, state):
    return obj.getState().contains(state)


def focused(app, name):
    """Whether the object of that name in a showing window has the focus."""
    for window in showing_window(app):
        for obj in walk(window):
            if obj.name == name and has(obj, pyatspi.STATE_FOCUSED):
                return True
    return False


def program_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.description == PROGRAM:
            return app
    return None


def showing_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and has(window, pyatspi.STATE_SHOWING):
            yield window


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30).stdout


def focus_new_window(program, what, newer_than=0):
    """Gives the keyboard to the program's newest window on screen, once one
    newer than `newer_than` is there (no window manager here to do so); gives
    its id. Titles are not searched: the old title property is in the
    program's locale, which may be C."""
    def newest():
        windows = [int(w) for w in xdotool("search", "--onlyvisible", "--pid", str(program.pid)).split()]
        return max(windows) if windows and max(windows) > newer_than else None
    window = yield from wait_for(newest, what)
    xdotool("windowfocus", "--sync", str(window))
    return window


# A pause before each key (ms), for a screen reader running beside the test
# to finish speaking, as a pupil would wait.
PAUSE = int(os.environ.get("VRES_ATSPI_PAUSE_MS", "0"))


def key(name):
    if PAUSE:
        time.sleep(PAUSE / 1000)
    xdotool("key", "--clearmodifiers", name)


def wait_for(predicate, what, seconds=15):
    """Generator step: waits (giving the event loop its turn) until predicate holds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        yield 50
    raise AssertionError(f"timed out waiting for {what}; focus events: {focus_events[-5:]}")


def next_focus(predicate, what):
    """Waits for a focus event after now that satisfies predicate; gives its (name, description)."""
    start = len(focus_events)
    found = yield from wait_for(
        lambda: next((e for e in focus_events[start:] if predicate(e[0], e[1])), None), what)
    return found[0], found[1]


# Entries of the drive, folder and file lists are named by the file system.
DATA_ROLES = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM}


def check_tree(window, where):
    """What a screen reader's review of the window needs."""
    for obj in walk(window):
        role = obj.getRole()
        showing = has(obj, pyatspi.STATE_SHOWING)
        label = f"{where}: {obj.getRoleName()} {obj.name!r} ({obj.description!r})"
        if showing:
            # Flat review takes only what is both showing and visible.
            check(has(obj, pyatspi.STATE_VISIBLE), f"{label} is showing but not visible")
            check(obj.name.strip(), f"{label} is showing and has no name")
            check(role in DATA_ROLES or GREEK.search(obj.name + obj.description), f"{label} says nothing in Greek")
        elif role == pyatspi.ROLE_TABLE_COLUMN_HEADER:
            # A hidden header is still found by a screen reader's table commands.
            check(GREEK.search(obj.name), f"{label}: a header not named in Greek")
        if obj is not window and any(has(d, pyatspi.STATE_FOCUSABLE) for d in walk(obj) if d is not obj):
            check(role not in TOP_LEVEL_ROLES, f"{label} holds controls but has the role of a window")


def answer_buttons(window, spelled=None):
    """Number -> (word, description); the spelling of each in `spelled`."""
    buttons = {}
    for obj in walk(window):
        if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            m = re.fullmatch(r"([1-9]), ([^:]+)(?:: (.+))?", obj.name)
            if m:
                buttons[int(m.group(1))] = (m.group(2), obj.description)
                if spelled is not None:
                    spelled[int(m.group(1))] = m.group(3) or ""
    return buttons


def word_labels(window):
    words = {}
    for obj in walk(window):
        m = re.fullmatch(r"Λέξη ([1-9])", obj.description)
        if obj.getRole() == pyatspi.ROLE_LABEL and m:
            words[int(m.group(1))] = obj.name
    return words


# The names a spelling gives each letter, with its marks.
LETTER = re.compile(r"(κεφαλαίο )?(τελικό |μεσαίο )?[\u0370-\u03ff]+( με (διαλυτικά|τόνο)( και τόνο)?)?")


def deal(window, first=False):
    """Return on ΕΠΟΜΕΝΟ: button 1 takes the focus and says its number, its
    word and the word's letters."""
    key("Return")
    name, description = yield from next_focus(lambda n, d: n.startswith("1, "), "button 1 after a deal")
    words = word_labels(window)
    spelled = {}
    buttons = answer_buttons(window, spelled)
    check(sorted(buttons) == list(range(1, 10)), f"nine answer buttons with number and word: {buttons}")
    check(len(words) == 9, f"nine word labels named by their word: {words}")
    check(name.startswith(f"1, {words.get(1)}: "), f"button 1 says {name!r}, word 1 shows {words.get(1)!r}")
    for p, (word, desc) in buttons.items():
        check(word == words.get(p), f"button {p} says {word!r}, word {p} shows {words.get(p)!r}")
        check(word in WRONG or word in CORRECT, f"button {p} says {word!r}, a word of the lesson")
        letters = spelled[p].split(", ")
        check(len(letters) == len(word) and all(LETTER.fullmatch(x) for x in letters),
              f"button {p} spells {word!r} letter by letter: {spelled[p]!r}")
        # What the buttons do is said once, on button 1 of the first question.
        check(bool(desc) == (first and p == 1), f"button {p} says no more than it must: {desc!r}")
    wrong = [p for p, w in words.items() if w in WRONG]
    check(len(wrong) == 1, f"one misspelled word among {words}")
    return wrong[0] if wrong else 1, words


def answered(expected_parts):
    """After an answer ΕΠΟΜΕΝΟ takes the focus and says, once, the result,
    the mistake, the counts and the grade, the rule; in that order."""
    name, description = yield from next_focus(
        lambda n, d: "Επόμενη ερώτηση" in n + d and "βαθμός" in n + d, "ΕΠΟΜΕΝΟ after an answer")
    said = name + " " + description
    check(not description, f"ΕΠΟΜΕΝΟ says the result once, not again as its description: {description!r}")
    at = 0
    for part in expected_parts:
        found = said.find(part, at)
        check(found >= 0, f"after the answer ΕΠΟΜΕΝΟ says {said!r}: no {part!r} after {said[:at]!r}")
        at = max(at, found)
    return name


def scenario(program):
    app = yield from wait_for(program_app, "the program on the accessibility bus")
    check(GREEK.search(app.name), f"the application's name {app.name!r} is Greek")

    # Start window: ΕΝΑΡΞΗ, the class file, OK.
    start = yield from focus_new_window(program, "the start window")
    # The focus event may come before this client hears the window; a screen
    # reader then asks the window for its focused object, as here.
    yield from wait_for(lambda: any(n == "Έναρξη" for n, _, _ in focus_events) or focused(app, "Έναρξη"),
                        "focus on ΕΝΑΡΞΗ")
    begun = len(focus_events)
    key("Return")
    _, said = yield from next_focus(lambda n, d: n == "Αρχεία τάξεων", "focus on the class file list")
    check(said == "1 αρχείο τάξης", f"the class list says what it holds: {said!r}")
    # The folder tree's current row is not reported focused: the keys are in the list.
    cells = [e for e in focus_events[begun:] if e[2] == pyatspi.ROLE_TABLE_CELL]
    check(not cells, f"no focus said on a folder while the keys are in the class list: {cells}")
    # OK with nothing chosen says why nothing happens, in a notice that a
    # screen reader speaks as it appears (Qt 6.4 tells a changed description
    # without its text, which a screen reader cannot say).
    key("Tab")
    yield from next_focus(lambda n, d: n == "Άνοιγμα της τάξης", "Tab to OK")
    key("Return")
    yield from wait_for(lambda: "Διάλεξε πρώτα μια τάξη" in announcements, "OK with nothing chosen says why")
    # The folder tree: the open folder's row says it is open and what it
    # holds; opening another says so where the pupil is.
    key("shift+Tab")
    yield from next_focus(lambda n, d: n == "Αρχεία τάξεων", "Shift+Tab to the class list")
    key("shift+Tab")
    _, said = yield from next_focus(lambda n, d: n == "Φάκελοι", "Shift+Tab to the folder tree")
    check(said.startswith("Ανοιχτός φάκελος: ") and said.endswith(os.sep + "lesson"),
          f"the folder tree says which folder is open: {said!r}")
    key("Down")
    yield from next_focus(lambda n, d: n == "runtime", "Down to the next folder")
    key("Up")
    _, said = yield from next_focus(lambda n, d: n == "lesson", "Up to the open folder")
    check(said == "ανοιχτός φάκελος, 1 αρχείο τάξης", f"the open folder says so: {said!r}")
    key("Down")
    yield from next_focus(lambda n, d: n == "runtime", "Down to the next folder")
    key("Return")
    yield from wait_for(lambda: "Άνοιξε ο φάκελος runtime: Κανένα αρχείο τάξης" in announcements,
                        "opening an empty folder says so")
    key("Up")
    yield from next_focus(lambda n, d: n == "lesson", "Up to the lesson folder")
    key("Return")
    yield from wait_for(lambda: "Άνοιξε ο φάκελος lesson: 1 αρχείο τάξης" in announcements,
                        "opening the lesson folder says so")
    key("Tab")
    yield from next_focus(lambda n, d: n == "Αρχεία τάξεων", "Tab to the class list")
    key("Down")
    yield from next_focus(lambda n, d: n == "Τάξη Α.txt", "focus on the class file")
    for window in showing_window(app):
        check_tree(window, "start window")
        drives = [o for o in walk(window) if o.getRole() == pyatspi.ROLE_COMBO_BOX]
        check(len(drives) == 1 and drives[0].name == "Δίσκος", f"the drive list is named Δίσκος: {drives}")
        if drives:
            # Its entry is its text, and is an item of its list.
            entry = drives[0].queryText().getText(0, -1)
            items = [o.name for o in walk(drives[0]) if o.getRole() == pyatspi.ROLE_LIST_ITEM]
            check(entry and entry in items, f"the drive list's entry {entry!r} among its items {items}")
    key("Tab")
    yield from next_focus(lambda n, d: "τάξη" in d.lower() and "ξεκινά" in d.lower(), "focus on OK")
    key("Return")

    # The limit prompt: Enter drills every word.
    prompt = yield from focus_new_window(program, "the limit prompt", start)
    yield 300
    dialogs = [w for w in showing_window(app) if w.getRole() == pyatspi.ROLE_DIALOG]
    check(dialogs, "the limit prompt on the accessibility bus")
    for window in dialogs:
        check_tree(window, "limit prompt")
    # Its field is read without the brackets of "<ENTER>".
    check(any("πάτα Enter." in n and "<" not in n for n, _, _ in focus_events[-3:]),
          f"the limit prompt read as meant: {focus_events[-3:]}")
    key("Return")

    # The drill window, ΕΠΟΜΕΝΟ focused.
    yield from focus_new_window(program, "the drill window", prompt)
    # The opening says the class and its size.
    opening = f"Τάξη δοκιμής, {len(ROWS)} λέξεις. Πάτα Επόμενη ερώτηση."
    yield from wait_for(lambda: any(n == opening for n, _, _ in focus_events), "focus on ΕΠΟΜΕΝΟ, the opening said")
    yield 300
    drill = yield from wait_for(
        lambda: next((w for w in showing_window(app) if "Εξάσκηση" in w.name), None), "the drill window")
    check_tree(drill, "fresh drill window")

    # A wrong answer opens the rule panel.
    misspelled, words = yield from deal(drill, first=True)
    check_tree(drill, "question waiting")
    key(str(misspelled % 9 + 1))
    correct = WRONG.get(words.get(misspelled), "?")
    yield from answered([f"Λάθος: η σωστή γραφή είναι «{correct}»: ", ", όχι ", "Σωστές 0, λάθος 1, βαθμός 0.",
                         RULE[0], RULE[1], RULE[2], "Επόμενη ερώτηση"])
    yield 300
    for p, (_, desc) in answer_buttons(drill).items():
        check("δεν περιμένει" in desc, f"button {p} after the answer says it is unavailable: {desc!r}")
    check_tree(drill, "wrong answer, rule panel open")
    # ΤΕΛΟΣ, under the panel, is still reached, and says the score; passing
    # ΕΠΟΜΕΝΟ again says its name, the result as its description, no rule.
    key("Tab")
    name, description = yield from next_focus(lambda n, d: n == "Τέλος", "Tab from ΕΠΟΜΕΝΟ to ΤΕΛΟΣ")
    check(description == "Σωστές 0, λάθος 1, βαθμός 0.", f"ΤΕΛΟΣ says the score: {description!r}")
    key("shift+Tab")
    name, description = yield from next_focus(lambda n, d: "Επόμενη" in n, "Shift+Tab back to ΕΠΟΜΕΝΟ")
    check(name == "Επόμενη ερώτηση" and description.startswith("Λάθος") and RULE[0] not in description,
          f"ΕΠΟΜΕΝΟ passed again says {name!r} ({description!r})")

    # A right answer names the mistake too.
    misspelled, words = yield from deal(drill)
    key(str(misspelled))
    shown = words.get(misspelled, "?")
    yield from answered([f"Σωστά! Η λέξη {misspelled} ήταν γραμμένη «{shown}»· σωστά «{WRONG.get(shown, '?')}»: ",
                         "Σωστές 1, λάθος 1, βαθμός 5.", "Επόμενη ερώτηση"])
    yield 300
    check_tree(drill, "right answer")


def run(program):
    steps = scenario(program)
    outcome = {}

    def step():
        try:
            delay = next(steps)
        except StopIteration:
            Atspi.event_quit()
            return False
        except Exception:  # noqa: BLE001 - reported as the test's failure
            outcome["error"] = traceback.format_exc()
            Atspi.event_quit()
            return False
        GLib.timeout_add(delay, step)
        return False

    GLib.idle_add(step)
    # The whole run may not hang: a last timer ends the loop.
    GLib.timeout_add_seconds(120, lambda: (outcome.setdefault("error", "the run took over 120 s"),
                                           Atspi.event_quit()))
    Atspi.event_main()
    return outcome.get("error")


def main():
    write_lesson()
    try:
        enable_accessibility()
    except GLib.Error as error:
        print(f"test_atspi: the accessibility bus did not start: {error}", file=sys.stderr)
        return 1
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_object_event, "object:", "window:")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([PROGRAM], cwd=LESSON, env=env)
    try:
        error = run(program)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    if error:
        print(error, file=sys.stderr)
        failures.append("the run did not end")
    for name, description, role in focus_events:
        print(f"focus: {name!r} ({description!r})")
    for name in announcements:
        print(f"announced: {name!r}")
    print(f"{len(failures)} failures" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

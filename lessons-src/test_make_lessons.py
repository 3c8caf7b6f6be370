#!/usr/bin/env python3
"""Tests for make_lessons.py. Run: python3 -m unittest test_make_lessons"""

import os
import tempfile
import unittest

import make_lessons

HERE = os.path.dirname(os.path.abspath(__file__))

RULES = "2\nΚανόνας ένα, με κόμμα.\nπαιδί, σπίτι\n\nΚανόνας δύο.\nφως\nτο φως\n"


def class_text(rows, count=None, title="Ορθογραφία Β΄ Δημοτικού"):
    count = len(rows) if count is None else count
    return f"{title}\n{count}\n" + "".join(r + "\n" for r in rows)


def good_rows(n=20):
    return [f"λέξη{i},λεξη{i},{i % 3}," for i in range(n)]


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.out = os.path.join(self.tmp.name, "out")
        os.mkdir(self.src)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.src, name), "w", encoding="utf-8",
                  newline="") as f:
            f.write(text)

    def build(self):
        return make_lessons.build(self.src, self.out)

    def assert_fails(self, needle):
        with self.assertRaises(make_lessons.LessonError) as cm:
            self.build()
        self.assertIn(needle, str(cm.exception))
        self.assertFalse(os.path.exists(self.out),
                         "nothing may be written when a check fails")

    def test_output_is_cp1253_with_crlf(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt", class_text(good_rows()))
        self.build()
        with open(os.path.join(self.out, "Τάξη Β.txt"), "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith("Ορθογραφία Β΄".encode("cp1253")))
        self.assertEqual(data.count(b"\r\n"), 22)
        self.assertEqual(data.count(b"\n"), 22)
        self.assertTrue(data.endswith(b"\r\n"))
        with open(os.path.join(self.out, "kanones.txt"), encoding="cp1253",
                  newline="") as f:
            text = f.read()
        self.assertEqual(text, RULES.replace("\n", "\r\n"))
        # the empty exceptions line survives as an empty line
        self.assertEqual(text.split("\r\n")[3], "")

    def test_character_outside_cp1253(self):
        self.write("kanones.txt", RULES)
        # accent given as a combining mark instead of a precomposed letter
        rows = good_rows()
        rows[5] = "παιδι\u0301,παιδή,1,"
        self.write("Τάξη Β.txt", class_text(rows))
        self.assert_fails("U+0301")

    def test_row_count_mismatch(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt", class_text(good_rows(), count=21))
        self.assert_fails("says 21 rows but the body has 20")

    def test_row_shape(self):
        for bad in ("παιδί,παιδή,1", "παιδί,παιδή,1,,", "παιδί,παιδή,",
                    "παιδί,παιδή,1,x", "", "παιδί, παιδή,1,"):
            with self.subTest(row=bad):
                self.write("kanones.txt", RULES)
                self.write("Τάξη Β.txt", class_text(good_rows() + [bad]))
                with self.assertRaises(make_lessons.LessonError):
                    self.build()

    def test_misspelling_equal_to_correct(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt", class_text(good_rows() + ["φως,φως,2,"]))
        self.assert_fails("equals the correct one")

    def test_correct_form_twice(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt",
                   class_text(good_rows() + ["λέξη3,λεξή3,0,"]))
        self.assert_fails("already on line 6")

    def test_misspelling_is_another_rows_word(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt",
                   class_text(good_rows() + ["καινούργιος,λέξη4,0,"]))
        self.assert_fails("correct word of line 7")

    def test_rule_number_range(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt", class_text(good_rows() + ["γη,γή,2,"]))
        self.build()
        self.write("Τάξη Β.txt", class_text(good_rows() + ["γη,γή,3,"]))
        with self.assertRaises(make_lessons.LessonError) as cm:
            self.build()
        self.assertIn("rule 3 does not exist", str(cm.exception))

    def test_rules_line_count(self):
        self.write("kanones.txt", "3" + RULES[1:])
        self.write("Τάξη Β.txt", class_text(good_rows()))
        self.assert_fails("3 rules need 10 lines, found 7")
        self.write("kanones.txt", RULES + "\n")
        self.assert_fails("2 rules need 7 lines, found 8")

    def test_too_few_rows(self):
        self.write("kanones.txt", RULES)
        self.write("Τάξη Β.txt", class_text(good_rows(19)))
        self.assert_fails("at least 20")

    def test_crlf_source_rejected(self):
        self.write("kanones.txt", RULES.replace("\n", "\r\n"))
        self.write("Τάξη Β.txt", class_text(good_rows()))
        self.assert_fails("LF line ends")


class ShippedLessonsTest(unittest.TestCase):
    """The files in ../lessons must be what the sources build to."""

    def test_generated_files_are_up_to_date(self):
        shipped = os.path.join(HERE, "..", "lessons")
        with tempfile.TemporaryDirectory() as out:
            make_lessons.build(HERE, out)
            built = sorted(os.listdir(out))
            self.assertIn("kanones.txt", built)
            self.assertGreaterEqual(len(built), 4)
            self.assertEqual(sorted(os.listdir(shipped)), built)
            for name in built:
                with open(os.path.join(out, name), "rb") as a, \
                        open(os.path.join(shipped, name), "rb") as b:
                    self.assertEqual(a.read(), b.read(), name)


if __name__ == "__main__":
    unittest.main()

#pragma once

// Qt reads and writes text through a UTF-8 character type. Started in a
// locale whose character set is another (LANG=C, LC_ALL=POSIX), newer Qt
// versions switch to UTF-8 themselves and say so on standard error; the
// programs call this before their application object instead, so that they
// behave and print as in C.UTF-8, without that warning. The other
// categories (messages, numbers, dates) stay the user's. Nothing on Windows.
void useUtf8CharacterType();

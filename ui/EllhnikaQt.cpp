/*
 * Answers Qt's requests for interface texts from a fixed table compiled into the program, so no
 * translation file is loaded. A request arrives at translate() as a class context and an English
 * source text; the table is scanned for the row that matches both, and its Greek text is returned
 * as a QString. Nothing is modified after compilation, and a text without a row falls through to
 * Qt's usual handling.
 */
#include "EllhnikaQt.h"

#include <cstring>

namespace {

// One row of the table. The pointers refer to string literals, so nothing is owned or freed, and
// none may be null because translate() passes them to strcmp.
struct Metafrash {
    const char* context;
    // Part of the lookup key, so it must equal Qt's English text byte for byte, including "&",
    // "%1" and line breaks: "&Open" and "Open" need separate rows.
    const char* source;
    // Keep each "%1" of the source, since Qt puts the file name or number there afterwards. The
    // "&" may move to another letter, which becomes the shortcut.
    const char* ellhnika;
};

// The first matching row wins, so a second row with the same context and source would never be
// reached. The same source may recur under another context, as "Computer" does.
constexpr Metafrash kMetafraseis[] = {
    {"QLineEdit", "&Undo", "&Αναίρεση"},
    {"QLineEdit", "&Redo", "Ε&πανάληψη"},
    {"QLineEdit", "Cu&t", "Απο&κοπή"},
    {"QLineEdit", "&Copy", "Αντι&γραφή"},
    {"QLineEdit", "&Paste", "Επι&κόλληση"},
    {"QLineEdit", "Delete", "Διαγραφή"},
    {"QLineEdit", "Select All", "Επιλογή όλων"},
    {"QFileDialog", "Look in:", "Φάκελος:"},
    {"QFileDialog", "Back", "Πίσω"},
    {"QFileDialog", "Forward", "Εμπρός"},
    {"QFileDialog", "Parent Directory", "Γονικός φάκελος"},
    {"QFileDialog", "Create New Folder", "Νέος φάκελος"},
    {"QFileDialog", "New Folder", "Νέος φάκελος"},
    {"QFileDialog", "List View", "Λίστα"},
    {"QFileDialog", "Detail View", "Λεπτομέρειες"},
    {"QFileDialog", "Files of type:", "Τύπος αρχείων:"},
    {"QFileDialog", "File &name:", "Όνομα &αρχείου:"},
    {"QFileDialog", "&Open", "Ά&νοιγμα"},
    {"QFileDialog", "&Save", "Απο&θήκευση"},
    {"QFileDialog", "&Choose", "&Επιλογή"},
    {"QFileDialog", "Open", "Άνοιγμα"},
    {"QFileDialog", "Save As", "Αποθήκευση ως"},
    {"QFileDialog", "Cancel", "Άκυρο"},
    {"QFileDialog", "&Rename", "&Μετονομασία"},
    {"QFileDialog", "&Delete", "&Διαγραφή"},
    {"QFileDialog", "Show &hidden files", "Εμφάνιση &κρυφών αρχείων"},
    {"QFileDialog", "&New Folder", "&Νέος φάκελος"},
    {"QFileDialog", "Recent Places", "Πρόσφατα"},
    {"QFileDialog", "My Computer", "Ο υπολογιστής μου"},
    {"QFileDialog", "Computer", "Υπολογιστής"},
    {"QFileDialog", "All Files (*)", "Όλα τα αρχεία (*)"},
    {"QFileDialog", "Directory:", "Φάκελος:"},
    {"QFileDialog", "Directories", "Φάκελοι"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Να διαγραφεί το «%1»;"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "Το «%1» υπάρχει ήδη.\nΝα αντικατασταθεί;"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nΤο αρχείο δεν βρέθηκε.\nΕλέγξτε το όνομα του αρχείου."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nΟ φάκελος δεν βρέθηκε.\nΕλέγξτε το όνομα του φακέλου."},
    {"QFileSystemModel", "Name", "Όνομα"},
    {"QFileSystemModel", "Size", "Μέγεθος"},
    {"QFileSystemModel", "Kind", "Είδος"},
    {"QFileSystemModel", "Type", "Τύπος"},
    {"QFileSystemModel", "Date Modified", "Τροποποίηση"},
    {"QFileSystemModel", "My Computer", "Ο υπολογιστής μου"},
    {"QFileSystemModel", "Computer", "Υπολογιστής"},
    {"QFileSystemModel", "%1 byte(s)", "%1 bytes"},
    {"QFileSystemModel", "%1 KB", "%1 KB"},
    {"QFileSystemModel", "%1 MB", "%1 MB"},
    {"QFileSystemModel", "Folder", "Φάκελος"},
    {"QFileSystemModel", "File Folder", "Φάκελος"},
    {"QFileSystemModel", "Drive", "Δίσκος"},
    {"QFileSystemModel", "File", "Αρχείο"},
    {"QFileSystemModel", "%1 File", "Αρχείο %1"},
    {"QDialogButtonBox", "OK", "OK"},
    {"QDialogButtonBox", "Cancel", "Άκυρο"},
    {"QDialogButtonBox", "&Yes", "&Ναι"},
    {"QDialogButtonBox", "&No", "Ό&χι"},
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Άκυρο"},
    {"QPlatformTheme", "Open", "Άνοιγμα"},
    {"QPlatformTheme", "Save", "Αποθήκευση"},
    {"QPlatformTheme", "&Yes", "&Ναι"},
    {"QPlatformTheme", "&No", "Ό&χι"},
    {"QPlatformTheme", "Close", "Κλείσιμο"},
    {"QMessageBox", "OK", "OK"},
    {"QMessageBox", "Show Details...", "Λεπτομέρειες…"},
    {"QMessageBox", "Hide Details...", "Απόκρυψη λεπτομερειών…"},
    {"QToolButton", "Close", "Κλείσιμο"},
};

} // namespace

QString EllhnikaQt::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // strcmp must not be given a null pointer, so a request lacking either half of the key counts
    // as not found.
    if (!context || !sourceText)
        return {};
    for (const Metafrash& m : kMetafraseis) {
        // Compares contents, not addresses, because Qt's literals are different objects from those
        // in the table.
        if (std::strcmp(m.source, sourceText) == 0 && std::strcmp(m.context, context) == 0)
            return QString::fromUtf8(m.ellhnika);
    }
    // A null string tells Qt that this translator has no entry; it then tries other installed
    // translators and finally shows the English source.
    return {};
}

#pragma once

#include <QTranslator>

// Greek for the texts of Qt's own widgets (the context menu of a text field,
// the file dialogs), since Qt ships no Greek translation. Installed by the
// main() of the drill and of the editor.
class EllhnikaQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

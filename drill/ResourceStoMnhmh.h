#pragma once

#include <QByteArray>
#include <QString>

// Makes bytes made at run time readable as a Qt resource, ":/mnhmh/<name>"
// (and "qrc:/mnhmh/<name>" as a URL), for players that take only a path or
// a URL: nothing goes to disk. The bytes stay for the rest of the process.
// Returns the path, or the empty text when Qt refused the resource.
QString resourceStoMnhmh(const QString& name, const QByteArray& bytes);

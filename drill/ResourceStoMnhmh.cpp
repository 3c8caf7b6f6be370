#include "ResourceStoMnhmh.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QLocale>
#include <QMutex>
#include <QResource>
#include <QtEndian>

#include <memory>

namespace {

void be16(QByteArray& out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void be32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void be64(QByteArray& out, quint64 v)
{
    char b[8];
    qToBigEndian(v, b);
    out.append(b, 8);
}

// A resource file as rcc writes it (format 2): the tree of a root folder
// holding one file, the names and the file's bytes, uncompressed. Format 2
// gives the nodes a time; without one a player's network layer warns that
// the resource has no valid date.
QByteArray rcc(const QString& name, const QByteArray& bytes)
{
    const quint64 time = quint64(QDateTime::currentMSecsSinceEpoch());
    constexpr quint16 kFakelos = 0x02;
    QByteArray names;
    be16(names, quint16(name.size()));
    be32(names, qt_hash(name));
    for (const QChar c : name)
        be16(names, c.unicode());

    QByteArray tree;
    // The root: a folder of one child, node 1. Its name is never read.
    be32(tree, 0);
    be16(tree, kFakelos);
    be32(tree, 1);
    be32(tree, 1);
    be64(tree, time);
    // The file: for every locale (any territory, the C language), its
    // bytes at 0.
    be32(tree, 0);
    be16(tree, 0);
    be16(tree, quint16(QLocale::AnyTerritory));
    be16(tree, quint16(QLocale::C));
    be32(tree, 0);
    be64(tree, time);

    QByteArray data;
    be32(data, quint32(bytes.size()));
    data += bytes;

    constexpr quint32 kHeader = 20;
    QByteArray out("qres");
    be32(out, 2);
    be32(out, kHeader);
    be32(out, kHeader + quint32(tree.size()));
    be32(out, kHeader + quint32(tree.size() + data.size()));
    return out + tree + data + names;
}

} // namespace

QString resourceStoMnhmh(const QString& name, const QByteArray& bytes)
{
    static QMutex mutex;
    static QList<std::shared_ptr<const QByteArray>> kratoumena; // Qt reads them in place
    const QString root = QStringLiteral("/mnhmh");
    auto resource = std::make_shared<const QByteArray>(rcc(name, bytes));
    const QMutexLocker lock(&mutex);
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(resource->constData()), root))
        return QString();
    kratoumena.append(resource);
    return QStringLiteral(":") + root + u'/' + name;
}

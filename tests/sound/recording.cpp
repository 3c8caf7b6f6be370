/*
 * Turns little-endian 16-bit audio bytes into samples and finds the loud stretches in them.
 * Samples go through bursts(), and describe() puts the result into one line of text. Both turn
 * sample positions into seconds with kRecordingRate, so audio at another rate gives wrong times;
 * readPcmWav() reports the file's own rate for the caller to check.
 */
#include "recording.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>

double dbfs(int peak)
{
    // Half of full scale, 16384, gives about -6.0; silence gets a finite -200 because the
    // logarithm of 0 is not.
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0;
}

Pcm readPcmWav(const QByteArray& wav, QString* why)
{
    Pcm pcm;
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") {
        *why = QStringLiteral("not RIFF WAVE");
        return {};
    }
    bool format = false;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const char* body = wav.constData() + at + 8;
        if (at + 8 + qsizetype(size) > wav.size()) {
            *why = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return {};
        }
        if (id == "fmt ") {
            const int tag = qFromLittleEndian<quint16>(body);
            const int bits = qFromLittleEndian<quint16>(body + 14);
            if (tag != 1 || bits != 16) {
                *why = QStringLiteral("format tag %1, %2 bits: not 16-bit PCM").arg(tag).arg(bits);
                return {};
            }
            pcm.channels = qFromLittleEndian<quint16>(body + 2);
            pcm.rate = int(qFromLittleEndian<quint32>(body + 4));
            format = true;
        } else if (id == "data") {
            // An odd last byte is dropped.
            for (quint32 i = 0; i + 1 < size; i += 2)
                pcm.samples.append(qFromLittleEndian<qint16>(body + i));
        }
        // RIFF pads chunks to even length: a size of 5 moves on by 14 bytes.
        at += 8 + size + (size & 1);
    }
    // On success `why` is left as it was, so callers pass it in empty.
    if (!format)
        *why = QStringLiteral("no fmt chunk");
    return format ? pcm : Pcm{};
}

QList<qint16> rawSamples(const QByteArray& raw)
{
    QList<qint16> samples;
    samples.reserve(raw.size() / 2);
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
        samples.append(qFromLittleEndian<qint16>(raw.constData() + i));
    return samples;
}

QList<Burst> bursts(const QList<qint16>& mono)
{
    // -40 dBFS is 32768 / 100, about 328.
    constexpr int floor = 328;
    constexpr qsizetype gap = kRecordingRate / 10;
    QList<Burst> found;
    qsizetype first = -1;
    qsizetype last = -1;
    int peak = 0;
    // One step past the end closes a burst still open there.
    for (qsizetype i = 0; i <= mono.size(); ++i) {
        // Widened to int first, since 32768 does not fit in qint16.
        const int v = i < mono.size() ? std::abs(int(mono[i])) : 0;
        if (i < mono.size() && v > floor) {
            if (first < 0)
                first = i;
            last = i;
            peak = std::max(peak, v);
        } else if (first >= 0 && (i == mono.size() || i - last > gap)) {
            // Measured to the last loud sample, so the quiet gap is not counted: first 44100 and
            // last 59093 give a start of 1 s and a length of 0.34 s.
            found.append({double(first) / kRecordingRate, double(last - first + 1) / kRecordingRate, peak});
            first = -1;
            peak = 0;
        }
    }
    return found;
}

QString describe(const QList<qint16>& mono, const QList<Burst>& found)
{
    QStringList seen;
    for (const Burst& b : found)
        seen << QStringLiteral("%1 s: %2 s at %3 dBFS")
                    .arg(b.start, 0, 'f', 3)
                    .arg(b.seconds, 0, 'f', 3)
                    .arg(dbfs(b.peak), 0, 'f', 1);
    return QStringLiteral("%1 s recorded; %2")
        .arg(double(mono.size()) / kRecordingRate, 0, 'f', 2)
        .arg(seen.isEmpty() ? QStringLiteral("no sound") : seen.join(QStringLiteral("; ")));
}

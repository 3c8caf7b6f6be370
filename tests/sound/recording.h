#pragma once

// Reading what a sound server heard: WAV files and raw recordings of 16-bit
// samples, and the stretches of sound in them.

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr int kRecordingRate = 44100;

// A 16-bit peak in dBFS.
double dbfs(int peak);

struct Pcm {
    int channels = 0;
    int rate = 0;
    QList<qint16> samples; // interleaved
    double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
};

// The chunks of a RIFF WAVE file that hold 16-bit integer PCM; `why` says
// what else it is.
Pcm readPcmWav(const QByteArray& wav, QString* why);

// Little-endian 16-bit samples, as parec --format=s16le --raw writes them.
QList<qint16> rawSamples(const QByteArray& raw);

// A stretch of a recording louder than the floor, and where it lies.
struct Burst {
    double start = 0;
    double seconds = 0;
    int peak = 0;
};

// Sound is any sample above -40 dBFS; a burst ends after 0.1 s below it.
// Mono at kRecordingRate.
QList<Burst> bursts(const QList<qint16>& mono);

// "N s recorded; start s: length s at peak dBFS; ...", for failure messages.
QString describe(const QList<qint16>& mono, const QList<Burst>& found);

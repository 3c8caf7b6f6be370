#include "MistakeSound.h"

#include <QApplication>

#if defined(VRES_HAS_MULTIMEDIA) || defined(Q_OS_WIN)
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#endif

#ifdef VRES_HAS_MULTIMEDIA
#include "ResourceStoMnhmh.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#elif defined(Q_OS_WIN)
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#elif defined(Q_OS_WASM)
#include <emscripten.h>

#include <QFile>
#endif

#if defined(VRES_HAS_MULTIMEDIA) || defined(Q_OS_WIN)

namespace {

// The format and the samples of a RIFF WAVE file; both empty when it is none.
struct WavChunks {
    QByteArray format;
    QByteArray data;
};

WavChunks wavChunks(const QByteArray& wav)
{
    WavChunks chunks;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (size > quint32(wav.size() - at - 8))
            return {};
        const QByteArray id = wav.mid(at, 4);
        if (id == "fmt ")
            chunks.format = wav.mid(at + 8, size);
        else if (id == "data")
            chunks.data = wav.mid(at + 8, size);
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (!wav.startsWith("RIFF") || chunks.format.size() < 16 || chunks.data.isEmpty())
        return {};
    return chunks;
}

} // namespace

#endif

#ifdef VRES_HAS_MULTIMEDIA

namespace {

// QSoundEffect (Qt 6.4) stops its output once it has handed over the last
// sample, and the sound server drops what it still holds: up to 0.2 s of
// the sound's end. The copy it plays ends in silence long enough to lose.
constexpr int kTrailingSilenceMs = 300;
// Qt 6.8 keeps an effect "playing" that never reaches a server gone since it
// was loaded, and says nothing: one still playing this long after it started
// (the sound and its silence take 0.66 s) was not heard.
constexpr int kUnheardAfterMs = 1500;
// The name of the copy that plays, among the resources made in memory.
const QString kPaddedName = QStringLiteral("hxos_lathous.wav");

// Qt Multimedia 6.4 writes this line to standard error whenever no sound
// server answers; the beep sounds instead, and a pupil's terminal (or the
// desktop's log) learns nothing from it.
constexpr char kNoServerLine[] = "PulseAudioService: pa_context_connect() failed";
QtMessageHandler handlerBeforeQuiet = nullptr;

void quietNoServer(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String(kNoServerLine)))
        return;
    if (handlerBeforeQuiet)
        handlerBeforeQuiet(type, context, text);
}

// The resource's WAV with the silence appended, as a canonical RIFF file;
// empty when the resource is no PCM WAV.
QByteArray withTrailingSilence(const QByteArray& wav)
{
    auto [format, data] = wavChunks(wav);
    if (format.isEmpty())
        return {};
    const quint32 bytesPerSecond = qFromLittleEndian<quint32>(format.constData() + 8);
    const quint16 blockAlign = qFromLittleEndian<quint16>(format.constData() + 12);
    if (blockAlign == 0)
        return {};
    const qsizetype silence = qsizetype(bytesPerSecond) * kTrailingSilenceMs / 1000 / blockAlign * blockAlign;
    data.append(silence, '\0'); // 16-bit PCM is signed: zero is silence

    auto le32 = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    };
    return "RIFF" + le32(quint32(4 + 8 + format.size() + 8 + data.size())) + "WAVE" + "fmt " +
           le32(quint32(format.size())) + format + "data" + le32(quint32(data.size())) + data;
}

} // namespace

// Qt Multimedia waits on the sound server while it connects and while it
// opens a stream, and a server that hangs would hang it: all of that runs on
// a thread of its own, never on the windows' thread.
struct MistakeSound::Player final : QThread {
    std::atomic<State> state{State::Loading};
    // When the play handed to the thread and not yet done was handed over
    // (0: none). Still there at the next answer means the thread is stuck on
    // the server.
    std::atomic<qint64> waitingSince{0};
    static constexpr qint64 kPatienceNs = 0;
    static constexpr QThread::Priority kPriority = QThread::LowPriority;
    // Lives on this thread and keeps the decoded sound in Qt's sample cache;
    // set before the state turns Ready.
    QSoundEffect* loaded = nullptr;
    QUrl source;
    // The last one played, on this thread.
    std::unique_ptr<QSoundEffect> playing;

    void run() override
    {
        if (QMediaDevices::audioOutputs().isEmpty()) {
            state = State::Unavailable;
            return;
        }
        source = QUrl(QStringLiteral("qrc") + QLatin1String(kMistakeSoundResource));
        // The copy with its silence is a resource in memory: nothing is
        // written to disk, nothing is left behind when the program is killed.
        QFile resource(QString::fromLatin1(kMistakeSoundResource));
        if (resource.open(QIODevice::ReadOnly)) {
            const QByteArray wav = withTrailingSilence(resource.readAll());
            const QString padded = wav.isEmpty() ? QString() : resourceStoMnhmh(kPaddedName, wav);
            if (!padded.isEmpty())
                source = QUrl(QStringLiteral("qrc") + padded);
        }
        QSoundEffect sound;
        QObject::connect(&sound, &QSoundEffect::statusChanged, &sound, [this, &sound] {
            if (sound.status() == QSoundEffect::Ready)
                state = State::Ready;
            else if (sound.status() == QSoundEffect::Error)
                state = State::Unavailable;
        });
        loaded = &sound;
        sound.setSource(source);
        exec();
        playing.reset();
        loaded = nullptr;
    }

    // On this thread: the output may have gone since the sound was loaded.
    // Calls `unheard` later if the sound started but never got through.
    bool playNow(const std::function<void()>& unheard)
    {
        if (loaded->status() != QSoundEffect::Ready || QMediaDevices::audioOutputs().isEmpty())
            return false;
        // Started again, a QSoundEffect (Qt 6.4, PulseAudio) asks the server
        // for a smaller buffer each time, until it stays silent (from the
        // sixth time on): a new one for every play, the sound from the cache.
        playing = std::make_unique<QSoundEffect>();
        playing->setSource(source);
        playing->play();
        // A server gone since (Qt tries it again every few seconds) stops the
        // effect at once in Qt 6.4; in 6.8 it stays playing, unheard. The
        // check goes with the effect when the next answer replaces it.
        if (!playing->isPlaying())
            return false;
        QSoundEffect* effect = playing.get();
        QTimer::singleShot(kUnheardAfterMs, effect, [effect, unheard] {
            if (effect->isPlaying()) {
                effect->stop();
                unheard();
            }
        });
        return true;
    }
};

#elif defined(Q_OS_WIN)

// Windows' own waveform output, for the static Qt without Qt Multimedia: one
// device opened as the sound loads, the whole sound in one prepared buffer.
// A wrong answer rewinds the device and writes the buffer again, so a quick
// second mistake starts the sound anew. (PlaySound opens a device and a
// thread for every sound, and waits on the calling thread for the sound it
// stops.) Every waveOut call runs on a thread of its own: the system's audio
// service, or under Wine the sound server, may keep any of them waiting.
struct MistakeSound::Player final : QThread {
    std::atomic<State> state{State::Loading};
    // When the play handed to the thread and not yet done was handed over
    // (0: none). A second mistake soon after joins it: rewinding and writing
    // can take the thread a while on a busy PC, and waiting longer than
    // this means it is stuck in the sound system.
    std::atomic<qint64> waitingSince{0};
    static constexpr qint64 kPatienceNs = 1'000'000'000;
    static constexpr qint64 kGivenUp = -1; // the windows' thread gave up on the one handed over
    // It only hands a buffer to the system, and a sound that starts late on
    // a busy PC follows the wrong answer badly.
    static constexpr QThread::Priority kPriority = QThread::HighPriority;
    // Lives on this thread; set before the state leaves Loading.
    QObject* loaded = nullptr;
    QByteArray format; // the WAV's fmt chunk: a PCM WAVEFORMAT
    QByteArray samples;
    HWAVEOUT out = nullptr;
    WAVEHDR buffer{};

    void run() override
    {
        QObject here;
        loaded = &here;
        QFile resource(QString::fromLatin1(kMistakeSoundResource));
        if (resource.open(QIODevice::ReadOnly)) {
            WavChunks wav = wavChunks(resource.readAll());
            format = wav.format;
            samples = wav.data;
        }
        state = !format.isEmpty() && open() ? State::Ready : State::Unavailable;
        exec();
        close();
        loaded = nullptr;
    }

    bool open()
    {
        WAVEFORMATEX wave{};
        std::memcpy(&wave, format.constData(), std::min<size_t>(size_t(format.size()), sizeof wave));
        wave.cbSize = 0; // PCM has no more
        if (waveOutOpen(&out, WAVE_MAPPER, &wave, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            out = nullptr;
            return false;
        }
        buffer = {};
        buffer.lpData = samples.data();
        buffer.dwBufferLength = DWORD(samples.size());
        if (waveOutPrepareHeader(out, &buffer, sizeof buffer) != MMSYSERR_NOERROR) {
            waveOutClose(out);
            out = nullptr;
            return false;
        }
        return true;
    }

    void close()
    {
        if (!out)
            return;
        waveOutReset(out);
        waveOutUnprepareHeader(out, &buffer, sizeof buffer);
        waveOutClose(out);
        out = nullptr;
    }

    // On this thread. The sound still playing stops, and its buffer is back.
    bool write()
    {
        return waveOutReset(out) == MMSYSERR_NOERROR && waveOutWrite(out, &buffer, sizeof buffer) == MMSYSERR_NOERROR;
    }

    // The output answers at once: nothing is found out later.
    bool playNow(const std::function<void()>& /*unheard*/)
    {
        if (out && write())
            return true;
        // The device went (a headset unplugged) or broke since: the one
        // Windows offers now.
        close();
        return open() && write();
    }
};

#endif

#if defined(VRES_HAS_MULTIMEDIA) || defined(Q_OS_WIN)

MistakeSound::MistakeSound() : player_(new Player), context_(std::make_unique<QObject>())
{
#ifdef VRES_HAS_MULTIMEDIA
    handlerBeforeQuiet = qInstallMessageHandler(quietNoServer);
#endif
    player_->setObjectName(QStringLiteral("mistake sound"));
    player_->start(Player::kPriority);
}

MistakeSound::~MistakeSound()
{
    player_->quit();
    // A thread stuck on a server that does not answer cannot be joined, nor
    // its object deleted: it is left to the end of the process.
    if (player_->wait(QDeadlineTimer(2000)))
        delete player_;
}

MistakeSound::State MistakeSound::state() const
{
    return player_->state;
}

void MistakeSound::play(const std::function<void()>& fallback)
{
    if (player_->state != State::Ready) {
        fallback();
        return;
    }
    // waitingSince: 0 when nothing waits; an even time when a play was
    // handed to the thread then, the time + 1 once the thread took it;
    // kGivenUp once the windows' thread gave up on it.
    const qint64 now = QDeadlineTimer::current().deadlineNSecs() & ~qint64(1);
    if (const qint64 since = player_->waitingSince) {
        // The one still waiting starts the sound anew when it comes, as
        // this one would; waiting for long, the thread is stuck.
        if (now - (since & ~qint64(1)) >= Player::kPatienceNs)
            fallback();
        return;
    }
    player_->waitingSince = now;
    Player* player = player_;
#ifdef Q_OS_WIN
    // Not taken or not done by the thread within its patience: it is stuck
    // in the sound system. This answer gets the fallback; the thread leaves
    // a play not yet taken when it comes back.
    QTimer::singleShot(int(Player::kPatienceNs / 1'000'000), context_.get(), [player, now, fallback] {
        for (const qint64 waiting : {now, now + 1}) {
            qint64 expected = waiting;
            if (player->waitingSince.compare_exchange_strong(expected, Player::kGivenUp)) {
                fallback();
                return;
            }
        }
    });
#endif
    QMetaObject::invokeMethod(player->loaded, [player, now, fallback] {
        qint64 expected = now;
        if (!player->waitingSince.compare_exchange_strong(expected, now + 1)) {
            player->waitingSince = 0; // given up on: back now, and free for the next answer
            return;
        }
        const auto onWindowsThread = [fallback] { QMetaObject::invokeMethod(qApp, fallback, Qt::QueuedConnection); };
        const bool played = player->playNow(onWindowsThread);
        qint64 taken = now + 1;
        if (!player->waitingSince.compare_exchange_strong(taken, 0)) {
            player->waitingSince = 0; // given up on meanwhile: its fallback has sounded
            return;
        }
        if (!played)
            onWindowsThread();
    }, Qt::QueuedConnection);
}

#elif defined(Q_OS_WASM)

// The browser's Web Audio plays the same WAV: the page decodes it once, and
// every wrong answer starts a new source of the decoded sound. Nothing here
// waits, and there is no thread: Web Audio plays apart from the page's
// thread. A browser lets a page's sound start only after the pupil's own key
// or tap; the page's audio is let go at the first of them. Without Web
// Audio, or with the sound held back, nothing sounds and nothing breaks.

EM_JS(void, vres_hxos_fortwsh, (const char* wav, int size), {
    var hxos = Module.vresHxos = { context: null, buffer: null, state: 0 }; // loading, ready (1), unavailable (2)
    try {
        var Context = self.AudioContext || self.webkitAudioContext;
        if (!Context) {
            hxos.state = 2;
            return;
        }
        hxos.context = new Context();
        var bytes = HEAPU8.slice(wav, wav + size);
        hxos.context.decodeAudioData(bytes.buffer, function(buffer) {
            hxos.buffer = buffer;
            hxos.state = 1;
        }, function() { hxos.state = 2; });
        var letGo = function() {
            if (hxos.context.state === 'suspended')
                hxos.context.resume().catch(function() {});
        };
        ['pointerdown', 'touchend', 'keydown'].forEach(function(type) { self.addEventListener(type, letGo, true); });
    } catch (e) {
        hxos.state = 2;
    }
});

EM_JS(int, vres_hxos_katastash, (), {
    return Module.vresHxos ? Module.vresHxos.state : 2;
});

// 1 when the sound starts (or starts once the held-back audio is let go,
// within half a second: later it would follow another answer).
EM_JS(int, vres_hxos_paixe, (), {
    var hxos = Module.vresHxos;
    if (!hxos || hxos.state !== 1)
        return 0;
    try {
        var play = function() {
            var source = hxos.context.createBufferSource();
            source.buffer = hxos.buffer;
            source.connect(hxos.context.destination);
            source.start();
        };
        if (hxos.context.state === 'running') {
            play();
            return 1;
        }
        var asked = performance.now();
        hxos.context.resume().then(function() {
            if (performance.now() - asked < 500)
                play();
        }, function() {});
        return 1;
    } catch (e) {
        return 0;
    }
});

struct MistakeSound::Player {};

MistakeSound::MistakeSound() : player_(nullptr)
{
    QFile resource(QString::fromLatin1(kMistakeSoundResource));
    const QByteArray wav = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    vres_hxos_fortwsh(wav.constData(), int(wav.size()));
}

MistakeSound::~MistakeSound() = default;

MistakeSound::State MistakeSound::state() const
{
    switch (vres_hxos_katastash()) {
    case 0:
        return State::Loading;
    case 1:
        return State::Ready;
    default:
        return State::Unavailable;
    }
}

void MistakeSound::play(const std::function<void()>& fallback)
{
    if (!vres_hxos_paixe())
        fallback();
}

#else

// Built without a player: the fallback always sounds.
struct MistakeSound::Player {};

MistakeSound::MistakeSound() : player_(nullptr) {}

MistakeSound::~MistakeSound() = default;

MistakeSound::State MistakeSound::state() const
{
    return State::Unavailable;
}

void MistakeSound::play(const std::function<void()>& fallback)
{
    fallback();
}

#endif

namespace {

MistakeSound* sharedSound = nullptr;

} // namespace

MistakeSound& MistakeSound::shared()
{
    if (!sharedSound) {
        sharedSound = new MistakeSound;
        qAddPostRoutine(&MistakeSound::stop);
    }
    return *sharedSound;
}

void MistakeSound::stop()
{
    delete sharedSound;
    sharedSound = nullptr;
}

std::function<void()> mistakeSound(std::function<void()> fallback)
{
    if (!fallback)
        fallback = [] { QApplication::beep(); };
    MistakeSound::shared();
    return [fallback] { MistakeSound::shared().play(fallback); };
}

// The mistake sound: the file itself, what a private sound server hears from
// a drill window, and the beep where no server answers or the server hangs.
//
// Qt Multimedia connects to the sound server once a process, so each case
// but `file` needs a process of its own (CTest runs them so).

#include "MistakeSound.h"
#include "ResourceStoMnhmh.h"
#include "recording.h"
#include "sound_drill.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>
#include <csignal>

#include <sys/types.h>

namespace {

// A PulseAudio server of the test's own (private-sound-server.sh), with a
// null sink, its runtime folder and home in a temporary folder; stopped by
// its process id.
class PrivateSoundServer {
public:
    ~PrivateSoundServer() { stop(); }

    // Empty when the server answers; else why not.
    QString start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            return QStringLiteral("pulseaudio or parec is not installed (Debian: pulseaudio pulseaudio-utils)");
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");

        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.setStandardOutputFile(logPath());
        // In the foreground, as this process's child: it cannot outlive the test.
        server_.start(QStringLiteral("sh"), {QStringLiteral(VRES_SOUND_SERVER), QStringLiteral("server"), dir_.path()});
        if (!server_.waitForStarted(10000))
            return QStringLiteral("pulseaudio did not start: ") + server_.errorString();
        QDeadlineTimer deadline(15000);
        while (!QFile::exists(socketPath())) {
            if (server_.state() != QProcess::Running || deadline.hasExpired())
                return QStringLiteral("pulseaudio did not open its socket; its log:\n") + log();
            QTest::qWait(20);
        }
        return {};
    }

    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(server_.processId()), SIGTERM);
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    bool running() const { return server_.state() == QProcess::Running; }
    // A server that takes connections and answers nothing.
    void freeze(bool frozen) { ::kill(pid_t(server_.processId()), frozen ? SIGSTOP : SIGCONT); }
    QString dir() const { return dir_.path(); }
    QString runtimeDir() const { return dir_.filePath(QStringLiteral("run")); }
    QString socketPath() const { return dir_.filePath(QStringLiteral("run/pulse/native")); }
    QString address() const { return QStringLiteral("unix:") + socketPath(); }
    QString log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    // Where the server's clients find it (private-sound-server.sh sets the
    // same for the clients it runs).
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        return env;
    }

private:
    QString logPath() const { return dir_.filePath(QStringLiteral("pulseaudio.log")); }

    QTemporaryDir dir_;
    QProcess server_;
};

// parec on the null sink's monitor (private-sound-server.sh).
class Recorder {
public:
    explicit Recorder(const PrivateSoundServer& server)
    {
        // 16-bit mono at kRecordingRate, raw; exec'd, so its process id is parec's.
        parec_.start(QStringLiteral("sh"), {QStringLiteral(VRES_SOUND_SERVER), QStringLiteral("record"), server.dir()});
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, &parec_,
                         [this] { data_ += parec_.readAllStandardOutput(); });
        QObject::connect(&parec_, &QProcess::readyReadStandardError, &parec_,
                         [this] { messages_ += parec_.readAllStandardError(); });
    }
    ~Recorder() { finish(); }

    // True once parec hands over samples: the null sink's monitor sends
    // silence too, so the recording runs from here.
    bool waitForStream()
    {
        QDeadlineTimer deadline(10000);
        while (data_.isEmpty()) {
            if (parec_.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // Stops parec (SIGINT lets it hand over what it has) and returns the samples.
    QList<qint16> finish()
    {
        if (parec_.state() != QProcess::NotRunning) {
            ::kill(pid_t(parec_.processId()), SIGINT);
            if (!parec_.waitForFinished(5000))
                parec_.kill();
            parec_.waitForFinished(5000);
            data_ += parec_.readAllStandardOutput();
        }
        return rawSamples(data_);
    }

    QString messages() const { return QString::fromLocal8Bit(messages_); }

private:
    QProcess parec_;
    QByteArray data_;
    QByteArray messages_;
};

bool soundUsed = false;

// Qt Multimedia meets the server once a process.
#define OWN_PROCESS()                                                                                          \
    do {                                                                                                       \
        if (soundUsed)                                                                                         \
            QSKIP(qPrintable(QStringLiteral("needs a process of its own: test_mistake_sound %1")              \
                                 .arg(QLatin1String(QTest::currentTestFunction()))));                          \
    } while (false)

// A test that needs the server and cannot have it: a failure in CI, where it
// must run, a skip with the reason elsewhere.
#define NO_SERVER(why)                                                                                         \
    do {                                                                                                       \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                               \
            QFAIL(qPrintable(QStringLiteral("no private sound server: ") + (why)));                            \
        QSKIP(qPrintable(QStringLiteral("no private sound server: ") + (why)));                                \
    } while (false)

// Before Qt Multimedia first looks for a server.
void useServer(const QProcessEnvironment& env)
{
    for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_SERVER"})
        qputenv(name, env.value(QLatin1String(name)).toLocal8Bit());
    soundUsed = true;
}


// Wrong, wrong, right, wrong with the misspelled word at 3: each wrong answer
// beeps once, the right one not at all, and the feedback shows as ever.
void answersBeep(SoundDrill& drill)
{
    DrillFixture& d = drill.d;
    const int& beeps = drill.beeps;
    // The button pressed, and the beeps so far.
    const QList<std::pair<int, int>> answers{{1, 1}, {5, 2}, {3, 2}, {2, 3}};
    for (const auto& [pressed, after] : answers) {
        d.deal(3);
        d.answer(pressed);
        QCOMPARE(beeps, after);
        QVERIFY(d.shown(QStringLiteral("lblLauosLejh_2")));
    }
    // Nothing sounds later either.
    QTest::qWait(300);
    QCOMPARE(beeps, 3);
}

} // namespace

class TestMistakeSound : public QObject {
    Q_OBJECT

private slots:
    void file();
    void recording();
    void fallback();
    void frozenServer();
};

// Short, gentle, not clipped, no click at either end, and what its script makes.
void TestMistakeSound::file()
{
    QFile resource(QString::fromLatin1(kMistakeSoundResource));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray wav = resource.readAll();
    QString why;
    const Pcm pcm = readPcmWav(wav, &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(pcm.channels, 1);
    QCOMPARE(pcm.rate, kRecordingRate);
    QVERIFY2(pcm.seconds() > 0.2 && pcm.seconds() <= 0.4, qPrintable(QString::number(pcm.seconds())));
    int peak = 0;
    for (qint16 s : pcm.samples)
        peak = std::max(peak, std::abs(int(s)));
    QVERIFY2(dbfs(peak) <= -6.0 && dbfs(peak) > -12.0, qPrintable(QString::number(dbfs(peak))));
    QVERIFY(std::abs(pcm.samples.first()) < 100 && std::abs(pcm.samples.last()) < 100);

    QTemporaryDir dir;
    const QString rendered = dir.filePath(QStringLiteral("hxos_lathous.wav"));
    QCOMPARE(QProcess::execute(QStringLiteral(VRES_PYTHON3),
                               {QStringLiteral(VRES_SOURCE_DIR "/assets/hxos_lathous.py"), rendered}),
             0);
    QFile again(rendered);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY2(again.readAll() == wav, "assets/hxos_lathous.wav is not what assets/hxos_lathous.py makes");

    // Bytes made at run time read back as a resource, under any name, one
    // beside the other.
    const QByteArray made = wav + QByteArray(1000, '\0');
    const QString first = resourceStoMnhmh(QStringLiteral("ήχος με σιωπή.wav"), made);
    const QString second = resourceStoMnhmh(QStringLiteral("b"), QByteArrayLiteral("\0x"));
    for (const auto& [path, bytes] : {std::pair{first, made}, std::pair{second, QByteArrayLiteral("\0x")}}) {
        QVERIFY2(path.startsWith(QStringLiteral(":/")), qPrintable(path));
        QFile read(path);
        QVERIFY2(read.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(read.readAll() == bytes);
    }
}

// Seven answers 0.8 s apart, the second right: the server hears a sound for
// each wrong answer, each the whole file at its level, when it was given,
// and nothing for the right one. Then the server goes away.
void TestMistakeSound::recording()
{
    OWN_PROCESS();
    PrivateSoundServer server;
    if (const QString why = server.start(); !why.isEmpty())
        NO_SERVER(why);
    useServer(server.environment());
    // The sound with its silence plays from memory: the temporary folder
    // stays empty.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    SoundDrill drill;
    QVERIFY(drill.load());
    DrillFixture& d = drill.d;
    // All but the folder of the test's own lesson files.
    const auto leftInTemporary = [&] {
        QStringList left =
            QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeOne(QFileInfo(d.dir.path()).fileName());
        return left;
    };
    const int& beeps = drill.beeps;
    QTRY_COMPARE_WITH_TIMEOUT(MistakeSound::shared().state(), MistakeSound::State::Ready, 15000);
    QCOMPARE(leftInTemporary(), QStringList());

    Recorder recorder(server);
    QVERIFY2(recorder.waitForStream(), qPrintable(recorder.messages()));
    // The misspelled word is at 5. More than five wrong answers: a player
    // that wears out shows.
    QElapsedTimer clock;
    clock.start();
    QList<double> wrongAt;
    for (int pressed : {1, 5, 2, 3, 4, 6, 7}) {
        d.deal(5);
        if (pressed != 5)
            wrongAt << clock.nsecsElapsed() / 1e9;
        d.answer(pressed);
        QTest::qWait(800);
    }
    const QList<qint16> samples = recorder.finish();
    QCOMPARE(leftInTemporary(), QStringList());
    QCOMPARE(beeps, 0);
    QCOMPARE(d.k.Lauh, 6);

    const QList<Burst> found = bursts(samples);
    const QString report = describe(samples, found);
    QVERIFY2(found.size() == wrongAt.size(), qPrintable(report));
    for (qsizetype i = 0; i < found.size(); ++i) {
        QVERIFY2(found[i].seconds > 0.3 && found[i].seconds <= 0.4, qPrintable(report));
        QVERIFY2(dbfs(found[i].peak) > -12.0 && dbfs(found[i].peak) <= -6.0, qPrintable(report));
        // Where the first sound lies in the recording is the server's; from
        // there on each follows its answer.
        const double late = (found[i].start - found[0].start) - (wrongAt[i] - wrongAt[0]);
        QVERIFY2(std::abs(late) < 0.25, qPrintable(QStringLiteral("sound %1 off by %2 s; ").arg(i + 1).arg(late) + report));
    }

    // The server gone: the next wrong answer beeps, once.
    server.stop();
    QVERIFY(!server.running());
    QTest::qWait(500);
    d.deal(5);
    d.answer(1);
    QTRY_COMPARE(beeps, 1);
    QTest::qWait(300);
    QCOMPARE(beeps, 1);
}

// No server where the sound looks for one.
void TestMistakeSound::fallback()
{
    OWN_PROCESS();
    QTemporaryDir empty;
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), empty.path());
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + empty.filePath(QStringLiteral("native")));
    useServer(env);
    // What reaches the program's messages: not Qt's line about the missing
    // server, but anything else.
    static QStringList seen;
    static QtMessageHandler before = nullptr;
    before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        seen << text;
        before(type, context, text);
    });

    SoundDrill drill;
    QVERIFY(drill.load());
    QTRY_COMPARE_WITH_TIMEOUT(MistakeSound::shared().state(), MistakeSound::State::Unavailable, 15000);

    answersBeep(drill);
    qWarning("another warning");
    qInstallMessageHandler(before);
    QVERIFY2(seen.filter(QStringLiteral("pa_context_connect")).isEmpty(), qPrintable(seen.join(u'\n')));
    QCOMPARE(seen.filter(QStringLiteral("another warning")).size(), 1);
}

// A server that stops answering before the drill starts: the window does not
// wait for it, and beeps.
void TestMistakeSound::frozenServer()
{
    OWN_PROCESS();
    PrivateSoundServer server;
    if (const QString why = server.start(); !why.isEmpty())
        NO_SERVER(why);
    server.freeze(true);
    useServer(server.environment());

    SoundDrill drill;
    QVERIFY(drill.load());
    QCOMPARE(MistakeSound::shared().state(), MistakeSound::State::Loading);
    answersBeep(drill);

    server.freeze(false);
    server.stop();
    QVERIFY(!server.running());
}

QTEST_MAIN(TestMistakeSound)
#include "test_mistake_sound.moc"

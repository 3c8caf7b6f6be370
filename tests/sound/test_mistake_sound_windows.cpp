// The mistake sound of the Windows program as a sound server hears it, and
// where there is none or it does not answer. Run under Wine, one function a
// run: `heard` through private-sound-server.sh run, which records the
// server into the file named by VRES_SOUND_RECORDING meanwhile;
// `frozenServer` through private-sound-server.sh frozen, `frozenLater`
// through private-sound-server.sh frozen-later; `noSound` where no server is.

#include "MistakeSound.h"
#include "recording.h"
#include "sound_drill.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cmath>

namespace {

// The recording so far, from `from` bytes on.
QByteArray recorded(qsizetype from)
{
    QFile file(qEnvironmentVariable("VRES_SOUND_RECORDING"));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {};
    return file.readAll();
}

qsizetype recordedSize()
{
    return QFileInfo(qEnvironmentVariable("VRES_SOUND_RECORDING")).size();
}


} // namespace

class TestMistakeSoundWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void heard_data();
    void heard();
    void noSound();
    void frozenServer();
    void frozenLater();

private:
    SoundDrill drill_;
};

void TestMistakeSoundWindows::initTestCase()
{
    QVERIFY(drill_.load());
}

void TestMistakeSoundWindows::heard_data()
{
    // When the wrong answers come, in seconds from the first; the sounds the
    // server hears: where each starts, from the first, and how long it lasts.
    QTest::addColumn<QList<double>>("answers");
    QTest::addColumn<QList<double>>("starts");
    QTest::addColumn<QList<double>>("lengths");
    QTest::newRow("three a second apart") << QList<double>{0, 1, 2} << QList<double>{0, 1, 2}
                                          << QList<double>{0.34, 0.34, 0.34};
    QTest::newRow("six, each after the last") << QList<double>{0, 0.5, 1, 1.5, 2, 2.5}
                                              << QList<double>{0, 0.5, 1, 1.5, 2, 2.5}
                                              << QList<double>{0.34, 0.34, 0.34, 0.34, 0.34, 0.34};
    // A second mistake while the sound plays starts it again: one sound, the
    // first cut short by the whole second.
    QTest::newRow("a quick second") << QList<double>{0, 0.15} << QList<double>{0} << QList<double>{0.49};
}

// Each wrong answer is heard, whole, when it is given, however many came
// before it in the program.
void TestMistakeSoundWindows::heard()
{
    if (qEnvironmentVariableIsEmpty("VRES_SOUND_RECORDING"))
        QSKIP("needs a private sound server: run through tests/sound/private-sound-server.sh");
    QFETCH(QList<double>, answers);
    QFETCH(QList<double>, starts);
    QFETCH(QList<double>, lengths);
    QTRY_COMPARE_WITH_TIMEOUT(MistakeSound::shared().state(), MistakeSound::State::Ready, 15000);

    // The recorder writes the server's silence as well: it runs.
    const qsizetype before = recordedSize();
    QTRY_VERIFY_WITH_TIMEOUT(recordedSize() > before, 10000);
    QTest::qWait(300);
    const qsizetype from = recordedSize() & ~qsizetype(1);

    QElapsedTimer clock;
    clock.start();
    const int beepsBefore = drill_.beeps;
    QStringList beeped;
    for (double at : answers) {
        while (clock.nsecsElapsed() < qint64(at * 1e9))
            QTest::qWait(5);
        const int before = drill_.beeps;
        drill_.wrongAnswer();
        QTest::qWait(5);
        if (drill_.beeps != before)
            beeped << QString::number(at);
    }
    // The recorder may lag behind a busy machine: it has a second past the
    // last sound's end, counted in its own samples.
    const qsizetype until = from + 2 * qsizetype((answers.last() + 1.4) * kRecordingRate);
    QTRY_VERIFY_WITH_TIMEOUT(recordedSize() >= until, 15000);
    QVERIFY2(drill_.beeps == beepsBefore, qPrintable(QStringLiteral("beeped at %1 s").arg(beeped.join(QStringLiteral(", ")))));

    const QList<qint16> samples = rawSamples(recorded(from));
    const QList<Burst> found = bursts(samples);
    const QString report = describe(samples, found);
    QVERIFY2(found.size() == starts.size(), qPrintable(report));
    for (qsizetype i = 0; i < found.size(); ++i) {
        QVERIFY2(std::abs(found[i].seconds - lengths[i]) < 0.06, qPrintable(report));
        QVERIFY2(dbfs(found[i].peak) > -12.0 && dbfs(found[i].peak) <= -6.0, qPrintable(report));
        // Where the first sound lies in the recording is the server's; from
        // there on each follows its answer.
        const double late = (found[i].start - found[0].start) - (starts[i] - starts[0]);
        QVERIFY2(std::abs(late) < 0.25,
                 qPrintable(QStringLiteral("sound %1 off by %2 s; ").arg(i + 1).arg(late) + report));
    }
}

// No sound output: each wrong answer beeps once, and no later.
void TestMistakeSoundWindows::noSound()
{
    if (!qEnvironmentVariableIsEmpty("VRES_SOUND_RECORDING"))
        QSKIP("a PC without sound: run without a sound server");
    QTRY_COMPARE_WITH_TIMEOUT(MistakeSound::shared().state(), MistakeSound::State::Unavailable, 15000);
    for (int n = 1; n <= 3; ++n) {
        drill_.wrongAnswer();
        QCOMPARE(drill_.beeps, n);
        QVERIFY(drill_.d.shown(QStringLiteral("lblLauosLejh_4")));
    }
    QTest::qWait(500);
    QCOMPARE(drill_.beeps, 3);
}

// A sound system that keeps every call waiting from the start: the drill
// does not wait for it, each wrong answer beeps, and the program ends.
void TestMistakeSoundWindows::frozenServer()
{
    if (qEnvironmentVariableIsEmpty("VRES_SOUND_SERVER_FROZEN"))
        QSKIP("needs a server that does not answer: run through tests/sound/private-sound-server.sh frozen");
    for (int n = 1; n <= 3; ++n) {
        QElapsedTimer clock;
        clock.start();
        drill_.wrongAnswer();
        // Not held up by the server: Wine gives up on one after 30 s.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("the answer took %1 ms").arg(clock.elapsed())));
        QCOMPARE(drill_.beeps, n);
        QVERIFY(drill_.d.shown(QStringLiteral("lblLauosLejh_4")));
        QTest::qWait(300);
    }
    QCOMPARE(MistakeSound::shared().state(), MistakeSound::State::Loading);
    QCOMPARE(drill_.beeps, 3);
}

// A sound system that stops answering after the sound has loaded: each
// wrong answer still gives a beep, the first one when the thread has not
// played it within its patience, and the drill does not wait.
void TestMistakeSoundWindows::frozenLater()
{
    const QString freeze = qEnvironmentVariable("VRES_SOUND_FREEZE");
    if (freeze.isEmpty())
        QSKIP("needs a server that stops answering: run through tests/sound/private-sound-server.sh frozen-later");
    QTRY_COMPARE_WITH_TIMEOUT(MistakeSound::shared().state(), MistakeSound::State::Ready, 15000);
    const auto touch = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    QVERIFY(touch(freeze));
    QTest::qWait(1000); // the server is stopped meanwhile
    for (int n = 1; n <= 3; ++n) {
        QElapsedTimer clock;
        clock.start();
        drill_.wrongAnswer();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("the answer took %1 ms").arg(clock.elapsed())));
        QTest::qWait(1500);
        QCOMPARE(drill_.beeps, n);
    }
    // The server answers again, so that the stuck thread ends with the program.
    QVERIFY(touch(qEnvironmentVariable("VRES_SOUND_THAW")));
    QTest::qWait(1000);
}

QTEST_MAIN(TestMistakeSoundWindows)
#include "test_mistake_sound_windows.moc"

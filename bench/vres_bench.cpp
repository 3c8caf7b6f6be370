// Speed figures of the lesson core and of start-up; run on request, not a test.
//   vres-bench [--parts abc] [--runs N] [--warm MS]
// (a) reading a maximal class file and a rules file of 1,000 rules through the
//     start-up readers, in Windows-1253 and saved as UTF-8; (b) the logic of
//     one deal on K = 9 and K = 32,766;
// (c) main() to the first frame of the start window against a bare window,
//     each a separate process, alternated; the platform is the one in
//     QT_QPA_PLATFORM. With --warm, every CPU of the process is kept busy for
//     MS milliseconds before each start, so that each starts on CPUs at full
//     clock rather than at whatever clock the last pause left them.
// vres-bench --read-once FOLDER is the child process of (a).
#include "allocator.h"
#include "anagnwsh.h"
#include "katastash.h"
#include "moirasma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Minor page faults of the process so far: the pages it was given anew.
long sfalmataSelidas()
{
#if defined(__unix__)
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
#else
    return 0;
#endif
}

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// A Greek word of `length` letters in Windows-1253: small letters, some accented.
QByteArray leksh(QRandomGenerator& gen, int length)
{
    static const QByteArray grammata =
        "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF3\xF4\xF5\xF6\xF7\xF8\xF9";
    static const QByteArray tonismena = "\xDC\xDD\xDE\xDF\xFC\xFD\xFE";
    QByteArray w;
    for (int i = 0; i < length; ++i)
        w += grammata.at(gen.bounded(int(grammata.size())));
    w[gen.bounded(length)] = tonismena.at(gen.bounded(int(tonismena.size())));
    return w;
}

constexpr int kMegistesGrammes = 32766;
constexpr int kKanones = 1000;

// The largest class file the format allows, about 1 MB, and a rules file.
void grapseMauhmata(const QString& tajh, const QString& kanones)
{
    QRandomGenerator gen(1253);
    QByteArray bytes = "\xD4\xDC\xEE\xE7 \xC2\xE5\xED\xE9\xEA\xDE\r\n" + QByteArray::number(kMegistesGrammes) + "\r\n";
    for (int row = 1; row <= kMegistesGrammes; ++row) {
        const QByteArray sosth = leksh(gen, 10 + gen.bounded(6));
        QByteArray lauos = sosth;
        lauos[gen.bounded(int(lauos.size()))] = '\xE9';
        bytes += sosth + ',' + lauos + ',' + QByteArray::number(row % kKanones) + ",\r\n";
    }
    QFile f(tajh);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(tajh));
    f.close();

    QByteArray rules = QByteArray::number(kKanones) + "\r\n";
    for (int r = 1; r <= kKanones; ++r) {
        QByteArray kanonas, paradeigmata, ejaireseis;
        for (int i = 0; i < 14; ++i)
            kanonas += leksh(gen, 3 + gen.bounded(8)) + ' ';
        for (int i = 0; i < 8; ++i)
            paradeigmata += leksh(gen, 5 + gen.bounded(6)) + ", ";
        for (int i = 0; i < 4; ++i)
            ejaireseis += leksh(gen, 5 + gen.bounded(6)) + ", ";
        rules += kanonas + "\r\n" + paradeigmata + "\r\n" + ejaireseis + "\r\n";
    }
    QFile g(kanones);
    if (!g.open(QIODevice::WriteOnly) || g.write(rules) != rules.size())
        qFatal("cannot write %s", qPrintable(kanones));
}

constexpr auto kTajh = "Τάξη Μέγιστη.txt";

// One reading of both files into `k`: its time and the pages it faulted in.
struct Diabasma {
    double ms = 0;
    long sfalmata = 0;
};

bool diabase(Katastash& k, Diabasma& out)
{
    ApotelesmaTajhs apotelesma;
    const long f0 = sfalmataSelidas();
    const auto t0 = Clock::now();
    const bool ok = DiabasmaArxeiouTajhs(k, apotelesma) && DiabasmaArxeiouKanonvn(k);
    const auto t1 = Clock::now();
    out.sfalmata = sfalmataSelidas() - f0;
    out.ms = microseconds(t1 - t0) / 1000.0;
    return ok;
}

// The readings of a child process: the first of a run, into an empty state
// on a young heap (every page new to the process), then again into the same
// state, as a later drill window reads over the tables of the earlier one.
int diabasmataPaidiou(const QString& fakelos)
{
    Katastash k;
    k.ArxeioTajhs = QDir(fakelos).filePath(QString::fromUtf8(kTajh));
    k.ArxeioKanonvn = QDir(fakelos).filePath(QStringLiteral("kanones.txt"));
    Diabasma d[2];
    for (Diabasma& m : d) {
        if (!diabase(k, m))
            return 1;
    }
    std::printf("%.4f %ld %.4f %ld %d %d\n", d[0].ms, d[0].sfalmata, d[1].ms, d[1].sfalmata, k.Grammh - 1,
                k.AriumosKanonvn);
    return 0;
}

// The same lesson as UTF-8 (as the editor saves it on request), in the
// folder's subfolder utf-8.
void grapseUtf8(const QString& fakelos)
{
    QDir(fakelos).mkdir(QStringLiteral("utf-8"));
    for (const QString& onoma : {QString::fromUtf8(kTajh), QStringLiteral("kanones.txt")}) {
        QFile in(QDir(fakelos).filePath(onoma));
        QFile out(QDir(fakelos).filePath(QStringLiteral("utf-8/") + onoma));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            qFatal("cannot write the UTF-8 lesson");
        const QByteArray utf8 = decodeLessonBytes(in.readAll()).text.toUtf8();
        if (out.write(utf8) != utf8.size())
            qFatal("cannot write the UTF-8 lesson");
    }
}

// Readings one after another in this process, each into a new state, each
// of the whole lesson: the medians of their times and faults.
Diabasma diabasmataSthSeira(const QString& fakelos, int runs)
{
    std::vector<double> ms, faults;
    for (int i = 0; i < runs; ++i) {
        Katastash k;
        k.ArxeioTajhs = QDir(fakelos).filePath(QString::fromUtf8(kTajh));
        k.ArxeioKanonvn = QDir(fakelos).filePath(QStringLiteral("kanones.txt"));
        Diabasma d;
        if (!diabase(k, d) || k.Grammh - 1 != kMegistesGrammes || k.AriumosKanonvn != kKanones)
            qFatal("reading the generated lesson failed");
        ms.push_back(d.ms);
        faults.push_back(d.sfalmata);
    }
    return {median(ms), long(median(faults))};
}

void partA(const QString& fakelos, int runs)
{
    const QString tajh = QDir(fakelos).filePath(QString::fromUtf8(kTajh));
    const QString kanonesPath = QDir(fakelos).filePath(QStringLiteral("kanones.txt"));

    const Diabasma warm = diabasmataSthSeira(fakelos, runs);

    std::vector<double> first, firstFaults, again, againFaults;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-once"), fakelos});
        Diabasma a, b;
        int g = 0, m = 0;
        if (!p.waitForFinished(60000) || p.exitCode() != 0
            || std::sscanf(p.readAllStandardOutput().constData(), "%lf %ld %lf %ld %d %d", &a.ms, &a.sfalmata, &b.ms,
                           &b.sfalmata, &g, &m)
                != 6)
            qFatal("reading the generated lesson failed");
        first.push_back(a.ms);
        firstFaults.push_back(a.sfalmata);
        again.push_back(b.ms);
        againFaults.push_back(b.sfalmata);
    }
    std::printf("| (a) class file of %d rows (%lld bytes) + rules file of %d rules (%lld bytes), read"
                " | %.2f ms, %ld page faults | <= 10 ms |\n",
                kMegistesGrammes, static_cast<long long>(QFileInfo(tajh).size()), kKanones,
                static_cast<long long>(QFileInfo(kanonesPath).size()), warm.ms, warm.sfalmata);
    std::printf("| (a) the same, as the first reading in a new process | %.2f ms, %.0f page faults | |\n",
                median(first), median(firstFaults));
    std::printf("| (a) the same, read again over the tables of that first reading | %.2f ms, %.0f page faults | |\n",
                median(again), median(againFaults));
    grapseUtf8(fakelos);
    const QString utf8 = QDir(fakelos).filePath(QStringLiteral("utf-8"));
    const Diabasma utf8Warm = diabasmataSthSeira(utf8, runs);
    std::printf("| (a) the same lesson saved as UTF-8 (%lld + %lld bytes), read | %.2f ms, %ld page faults | |\n",
                static_cast<long long>(QFileInfo(QDir(utf8).filePath(QString::fromUtf8(kTajh))).size()),
                static_cast<long long>(QFileInfo(QDir(utf8).filePath(QStringLiteral("kanones.txt"))).size()),
                utf8Warm.ms, utf8Warm.sfalmata);
}

void partB(int K, int runs)
{
    constexpr int kDeals = 100000;
    Katastash k;
    ArxikhEpanafora(k);
    k.Pinakas = PinakasKeimenwn(K + 1);
    for (int row = 1; row <= K; ++row)
        k.Pinakas[row] = {QString(), QStringLiteral("σωστή%1").arg(row), QStringLiteral("λάθος%1").arg(row),
                          QString::number(row % 40)};
    k.Grammh = K + 1;
    std::vector<double> perDeal;
    qsizetype sink = 0;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = Clock::now();
        for (int d = 0; d < kDeals; ++d) {
            if (!KlhrwshErwthshs(k))
                qFatal("deal refused");
            const auto lejeis = LejeisErwthshs(k);
            sink += lejeis[k.UeshLauous - 1].size() + k.AriumosKanona;
        }
        perDeal.push_back(microseconds(Clock::now() - t0) / kDeals);
    }
    std::printf("| (b) one deal's logic, K = %d (100,000 deals) | %.3f us | <= 2 us |\n", K, median(perDeal));
    // The deals' results are used, so that they cannot be optimised away.
    asm volatile("" : : "r"(sink) : "memory");
}

// One start of a window program: main() to first frame, and launch (just
// before the process is started) to first frame.
struct Ekkinhsh {
    double mainToPaintMs = 0;
    double launchToPaintMs = 0;
};

// Keeps every CPU available to the process busy for `ms` milliseconds.
void zestama(int ms)
{
    if (ms <= 0)
        return;
    std::vector<std::thread> threads;
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
        threads.emplace_back([until] {
            volatile unsigned long spin = 0;
            while (Clock::now() < until)
                for (int j = 0; j < 1000; ++j)
                    spin = spin + j;
        });
    }
    for (std::thread& t : threads)
        t.join();
}

bool trexe(const QString& program, const QStringList& args, const QString& fakelos, int warmMs, Ekkinhsh& out)
{
    zestama(warmMs);
    QProcess p;
    p.setWorkingDirectory(fakelos);
    const auto t0 = Clock::now();
    p.start(program, args);
    // The platform's chatter is shown only when the program fails.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fputs(p.readAllStandardError().constData(), stderr);
        return false;
    }
    const QByteArray line = p.readAllStandardOutput();
    long long us = 0, ns = 0;
    if (std::sscanf(line.constData(), "main_to_paint_us=%lld paint_steady_ns=%lld", &us, &ns) != 2)
        return false;
    out.mainToPaintMs = us / 1000.0;
    const long long launchNs = std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
    out.launchToPaintMs = (ns - launchNs) / 1e6;
    return true;
}

void partC(const QString& fakelos, int runs, int warmMs)
{
    const QString dir = QCoreApplication::applicationDirPath();
    struct Parathyro {
        const char* onoma;
        QString program;
        QStringList args;
        std::vector<double> main, launch;
        QString fakelos = {}; // where it starts, when not in the generated lesson's folder
    };
    std::vector<Parathyro> parathyra{
        {"bare window", dir + QStringLiteral("/bench-bare-window"), {}, {}, {}},
        {"bare window with a line of text", dir + QStringLiteral("/bench-bare-window"), {QStringLiteral("--text")}, {}, {}},
        {"bare window with a line of text and the start picture", dir + QStringLiteral("/bench-bare-window"),
         {QStringLiteral("--text"), QStringLiteral("--picture"), QStringLiteral(VRES_START_PICTURE)}, {}, {}},
        {"start window", dir + QStringLiteral("/bench-start-window"), {}, {}, {}},
        // As a teacher starts it: in a folder of class files (the shipped lessons).
        {"lesson editor, empty", dir + QStringLiteral("/bench-editor-window"), {}, {}, {},
         QStringLiteral(VRES_LESSONS_DIR)},
    };
    // One run of each first, to warm the page cache and the font cache; then
    // the programs take turns, so that a change in the machine's load falls
    // on all of them alike.
    Ekkinhsh e;
    for (Parathyro& p : parathyra) {
        if (!trexe(p.program, p.args, p.fakelos.isEmpty() ? fakelos : p.fakelos, warmMs, e)) {
            std::printf("| (c) start-up | could not run %s | |\n", qPrintable(p.program));
            return;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (Parathyro& p : parathyra) {
            if (!trexe(p.program, p.args, p.fakelos.isEmpty() ? fakelos : p.fakelos, warmMs, e))
                qFatal("%s failed", qPrintable(p.program));
            p.main.push_back(e.mainToPaintMs);
            p.launch.push_back(e.launchToPaintMs);
        }
    }
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"));
    if (warmMs > 0)
        platform += QStringLiteral(" (CPUs warmed %1 ms)").arg(warmMs);
    for (const Parathyro& p : parathyra)
        std::printf("| (c) %s, %s: main() to first frame (launch to first frame) | %.1f ms (%.1f ms) | |\n",
                    qPrintable(platform), p.onoma, median(p.main), median(p.launch));
    const Parathyro& bare = parathyra.front();
    const Parathyro& start = parathyra[3];
    const Parathyro& editor = parathyra[4];
    std::printf("| (c) %s, start window / bare window | %.2f x (%.2f x) | <= 1.3 x |\n", qPrintable(platform),
                median(start.main) / median(bare.main), median(start.launch) / median(bare.launch));
    std::printf("| (c) %s, start window / bare window with text | %.2f x (%.2f x) | |\n", qPrintable(platform),
                median(start.main) / median(parathyra[1].main), median(start.launch) / median(parathyra[1].launch));
    std::printf("| (c) %s, start window / bare window with text and picture | %.2f x (%.2f x) | |\n",
                qPrintable(platform), median(start.main) / median(parathyra[2].main),
                median(start.launch) / median(parathyra[2].launch));
    std::printf("| (c) %s, empty lesson editor / start window | %.2f x (%.2f x) | (<= 1.5 x) |\n", qPrintable(platform),
                median(editor.main) / median(start.main), median(editor.launch) / median(start.launch));
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program does, so that the readings meet the heap it has.
    keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    QString parts = QStringLiteral("abc");
    int runs = 0;
    int warmMs = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--parts"))
            parts = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--warm"))
            warmMs = args[i + 1].toInt();
    }

    if (args.size() == 3 && args[1] == QLatin1String("--read-once"))
        return diabasmataPaidiou(args[2]);

    QTemporaryDir fakelos;
    if (!fakelos.isValid())
        qFatal("no temporary folder");
    grapseMauhmata(fakelos.filePath(QString::fromUtf8(kTajh)), fakelos.filePath(QStringLiteral("kanones.txt")));

    std::printf("%s, %d logical CPUs available to this process\n\n", qPrintable(QSysInfo::prettyProductName()),
                QThread::idealThreadCount());
    std::printf("| what | median | target |\n|---|---|---|\n");
    if (parts.contains(u'a'))
        partA(fakelos.path(), runs > 0 ? runs : 31);
    if (parts.contains(u'b')) {
        partB(9, runs > 0 ? runs : 11);
        partB(kMegistesGrammes, runs > 0 ? runs : 11);
    }
    if (parts.contains(u'c'))
        partC(fakelos.path(), runs > 0 ? runs : 15, warmMs);
    return 0;
}

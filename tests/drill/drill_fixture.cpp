/*
 * Writes lesson files into a temporary folder, opens the drill window on them and presses its
 * buttons as a pupil would. A test writes the files first, then calls load(), and only then deals,
 * answers or looks at controls, since these all go through the window that load() creates. What
 * the window asks, reports or sounds comes back through callbacks into the fixture's own members.
 */
#include "drill_fixture.h"

#include "controls.h"
#include "keimeno.h"

#include <QFile>
#include <QtTest>

QStringList rows(int count, const QString& rule)
{
    QStringList body;
    // For n = 2 and rule "0" the row is "σωστή2,λάθος2,0,": the first arg fills both %1 places.
    for (int n = 1; n <= count; ++n)
        body << QStringLiteral("σωστή%1,λάθος%1,%2,").arg(n).arg(rule);
    return body;
}

namespace {

void writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // The file is closed when the function returns, so its content is written out before a window
    // reads it.
    file.write(toWindows1253(crlf(lines)));
}

} // namespace

DrillFixture::DrillFixture()
{
    k.ArxeioTajhs = classPath();
    k.ArxeioKanonvn = rulesPath();
}

DrillFixture::~DrillFixture()
{
    // The window goes before the members: its callbacks capture this fixture and use them.
    delete form.data();
}

void DrillFixture::writeClass(const QStringList& lines)
{
    writeLines(classPath(), lines);
}

void DrillFixture::writeRules(const QStringList& lines)
{
    writeLines(rulesPath(), lines);
}

void DrillFixture::writeLesson(const QStringList& body, const QString& title)
{
    // The second line holds the number of body rows, so it stays in step with the body.
    writeClass(QStringList{title, QString::number(body.size())} + body);
}

bool DrillFixture::load(const std::optional<QString>& answer)
{
    delete form.data();
    orio = answer;
    DrillSeams seams;
    seams.erwthshOriou = [this](QWidget*, const QString& prompt, const QString& title) {
        prompts.append({title, prompt});
        return orio;
    };
    seams.mhnyma = [this](QWidget*, const QString& title, const QString& text) { messages.append({title, text}); };
    // The choice is made here, so setting hxos after load() has no effect until the next load().
    seams.hxos = hxos ? hxos : [this] { ++beeps; };
    seams.telos = [this] { ++ends; };
    seams.rologi = [this] { return nyn; };
    form = new Form2(k, seams);
    // On failure the window exists but has not been shown by the fixture; the next load() or the
    // destructor deletes it.
    if (!form->Form_Load())
        return false;
    // As the start window does; focus needs an active window.
    form->showMaximized();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

QLabel* DrillFixture::label(const QString& name) const
{
    auto* found = form->findChild<QLabel*>(name);
    // A wrong name ends the whole test run here, so callers can use the result without a null
    // check.
    if (!found)
        qFatal("no label %s", qPrintable(name));
    return found;
}

QPushButton* DrillFixture::button(const QString& name) const
{
    auto* found = form->findChild<QPushButton*>(name);
    if (!found)
        qFatal("no button %s", qPrintable(name));
    return found;
}

bool DrillFixture::shown(const QString& name) const
{
    auto* widget = form->findChild<QWidget*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget->isVisibleTo(form);
}

QColor DrillFixture::colour(const QString& name) const
{
    return textColour(label(name));
}

double DrillFixture::points(const QString& name) const
{
    return label(name)->font().pointSizeF();
}

void DrillFixture::click(const QString& buttonName)
{
    // Only what a pupil could press.
    QPushButton* b = button(buttonName);
    // A failed check returns from click() alone; the calling helper or test carries on.
    QVERIFY2(b->isVisibleTo(form) && b->isEnabled(), qPrintable(buttonName + QStringLiteral(" cannot be pressed")));
    QTest::mouseClick(b, Qt::LeftButton);
}

void DrillFixture::answer(int position)
{
    click(QStringLiteral("Command%1").arg(position));
}

void DrillFixture::deal(const QList<int>& draws, int position)
{
    const int K = k.Grammh - 1;
    QList<double> values;
    // The values are queued in the order the deal uses them, rows first and the position last, and
    // before the click that starts it. deal(4) queues ten: rows 1 to 9 out of K, then 4 out of 9.
    for (int row : draws)
        values << giaGrammh(row, K);
    values << giaGrammh(position, 9);
    tyxaia.prosthese(values);
    click(QStringLiteral("cmdLista"));
}

void DrillFixture::deal(int position)
{
    deal({1, 2, 3, 4, 5, 6, 7, 8, 9}, position);
}

/*
 * Runs one drill window for a test as a pupil would use it. The constructor puts the lesson paths
 * into the shared state and binds the window's outside effects to lambdas that record them;
 * buttons and labels are then found by object name. Call load() first, then alternate deal() and
 * answer().
 */
#include "drill_harness.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

DrillHarness::DrillHarness(const QString& classPath, const QString& rulesPath, const QString& orio)
{
    k.ArxeioTajhs = classPath;
    k.ArxeioKanonvn = rulesPath;
    DrillSeams seams;
    seams.erwthshOriou = [orio](QWidget*, const QString&, const QString&) { return orio; };
    seams.mhnyma = [this](QWidget*, const QString& title, const QString& text) { messages.append({title, text}); };
    seams.hxos = [this] { ++beeps; };
    seams.telos = [this] { ++ends; };
    form = std::make_unique<Form2>(k, seams);
}

bool DrillHarness::load()
{
    return form->Form_Load();
}

QPushButton* DrillHarness::button(const char* name) const
{
    return form->findChild<QPushButton*>(QString::fromLatin1(name));
}

QString DrillHarness::labelText(const char* name) const
{
    const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

bool DrillHarness::shown(const char* name) const
{
    const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(name));
    // isVisibleTo() asks whether the widget would show if the form did, so the result does not
    // depend on the form being on screen, as isVisible() would.
    return widget && widget->isVisibleTo(form.get());
}

int DrillHarness::deal()
{
    QTest::mouseClick(button("cmdLista"), Qt::LeftButton);
    return k.UeshLauous;
}

void DrillHarness::answer(int position)
{
    QTest::mouseClick(button(qPrintable(QStringLiteral("Command%1").arg(position))), Qt::LeftButton);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Switches the main window (offscreen) from information_schema to a database of 3,000 tables as a
// double click in the databases list does, and reports how long the switch takes, how long the
// main thread went at most without handling events, and how long each step the progress names
// was shown.
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). The tables are created once in the database qova_bench_load and kept.
// The program's files ("linguagens", "dididariv.db") are read beside the executable: run a copy
// placed in build/bin.
#include "BenchLoad.h"
#include "BenchProgram.h"
#include "core/DataModule.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTables = 3000;
constexpr int kRuns = 5;
const QString kDatabase = QStringLiteral("qova_bench_load");

// When each text of the progress label was first painted, in ms since it was made.
class StepClock : public QObject {
public:
    explicit StepClock(QLabel *label) : m_label(label)
    {
        m_clock.start();
        label->installEventFilter(this);
    }
    ~StepClock() override { m_label->removeEventFilter(this); }
    QList<QPair<QString, qint64>> steps;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint && !m_label->text().isEmpty()
            && (steps.isEmpty() || steps.last().first != m_label->text()))
            steps.append({m_label->text(), m_clock.elapsed()});
        return false;
    }

private:
    QLabel *m_label;
    QElapsedTimer m_clock;
};

bool switchTo(const QString &database)
{
    if (!mainWindow->serverPage()->databases()->locate(QStringLiteral("SCHEMA_NAME"), database))
        return false;
    mainWindow->serverPage()->findChild<QAction *>(QStringLiteral("useDatabaseAction"))->trigger();
    return serverConnection->database() == database;
}

} // namespace

int main(int argc, char *argv[])
{
    const bench::OffscreenHome offscreen;
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QOVA_TEST_HOST")) {
        std::fprintf(stderr, "set QOVA_TEST_* (scripts/test-server start DIR; source DIR/env)\n");
        return 2;
    }
    bench::AnsweringDesktop boxes;
    try {
        bench::createTables(kDatabase, kTables);
        if (!bench::startMainWindow(QString()))
            return 1;
        mainWindow->connectionsPage()->connections()->setRecNo(0);
        mainWindow->connectChosenConnection();
        if (connectedState != QLatin1String("sim"))
            return 1;

        QList<qint64> totals;
        for (int run = 1; run <= kRuns; ++run) {
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            StepClock clock(mainWindow->ui->loadLabel);
            bench::StallMeter meter;
            timer.start();
            if (!switchTo(kDatabase))
                return 1;
            const qint64 total = timer.elapsed();
            totals << total;
            std::printf("run %d: switch to %d tables %6lld ms; longest time without events %5lld ms;",
                        run, mainWindow->tablesPage()->tables()->rowCount(), static_cast<long long>(total),
                        static_cast<long long>(meter.longest()));
            for (qsizetype i = 0; i < clock.steps.size(); ++i) {
                const qint64 end = i + 1 < clock.steps.size() ? clock.steps[i + 1].second : total;
                std::printf(" [%s %lld ms]", qPrintable(clock.steps[i].first),
                            static_cast<long long>(end - clock.steps[i].second));
            }
            std::printf("\n");
            if (!switchTo(QStringLiteral("information_schema")))
                return 1;
        }
        std::sort(totals.begin(), totals.end());
        std::printf("switch: min %lld ms, median %lld ms, max %lld ms\n", static_cast<long long>(totals.first()),
                    static_cast<long long>(totals.at(totals.size() / 2)), static_cast<long long>(totals.last()));
        delete mainWindow;
        mainWindow = nullptr;
        ProcessState::finish();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

// Filters a tables list of 10,000 rows by prefix, keystroke by keystroke, and moves its current
// row, the way the main window's tables page does: the list read once by loadTables,
// shown in a grid with the object-grid helper and the row-picture drawing, filtered with
// setPrefixFilter. Prints the time per keystroke and per row move, the statements sent meanwhile
// (none expected) and the grid's child widgets before and after (no widget per row).
//
// Server from QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER, QOVA_TEST_ADMIN_PASSWORD
// (scripts/test-server). Uses the 10,000 tables bench_list_tables creates in qova_bench_tables.
#include "BenchLoad.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/PrefixFilter.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowIcons.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTables = 10000;
constexpr int kRuns = 5;
const QString kDatabase = QStringLiteral("qova_bench_tables");

QString env(const char *name) { return qEnvironmentVariable(name); }

// Best of kRuns, in milliseconds.
template <typename Run>
double best(Run run)
{
    double fastest = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (env("QOVA_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "set QOVA_TEST_* (scripts/test-server start DIR; source DIR/env)\n");
        return 2;
    }
    try {
        db::Connection conn;
        bench::setTestServer(conn);
        conn.setDatabase(kDatabase);
        conn.connect();
        serverConnection = &conn;
        LanguageTexts texts;
        languageTexts = &texts;

        QTableView grid;
        grid.resize(1200, 600);
        db::Dataset tables;
        loadTables(&grid, &tables);
        if (tables.rowCount() < kTables) {
            std::fprintf(stderr, "only %d tables in %s: run bench_list_tables once first\n", tables.rowCount(),
                         qPrintable(kDatabase));
            return 1;
        }
        ObjectGrid objects(&grid, &tables, nullptr);
        DataChangeLink selection;
        int selectionRuns = 0;
        selection.handler = [&selectionRuns] { ++selectionRuns; };
        objects.selectionLink = &selection;
        QObject::connect(&tables, &db::Dataset::currentRowChanged, &grid, [&selection] { selection.notify(); });
        grid.setItemDelegate(new RowIconDelegate(
            &tables, {QStringLiteral("nome_tabela")},
            [](const db::Dataset &, int) { return rowIcon(RowIcon::Table); },
            &grid));
        grid.show();
        QCoreApplication::processEvents();

        const int widgetsBefore = static_cast<int>(grid.findChildren<QWidget *>().size());
        conn.log().setEnabled(true);
        conn.log().clear();

        // "t", "t0", "t01", "t012", "t0123", then back to all rows, as typing and clearing.
        const QStringList keystrokes = {"t", "t0", "t01", "t012", "t0123", ""};
        int shownAtLongest = 0;
        const double typing = best([&] {
            for (const QString &text : keystrokes) {
                setPrefixFilter(tables, QStringLiteral("nome_tabela"), text);
                if (text.size() == 5)
                    shownAtLongest = tables.rowCount();
                QCoreApplication::processEvents();
            }
        });
        const double perKeystroke = typing / keystrokes.size();

        // 1,000 moves of the current row through the grid, each painted.
        constexpr int kMoves = 1000;
        selectionRuns = 0;
        const double moving = best([&] {
            for (int i = 0; i < kMoves; ++i) {
                const int row = (i * 7919) % tables.rowCount();
                grid.setCurrentIndex(grid.model()->index(row, 0));
                QCoreApplication::processEvents();
            }
        });
        const int runsPerPass = selectionRuns / kRuns;

        const int statements = static_cast<int>(conn.log().statements().size());
        const int widgetsAfter = static_cast<int>(grid.findChildren<QWidget *>().size());
        std::printf("tables in the list                               : %d\n", tables.rowCount());
        std::printf("keystroke (filter 10,000 rows and repaint)       : %8.2f ms\n", perKeystroke);
        std::printf("rows shown for \"t0123\"                           : %d\n", shownAtLongest);
        std::printf("current-row move (grid, list, repaint)           : %8.3f ms\n", moving / kMoves);
        std::printf("selection handler runs per 1,000 moves           : %d\n", runsPerPass);
        std::printf("statements sent while filtering and moving       : %d\n", statements);
        std::printf("grid child widgets before / after                : %d / %d\n", widgetsBefore, widgetsAfter);
        serverConnection = nullptr;
        languageTexts = nullptr;
    } catch (const db::SqlException &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

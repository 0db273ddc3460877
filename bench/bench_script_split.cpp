// Splits scripts of 80,000 statements (and of 20,000 and 40,000, to show how the time grows)
// in each delimiter mode and prints the best time of a few runs. Needs no server.
//
//   build/bench/bench_script_split
#include "db/ScriptProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

// Statements that start with "S", as a SET TERM command does, with a SET TERM every 1,000.
QString setTermScript(int statements)
{
    QString script;
    for (int i = 0; i < statements; ++i) {
        if (i % 1000 == 0)
            script += i % 2000 == 0 ? QStringLiteral("SET TERM ^ ;\n") : QStringLiteral("SET TERM ; ^\n");
        script += QStringLiteral("SELECT %1, 'a;b' FROM rdb$database").arg(i);
        script += (i / 1000) % 2 == 0 ? QStringLiteral("^\n") : QStringLiteral(";\n");
    }
    return script;
}

QString delimiterScript(int statements)
{
    QString script;
    for (int i = 0; i < statements; ++i) {
        if (i % 1000 == 0)
            script += i % 2000 == 0 ? QStringLiteral("DELIMITER $$\n") : QStringLiteral("DELIMITER ;\n");
        script += QStringLiteral("SELECT %1, 'a;b\\'c' FROM t /* x */").arg(i);
        script += (i / 1000) % 2 == 0 ? QStringLiteral("$$\n") : QStringLiteral(";\n");
    }
    return script;
}

void measure(const char *name, const QString &script, db::DelimiterType type, int expected)
{
    qint64 best = -1;
    qsizetype count = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        count = db::splitScript(script, type).size();
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
    }
    std::printf("%-10s %7d statements (%8lld characters): %6lld ms%s\n", name, expected,
                static_cast<long long>(script.size()), static_cast<long long>(best),
                count == expected ? "" : "  WRONG COUNT");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const int n : {20000, 40000, 80000})
        measure("SET TERM", setTermScript(n), db::DelimiterType::SetTerm, n);
    for (const int n : {20000, 40000, 80000})
        measure("DELIMITER", delimiterScript(n), db::DelimiterType::Delimiter, n);
    return 0;
}

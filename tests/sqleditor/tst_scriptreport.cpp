// The script runner's report texts: messages wrapped from column 50 at a space or comma but
// never inside quotes, the error block of a statement and the framed summary, exactly.
#include "sqleditor/ScriptReport.h"

#include <QtTest>

// The functions under test take their texts as an argument, so no language file or server is
// needed.
class TestScriptReport : public QObject {
    Q_OBJECT

private:
    // errorBlock uses the first two texts as its headings. The summaries use the third, fourth and
    // fifth for Failed, Succeeded and Stopped.
    const ScriptReportTexts m_texts{QStringLiteral("Statement with error"), QStringLiteral("Error"),
                                    QStringLiteral("Script run with errors"), QStringLiteral("Script run successfully"),
                                    QStringLiteral("Stopped"), QStringLiteral("No statement ran")};

private slots:
    void wrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        // The lengths are set against column 50: x45 puts the quoted part across it, and a48 ends
        // two columns short of it.
        const QString x45 = QString(45, u'x');
        const QString a48 = QString(48, u'a');
        QTest::newRow("short") << "SQL Error: no such table"
                               << "SQL Error: no such table";
        // The space at index 48 comes before column 50 and is passed over. The next space, at
        // index 51, takes the break and stays at the end of the first line.
        QTest::newRow("first space from column 50") << a48 + " bb cc dd" << a48 + " bb \r\ncc dd";
        // "bb" fills indexes 48 and 49, so the comma at 50 is the first break point and stays on
        // the first line.
        QTest::newRow("a comma breaks too") << a48 + "bb,cc dd" << a48 + "bb,\r\ncc dd";
        // The spaces at 48, 50 and 52 lie inside the quotes that open at 46 and close at 54. The
        // space at 55 takes the break.
        QTest::newRow("never inside quotes") << x45 + " 'a b c d' e f" << x45 + " 'a b c d' \r\ne f";
        QTest::newRow("a line break of the text starts a new line")
            << a48 + "\r\n" + a48 + " b c" << a48 + "\r\n" + a48 + " b \r\nc";
        QTest::newRow("every line gets at least 50 columns")
            << a48 + " " + a48 + " " + a48 + " end" << a48 + " " + a48 + " \r\n" + a48 + " end";
        // A text with no space or comma is returned whole, however long.
        QTest::newRow("nowhere to break") << QString(120, u'z') << QString(120, u'z');
    }

    void wrapping()
    {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        QCOMPARE(wrapReportText(text), wrapped);
    }

    void errorBlock()
    {
        QCOMPARE(scriptErrorBlock(m_texts, 4, QStringLiteral("INSERT INTO t VALUES (1)"),
                                  QStringLiteral("SQL Error: Duplicate entry '1' for key 'PRIMARY'  ")),
                 QStringLiteral("/* Statement with error # 4 */\r\n"
                                "INSERT INTO t VALUES (1)\r\n"
                                "/* Error # 4\r\n"
                                "SQL Error: Duplicate entry '1' for key 'PRIMARY'")
                     + QString(160, u'*') + QStringLiteral("*/\r\n"));
        // A message that quotes the statement leaves it out, whatever its case.
        QCOMPARE(scriptErrorBlock(m_texts, 1, QStringLiteral("DROP TABLE x"),
                                  QStringLiteral("Failed. the sql: drop table X; The SQL: DROP TABLE x;")),
                 QStringLiteral("/* Statement with error # 1 */\r\nDROP TABLE x\r\n/* Error # 1\r\nFailed.")
                     + QString(160, u'*') + QStringLiteral("*/\r\n"));
    }

    void summaryFrameHasLinesOfOneLength()
    {
        // " Script run successfully " is 25 characters, so each frame line is "/" then 27
        // asterisks then "/", 29 in all like the middle line.
        QCOMPARE(scriptSummary(m_texts, ScriptOutcome::Succeeded), QStringLiteral("\r\n/***************************/\r\n"
                                                               "/* Script run successfully */\r\n"
                                                               "/***************************/\r\n"));
        // The leading and trailing CR LF add an empty first and last part, giving 5.
        const QStringList lines = scriptSummary(m_texts, ScriptOutcome::Failed).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[2], QStringLiteral("/* Script run with errors */"));
        // The frame is as wide as the middle line, whatever the text.
        QCOMPARE(lines[1].size(), lines[2].size());
        QCOMPARE(lines[3], lines[1]);
        // Stopped by the user, whatever failed before.
        QCOMPARE(scriptSummary(m_texts, ScriptOutcome::Stopped), QStringLiteral("\r\n/***********/\r\n/* Stopped */\r\n/***********/\r\n"));
    }
};

QTEST_MAIN(TestScriptReport)
#include "tst_scriptreport.moc"

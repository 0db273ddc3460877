// Running the SQL editor's text against the test server. F5: the result with its count, time
// and statement in blue, or the server's message and the statement in red. F9: the script on
// its worker thread with the wait dialog, which reports each failing statement, goes on after
// it, closes with a summary and only closes once the thread has ended; routines with DELIMITER,
// CALLs returning rows and many INSERTs; a stop that cuts a long statement short; a run that
// cannot start; the session's auto-commit and isolation as they were before, whatever the run did;
// a selection typed over is no selection; a script of nothing never reports success; statements
// split as the session's backslash mode stands after each one.
#include "support/RecordingDesktop.h"
#include "support/SettingsFixture.h"
#include "support/TestServer.h"
#include "support/WaitDialogDriver.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "sqleditor/SqlEditorWindow.h"
#include "sqleditor/SqlEditorTab.h"
#include "sqleditor/ScriptRunWindow.h"
#include "ui_SqlEditorWindow.h"
#include "ui_SqlEditorTab.h"
#include "ui_ScriptRunWindow.h"

#include <Qsci/qsciscintilla.h>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// This is valid only while sqlEditorWindow exists, which init opens and cleanup closes.
SqlEditorTab *panel()
{
    return sqlEditorWindow->activeEditorTab();
}

QString summary(const char *key)
{
    const QString m = QLatin1Char(' ') + languageTexts->value(key) + QLatin1Char(' ');
    const QString frame = QStringLiteral("/*") + QString(m.size(), u'*') + QStringLiteral("*/\r\n");
    return QStringLiteral("\r\n") + frame + QStringLiteral("/*") + m + QStringLiteral("*/\r\n") + frame;
}

} // namespace

// The editor works on the global serverConnection, while m_admin is a second session. Checks
// through m_admin see only what the editor's session made visible to others.
class TestScriptRun : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    // This returns the first cell of the first row, or an empty string when there are no rows.
    // Without conn it asks m_admin.
    QString scalar(const QString &sql, db::Connection *conn = nullptr)
    {
        db::Query q(conn ? conn : m_admin.get());
        q.setSQL(sql);
        q.open();
        return q.isEmpty() ? QString() : q.text(0, 0);
    }

    // The name carries its database, so statements on m_admin do not depend on that session's
    // current database.
    QString table(const QString &name) { return QStringLiteral("`%1`.`%2`").arg(m_scratch->name(), name); }

    // serverConnection on another server, as the connect actions leave it.
    void useConnection(const QString &family, const QString &protocol, const testserver::Account &a,
                       const QString &database)
    {
        serverConnection->reset();
        serverConnection->setProtocol(protocol);
        serverConnection->setHostName(a.host);
        serverConnection->setPort(a.port);
        serverConnection->setUser(a.user);
        serverConnection->setPassword(a.password);
        serverConnection->setDatabase(database);
        // Read Committed is the level that later tests set back after changing it.
        serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        serverConnection->connect();
        // serverFamily is set by hand, apart from the connection; the editor's handling of other
        // families below follows it.
        serverFamily = family;
    }

    // The run has ended when onRunScript returns; the callers check the report and the tables
    // right after it.
    void runScript(const QString &text)
    {
        panel()->scriptEditor()->setText(text);
        sqlEditorWindow->onRunScript();
    }

private slots:
    void initTestCase()
    {
        // The whole case is skipped without a server.
        QOVA_REQUIRE_SERVER_OR_SKIP();
        qputenv("HOME", QFile::encodeName(m_home.path()));
        ProcessState::start();
        QVERIFY(languageTexts->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_scriptrun"));
        useConnection(QStringLiteral("mysql"), QStringLiteral("mysql-5"), testserver::admin(), m_scratch->name());
    }

    void cleanupTestCase()
    {
        m_scratch.reset();
        m_admin.reset();
        if (ProcessState::started())
            ProcessState::finish();
    }

    void init()
    {
        // A test can leave the editor's session disconnected, so it is reconnected before the next
        // one starts.
        if (!serverConnection->connected())
            serverConnection->connect();
        // Each test starts from t holding rows 1 and 2, which the counts of 2 and "Ana,Bruno"
        // below rely on.
        m_admin->executeDirect(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("t")));
        m_admin->executeDirect(QStringLiteral("CREATE TABLE %1 (id INT PRIMARY KEY, nome VARCHAR(40))").arg(table("t")));
        m_admin->executeDirect(QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana'), (2, 'Bruno')").arg(table("t")));
        SqlEditorWindow::openOrRaise(nullptr);
        QVERIFY(sqlEditorWindow);
    }

    void cleanup()
    {
        // Every test must end with the script-run window gone.
        QVERIFY(!scriptRunWindow);
        if (!sqlEditorWindow)
            return;
        // Any box the window asks while closing is answered by the recorder instead of blocking.
        RecordingDesktop desk;
        QPointer<SqlEditorWindow> window = sqlEditorWindow;
        window->close();
        // The window is deleted after close returns, so this waits before the next init opens a
        // new one.
        QTRY_VERIFY(window.isNull());
    }

    void queryShowsCountTimeAndStatementInBlue()
    {
        RecordingDesktop desk;
        // The statement's CR LF appears in the messages as a single break, giving its two lines
        // below.
        const QString sql = QStringLiteral("SELECT * FROM t\r\nORDER BY id");
        panel()->scriptEditor()->setText(sql);
        sqlEditorWindow->onRunQuery();
        QCOMPARE(panel()->resultQuery->rowCount(), 2);
        QCOMPARE(panel()->ui->resultTabs->currentWidget(), panel()->ui->resultPage);
        QVERIFY(sqlEditorWindow->ui->lowerPanelButton->isChecked());
        // Success plays one sound; the failing query below plays none.
        QCOMPARE(desk.sounds, 1);
        const QStringList lines = panel()->ui->messagesMemo->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("Records: 2"));
        // The time shows hours, minutes, seconds and milliseconds, all separated by colons.
        QVERIFY2(QRegularExpression(QStringLiteral("^Time: \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d$")).match(lines[1]).hasMatch(),
                 qPrintable(lines[1]));
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines.mid(3), (QStringList{"SQL: SELECT * FROM t", "ORDER BY id"}));
        QCOMPARE(panel()->ui->messagesMemo->palette().color(QPalette::Text), QColor(Qt::blue));
    }

    void failingQueryShowsTheServersMessageAndTheStatementInRed()
    {
        RecordingDesktop desk;
        panel()->scriptEditor()->setText(QStringLiteral("SELECT nada FROM t"));
        sqlEditorWindow->onRunQuery();
        QVERIFY(!panel()->resultQuery->active());
        QVERIFY(panel()->isLowerPanelVisible());
        QCOMPARE(panel()->ui->resultTabs->currentWidget(), panel()->ui->messagesPage);
        QCOMPARE(desk.sounds, 0);
        QVERIFY(desk.boxes.isEmpty());
        const QStringList lines = panel()->ui->messagesMemo->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(QStringLiteral("Unknown column 'nada'")), qPrintable(lines[0]));
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[2], QStringLiteral("SQL: SELECT nada FROM t"));
        QCOMPARE(panel()->ui->messagesMemo->palette().color(QPalette::Text), QColor(Qt::red));

        // An empty text runs nothing and says so.
        panel()->scriptEditor()->setText(QStringLiteral(" \n "));
        // Text made only of blanks and breaks counts as empty: a message box, and no query runs.
        sqlEditorWindow->onRunQuery();
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].text, languageTexts->value("dedit_13"));
        QCOMPARE(desk.boxes[0].caption, languageTexts->value("mensagem"));
    }

    void scriptReportsFailuresGoesOnAndSummarises()
    {
        RecordingDesktop desk;
        WaitDialogDriver driver;
        // This is eight statements, since the DELIMITER lines do not count: DROP, CREATE
        // PROCEDURE, CALL, the duplicate INSERT (#4), CALL, SELECT 1, SELECT 2 and the last
        // INSERT. That matches maximum and value of 8.
        runScript(QStringLiteral("DROP PROCEDURE IF EXISTS lista;\n"
                                 "DELIMITER $$\n"
                                 "CREATE PROCEDURE lista(IN minimo INT)\n"
                                 "BEGIN\n"
                                 "  SELECT id FROM t WHERE id >= minimo;\n"
                                 "  SELECT COUNT(*) FROM t;\n"
                                 "END$$\n"
                                 "DELIMITER ;\n"
                                 "CALL lista(1);\n"
                                 "INSERT INTO t VALUES (1, 'repetido');\n"
                                 "CALL lista(2);\n"
                                 "SELECT 1; SELECT 2;\n"
                                 "INSERT INTO t VALUES (3, 'Caio');\n"));
        // The failure goes into the report, not a box, and the dialog closes once.
        QCOMPARE(driver.closed(), 1);
        QVERIFY(desk.boxes.isEmpty());
        const QString expectedBlock = QStringLiteral("/* Statement with error # 4 */\r\n"
                                                     "INSERT INTO t VALUES (1, 'repetido')\r\n"
                                                     "/* Error # 4\r\n");
        const QString report = driver.end().report;
        QVERIFY2(report.startsWith(expectedBlock), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Duplicate entry '1' for key 'PRIMARY'")), qPrintable(report));
        // Only the duplicate key fails; the CALLs returning rows report nothing.
        QCOMPARE(report.count(QStringLiteral("/* Statement with error #")), 1);
        // The error block's closing line comes right before the summary for a run with a failure.
        QVERIFY(report.endsWith(QString(160, u'*') + QStringLiteral("*/\r\n") + summary("dtred_8")));
        // The failure and the summary stand out in red; here they are the whole report.
        QCOMPARE(driver.end().marked, report);
        QCOMPARE(driver.end().label, languageTexts->value("dtred_13"));
        QCOMPARE(driver.end().button, languageTexts->value("dtred_3"));
        QCOMPARE(driver.end().maximum, 8);
        QCOMPARE(driver.end().value, 8);
        // The routine ran as one statement; what followed the failure ran too, and the session
        // is in step (no "Commands out of sync").
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE "
                                       "routine_schema = '%1' AND routine_name = 'lista'")
                            .arg(m_scratch->name())),
                 QStringLiteral("1"));
        QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(nome ORDER BY id) FROM %1").arg(table("t"))),
                 QStringLiteral("Ana,Bruno,Caio"));
        // The editor's own session still answers a query after the run.
        QCOMPARE(scalar(QStringLiteral("SELECT 42"), serverConnection), QStringLiteral("42"));
        QVERIFY(panel()->ui->messagesMemo->toPlainText().isEmpty());
        // The messages memo is not used for a script, and the processor's script is emptied once
        // the run ends.
        QVERIFY(scriptProcessor->script().isEmpty());
    }

    void typingOverASelectionRunsTheWholeText()
    {
        // Select all and type: the editor still says it has a selection, an empty one, until
        // it repaints.
        RecordingDesktop desk;
        // The whole text is selected and then typed over, leaving the selection empty.
        auto typeOverAll = [](const QString &text) {
            QsciScintilla *editor = panel()->scriptEditor();
            editor->setText(QStringLiteral("SELECT 1"));
            editor->setFocus();
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QCOMPARE(editor->text(), text);
        };
        typeOverAll(QStringLiteral("SELECT nome FROM t"));
        // Two rows come back, so the whole typed text ran, not the empty selection.
        sqlEditorWindow->onRunQuery();
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(panel()->resultQuery->rowCount(), 2);

        typeOverAll(QStringLiteral("INSERT INTO t VALUES (3, 'Caio')"));
        WaitDialogDriver driver;
        sqlEditorWindow->onRunScript();
        // Only the summary for a clean run, with no error block.
        QCOMPARE(driver.end().report, summary("dtred_9"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("t"))), QStringLiteral("3"));
    }

    void aScriptThatRunsNothingNeverReportsSuccess()
    {
        RecordingDesktop desk;
        {
            // No text: said at once, as for a query, and no run starts.
            WaitDialogDriver driver;
            // Whitespace only is refused before any run window opens.
            runScript(QStringLiteral(" \r\n "));
            QCOMPARE(driver.closed(), 0);
            QCOMPARE(desk.boxes.size(), 1);
            QCOMPARE(desk.boxes[0].text, languageTexts->value("dedit_13"));
        }
        WaitDialogDriver driver;
        // Comments and empty statements make a run that executes nothing. It ends with the
        // dtred_nada summary, never the one for success.
        runScript(QStringLiteral("-- nothing here\r\n/* nor here */\r\n;;\r\n"));
        QCOMPARE(driver.closed(), 1);
        QCOMPARE(driver.end().report, summary("dtred_nada"));
    }

    void splittingFollowsTheSessionsBackslashMode_data()
    {
        // In "turned on", the mode starts empty, so backslash escapes hold until the SET. After
        // it, 'C:\' ends at its second quote. Splitting with the old mode would take the quote as
        // escaped and merge the statements.
        QTest::addColumn<QString>("modeBefore");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("names");
        // The mode changes through an expression, which only the session can tell.
        QTest::newRow("turned on") << ""
                                   << "SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES');\n"
                                      "INSERT INTO t VALUES (3, 'C:\\');\n"
                                      "INSERT INTO t VALUES (4, 'D:\\');\n"
                                   << "Ana,Bruno,C:\\,D:\\";
        // In "turned off", once escapes are back, \' inside 'it\'s; ok' is an escaped quote. The
        // semicolon then stays inside the string instead of ending the statement.
        QTest::newRow("turned off") << "NO_BACKSLASH_ESCAPES"
                                    << "SET SESSION sql_mode = REPLACE(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '');\n"
                                       "INSERT INTO t VALUES (3, 'it\\'s; ok');\n"
                                       "INSERT INTO t VALUES (4, 'D');\n"
                                    << "Ana,Bruno,it's; ok,D";
    }

    void splittingFollowsTheSessionsBackslashMode()
    {
        QFETCH(QString, modeBefore);
        QFETCH(QString, script);
        QFETCH(QString, names);
        // The guard sets the default mode back even when a check returns early.
        const auto defaultMode = qScopeGuard([] { serverConnection->executeDirect(QStringLiteral("SET SESSION sql_mode = DEFAULT")); });
        serverConnection->executeDirect(QStringLiteral("SET SESSION sql_mode = '%1'").arg(modeBefore));
        WaitDialogDriver driver;
        runScript(script);
        QCOMPARE(driver.end().report, summary("dtred_9"));
        // The SET and the two INSERTs each count as one statement.
        QCOMPARE(driver.end().maximum, 3);
        QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(nome ORDER BY id) FROM %1").arg(table("t"))), names);
    }

    void tenThousandInsertsRunWithoutErrors()
    {
        // 1 CREATE plus 10000 INSERTs makes the 10001 of maximum and value.
        QString script = QStringLiteral("CREATE TABLE muitos (id INT PRIMARY KEY, texto VARCHAR(20));\n");
        for (int i = 1; i <= 10000; ++i)
            script += QStringLiteral("INSERT INTO muitos VALUES (%1, 'linha %1');\n").arg(i);
        WaitDialogDriver driver;
        runScript(script);
        QCOMPARE(driver.end().report, summary("dtred_9"));
        // With no failure, nothing is marked in red.
        QCOMPARE(driver.end().marked, QString());
        QCOMPARE(driver.end().maximum, 10001);
        QCOMPARE(driver.end().value, 10001);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("muitos"))), QStringLiteral("10000"));
        m_admin->executeDirect(QStringLiteral("DROP TABLE %1").arg(table("muitos")));
    }

    void sessionIsGivenBackAsItWas()
    {
        // The script changes auto-commit and isolation; afterwards both must be as they were here.
        serverConnection->setTransactIsolation(db::TransactionIsolation::RepeatableRead);
        WaitDialogDriver driver;
        runScript(QStringLiteral("SET autocommit = 0;\n"
                                 "SET SESSION TRANSACTION ISOLATION LEVEL SERIALIZABLE;\n"
                                 "INSERT INTO t VALUES (3, 'Caio')"));
        QCOMPARE(driver.end().report, summary("dtred_9"));
        QVERIFY(serverConnection->autoCommit());
        QCOMPARE(serverConnection->transactIsolation(), db::TransactionIsolation::RepeatableRead);
        QCOMPARE(scalar(QStringLiteral("SELECT @@autocommit"), serverConnection), QStringLiteral("1"));
        // The server's own variables are read as well, not just the connection's cached values.
        QCOMPARE(scalar(QStringLiteral("SELECT @@tx_isolation"), serverConnection), QStringLiteral("REPEATABLE-READ"));
        // The INSERT ran under auto-commit: another session sees it.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("t"))), QStringLiteral("3"));
        // Read Committed is put back as useConnection left it, for the tests after this one.
        serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    }

    void stopCutsALongStatementShortAndRunsNothingAfter()
    {
        // Escape while it runs leaves the dialog open; the button stops the script.
        bool stayedOpen = false;
        // The callback gets the dialog. It returns false, without acting, while the stage label
        // shows anything but dtred_12. It pauses 300 ms before acting.
        WaitDialogDriver driver([&stayedOpen](ScriptRunWindow &dialog) {
            if (dialog.ui->stageLabel->text() != languageTexts->value("dtred_12"))
                return false;
            QThread::msleep(300);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.close();
            // Escape and close were both tried, so stayedOpen is true only if neither closed the
            // dialog nor ended the run.
            stayedOpen = dialog.isVisible() && !dialog.hasFinished();
            dialog.ui->stopCloseButton->click();
            return true;
        });
        QElapsedTimer clock;
        clock.start();
        // SLEEP(60) must be cut short, which the 30-second bound checks. The INSERT after it must
        // never run, so t keeps 2 rows.
        runScript(QStringLiteral("DO 1;\nSELECT SLEEP(60);\nINSERT INTO t VALUES (3, 'Caio');"));
        QVERIFY(stayedOpen);
        QVERIFY2(clock.elapsed() < 30000, "the long statement was not cut short");
        QCOMPARE(driver.closed(), 1);
        QCOMPARE(driver.end().label, languageTexts->value("dtred_parado"));
        QVERIFY(driver.end().report.endsWith(summary("dtred_parado")));
        QCOMPARE(driver.end().button, languageTexts->value("dtred_3"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("t"))), QStringLiteral("2"));
        QCOMPARE(scalar(QStringLiteral("SELECT 42"), serverConnection), QStringLiteral("42"));
        QVERIFY(serverConnection->autoCommit());
    }

    void aRunThatCannotStartShowsTheFailure()
    {
        RecordingDesktop desk;
        // With the session down the run cannot start. It ends with label dtred_14 and one error
        // box, and inserts nothing.
        serverConnection->disconnect();
        WaitDialogDriver driver;
        runScript(QStringLiteral("INSERT INTO t VALUES (3, 'Caio');"));
        QCOMPARE(driver.closed(), 1);
        QCOMPARE(driver.end().label, languageTexts->value("dtred_14"));
        QCOMPARE(driver.end().button, languageTexts->value("dtred_3"));
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
        QVERIFY(serverConnection->autoCommit());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("t"))), QStringLiteral("2"));
    }

    // A mariadb-dump of a table whose BLOB, VARBINARY and BIT values hold bytes that are no
    // text, opened in the editor and run with F9, restores the table exactly: without
    // --hex-blob the file is not UTF-8 and its bytes go out as they stand; with latin1 the
    // script's own SET NAMES decides how the server reads them.
    void dumpOpenedAndRunRestoresTheTable_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("raw bytes") << QStringList();
        QTest::newRow("--hex-blob") << QStringList{QStringLiteral("--hex-blob")};
        QTest::newRow("latin1, raw bytes") << QStringList{QStringLiteral("--default-character-set=latin1")};
    }

    void dumpOpenedAndRunRestoresTheTable()
    {
        QFETCH(QStringList, options);
        // The tool is looked up on PATH, and the row is skipped without it.
        const QString dumper = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
        if (dumper.isEmpty())
            QSKIP("mariadb-dump is not installed (scripts/install-deps installs mariadb-client)");
        m_admin->executeDirect(QStringLiteral("CREATE TABLE %1 (id INT PRIMARY KEY, b BLOB, v VARBINARY(20), "
                                              "bits BIT(16), t TEXT) DEFAULT CHARSET=utf8mb4")
                                   .arg(table("bin")));
        // The BLOB, VARBINARY and BIT values include bytes that are not valid UTF-8. Row 2 has an
        // empty BLOB and a NULL.
        m_admin->executeDirect(QStringLiteral("INSERT INTO %1 VALUES (1, X'00FF27C328E95C0D0A1A22', X'C3A9', "
                                              "b'1100001110101001', 'Straße ação'), (2, X'', NULL, 92, 'x'), "
                                              "(3, X'C3', X'FF80', 65535, '€ ''q'' \\\\')")
                                   .arg(table("bin")));
        const QString checksum = QStringLiteral("CHECKSUM TABLE %1").arg(table("bin"));
        // Column 1 of CHECKSUM TABLE's result is the checksum, taken before the dump and compared
        // after the restore.
        const auto sum = [&] {
            db::Query q(m_admin.get());
            q.setSQL(checksum);
            q.open();
            return q.text(0, 1);
        };
        const QString expected = sum();

        const testserver::Account admin = testserver::admin();
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("bin.sql"));
        QProcess dump;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The password reaches the tool through the MYSQL_PWD variable, not the command line.
        environment.insert(QStringLiteral("MYSQL_PWD"), admin.password);
        dump.setProcessEnvironment(environment);
        // The dump's standard output goes straight to the file, byte for byte.
        dump.setStandardOutputFile(path);
        // --no-defaults keeps option files out of the dump's settings.
        dump.start(dumper, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("-h"), admin.host,
                                       QStringLiteral("-P"), QString::number(admin.port), QStringLiteral("-u"), admin.user}
                               + options + QStringList{m_scratch->name(), QStringLiteral("bin")});
        QVERIFY(dump.waitForFinished(60000));
        QVERIFY2(dump.exitCode() == 0, dump.readAllStandardError().constData());
        // The table is dropped so that only the script can bring it back.
        m_admin->executeDirect(QStringLiteral("DROP TABLE %1").arg(table("bin")));

        RecordingDesktop desk;
        // The open dialog is answered with the dump, and onOpen loads it into the editor.
        desk.fileNames = {path};
        sqlEditorWindow->onOpen();
        QVERIFY(desk.boxes.isEmpty());
        WaitDialogDriver driver;
        sqlEditorWindow->onRunScript();
        QCOMPARE(driver.closed(), 1);
        QCOMPARE(driver.end().report, summary("dtred_9"));
        QCOMPARE(sum(), expected);
        // The TEXT column must come back as the same characters, compared through their UTF-8 hex.
        QCOMPARE(scalar(QStringLiteral("SELECT HEX(t) FROM %1 WHERE id = 1").arg(table("bin"))),
                 QString::fromLatin1(QStringLiteral("Straße ação").toUtf8().toHex().toUpper()));
        // The dump sets the session's character set back at its end.
        QCOMPARE(serverConnection->sessionCharset(), QStringLiteral("utf8mb4"));
        m_admin->executeDirect(QStringLiteral("DROP TABLE %1").arg(table("bin")));
    }

    // F9 with a selection runs the selected bytes only.
    void selectionRunsAlone()
    {
        WaitDialogDriver driver;
        panel()->scriptEditor()->setText(QStringLiteral("INSERT INTO t VALUES (3, 'Caio');\nINSERT INTO t VALUES (4, 'Dél');"));
        panel()->scriptEditor()->setSelection(1, 0, 1, int(panel()->scriptEditor()->text(1).size()));
        sqlEditorWindow->onRunScript();
        QCOMPARE(driver.end().report, summary("dtred_9"));
        QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(nome ORDER BY id) FROM %1").arg(table("t"))),
                 QStringLiteral("Ana,Bruno,Dél"));
    }

    // Text typed in the editor follows a SET NAMES run as a statement, for the rest of the run
    // and for the session afterwards, as the mysql client's library does.
    void typedTextFollowsSetNames()
    {
        WaitDialogDriver driver;
        // The name is typed text sent after SET NAMES latin1. The check converts it to utf8mb4 and
        // compares its hex.
        runScript(QStringLiteral("SET NAMES latin1;\nINSERT INTO t VALUES (3, 'Straße');\n"));
        QCOMPARE(driver.end().report, summary("dtred_9"));
        QCOMPARE(scalar(QStringLiteral("SELECT HEX(CONVERT(nome USING utf8mb4)) FROM %1 WHERE id = 3").arg(table("t"))),
                 QStringLiteral("53747261C39F65"));
        // The run leaves the session on latin1, and the editor's session still reads the name back
        // as typed, before and after SET NAMES utf8mb4.
        QCOMPARE(serverConnection->sessionCharset(), QStringLiteral("latin1"));
        QCOMPARE(scalar(QStringLiteral("SELECT nome FROM t WHERE id = 3"), serverConnection), QStringLiteral("Straße"));
        serverConnection->executeDirect(QStringLiteral("SET NAMES utf8mb4"));
        QCOMPARE(serverConnection->sessionCharset(), QStringLiteral("utf8mb4"));
        QCOMPARE(scalar(QStringLiteral("SELECT nome FROM t WHERE id = 3"), serverConnection), QStringLiteral("Straße"));
    }

    // Bytes of a file that is not UTF-8 reach no server changed: F9 on another family, and F5
    // (which sends text) anywhere, tell the user and run nothing.
    void bytesThatWouldChangeRunNothing()
    {
        // The literal holds a byte that is not valid UTF-8, so the text cannot stand for it.
        const QByteArray insert("INSERT INTO t VALUES (3, 'Stra\xDF"
                                "e');");
        {
            const QString family = serverFamily;
            // The guard puts the family back when the block ends.
            const auto back = qScopeGuard([&] { serverFamily = family; });
            serverFamily = QStringLiteral("postgresql");
            // On another family this is refused: no run window opens, and the memo gets the
            // dedit_script_bytes text.
            panel()->runScript(ScriptBytes{insert, true});
        }
        QVERIFY(!scriptRunWindow);
        QVERIFY(panel()->ui->messagesMemo->toPlainText().contains(languageTexts->value("dedit_script_bytes")));

        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("latin1.sql"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(insert);
        file.close();
        // The same bytes loaded from a file are taken as Latin-1.
        panel()->loadFile(path);
        QCOMPARE(panel()->encoding, ScriptEncoding::Latin1);
        // F5 sends text, so it refuses any file not read as UTF-8, on any family.
        sqlEditorWindow->onRunQuery();
        QCOMPARE(panel()->ui->messagesMemo->toPlainText(), languageTexts->value("dedit_consulta_bytes"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("t"))), QStringLiteral("2"));
    }

    void scriptOnOtherFamilies_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("failing");
        // PostgreSQL's script starts with a statement of its own, which counts.
        QTest::newRow("postgresql") << "postgresql" << 5;
        QTest::newRow("firebird") << "firebird" << 4;
    }

    void scriptOnOtherFamilies()
    {
        QFETCH(QString, family);
        QFETCH(int, failing);
        // The guard brings MySQL back even when a server check skips the row.
        const auto backToMySql = qScopeGuard([this] {
            useConnection(QStringLiteral("mysql"), QStringLiteral("mysql-5"), testserver::admin(), m_scratch->name());
        });
        // Both scratch databases are declared before `another`, which holds them by reference, and
        // they live to the end of the function.
        std::unique_ptr<testserver::postgres::ScratchDatabase> pgDatabase;
        std::unique_ptr<testserver::firebird::ScratchDatabase> fbDatabase;
        std::function<std::unique_ptr<db::Connection>()> another;
        if (family == u"postgresql") {
            QOVA_REQUIRE_POSTGRES_OR_SKIP();
            pgDatabase = std::make_unique<testserver::postgres::ScratchDatabase>(QStringLiteral("tst_scriptrun"));
            useConnection(family, QStringLiteral("postgresql-9"), testserver::postgres::admin(), pgDatabase->name());
            another = [&] { return testserver::postgres::connect(pgDatabase->name()); };
        } else {
            QOVA_REQUIRE_FIREBIRD_OR_SKIP();
            fbDatabase = std::make_unique<testserver::firebird::ScratchDatabase>(QStringLiteral("tst_scriptrun"));
            useConnection(family, QStringLiteral("firebird-2.5"), testserver::firebird::admin(), fbDatabase->path());
            another = [&] { return testserver::firebird::connect(fbDatabase->path()); };
        }
        // The log is cleared and switched on, so it holds only what this run sends.
        serverConnection->log().clear();
        serverConnection->log().setEnabled(true);
        // Where in the statements sent each new connection came.
        QList<int> reconnectedAt;
        // A direct connection takes the count at the moment the session comes up. Each entry is
        // the number of statements logged by then.
        const QMetaObject::Connection watch = connect(
            serverConnection, &db::Connection::connectedChanged, serverConnection,
            [&reconnectedAt](bool on) {
                if (on)
                    reconnectedAt << int(serverConnection->log().statements().size());
            },
            Qt::DirectConnection);
        WaitDialogDriver driver;
        runScript(QStringLiteral("CREATE TABLE a (x INT);\nINSERT INTO a VALUES (1);\nCOMMIT;\n"
                                 "SELECT x FROM nada;\nINSERT INTO a VALUES (2);\n"));
        // The watch is dropped before the checks, so the reconnect in the guard is not counted.
        disconnect(watch);
        serverConnection->log().setEnabled(false);
        const QStringList sent = serverConnection->log().statements();
        const QString report = driver.end().report;
        QVERIFY2(report.startsWith(QStringLiteral("/* Statement with error # %1 */\r\nSELECT x FROM nada\r\n").arg(failing)),
                 qPrintable(report));
        QCOMPARE(report.count(QStringLiteral("/* Statement with error #")), 1);
        QVERIFY(report.endsWith(summary("dtred_8")));
        // The PostgreSQL run sends END TRANSACTION before anything else. Firebird reconnects once
        // right after the COMMIT and once after the last statement.
        if (family == u"postgresql") {
            QCOMPARE(sent.value(0), QStringLiteral("END TRANSACTION"));
        } else {
            // A new connection right after the COMMIT, and again once the script has ended.
            QVERIFY2(reconnectedAt.contains(int(sent.indexOf(QStringLiteral("COMMIT"))) + 1), qPrintable(sent.join(u'|')));
            QVERIFY(reconnectedAt.last() == sent.size());
        }
        QVERIFY(serverConnection->connected());
        QVERIFY(serverConnection->autoCommit());
        // A new session sees both INSERTs, including the one after the failure, so the run left
        // nothing uncommitted.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM a"), another().get()), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestScriptRun)
#include "tst_scriptrun.moc"

// The field editor in its frame: the SQL page and its hand-edit box, Execute without a change
// and cancelled while it waits, families without a builder, and edits of real columns on the
// test server (quoted defaults, fractional seconds, inet6, a generated column, a hostile name)
// that change only the name.
// The language texts are the keys themselves, so a box shows which key it used.
#include "connections/ConnectSequence.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "core/StatementRunner.h"
#include "core/MariaDbCatalogue.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "sql/Quoting.h"
#include "sqleditor/EditorTools.h"
#include "support/FormChildren.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/TestServer.h"
#include "tabledesigner/FieldEditor.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

// init turns each key into the language line "key=key", so the box texts these tests compare
// (dexp_sobrescrever, dcamp_27, dcamp_28, dcamp_29) must appear in this list.
const QStringList kKeys = {"dexp_sobrescrever", "dcamp_25", "dcamp_26", "dcamp_27", "dcamp_28", "dcamp_29", "mensagem", "confirmacao"};

// Opens the statement and returns the text of row 0 at the given column, or an empty string when
// there is no row, so a missing row and an empty value compare the same; SHOW CREATE TABLE is read
// at column 1 because column 0 holds the table name.
QString scalar(db::Connection *conn, const QString &sql, int column = 0)
{
    db::Query q(conn);
    q.setSQL(sql);
    q.open();
    return q.rowCount() > 0 ? q.text(0, column) : QString();
}

// Every cell of the table, row by row, in column order.
QStringList rows(db::Connection *conn, const QString &table)
{
    db::Query q(conn);
    // ORDER BY 1 sorts on the first column (id in the tables used), so the before and after lists
    // line up no matter how the server returns the rows.
    q.setSQL(QStringLiteral("SELECT * FROM ") + sql::quoteMySqlName(table) + QStringLiteral(" ORDER BY 1"));
    q.open();
    QStringList cells;
    for (int r = 0; r < q.rowCount(); ++r)
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << (q.value(r, c).isNull() ? QStringLiteral("<null>") : q.text(r, c));
    return cells;
}

// Keeps every recorded box in order, so comparing the whole list also fails when an extra box was
// shown.
QStringList boxTexts(const RecordingDesktop &desk)
{
    QStringList texts;
    for (const RecordingDesktop::Box &box : desk.boxes)
        texts << box.text;
    return texts;
}

// The field list's row of a column as the main window hands it over.
QStringList fieldData(const QString &table, const QString &column)
{
    db::Dataset fields;
    // Reads the table's field list and looks for the row whose first cell is the column name; each
    // cell becomes "fieldname=value", and an unknown column yields an empty list.
    loadTableFields(table, &fields);
    for (int row = 0; row < fields.rowCount(); ++row) {
        if (fields.text(row, 0) != column)
            continue;
        QStringList data;
        for (int c = 0; c < fields.fieldCount(); ++c)
            data << fields.fields().at(c).name + QLatin1Char('=') + fields.text(row, c);
        return data;
    }
    return {};
}

void showSqlPage(FieldEditor &dialog)
{
    // Several tests leave this page again with setCurrentIndex(0), which is what resets or keeps a
    // hand edit.
    dialog.pages->setCurrentWidget(dialog.sqlPage);
}

// The editor shown on a stored column, as the main window's edit button opens it.
void openField(FieldEditor &dialog, const QString &table, const QString &column)
{
    dialog.tableName = table;
    // Setting operation to "E" before show() loads fieldData into the MySQL page instead of
    // starting a new column.
    dialog.operation = QStringLiteral("E");
    dialog.fieldData = fieldData(table, column);
    // QVERIFY returns only from this helper; the calling test goes on but is already marked as
    // failed.
    QVERIFY(!dialog.fieldData.isEmpty());
    dialog.show();
}

// The line of SHOW CREATE TABLE that defines a column ("" when there is none).
QString columnLine(const QString &createTable, const QString &column)
{
    // Matches two spaces, the quoted name and a space, so a column `c` does not match the line of
    // `c_r`; a name such as x`y is matched as `x``y` because the quoting doubles the backtick.
    for (const QString &line : createTable.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("  ") + sql::quoteMySqlName(column) + QLatin1Char(' ')))
            return line;
    return {};
}

// The line as the server writes it once the column's comment is "edited": COMMENT comes after
// the default, ON UPDATE and AUTO_INCREMENT and before the CHECK condition.
QString withEditedComment(QString line)
{
    static const QRegularExpression comment(QStringLiteral(" COMMENT '(?:[^'\\\\]|''|\\\\.)*'"));
    const QString edited = QStringLiteral(" COMMENT 'edited'");
    if (comment.match(line).hasMatch())
        return line.replace(comment, edited);
    const qsizetype check = line.indexOf(QStringLiteral(" CHECK ("));
    // With no COMMENT yet, the new one goes right before the CHECK condition.
    if (check >= 0)
        return line.insert(check, edited);
    // Otherwise it goes before the trailing comma, or at the end of the last line; for example "
    // `s7` varchar(10) DEFAULT '007'," becomes "  `s7` varchar(10) DEFAULT '007' COMMENT
    // 'edited',".
    return line.endsWith(QLatin1Char(',')) ? line.insert(line.size() - 1, edited) : line + edited;
}

} // namespace

class TestFieldEditor : public QObject {
    Q_OBJECT

private:
    // initTestCase points HOME at this temporary directory for the whole run, and cleanupTestCase
    // puts m_oldHome back.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    // A separate admin connection creates the tables and reads the results, independent of the
    // shared connection the editor works on.
    std::unique_ptr<db::Connection> m_admin;
    // Made in init on *m_admin; cleanup resets it before m_admin.
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    void connectTo(const QString &database)
    {
        const testserver::Account account = testserver::admin();
        // Connects the program's shared connection, the one FieldEditor uses, with the admin
        // account to the given database.
        connectSharedConnection({QStringLiteral("MySQL 5.x / MariaDB 5.x"), account.host, QString::number(account.port),
                                 account.user, account.password, QString(), database},
                                ConnectSite::ManagerConnect);
        // A non-MySQL family would send the editor to another page, so the test stops here;
        // loadCollations is called only after the connection is up.
        QCOMPARE(serverFamily, QStringLiteral("mysql"));
        loadCollations();
    }

    void exec(const QString &statement) { m_admin->executeDirect(statement); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }

    void cleanupTestCase() { qputenv("HOME", m_oldHome); }

    void init()
    {
        // Each test starts from a fresh process state and a fresh language table, which is why the
        // language lines are set again after start().
        ProcessState::start();
        QStringList lines;
        for (const QString &key : kKeys)
            lines << key + QLatin1Char('=') + key;
        languageTexts->setLines(lines);
        // Without a server, init returns before any connection; the tests that need one skip
        // through QOVA_REQUIRE_SERVER_OR_SKIP, while the others still run.
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_campo"));
        // USE makes the unqualified table names in exec() land in the scratch database.
        m_admin->executeDirect(QStringLiteral("USE ") + sql::quoteMySqlName(m_scratch->name()));
    }

    void cleanup()
    {
        // The process state is finished before the scratch database and the admin connection are
        // dropped.
        ProcessState::finish();
        m_scratch.reset();
        m_admin.reset();
    }

    // Families without a field builder: Execute says there is nothing to run.
    void testFamiliesWithoutBuilderHaveNothingToRun_data()
    {
        QTest::addColumn<QString>("family");
        // The object name expected for the first page of that family.
        QTest::addColumn<QString>("page");
        QTest::newRow("postgresql") << "postgresql"
                                    << "postgresPage";
        QTest::newRow("sqlite") << "sqlite"
                                << "sqlitePage";
    }

    void testFamiliesWithoutBuilderHaveNothingToRun()
    {
        QFETCH(QString, family);
        QFETCH(QString, page);
        // Only the global family is set, with no connection; neither family has a builder on the
        // MySQL side.
        serverFamily = family;
        RecordingDesktop desk;
        FieldEditor dialog;
        dialog.tableName = QStringLiteral("t");
        dialog.show();
        // The family's page and the SQL page are left.
        QCOMPARE(dialog.pages->count(), 2);
        QCOMPARE(dialog.pages->widget(0)->objectName(), page);
        // A marker value: if Execute had produced a script, this global would no longer read
        // "untouched".
        ScriptSQLThread = QStringLiteral("untouched");
        dialog.executeButton->click();
        QCOMPARE(boxTexts(desk), QStringList{"dcamp_28"});
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
        QCOMPARE(ScriptSQLThread, QStringLiteral("untouched"));
        QVERIFY(dialog.isVisible());
    }

    // The SQL page saved to a name typed without ".sql" that is taken once the extension is
    // added: the user is asked first, No keeps the file. The gutter marks the lines typed by
    // hand, green once saved; a text the frame puts there has no marks.
    void testSaveAsksBeforeOverwritingAndTheGutterMarksHandEdits()
    {
        // The sqlite family needs no server, so this test runs everywhere.
        serverFamily = QStringLiteral("sqlite");
        RecordingDesktop desk;
        FieldEditor dialog;
        dialog.tableName = QStringLiteral("t");
        dialog.show();
        showSqlPage(dialog);
        dialog.editByHandCheck->setChecked(true);
        dialog.sqlEditor->insert(QStringLiteral("SELECT 1;"));
        QVERIFY(editortools::lineChanged(dialog.sqlEditor, 0));
        QTemporaryDir dir;
        // A file "s.sql" already exists while the user types only "s", so the clash appears only
        // after the extension is added.
        const QString taken = dir.filePath(QStringLiteral("s.sql"));
        {
            QFile file(taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        const auto content = [&taken] {
            QFile file(taken);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        desk.fileNames = {dir.filePath(QStringLiteral("s"))};
        // fileNames answers the save dialog and answers answers the overwrite question, each queue
        // being used in order.
        desk.answers = {desktop::Answer::No};
        dialog.onSaveSql();
        QCOMPARE(boxTexts(desk), QStringList{"dexp_sobrescrever"});
        // No leaves the old bytes in place.
        QCOMPARE(content(), QByteArray("old"));
        desk.fileNames = {dir.filePath(QStringLiteral("s"))};
        desk.answers = {desktop::Answer::Yes};
        dialog.onSaveSql();
        QCOMPARE(content(), QByteArray("SELECT 1;"));
        // After the save the line is marked as saved and no longer as changed.
        QVERIFY(editortools::lineSaved(dialog.sqlEditor, 0) && !editortools::lineChanged(dialog.sqlEditor, 0));
        // Back to the builder's text: no marks.
        desk.answers = {desktop::Answer::Yes};
        dialog.editByHandCheck->setChecked(false);
        QVERIFY(!editortools::lineChanged(dialog.sqlEditor, 0) && !editortools::lineSaved(dialog.sqlEditor, 0));
    }

    void testExecuteWithoutChangeShowsMessageAndSendsNothing()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL, nome VARCHAR(20) DEFAULT 'x' COMMENT 'c')"));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        FieldEditor dialog;
        openField(dialog, QStringLiteral("t"), QStringLiteral("nome"));
        QCOMPARE(child<QLineEdit>(dialog, "mysqlNameEdit")->text(), QStringLiteral("nome"));
        // The position comes from the field order: nome follows id, so AFTER id is preselected.
        QVERIFY(child<QRadioButton>(dialog, "mysqlAfterRadio")->isChecked());
        QCOMPARE(child<QComboBox>(dialog, "mysqlAfterCombo")->currentText(), QStringLiteral("id"));
        ScriptSQLThread = QStringLiteral("untouched");
        dialog.executeButton->click();
        QCOMPARE(boxTexts(desk), QStringList{"dcamp_28"});
        QCOMPARE(ScriptSQLThread, QStringLiteral("untouched"));
        QVERIFY(dialog.isVisible());
        // The SQL page of an unchanged field is empty, its save and select buttons disabled.
        showSqlPage(dialog);
        // An unchanged field builds no script, so there is nothing to save or select.
        QVERIFY(dialog.sqlEditor->text().isEmpty());
        QVERIFY(!dialog.saveSqlButton->isEnabled());
        QVERIFY(!dialog.selectSqlButton->isEnabled());
    }

    // Hand edits run only from the SQL page; leaving it with hand changes keeps them, and
    // unchecking the box asks once whether to drop them.
    void testHandEditedDdlRunsOnlyFromTheSqlPage()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL)"));
        connectTo(m_scratch->name());
        // The dataset lives only until the end of this statement; only what the call leaves behind
        // in the program is kept.
        loadTableFields(QStringLiteral("t"), std::make_unique<db::Dataset>().get());
        RecordingDesktop desk;
        FieldEditor dialog;
        dialog.tableName = QStringLiteral("t");
        dialog.show();
        // A new column starts as new_field, and the generated text places it AFTER the last
        // column, id, with CRLF line ends.
        QCOMPARE(child<QLineEdit>(dialog, "mysqlNameEdit")->text(), QStringLiteral("new_field"));
        showSqlPage(dialog);
        const QString generated = QStringLiteral("ALTER TABLE `t`\r\n  ADD COLUMN `new_field`\r\n  INT NOT NULL AFTER `id`;");
        QCOMPARE(dialog.sqlEditor->text(), generated);
        QVERIFY(dialog.sqlEditor->isReadOnly());
        // Copy is enabled only once the text is selected, and it puts the whole generated text on
        // the clipboard.
        QVERIFY(!dialog.copySqlButton->isEnabled());
        dialog.selectSqlButton->click();
        QVERIFY(dialog.copySqlButton->isEnabled());
        dialog.copySqlButton->click();
        QCOMPARE(desk.clipboard, generated);

        // Checked without typing, then leaving the page: back to generated, no question.
        dialog.editByHandCheck->setChecked(true);
        QVERIFY(!dialog.sqlEditor->isReadOnly());
        // Leaving the page with the box checked but nothing typed unchecks it without any
        // question.
        dialog.pages->setCurrentIndex(0);
        QVERIFY(!dialog.editByHandCheck->isChecked());
        QVERIFY(desk.boxes.isEmpty());

        // Typed text: unchecking asks, No keeps it editable.
        showSqlPage(dialog);
        dialog.editByHandCheck->setChecked(true);
        // The whole text is replaced, so the editor holds only hand-typed DDL.
        dialog.sqlEditor->selectAll();
        dialog.sqlEditor->removeSelectedText();
        dialog.sqlEditor->insert(QStringLiteral("ALTER TABLE `t` ADD COLUMN `hand` INT;"));
        desk.answers = {desktop::Answer::No};
        dialog.editByHandCheck->setChecked(false);
        // The discard question is shown once; No keeps the box checked and the text editable.
        QCOMPARE(boxTexts(desk), QStringList{"dcamp_27"});
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
        QVERIFY(dialog.editByHandCheck->isChecked());
        QVERIFY(!dialog.sqlEditor->isReadOnly());
        QCOMPARE(dialog.sqlEditor->text(), QStringLiteral("ALTER TABLE `t` ADD COLUMN `hand` INT;"));

        // Leaving the page with hand changes keeps them; Execute from the field page runs the
        // builder's text.
        dialog.pages->setCurrentIndex(0);
        QVERIFY(dialog.editByHandCheck->isChecked());
        // Executed from the field page, the builder's script runs and the hand text is ignored;
        // the column list below shows new_field and not hand.
        dialog.executeButton->click();
        QCOMPARE(ScriptSQLThread, generated);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(boxTexts(desk).last(), QStringLiteral("dcamp_29"));
        // GROUP_CONCAT in ordinal order lists the table's columns in one cell, here
        // "id,new_field".
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM "
                                                      "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                      "AND TABLE_NAME = 't'")),
                 QStringLiteral("id,new_field"));
    }

    void testHandEditedDdlRunsFromTheSqlPageAndYesDiscardsIt()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL)"));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        FieldEditor dialog;
        dialog.tableName = QStringLiteral("t");
        dialog.show();
        showSqlPage(dialog);
        // The text the builder made, kept to check that Yes restores it exactly.
        const QString generated = dialog.sqlEditor->text();
        dialog.editByHandCheck->setChecked(true);
        dialog.sqlEditor->insert(QStringLiteral("-- typed\r\n"));
        desk.answers = {desktop::Answer::Yes};
        dialog.editByHandCheck->setChecked(false);
        QCOMPARE(dialog.sqlEditor->text(), generated);
        QVERIFY(dialog.sqlEditor->isReadOnly());
        // Only the discard question was shown, with nothing else after it.
        QCOMPARE(desk.boxes.size(), 1);

        dialog.editByHandCheck->setChecked(true);
        dialog.sqlEditor->selectAll();
        dialog.sqlEditor->removeSelectedText();
        // The hand text has no trailing semicolon and still runs, because Execute is pressed while
        // the SQL page is current.
        dialog.sqlEditor->insert(QStringLiteral("ALTER TABLE `t` ADD COLUMN `hand` INT"));
        dialog.executeButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
                                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 't' AND "
                                                      "COLUMN_NAME = 'hand'")),
                 QStringLiteral("1"));
    }

    // Renaming each column through the editor changes nothing but that name.
    void testRenameKeepsEveryOtherPropertyAndTheRows_data()
    {
        QTest::addColumn<QString>("column");
        // The last name holds a backtick, a quote and a semicolon, so the quoting is exercised on
        // every statement the editor builds.
        for (const char *column : {"id", "q", "bq", "dt", "ts", "ip", "g", "x`y'z;w"})
            QTest::newRow(column) << QString::fromUtf8(column);
    }

    void testRenameKeepsEveryOtherPropertyAndTheRows()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, column);
        // In the SQL, DEFAULT 'it''s' stores it's and 'a\\''b' stores a\'b; ts keeps three
        // fractional digits in both its default and its ON UPDATE, and g is computed from id.
        exec(QStringLiteral("CREATE TABLE rt (id INT(11) NOT NULL, q VARCHAR(20) DEFAULT 'it''s', "
                            "bq VARCHAR(20) DEFAULT 'a\\\\''b', dt DATETIME(6) DEFAULT NULL, "
                            "ts TIMESTAMP(3) NOT NULL DEFAULT current_timestamp(3) ON UPDATE current_timestamp(3), "
                            "ip INET6 DEFAULT NULL, g INT AS (id + 1) VIRTUAL, "
                            "`x``y'z;w` INT DEFAULT NULL COMMENT 'c''s', PRIMARY KEY (id))"));
        // Row 2 takes the defaults, so the stored default values also become part of the compared
        // rows.
        exec(QStringLiteral("INSERT INTO rt (id, q, bq, dt, ts, ip, `x``y'z;w`) VALUES "
                            "(1, 'o''b', 'c\\\\d', '2024-01-02 03:04:05.123456', '2024-01-02 03:04:05.123', '::1', 7), "
                            "(2, DEFAULT, DEFAULT, NULL, '2025-05-06 07:08:09.5', NULL, NULL)"));
        const QString before = scalar(m_admin.get(), QStringLiteral("SHOW CREATE TABLE rt"), 1);
        const QStringList rowsBefore = rows(m_admin.get(), QStringLiteral("rt"));
        connectTo(m_scratch->name());

        RecordingDesktop desk;
        FieldEditor dialog;
        openField(dialog, QStringLiteral("rt"), column);
        // Loaded as it is: Execute would run nothing.
        QCOMPARE(dialog.buildScript(), QString());
        const QString renamed = column + QStringLiteral("_r");
        child<QLineEdit>(dialog, "mysqlNameEdit")->setText(renamed);
        dialog.executeButton->click();
        // On failure the message lists the boxes shown and the script that was sent.
        QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(boxTexts(desk).join(" | ") + "\n" + ScriptSQLThread));

        QString expected = before;
        // Every occurrence of the quoted name is replaced; renaming id changes the id line, g's
        // expression (`id` + 1) and PRIMARY KEY (`id`) to `id_r`.
        expected.replace(sql::quoteMySqlName(column), sql::quoteMySqlName(renamed));
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SHOW CREATE TABLE rt"), 1), expected);
        // SELECT * reads the columns by position, so the equal lists also show that the rename
        // kept the column in its place.
        QCOMPARE(rows(m_admin.get(), QStringLiteral("rt")), rowsBefore);
    }

    // Every attribute MariaDB gives a column, one column each, edited on one property (its
    // comment, or its name): SHOW CREATE TABLE (and the spatial reference system, which it does
    // not show) changes by that property only, and an unchanged column sends nothing.
    void testOnePropertyEditKeepsEveryOtherAttribute_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("rename");
        // Each pair is a column name and its definition text, appended after id when the table is
        // created.
        const QList<std::pair<const char *, const char *>> columns = {
            {"ck", "INT CHECK (ck > 0)"},
            {"js", "JSON"},
            {"inv", "INT INVISIBLE DEFAULT 3"},
            {"bz", "BLOB COMPRESSED"},
            {"vz", "VARCHAR(10) CHARACTER SET latin1 COMPRESSED DEFAULT 'z'"},
            {"gv", "INT AS (id * 2) VIRTUAL"},
            {"gp", "VARCHAR(5) AS (CONCAT('x', id)) PERSISTENT COMMENT 'g'"},
            {"ou", "DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3) ON UPDATE CURRENT_TIMESTAMP(3)"},
            {"on", "TIMESTAMP NULL ON UPDATE CURRENT_TIMESTAMP"},
            {"de", "INT DEFAULT (id + 1)"},
            {"du", "CHAR(36) DEFAULT (UUID())"},
            {"sn", "VARCHAR(10) DEFAULT 'NULL'"},
            {"s7", "VARCHAR(10) DEFAULT '007'"},
            {"cq", "INT COMMENT 'it''s \\\\ done'"},
            {"cc", "VARCHAR(10) CHARACTER SET latin1 COLLATE latin1_german1_ci"},
            {"en", "ENUM('a','b') CHARACTER SET ascii DEFAULT 'b'"},
            {"uz", "INT(5) UNSIGNED ZEROFILL NOT NULL DEFAULT 7"},
            {"bt", "BIT(3) DEFAULT b'101'"},
            {"pt", "POINT REF_SYSTEM_ID=4326 NOT NULL"},
            {"all", "TEXT COMPRESSED INVISIBLE DEFAULT 'x' COMMENT 'k' CHECK (`all` <> '')"},
        };
        // Each column gives two rows, for example "ck comment" and "ck renamed".
        for (const auto &[column, definition] : columns)
            for (const bool rename : {false, true})
                QTest::addRow("%s %s", column, rename ? "renamed" : "comment")
                    << QString::fromLatin1(column) << QString::fromLatin1(definition) << rename;
    }

    void testOnePropertyEditKeepsEveryOtherAttribute()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, column);
        QFETCH(QString, definition);
        QFETCH(bool, rename);
        // A fixed utf8mb4 table charset keeps SHOW CREATE TABLE from depending on the server's
        // default charset.
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL PRIMARY KEY, ") + sql::quoteMySqlName(column) + u' '
             + definition + QStringLiteral(") DEFAULT CHARSET=utf8mb4"));
        // The SRID list is empty for a table without a spatial column, so most rows compare just
        // "SRID " after the create text.
        const auto state = [this] {
            return scalar(m_admin.get(), QStringLiteral("SHOW CREATE TABLE t"), 1) + QStringLiteral("\nSRID ")
                   + scalar(m_admin.get(), QStringLiteral("SELECT GROUP_CONCAT('`', G_GEOMETRY_COLUMN, '`=', SRID) FROM "
                                                          "information_schema.GEOMETRY_COLUMNS WHERE "
                                                          "G_TABLE_SCHEMA = DATABASE() AND G_TABLE_NAME = 't'"));
        };
        const QString before = state();
        connectTo(m_scratch->name());

        RecordingDesktop desk;
        FieldEditor dialog;
        openField(dialog, QStringLiteral("t"), column);
        // A column loaded with all its attributes must compare as unchanged.
        QCOMPARE(dialog.buildScript(), QString());
        QString expected = before;
        if (rename) {
            const QString renamed = column + QStringLiteral("_r");
            child<QLineEdit>(dialog, "mysqlNameEdit")->setText(renamed);
            // The replacement also reaches the column's own CHECK condition, for example CHECK
            // (`ck` > 0), which becomes `ck_r`.
            expected.replace(sql::quoteMySqlName(column), sql::quoteMySqlName(renamed));
        } else {
            child<QPlainTextEdit>(dialog, "mysqlCommentEdit")->setPlainText(QStringLiteral("edited"));
            const QString line = columnLine(before, column);
            // A definition line that cannot be found would make the replace below a no-op, so an
            // empty line fails here first.
            QVERIFY(!line.isEmpty());
            expected.replace(line, withEditedComment(line));
        }
        dialog.executeButton->click();
        QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(boxTexts(desk).join(" | ") + "\n" + ScriptSQLThread));
        QCOMPARE(state(), expected);
    }

    // Execute while another session holds the table: Cancel in the waiting window ends the
    // statement, and the editor stays open with its edit, the table unchanged, nothing said.
    void testExecuteCancelledWhileItWaitsKeepsTheEditorOpen()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL PRIMARY KEY, c INT)"));
        const QString before = scalar(m_admin.get(), QStringLiteral("SHOW CREATE TABLE t"), 1);
        connectTo(m_scratch->name());
        // The second session reads t inside an open transaction and keeps the table's metadata
        // lock, so the editor's ALTER has to wait.
        auto holder = testserver::connect(testserver::admin(), m_scratch->name());
        holder->executeDirect(QStringLiteral("START TRANSACTION"));
        holder->executeDirect(QStringLiteral("SELECT * FROM t"));

        RecordingDesktop desk;
        FieldEditor dialog;
        openField(dialog, QStringLiteral("t"), QStringLiteral("c"));
        child<QLineEdit>(dialog, "mysqlNameEdit")->setText(QStringLiteral("c_r"));
        // After 1500 ms the Cancel button of the visible wait panel is clicked; if no panel is
        // showing, nothing is clicked.
        PressAfter press(std::chrono::milliseconds(1500), [] {
            if (QWidget *panel = visibleWaitPanel())
                QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("serverWaitCancel")), Qt::LeftButton);
        });
        dialog.executeButton->click();
        // The time from the press to Execute returning, taken before ROLLBACK releases the lock,
        // so a return caused by the lock ending cannot pass for a cancel.
        const qint64 cancelledFor = press.sincePress();
        holder->executeDirect(QStringLiteral("ROLLBACK"));

        QVERIFY(press.pressed());
        // Cancel has to end the wait within one second of the press.
        QVERIFY2(cancelledFor < 1000, qPrintable(QString::number(cancelledFor)));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(child<QLineEdit>(dialog, "mysqlNameEdit")->text(), QStringLiteral("c_r"));
        // A cancel shows no box and leaves the typed name in the editor.
        QCOMPARE(boxTexts(desk), QStringList());
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SHOW CREATE TABLE t"), 1), before);
    }

    // ON UPDATE is offered for TIMESTAMP and DATETIME only: a DATETIME column with it changed
    // to VARCHAR loses it, and the server takes the change.
    void testOnUpdateOnlyForTimestampAndDatetime()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL, d DATETIME NULL ON UPDATE CURRENT_TIMESTAMP)"));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        FieldEditor dialog;
        openField(dialog, QStringLiteral("t"), QStringLiteral("d"));
        auto *onUpdate = child<QCheckBox>(dialog, "mysqlOnUpdateCheck");
        QVERIFY(onUpdate->isEnabled());
        QVERIFY(onUpdate->isChecked());
        auto *type = child<QComboBox>(dialog, "mysqlTypeCombo");
        // TIMESTAMP keeps ON UPDATE on offer, while VARCHAR disables it.
        type->setCurrentText(QStringLiteral("timestamp"));
        QVERIFY(onUpdate->isEnabled());
        type->setCurrentText(QStringLiteral("varchar"));
        QVERIFY(!onUpdate->isEnabled());
        // A size is given because the varchar type is built with one, 30 here.
        child<QLineEdit>(dialog, "mysqlSizeEdit")->setText(QStringLiteral("30"));
        QVERIFY(!dialog.buildScript().contains(QStringLiteral("ON UPDATE")));
        dialog.executeButton->click();
        QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(boxTexts(desk).join(" | ")));
        // d is the last column, so its line has no trailing comma, and the ON UPDATE clause is
        // gone.
        QCOMPARE(columnLine(scalar(m_admin.get(), QStringLiteral("SHOW CREATE TABLE t"), 1), QStringLiteral("d")),
                 QStringLiteral("  `d` varchar(30) DEFAULT NULL"));
    }

    // A new column with a default holding a backslash and a quote, then a change of its
    // default: the values stored are the ones typed.
    void testDefaultsAreStoredAsTyped()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE t (id INT NOT NULL)"));
        connectTo(m_scratch->name());
        loadTableFields(QStringLiteral("t"), std::make_unique<db::Dataset>().get());
        RecordingDesktop desk;
        {
            FieldEditor dialog;
            dialog.tableName = QStringLiteral("t");
            dialog.show();
            // The name holds a backtick and a semicolon, so both the ADD COLUMN and the later edit
            // must quote it.
            child<QLineEdit>(dialog, "mysqlNameEdit")->setText(QStringLiteral("a`b;c"));
            child<QComboBox>(dialog, "mysqlTypeCombo")->setCurrentText(QStringLiteral("varchar"));
            child<QLineEdit>(dialog, "mysqlSizeEdit")->setText(QStringLiteral("20"));
            // The typed default is x\'y: one backslash and one quote.
            child<QComboBox>(dialog, "mysqlDefaultCombo")->setEditText(QStringLiteral("x\\'y"));
            dialog.executeButton->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        const QString where = QStringLiteral(" FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                                             "TABLE_NAME = 't' AND COLUMN_NAME = 'a`b;c'");
        // information_schema keeps the default as an SQL literal, with the backslash and the quote
        // each doubled: 'x\\''y'.
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SELECT COLUMN_DEFAULT") + where), QStringLiteral("'x\\\\''y'"));
        FieldEditor dialog;
        openField(dialog, QStringLiteral("t"), QStringLiteral("a`b;c"));
        // Loaded back, the combo shows the text as typed and not the stored literal.
        QCOMPARE(child<QComboBox>(dialog, "mysqlDefaultCombo")->currentText(), QStringLiteral("x\\'y"));
        // A trailing backslash would escape a closing quote if it were left unescaped; it is
        // stored as 'O''Brien\\'.
        child<QComboBox>(dialog, "mysqlDefaultCombo")->setEditText(QStringLiteral("O'Brien\\"));
        dialog.executeButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SELECT COLUMN_DEFAULT") + where), QStringLiteral("'O''Brien\\\\'"));
        // Changing the default leaves the type as varchar(20).
        QCOMPARE(scalar(m_admin.get(), QStringLiteral("SELECT COLUMN_TYPE") + where), QStringLiteral("varchar(20)"));
    }
};

// QTEST_MAIN creates the QApplication that the dialogs need and runs every private slot, with init
// and cleanup around each test.
QTEST_MAIN(TestFieldEditor)
#include "tst_fieldeditor.moc"

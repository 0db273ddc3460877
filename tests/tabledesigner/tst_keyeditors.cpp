// The key, foreign-key and table-options editors in their frame against the test server:
// objects opened and executed without a change send nothing; a composite key and a two-column
// foreign key whose order differs from the table's keep it through an unchanged Execute and a
// rename; a refused foreign-key change leaves the original in place; names with a backquote,
// a quote and non-ASCII letters pass every editor. The language texts are the keys
// themselves, so a box shows which key it used.
#include "connections/ConnectSequence.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "core/StatementRunner.h"
#include "core/MariaDbCatalogue.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "sql/Quoting.h"
#include "support/FormChildren.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "tabledesigner/ForeignKeyEditor.h"
#include "tabledesigner/KeyEditor.h"
#include "tabledesigner/TableOptionsEditor.h"

#include <QTemporaryDir>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

const QStringList kKeys = {"dchav_21", "dchav_22", "dchav_23", "destr_19", "destr_20", "destr_21", "destr_22",
                           "dtbop_8", "dtbop_9", "dtbop_10", "dtbop_23", "dtbop_titulo", "mensagem", "confirmacao"};

// Hostile names: a backquote, a quote, a double quote and non-ASCII letters.
const QString kTable = QStringLiteral("tâb`'\"");
const QString kColumn = QStringLiteral("çol`'\"");
const QString kKey = QStringLiteral("kéy`'\"");

QString q(const QString &name)
{
    return sql::quoteMySqlName(name);
}

QString scalar(db::Connection *conn, const QString &sql, int column = 0)
{
    db::Query query(conn);
    query.setSQL(sql);
    query.open();
    return query.rowCount() > 0 ? query.text(0, column) : QString();
}

QStringList boxTexts(const RecordingDesktop &desk)
{
    QStringList texts;
    for (const RecordingDesktop::Box &box : desk.boxes)
        texts << box.text;
    return texts;
}

// The row of list whose first column is name, as name=value lines.
QStringList rowOf(const db::Dataset &list, const QString &name)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.text(row, 0) != name)
            continue;
        QStringList data;
        for (int c = 0; c < list.fieldCount(); ++c)
            data << list.fields().at(c).name + QLatin1Char('=') + list.text(row, c);
        return data;
    }
    return {};
}

QString valueOf(const QStringList &data, const QString &name)
{
    for (const QString &line : data)
        if (line.startsWith(name + QLatin1Char('=')))
            return line.mid(name.size() + 1);
    return {};
}

// The keys and foreign keys of a table as the main window reads them.
struct TableLists {
    db::Dataset fields;
    db::Dataset keys;
    db::Dataset foreignKeys;
    explicit TableLists(const QString &table)
    {
        loadTableFields(table, &fields);
        QString ddl;
        fetchTableDdl(table, ddl);
        loadIndexes(ddl, &keys);
        loadForeignKeys(ddl, &foreignKeys);
    }
    QList<QPair<QString, QString>> fieldsWithTypes() const
    {
        QList<QPair<QString, QString>> list;
        for (int row = 0; row < fields.rowCount(); ++row)
            list.append({fields.text(row, 0), fields.text(row, 1)});
        return list;
    }
    QStringList fieldNames() const
    {
        QStringList names;
        for (int row = 0; row < fields.rowCount(); ++row)
            names << fields.text(row, 0);
        return names;
    }
};

} // namespace

class TestKeyEditors : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    void connectTo(const QString &database)
    {
        const testserver::Account account = testserver::admin();
        connectSharedConnection({QStringLiteral("MySQL 5.x / MariaDB 5.x"), account.host, QString::number(account.port),
                                 account.user, account.password, QString(), database},
                                ConnectSite::ManagerConnect);
        QCOMPARE(serverFamily, QStringLiteral("mysql"));
        loadCollations();
        db::Dataset tables;
        loadTables(nullptr, &tables);
        loadViews(nullptr, std::make_unique<db::Dataset>().get());
    }

    void exec(const QString &statement) { m_admin->executeDirect(statement); }
    QString createTable(const QString &table) { return scalar(m_admin.get(), "SHOW CREATE TABLE " + q(table), 1); }

    // The key editor opened on the stored key `name` of table.
    void openKey(KeyEditor &dialog, const QString &table, const QString &name)
    {
        const TableLists lists(table);
        dialog.tableName = table;
        dialog.operation = QStringLiteral("E");
        dialog.keyData = rowOf(lists.keys, name);
        QVERIFY(!dialog.keyData.isEmpty());
        dialog.loadFields(lists.fieldsWithTypes(), valueOf(dialog.keyData, QStringLiteral("campos")));
        dialog.show();
    }

    void openForeignKey(ForeignKeyEditor &dialog, const QString &table, const QString &name)
    {
        const TableLists lists(table);
        dialog.tableName = table;
        dialog.operation = QStringLiteral("E");
        dialog.foreignKeyData = rowOf(lists.foreignKeys, name);
        QVERIFY(!dialog.foreignKeyData.isEmpty());
        dialog.loadChoices(lists.fieldNames());
        dialog.show();
    }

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
        ProcessState::start();
        QStringList lines;
        for (const QString &key : kKeys)
            lines << key + QLatin1Char('=') + key;
        languageTexts->setLines(lines);
        if (!testserver::available())
            return;
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_chave"));
        exec(QStringLiteral("USE ") + q(m_scratch->name()));
    }

    void cleanup()
    {
        ProcessState::finish();
        m_scratch.reset();
        m_admin.reset();
    }

    // Families without a builder, and options loaded without a value: Execute says there is
    // nothing to run and sends nothing.
    void testFamiliesWithoutBuilderHaveNothingToRun_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("message");
        for (const char *family : {"postgresql", "firebird", "sqlite"}) {
            QTest::addRow("key %s", family) << family << "key"
                                            << "dchav_22";
            QTest::addRow("foreign key %s", family) << family << "foreign"
                                                    << "destr_20";
        }
        for (const char *family : {"firebird", "sqlite"})
            QTest::addRow("unchanged options %s", family) << family << "options"
                                                          << "dtbop_9";
    }

    void testFamiliesWithoutBuilderHaveNothingToRun()
    {
        QFETCH(QString, family);
        QFETCH(QString, editor);
        QFETCH(QString, message);
        serverFamily = family;
        RecordingDesktop desk;
        std::unique_ptr<StructureEditorFrame> dialog;
        if (editor == QLatin1String("key")) {
            auto *key = new KeyEditor;
            key->loadFields({{"a", "int"}}, QStringLiteral("a"));
            dialog.reset(key);
        } else if (editor == QLatin1String("foreign")) {
            dialog.reset(new ForeignKeyEditor);
        } else {
            dialog.reset(new TableOptionsEditor);
        }
        dialog->show();
        ScriptSQLThread = QStringLiteral("untouched");
        dialog->executeButton->click();
        QCOMPARE(boxTexts(desk), QStringList{message});
        QCOMPARE(ScriptSQLThread, QStringLiteral("untouched"));
        QVERIFY(dialog->isVisible());
    }

    // A key (n DESC, email(10)) on columns (id, email, n): unchanged it sends nothing; renamed,
    // SHOW CREATE TABLE differs only by the name.
    void testCompositeKeyKeepsItsOrderThroughExecuteAndRename()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec("CREATE TABLE " + q(kTable) + " (id INT NOT NULL, email VARCHAR(50), n INT, " + q(kColumn)
             + " INT, PRIMARY KEY (id), KEY " + q(kKey) + " (n DESC, email(10), " + q(kColumn) + "))");
        const QString before = createTable(kTable);
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        {
            KeyEditor dialog;
            openKey(dialog, kTable, kKey);
            // The key's fields come first, ticked, in its order.
            QCOMPARE(columnTexts(dialog.keyFields, "campo"), (QStringList{"n", "email", kColumn, "id"}));
            QCOMPARE(columnTexts(dialog.keyFields, "marca"), (QStringList{"sim", "sim", "sim", "nao"}));
            QCOMPARE(columnTexts(dialog.keyFields, "tamanho"), (QStringList{"", "10", "", ""}));
            ScriptSQLThread = QStringLiteral("untouched");
            dialog.executeButton->click();
            QCOMPARE(boxTexts(desk), QStringList{"dchav_22"});
            QCOMPARE(ScriptSQLThread, QStringLiteral("untouched"));

            child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("renamed`ü"));
            dialog.executeButton->click();
            QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(ScriptSQLThread));
            QCOMPARE(boxTexts(desk).last(), QStringLiteral("dchav_23"));
        }
        QString expected = before;
        expected.replace("KEY " + q(kKey), "KEY " + q(QStringLiteral("renamed`ü")));
        QCOMPARE(createTable(kTable), expected);

        // The primary key: name and kind fixed; a changed column list drops and adds it.
        KeyEditor primary;
        openKey(primary, kTable, QStringLiteral("PRIMARY"));
        QVERIFY(!child<QLineEdit>(primary, "nameEdit")->isEnabled());
        QCOMPARE(child<QComboBox>(primary, "kindCombo")->currentText(), QStringLiteral("PRIMARY"));
        QCOMPARE(primary.buildScript(), QString());
        primary.keyFields->setRecNo(2);
        primary.keyFields->setFieldValue(QStringLiteral("marca"), QStringLiteral("sim"));
        primary.keyFields->post();
        QCOMPARE(primary.buildScript(), "ALTER TABLE " + q(kTable) + " \r\n  DROP PRIMARY KEY, \r\n"
                                                                     "  ADD PRIMARY KEY (`id`,`n`);\r\n");
        primary.executeButton->click();
        QVERIFY2(primary.result() == QDialog::Accepted, qPrintable(ScriptSQLThread));
        QVERIFY(createTable(kTable).contains("PRIMARY KEY (`id`,`n`)"));
    }

    // Every option MariaDB gives a key, one key each, kept through an edit of another property
    // (the name; for the primary key its columns): SHOW CREATE TABLE changes by that only.
    void testKeyEditKeepsEveryOtherOption_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("definition");
        QTest::newRow("comment") << "k"
                                 << "KEY k (a) COMMENT 'it''s \\\\ k'";
        QTest::newRow("using hash, prefix") << "k"
                                            << "KEY k (b(10)) USING HASH";
        QTest::newRow("descending part, using btree") << "k"
                                                      << "KEY k (a DESC, d) USING BTREE";
        QTest::newRow("ignored") << "k"
                                 << "KEY k (d) IGNORED";
        QTest::newRow("key block size") << "k"
                                        << "KEY k (a) KEY_BLOCK_SIZE=8";
        QTest::newRow("unique hash, comment, ignored") << "k"
                                                       << "UNIQUE KEY k (c) USING HASH COMMENT 'u' IGNORED";
        QTest::newRow("fulltext comment") << "k"
                                          << "FULLTEXT KEY k (b) COMMENT 'ft'";
        QTest::newRow("spatial comment") << "k"
                                         << "SPATIAL KEY k (g) COMMENT 'sp'";
        QTest::newRow("primary comment") << "PRIMARY"
                                         << "PRIMARY KEY (a) USING BTREE COMMENT 'pk'";
    }

    void testKeyEditKeepsEveryOtherOption()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(QString, key);
        QFETCH(QString, definition);
        exec("CREATE TABLE t (a INT NOT NULL, b VARCHAR(50), c TEXT, d INT, e INT NOT NULL, g POINT NOT NULL, "
             + definition + ")");
        const QString before = createTable(QStringLiteral("t"));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        KeyEditor dialog;
        openKey(dialog, QStringLiteral("t"), key);
        QCOMPARE(dialog.buildScript(), QString());
        QString expected = before;
        if (key == QLatin1String("PRIMARY")) {
            dialog.keyFields->locate(QStringLiteral("campo"), QStringLiteral("e"));
            dialog.keyFields->setFieldValue(QStringLiteral("marca"), QStringLiteral("sim"));
            dialog.keyFields->post();
            expected.replace(QStringLiteral("PRIMARY KEY (`a`)"), QStringLiteral("PRIMARY KEY (`a`,`e`)"));
        } else {
            child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("k_r"));
            expected.replace(QStringLiteral("KEY `k` ("), QStringLiteral("KEY `k_r` ("));
        }
        dialog.executeButton->click();
        QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(boxTexts(desk).join(" | ") + "\n" + ScriptSQLThread));
        QCOMPARE(createTable(QStringLiteral("t")), expected);
    }

    // A prefix length typed for a field whose type takes none is dropped; moving the first
    // row up or the last down changes nothing.
    void testGridRules()
    {
        serverFamily = QStringLiteral("mysql");
        KeyEditor dialog;
        dialog.loadFields({{"i", "int"}, {"b", "longblob"}});
        dialog.keyFields->setRecNo(0);
        dialog.keyFields->setFieldValue(QStringLiteral("tamanho"), 5);
        QCOMPARE(dialog.keyFields->state(), db::Dataset::State::Browse);
        QVERIFY(dialog.keyFields->isNull(0, 2));
        dialog.keyFields->setRecNo(1);
        dialog.keyFields->setFieldValue(QStringLiteral("tamanho"), 5);
        QCOMPARE(dialog.keyFields->text(1, 2), QStringLiteral("5"));
        dialog.onMoveDown();
        QCOMPARE(columnTexts(dialog.keyFields, "campo"), (QStringList{"i", "b"}));
        dialog.onMoveUp();
        QCOMPARE(columnTexts(dialog.keyFields, "campo"), (QStringList{"b", "i"}));
        QCOMPARE(dialog.keyFields->recNo(), 0);
        QCOMPARE(columnTexts(dialog.keyFields, "tamanho"), (QStringList{"5", ""}));
        dialog.onMoveUp();
        QCOMPARE(columnTexts(dialog.keyFields, "campo"), (QStringList{"b", "i"}));
        dialog.onTickAll();
        QCOMPARE(columnTexts(dialog.keyFields, "marca"), (QStringList{"sim", "sim"}));
        dialog.onUntickAll();
        QCOMPARE(columnTexts(dialog.keyFields, "marca"), (QStringList{"nao", "nao"}));
    }

    // A two-column foreign key whose pairs run against both tables' column order. Its rules are
    // written out: a key read without them is re-created with the catalogue's "NO ACTION", which
    // the server then shows although it acts the same.
    void testForeignKeyKeepsItsPairsThroughExecuteAndRename()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE p (x INT NOT NULL, y INT NOT NULL, PRIMARY KEY (y, x))"));
        exec("CREATE TABLE " + q(kTable) + " (id INT, a INT, " + q(kColumn) + " INT, CONSTRAINT " + q(kKey)
             + " FOREIGN KEY (" + q(kColumn) + ", a) REFERENCES p (y, x) ON DELETE CASCADE ON UPDATE NO ACTION)");
        const QString before = createTable(kTable);
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        {
            ForeignKeyEditor dialog;
            openForeignKey(dialog, kTable, kKey);
            QCOMPARE(columnTexts(dialog.keyFields, "campo"), (QStringList{kColumn, "a", "id"}));
            QCOMPARE(columnTexts(dialog.referencedFields, "campo"), (QStringList{"y", "x"}));
            QCOMPARE(columnTexts(dialog.referencedFields, "marca"), (QStringList{"sim", "sim"}));
            ScriptSQLThread = QStringLiteral("untouched");
            dialog.executeButton->click();
            QCOMPARE(boxTexts(desk), QStringList{"destr_20"});
            QCOMPARE(ScriptSQLThread, QStringLiteral("untouched"));

            child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("fk`ñ"));
            dialog.executeButton->click();
            QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(ScriptSQLThread));
        }
        QString expected = before;
        expected.replace(q(kKey), q(QStringLiteral("fk`ñ")));
        QCOMPARE(createTable(kTable), expected);

        // Changing only the delete rule keeps the name: dropped, then added again.
        ForeignKeyEditor rule;
        openForeignKey(rule, kTable, QStringLiteral("fk`ñ"));
        child<QComboBox>(rule, "onDeleteCombo")->setCurrentText(QStringLiteral("SET NULL"));
        rule.executeButton->click();
        QVERIFY2(rule.result() == QDialog::Accepted, qPrintable(ScriptSQLThread));
        QVERIFY(createTable(kTable).contains("ON DELETE SET NULL"));
    }

    // The server refuses the new definition after the old key was dropped: the old one is
    // created again and the user is told.
    void testRefusedForeignKeyChangeKeepsTheOriginal()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE p (x INT NOT NULL, y INT NOT NULL, PRIMARY KEY (y, x))"));
        exec(QStringLiteral("CREATE TABLE c (a INT NOT NULL, b INT NOT NULL, "
                            "CONSTRAINT f FOREIGN KEY (b, a) REFERENCES p (y, x) ON DELETE NO ACTION ON UPDATE NO ACTION)"));
        const QString before = createTable(QStringLiteral("c"));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        ForeignKeyEditor dialog;
        openForeignKey(dialog, QStringLiteral("c"), QStringLiteral("f"));
        // SET NULL on NOT NULL columns: the server refuses the constraint.
        child<QComboBox>(dialog, "onDeleteCombo")->setCurrentText(QStringLiteral("SET NULL"));
        dialog.executeButton->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(boxTexts(desk).last(), QStringLiteral("destr_22"));
        QCOMPARE(createTable(QStringLiteral("c")), before);
    }

    // A new foreign key lists the pairs in grid order; moving the choice of referenced table
    // replaces the referenced fields and their ticks.
    void testNewForeignKey()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec(QStringLiteral("CREATE TABLE p (x INT NOT NULL, y INT NOT NULL, PRIMARY KEY (y, x))"));
        exec(QStringLiteral("CREATE TABLE c (a INT NOT NULL, b INT NOT NULL)"));
        exec(QStringLiteral("CREATE VIEW v AS SELECT * FROM p"));
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        ForeignKeyEditor dialog;
        dialog.tableName = QStringLiteral("c");
        dialog.loadChoices({QStringLiteral("a"), QStringLiteral("b")});
        dialog.show();
        // Tables only: a view is no foreign-key target.
        QStringList targets;
        for (int i = 0; i < child<QComboBox>(dialog, "referencedTableCombo")->count(); ++i)
            targets << child<QComboBox>(dialog, "referencedTableCombo")->itemText(i);
        QCOMPARE(targets, (QStringList{"c", "p"}));
        QVERIFY(child<QLineEdit>(dialog, "nameEdit")->text().startsWith(QLatin1String("new_foreign_key_")));
        child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("f"));
        auto *reference = child<QComboBox>(dialog, "referencedTableCombo");
        reference->setCurrentText(QStringLiteral("p"));
        dialog.onReferencedTableChanged();
        QCOMPARE(columnTexts(dialog.referencedFields, "campo"), (QStringList{"x", "y"}));
        tickKeyFields(dialog.keyFields, {1, 0});
        tickKeyFields(dialog.referencedFields, {0, 1});
        QCOMPARE(dialog.buildScript(), QStringLiteral("ALTER TABLE `c` \r\n  ADD CONSTRAINT `f` \r\n"
                                                      "  FOREIGN KEY (`a`,`b`)\r\n  REFERENCES `p` (`x`,`y`)\r\n"
                                                      "  ON UPDATE NO ACTION ON DELETE NO ACTION;\r\n"));
        reference->setCurrentText(QStringLiteral("c"));
        dialog.onReferencedTableChanged();
        QCOMPARE(columnTexts(dialog.referencedFields, "marca"), (QStringList{"nao", "nao"}));
        reference->setCurrentIndex(-1);
        dialog.onReferencedTableChanged();
        QCOMPARE(dialog.referencedFields->rowCount(), 0);
        dialog.executeButton->click();
        QCOMPARE(boxTexts(desk), QStringList{"destr_20"});
    }

    // Opened and executed without a change: nothing to run and closing asks nothing; the
    // engine, a comment with a backslash and a quote, a rename, and a collation converted with
    // the character set the server lists for it.
    void testTableOptions()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        exec("CREATE TABLE " + q(kTable) + " (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, s VARCHAR(10)) "
                                           "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci COMMENT='c''1' CHECKSUM=1");
        connectTo(m_scratch->name());
        RecordingDesktop desk;
        auto open = [this](TableOptionsEditor &dialog, db::Dataset &tables) {
            loadTables(nullptr, &tables);
            QVERIFY(tables.locate(QStringLiteral("nome_tabela"), kTable));
            dialog.tableList = &tables;
            dialog.show();
        };
        {
            db::Dataset tables;
            TableOptionsEditor dialog;
            open(dialog, tables);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("dtbop_titulo ") + kTable);
            QVERIFY(child<QCheckBox>(dialog, "checksumCheck")->isChecked());
            ScriptSQLThread = QStringLiteral("untouched");
            dialog.executeButton->click();
            QCOMPARE(boxTexts(desk), QStringList{"dtbop_9"});
            dialog.cancelButton->click();
            QVERIFY(!dialog.isVisible());
            QCOMPARE(desk.boxes.size(), 1);
            QCOMPARE(ScriptSQLThread, QStringLiteral("untouched"));
        }
        {
            db::Dataset tables;
            TableOptionsEditor dialog;
            open(dialog, tables);
            child<QComboBox>(dialog, "engineCombo")->setCurrentText(QStringLiteral("MyISAM"));
            // Cancel after a change asks; No keeps the dialog and the change.
            desk.answers = {desktop::Answer::No};
            dialog.cancelButton->click();
            QCOMPARE(boxTexts(desk).last(), QStringLiteral("dtbop_23"));
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.buildScript(), "ALTER TABLE " + q(kTable) + "\r\n  ENGINE=MyISAM;");
            child<QPlainTextEdit>(dialog, "mysqlCommentEdit")->setPlainText(QStringLiteral("it's a\\"));
            child<QCheckBox>(dialog, "checksumCheck")->setChecked(false);
            child<QComboBox>(dialog, "collationCombo")->setCurrentText(QStringLiteral("utf8mb4_unicode_ci"));
            child<QCheckBox>(dialog, "convertCheck")->setChecked(true);
            child<QLineEdit>(dialog, "mysqlNameEdit")->setText(QStringLiteral("nöw`'\""));
            dialog.executeButton->click();
            QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(ScriptSQLThread));
            QCOMPARE(boxTexts(desk).last(), QStringLiteral("dtbop_10"));
        }
        const QString after = createTable(QStringLiteral("nöw`'\""));
        QVERIFY2(after.contains("ENGINE=MyISAM"), qPrintable(after));
        QVERIFY2(after.contains("COLLATE=utf8mb4_unicode_ci"), qPrintable(after));
        QVERIFY2(after.contains("COMMENT='it''s a\\\\'"), qPrintable(after));
        QVERIFY2(!after.contains("CHECKSUM"), qPrintable(after));
        // The data took the chosen collation, not the default one of its character set.
        QVERIFY2(!after.contains("utf8mb4_general_ci"), qPrintable(after));
    }

    // Numbers typed for the options are numbers: the edits take digits only.
    void testTableOptionNumbersTakeDigitsOnly()
    {
        TableOptionsEditor dialog;
        for (const char *name : {"autoIncrementEdit", "avgRowLengthEdit", "maxRowsEdit"}) {
            auto *edit = child<QLineEdit>(dialog, name);
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("1;x-2"));
            QCOMPARE(edit->text(), QStringLiteral("12"));
        }
    }

private:
    static void tickKeyFields(db::Dataset *list, const QList<int> &rows)
    {
        for (int row : rows) {
            list->setRecNo(row);
            list->setFieldValue(QStringLiteral("marca"), QStringLiteral("sim"));
            list->post();
        }
    }
};

QTEST_MAIN(TestKeyEditors)
#include "tst_keyeditors.moc"

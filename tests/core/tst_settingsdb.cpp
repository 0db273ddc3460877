// The settings routines of the data module on a copy of the built template.
#include "core/RegionalSettings.h"
#include "SettingsFixture.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestSettingsDb : public QObject {
    Q_OBJECT

private:
    // The file path is the same in every slot, and init copies the template there again before
    // each one.
    QTemporaryDir m_dir;
    QString m_file;
    // Points at the global dataModule between init and cleanup; cleared once the process state is
    // finished.
    DataModule *m_dataModule = nullptr;

    // The row as stored in the file, read on a connection of its own.
    QString stored(const QString &group, const QString &name, const QString &column = QStringLiteral("atual"))
    {
        // A connection separate from the data module's, so the check sees what reached the file.
        db::Connection c;
        c.setProtocol(QStringLiteral("sqlite-3"));
        c.setDatabase(m_file);
        c.connect();
        db::Query q(&c);
        q.setSQL(QStringLiteral("SELECT * FROM \"configs\""));
        q.open();
        // Group and name are compared exactly and with case, unlike the module's own lookup.
        for (int row = 0; row < q.rowCount(); ++row) {
            if (q.text(row, q.fieldIndex(QStringLiteral("grupo"))) == group
                && q.text(row, q.fieldIndex(QStringLiteral("nome"))) == name)
                return q.text(row, q.fieldIndex(column));
        }
        // This marker can never be a stored value, so a missing row fails the comparison visibly.
        return QStringLiteral("<no row>");
    }

    QStringList allRows()
    {
        db::Connection c;
        c.setProtocol(QStringLiteral("sqlite-3"));
        c.setDatabase(m_file);
        c.connect();
        db::Query q(&c);
        // Sorting by group and name makes two snapshots comparable line by line.
        q.setSQL(QStringLiteral("SELECT * FROM \"configs\" ORDER BY \"grupo\", \"nome\""));
        q.open();
        QStringList rows;
        for (int row = 0; row < q.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < q.fieldCount(); ++column)
                cells << q.text(row, column);
            // Each row becomes its cells joined by '|', so any changed cell changes the line.
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("qovauser.db"));
        QVERIFY(fixture::copySettingsTemplate(m_file));
        {
            // Groups whose names carry the characters a filter or LIKE pattern could misread.
            db::Connection c;
            c.setProtocol(QStringLiteral("sqlite-3"));
            c.setDatabase(m_file);
            c.connect();
            // The columns are group, name, default, current: stored() reads "p1" from padrao and
            // "quote" from atual for the o'brien row.
            c.executeDirect(QStringLiteral(
                "INSERT INTO \"configs\" VALUES ('o''brien', 'idioma_atual', 'p1', 'quote'),"
                " ('opcoes%', 'idioma_atual', 'p2', 'percent'),"
                " ('opcoes_geraiX', 'idioma_atual', 'p3', 'underscore-neighbour')"));
        }
        // The process state starts only after the file is ready; then the module's settings
        // connection is pointed at the copy and its table opened.
        ProcessState::start();
        m_dataModule = dataModule;
        m_dataModule->settingsDatabase->setDatabase(m_file);
        m_dataModule->settingsDatabase->connect();
        m_dataModule->settingsTable->open();
    }

    void cleanup()
    {
        // Finishing each slot makes the next one create a fresh data module.
        ProcessState::finish();
        m_dataModule = nullptr;
    }

    void testTemplateHoldsEverySettingWithEnglishDefaults()
    {
        const QStringList names = {"idioma_atual", "simbolo_moeda", "formato_moeda", "simbolo_milhar",
                                   "simbolo_decimal", "casas_decimais", "sep_data", "sep_hora", "data_abr",
                                   "data_ext", "simb_am", "simb_pm", "hora_abr", "hora_ext"};
        QVERIFY(m_dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais")));
        for (const QString &name : names) {
            QString current, defaultValue;
            m_dataModule->readSetting(name, false, current);
            m_dataModule->readSetting(name, true, defaultValue);
            QVERIFY2(!current.isEmpty(), qPrintable(name));
            // In a fresh template, the current value equals the default for every name.
            QCOMPARE(current, defaultValue);
        }
        QString language;
        m_dataModule->readSetting(QStringLiteral("idioma_atual"), false, language);
        QCOMPARE(language, QStringLiteral("ingles"));

        // The regional defaults are those the English file restores.
        LanguageTexts english;
        // The English file next to the executable; each regional setting's default must equal the
        // English value under its languageKey.
        QVERIFY(english.loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/linguagens/ingles.dat")));
        for (const RegionalSetting &setting : kRegionalSettings) {
            QString defaultValue;
            m_dataModule->readSetting(QString::fromLatin1(setting.configName), true, defaultValue);
            QCOMPARE(defaultValue, english.value(QString::fromLatin1(setting.languageKey)));
        }
    }

    void testNameIsMatchedWholeAndWithoutCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "idioma_atual" << "ingles";
        QTest::newRow("upper case") << "IDIOMA_ATUAL" << "ingles";
        // The name is matched whole, so a prefix gives nothing.
        QTest::newRow("prefix only") << "idioma" << "";
        QTest::newRow("missing") << "nao_existe" << "";
        // The '%' is taken literally, not as a pattern.
        QTest::newRow("wildcard") << "idioma%" << "";
    }

    void testNameIsMatchedWholeAndWithoutCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QVERIFY(m_dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais")));
        // The value is preset to "stale", so an empty result shows that readSetting overwrote it
        // on a miss.
        QString value = QStringLiteral("stale");
        m_dataModule->readSetting(name, false, value);
        QCOMPARE(value, expected);
    }

    void testGroupNameMatchesOnlyItself_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote") << "o'brien" << "quote";
        QTest::newRow("percent") << "opcoes%" << "percent";
        // "opcoes_gerai_" would match "opcoes_gerais" if '_' acted as a LIKE wildcard, and "opc%"
        // would match several groups.
        QTest::newRow("underscore is no wildcard") << "opcoes_gerai_" << "";
        QTest::newRow("percent is no wildcard") << "opc%" << "";
        // Quotes in the group name must be matched literally; the row expects nothing back.
        QTest::newRow("quote injection") << "x' or 'a'='a" << "";
    }

    void testGroupNameMatchesOnlyItself()
    {
        QFETCH(QString, group);
        QFETCH(QString, expected);
        // Selecting a group with no rows still succeeds; the read then yields empty.
        QVERIFY(m_dataModule->selectSettingsGroup(group));
        QString value;
        m_dataModule->readSetting(QStringLiteral("idioma_atual"), false, value);
        QCOMPARE(value, expected);
    }

    void testWriteReachesTheFileAndOnlyItsRow()
    {
        QVERIFY(m_dataModule->selectSettingsGroup(QStringLiteral("o'brien")));
        // A mixed-case name still finds the lower-case row, and the value's quote, '%' and
        // underscores must be written literally.
        QVERIFY(m_dataModule->writeSetting(QStringLiteral("Idioma_Atual"), QStringLiteral("it's 100% _done_")));
        QCOMPARE(stored(QStringLiteral("o'brien"), QStringLiteral("idioma_atual")), QStringLiteral("it's 100% _done_"));
        // Only the current column changes; the default "p1" stays.
        QCOMPARE(stored(QStringLiteral("o'brien"), QStringLiteral("idioma_atual"), QStringLiteral("padrao")),
                 QStringLiteral("p1"));
        // Rows with the same name in other groups, the neighbours of this one, stay as they were.
        QCOMPARE(stored(QStringLiteral("opcoes_gerais"), QStringLiteral("idioma_atual")), QStringLiteral("ingles"));
        QCOMPARE(stored(QStringLiteral("opcoes%"), QStringLiteral("idioma_atual")), QStringLiteral("percent"));

        // The selection stays in force: a later read sees the value just written.
        QString value;
        m_dataModule->readSetting(QStringLiteral("idioma_atual"), false, value);
        QCOMPARE(value, QStringLiteral("it's 100% _done_"));
    }

    void testWritingAMissingNameChangesNothing()
    {
        const QStringList before = allRows();
        QVERIFY(m_dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais")));
        // Writing a name that does not exist still returns true, and no row is added or changed.
        QVERIFY(m_dataModule->writeSetting(QStringLiteral("nao_existe"), QStringLiteral("x")));
        QCOMPARE(allRows(), before);
    }

    void testWriteFailureReturnsFalse()
    {
        QVERIFY(m_dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais")));
        // With the settings connection closed, the write must fail: it returns false and the file
        // keeps "ingles".
        m_dataModule->settingsDatabase->disconnect();
        QVERIFY(!m_dataModule->writeSetting(QStringLiteral("idioma_atual"), QStringLiteral("russo")));
        QCOMPARE(stored(QStringLiteral("opcoes_gerais"), QStringLiteral("idioma_atual")), QStringLiteral("ingles"));
    }
};

QTEST_MAIN(TestSettingsDb)
#include "tst_settingsdb.moc"

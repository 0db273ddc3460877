// The databases list's statements: the schema row through the literal function handed in, and
// the drop script per family with names that carry the family's quote character.
#include "sql/DatabaseListStatements.h"

#include <QtTest>

// Q_DECLARE_METATYPE lets sql::Family be a data column type that QFETCH can read back.
Q_DECLARE_METATYPE(sql::Family)

class TestDatabaseListStatements : public QObject {
    Q_OBJECT
private slots:
    void schemaRowGoesThroughTheLiteral()
    {
        // The marker wraps its input in angle brackets, so the expected text shows each place
        // where the literal function's output lands.
        const auto marker = [](const QString &text) { return QStringLiteral("<") + text + QStringLiteral(">"); };
        // The name goes through the marker twice, and the quote in "it's" comes back untouched, so
        // the escaping is left to the function handed in.
        QCOMPARE(sql::schemaRowStatement(QStringLiteral("it's"), marker),
                 QStringLiteral("select * from information_schema.schemata where SCHEMA_NAME = <it's> AND (@@lower_case_table_names <> 0 OR SCHEMA_NAME = CAST(CONVERT(<it's> USING utf8mb4) AS BINARY))"));
    }

    void dropScript_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<sql::Family>("family");
        QTest::addColumn<QString>("script");
        // Names keep the given order rather than being sorted, and only the backquote is doubled;
        // spaces and non-ASCII letters pass through inside the quotes.
        QTest::newRow("mysql, list order, backquote doubled")
            << QStringList{"zeta", "a`b", "caf\u00e9 db"} << sql::Family::MySQL
            << QStringLiteral("DROP DATABASE `zeta`;\r\nDROP DATABASE `a``b`;\r\nDROP DATABASE `caf\u00e9 db`;\r\n");
        // Only this family gets a leading END TRANSACTION line, and the double quote is doubled.
        QTest::newRow("postgresql ends the transaction first")
            << QStringList{"x\"y"} << sql::Family::PostgreSQL
            << QStringLiteral("END TRANSACTION;\r\nDROP DATABASE \"x\"\"y\";\r\n");
        QTest::newRow("firebird names in double quotes") << QStringList{"f"} << sql::Family::Firebird
                                                         << QStringLiteral("DROP DATABASE \"f\";\r\n");
        // An empty list gives an empty script, with no stray line ending.
        QTest::newRow("nothing ticked") << QStringList{} << sql::Family::MySQL << QString();
    }

    void dropScript()
    {
        QFETCH(QStringList, names);
        QFETCH(sql::Family, family);
        QFETCH(QString, script);
        QCOMPARE(sql::dropDatabasesScript(names, family), script);
    }
};

QTEST_APPLESS_MAIN(TestDatabaseListStatements)
#include "tst_databaseliststatements.moc"

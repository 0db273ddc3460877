// What the Firebird driver works out without a server: attach strings, the transaction
// statements it runs itself, the database-creation statement, the text form of values.
#include "db/FirebirdText.h"
#include "db/FirebirdValues.h"

#include <QtTest>

using db::firebird::TransactionStatement;
// Checks the Firebird driver's text helpers that need no server: building attach strings from
// host, port and database, telling which SQL texts are transaction statements, putting an attach
// string into a CREATE DATABASE statement, and formatting scaled integers, dates and times. Each
// data-driven slot pairs a _data function that fills rows with a body that compares one helper
// call against the row's expected value. The metatype declaration lets the TransactionStatement
// enum serve as a QTest data column.
Q_DECLARE_METATYPE(db::firebird::TransactionStatement)

class TestFirebirdText : public QObject {
    Q_OBJECT
private slots:
    void attachString_data();
    void attachString();
    void transactionStatementOf_data();
    void transactionStatementOf();
    void createDatabaseStatement_data();
    void createDatabaseStatement();
    void scaledIntegerText_data();
    void scaledIntegerText();
    void dateAndTimeText();
};

void TestFirebirdText::attachString_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("expected");
    // The host is trimmed. A blank host gives the bare path whatever the port; a nonzero port
    // gives host/port:path; port 0 gives host:path, and an alias is used the same way as a path.
    QTest::newRow("local file") << "" << 3050 << "/data/a.fdb" << "/data/a.fdb";
    QTest::newRow("blank host") << "  " << 0 << "/data/a.fdb" << "/data/a.fdb";
    QTest::newRow("host and port") << "db.example" << 3051 << "/data/a.fdb" << "db.example/3051:/data/a.fdb";
    QTest::newRow("default port") << " 127.0.0.1 " << 0 << "C:\\x.fdb" << "127.0.0.1:C:\\x.fdb";
    QTest::newRow("alias") << "h" << 0 << "employee" << "h:employee";
}

void TestFirebirdText::attachString()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, expected);
    QCOMPARE(db::firebird::attachString(host, port, database), expected);
}

void TestFirebirdText::transactionStatementOf_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<TransactionStatement>("expected");
    // Case, leading spaces, WORK, a trailing semicolon and both comment styles are ignored; the
    // RETAIN forms, RETAIN SNAPSHOT included, have their own value.
    QTest::newRow("commit") << "COMMIT" << TransactionStatement::Commit;
    QTest::newRow("commit work;") << "  commit work ;" << TransactionStatement::Commit;
    QTest::newRow("commented") << "/* end */ -- now\nCommit" << TransactionStatement::Commit;
    QTest::newRow("commit retain") << "COMMIT RETAIN" << TransactionStatement::CommitRetain;
    QTest::newRow("commit work retain snapshot") << "COMMIT WORK RETAIN SNAPSHOT" << TransactionStatement::CommitRetain;
    QTest::newRow("rollback") << "ROLLBACK" << TransactionStatement::Rollback;
    QTest::newRow("rollback work") << "rollback work" << TransactionStatement::Rollback;
    QTest::newRow("rollback retain") << "ROLLBACK RETAIN" << TransactionStatement::RollbackRetain;
    // A ROLLBACK that names a savepoint, COMMIT inside a string, a quoted name after COMMIT, a
    // word that only starts with COMMIT, a SET other than SET TRANSACTION and empty text all give
    // None.
    QTest::newRow("to savepoint") << "ROLLBACK TO SAVEPOINT S1" << TransactionStatement::None;
    QTest::newRow("work to savepoint") << "ROLLBACK WORK TO S1" << TransactionStatement::None;
    QTest::newRow("set transaction") << "SET TRANSACTION READ ONLY" << TransactionStatement::SetTransaction;
    QTest::newRow("set generator") << "SET GENERATOR G TO 1" << TransactionStatement::None;
    QTest::newRow("commit in a string") << "SELECT 'COMMIT' FROM RDB$DATABASE" << TransactionStatement::None;
    QTest::newRow("quoted name") << "COMMIT \"X\"" << TransactionStatement::None;
    QTest::newRow("column named commit") << "COMMIT_LOG" << TransactionStatement::None;
    QTest::newRow("empty") << "" << TransactionStatement::None;
}

void TestFirebirdText::transactionStatementOf()
{
    QFETCH(QString, sql);
    QFETCH(TransactionStatement, expected);
    QCOMPARE(db::firebird::transactionStatementOf(sql), expected);
}

void TestFirebirdText::createDatabaseStatement_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("attach");
    QTest::addColumn<QString>("expected");
    // The path literal appears twice, as the file and as the password, each with its quote
    // doubled; only the first literal that equals the file is replaced, and a literal inside a
    // comment does not count.
    const QString create = QStringLiteral("CREATE DATABASE '/data/o''k.fdb' USER 'SYSDBA' PASSWORD '/data/o''k.fdb'");
    QTest::newRow("local: unchanged") << create << "/data/o'k.fdb" << create;
    QTest::newRow("server: first literal") << create << "h/3051:/data/o'k.fdb"
                                           << "CREATE DATABASE 'h/3051:/data/o''k.fdb' USER 'SYSDBA' "
                                              "PASSWORD '/data/o''k.fdb'";
    QTest::newRow("other file: unchanged") << "CREATE DATABASE '/other.fdb'" << "h:/data/o'k.fdb"
                                           << "CREATE DATABASE '/other.fdb'";
    QTest::newRow("comment skipped") << "CREATE /* '/data/o''k.fdb' */ DATABASE '/data/o''k.fdb'" << "h:/data/o'k.fdb"
                                     << "CREATE /* '/data/o''k.fdb' */ DATABASE 'h:/data/o''k.fdb'";
}

void TestFirebirdText::createDatabaseStatement()
{
    QFETCH(QString, statement);
    QFETCH(QString, attach);
    QFETCH(QString, expected);
    // The file is always /data/o'k.fdb and each row supplies the attach string to use in its
    // place; every row's statement must also be recognized as CREATE DATABASE.
    QCOMPARE(db::firebird::createDatabaseStatement(statement, QStringLiteral("/data/o'k.fdb"), attach), expected);
    QVERIFY(db::firebird::isCreateDatabase(statement));
}

void TestFirebirdText::scaledIntegerText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QByteArray>("expected");
    // The value is the unscaled integer. A negative scale puts that many digits after the point
    // and pads with zeros, so 1 at -4 gives 0.0001; a positive scale appends zeros, so 12 at 2
    // gives 1200. The qint64 minimum is included because its magnitude does not fit in qint64.
    QTest::newRow("integer") << qint64(42) << 0 << QByteArray("42");
    QTest::newRow("two decimals") << qint64(-1205) << -2 << QByteArray("-12.05");
    QTest::newRow("leading zeros") << qint64(1) << -4 << QByteArray("0.0001");
    QTest::newRow("negative fraction") << qint64(-5) << -2 << QByteArray("-0.05");
    QTest::newRow("zero") << qint64(0) << -2 << QByteArray("0.00");
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << -4 << QByteArray("-922337203685477.5808");
    QTest::newRow("positive scale") << qint64(12) << 2 << QByteArray("1200");
}

void TestFirebirdText::scaledIntegerText()
{
    QFETCH(qint64, value);
    QFETCH(int, scale);
    QFETCH(QByteArray, expected);
    QCOMPARE(db::firebird::scaledIntegerText(value, scale), expected);
}

void TestFirebirdText::dateAndTimeText()
{
    // Day 0 is 1858-11-17; times count ten-thousandths of a second.
    QCOMPARE(db::firebird::dateText(0), QByteArray("1858-11-17"));
    QCOMPARE(db::firebird::dateText(-1), QByteArray("1858-11-16"));
    // 60369 days after day 0 is 2024-02-29.
    QCOMPARE(db::firebird::dateText(60369), QByteArray("2024-02-29"));
    QCOMPARE(db::firebird::timeText(0), QByteArray("00:00:00"));
    // (13 * 60 + 14) * 60 + 15 = 47655 seconds, times 10000 plus 1234, gives 13:14:15.1234. A zero
    // fraction is left off, and a fraction of 5 keeps its leading zeros as .0005.
    QCOMPARE(db::firebird::timeText(((13 * 60 + 14) * 60 + 15) * 10000u + 1234), QByteArray("13:14:15.1234"));
    QCOMPARE(db::firebird::timeText((23 * 3600 + 59 * 60 + 59) * 10000u + 5), QByteArray("23:59:59.0005"));
}

QTEST_GUILESS_MAIN(TestFirebirdText)
#include "tst_firebirdtext.moc"

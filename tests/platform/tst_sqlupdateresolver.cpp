// The statements that write a result's changes back, per family, without a server: a row is
// found by its key and by the values read in the columns an UPDATE writes (every column for a
// DELETE), NULL matching NULL, floating-point columns and MySQL's JSON aside.
#include "db/Connection.h"
#include "db/SqlUpdateResolver.h"

#include <QtTest>

using Change = db::UpdateResolver::Change;
using Kind = db::UpdateResolver::Kind;

namespace {

db::FieldDef field(const QString &name, db::FieldType type, int nativeType = 0)
{
    db::FieldDef f;
    f.name = f.originalName = name;
    f.originalTable = QStringLiteral("t");
    f.schema = QStringLiteral("s");
    f.type = type;
    f.nativeType = nativeType;
    return f;
}

QList<db::FieldDef> fields()
{
    constexpr int MySqlJson = 245;
    db::FieldDef id = field("id", db::FieldType::Integer);
    id.primaryKey = true;
    return {id, field("nome", db::FieldType::String), field("ratio", db::FieldType::Float),
            field("doc", db::FieldType::Memo, MySqlJson)};
}

} // namespace

class TestSqlUpdateResolver : public QObject {
    Q_OBJECT
private slots:
    void statementsMatchWhatWasRead_data();
    void statementsMatchWhatWasRead();
};

void TestSqlUpdateResolver::statementsMatchWhatWasRead_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<bool>("docCompared"); // MySQL's JSON type is not
    QTest::newRow("MySQL") << "mysql-5"
                           << "UPDATE `s`.`t` SET `nome` = ?,`ratio` = ?,`doc` = ? WHERE `id` = ? AND `nome` <=> ?"
                           << "DELETE FROM `s`.`t` WHERE `id` = ? AND `nome` <=> ?" << false;
    QTest::newRow("SQLite") << "sqlite-3"
                            << R"(UPDATE "s"."t" SET "nome" = ?,"ratio" = ?,"doc" = ? WHERE "id" = ? AND "nome" IS ? )"
                               R"(AND "doc" IS ?)"
                            << R"(DELETE FROM "s"."t" WHERE "id" = ? AND "nome" IS ? AND "doc" IS ?)" << true;
    QTest::newRow("PostgreSQL")
        << "postgresql-9"
        << R"(UPDATE "s"."t" SET "nome" = ?,"ratio" = ?,"doc" = ? WHERE "id" = ? AND "nome" IS NOT DISTINCT FROM ? )"
           R"(AND "doc" IS NOT DISTINCT FROM ?)"
        << R"(DELETE FROM "s"."t" WHERE "id" = ? AND "nome" IS NOT DISTINCT FROM ? AND "doc" IS NOT DISTINCT FROM ?)"
        << true;
}

void TestSqlUpdateResolver::statementsMatchWhatWasRead()
{
    QFETCH(QString, protocol);
    QFETCH(QString, update);
    QFETCH(QString, remove);
    QFETCH(bool, docCompared);
    db::Connection connection;
    connection.setProtocol(protocol);
    const db::SqlUpdateResolver resolver(&connection, fields());

    // The old name was NULL: the match must hold NULL against NULL.
    const QList<QVariant> read{7, QVariant(), 0.5, "{}"};
    const auto edit = resolver.statementFor({Kind::Update, read, {7, "b", 0.25, "[]"}});
    QCOMPARE(edit.sql, update);
    QList<QVariant> editValues{"b", 0.25, "[]", 7, QVariant()};
    QList<QVariant> dropValues{7, QVariant()};
    if (docCompared) {
        editValues.append("{}");
        dropValues.append("{}");
    }
    QCOMPARE(edit.values, editValues);

    const auto drop = resolver.statementFor({Kind::Delete, read, {}});
    QCOMPARE(drop.sql, remove);
    QCOMPARE(drop.values, dropValues);

    // Nothing written: no statement, whatever else differs.
    QVERIFY(resolver.statementFor({Kind::Update, read, read}).sql.isEmpty());
}

QTEST_GUILESS_MAIN(TestSqlUpdateResolver)
#include "tst_sqlupdateresolver.moc"

// Catalogue readers against the test server: one database (its own name holds a quote) with
// tables, a view, routines, a trigger and an event under awkward names; the key parsers on
// CREATE TABLE texts the server wrote; column defaults read and written back.
#include "support/DatasetColumns.h"
#include "support/TestServer.h"
#include "core/FieldCategories.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "sql/NameLists.h"
#include "sql/Quoting.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// Every identifier the tests put into SQL goes through sql::quoteMySqlName, so names holding
// quotes, backticks, spaces or accents reach the server whole.
QString q(const QString &name) { return sql::quoteMySqlName(name); }

// Lists the dataset's field names in field order, which lets a test compare a reader's whole
// column layout in one QCOMPARE.
QStringList fieldNames(const db::Dataset &data)
{
    QStringList names;
    for (const db::FieldDef &field : data.fields())
        names.append(field.name);
    return names;
}

// Takes the list by value and sorts that copy case-sensitively. Tests use it wherever the server's
// row order is not fixed, such as the four tables or the three routines.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Returns row 0, column 1 of SHOW CREATE TABLE, the server's own CREATE TABLE text. Column 0 holds
// only the table name.
QString showCreateTable(db::Connection &conn, const QString &table)
{
    db::Query query(&conn);
    query.setSQL(QStringLiteral("SHOW CREATE TABLE ") + q(table));
    query.open();
    return query.text(0, 1);
}

// The column line of a SHOW CREATE TABLE text.
QString columnLine(const QString &ddl, const QString &name)
{
    // Each line is copied so it can be trimmed. Trimming also removes the "\r" of CRLF texts and
    // the indentation the server writes before column lines.
    for (QString line : ddl.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // A column line starts with the quoted name followed by a space. Requiring the space keeps
        // a name that is a prefix of another name from matching the longer line.
        if (line.startsWith(q(name) + QLatin1Char(' ')))
            return line.endsWith(QLatin1Char(',')) ? line.chopped(1) : line;
    }
    // When no line matches, the result is an empty string.
    return {};
}

// Each constant holds an apostrophe, a backtick, a double quote, a space or non-ASCII letters, and
// some hold several. Every quoting path of the readers and of the name lists is reached by at
// least one object.
const QString tableA = QStringLiteral("it's");
const QString tableB = QStringLiteral("a`b");
const QString tableC = QStringLiteral("x\"y");
const QString tableD = QStringLiteral("c d ação");
const QString viewName = QStringLiteral("v'w\"z");
const QString procName = QStringLiteral("p`r o");
const QString funcName = QStringLiteral("f\"n'ção");
const QString func2Name = QStringLiteral("plain_f");
const QString triggerName = QStringLiteral("t'g\"r");
const QString eventName = QStringLiteral("e`v\"t");

// A database whose objects have awkward names, and serverConnection connected to it.
class CatalogueFixture {
public:
    // admin is declared before scratch, and members initialise in declaration order, so the admin
    // connection exists when the scratch database "cat'q" is built from it. Its name holds a
    // quote, so every reader must quote the schema.
    CatalogueFixture()
        : admin(testserver::connect(testserver::admin())),
          scratch(*admin, QStringLiteral("cat'q"))
    {
        // A second connection opens inside the scratch database. The global serverConnection is
        // pointed at it, and the tests then call the readers without passing any connection.
        conn = testserver::connect(testserver::admin(), scratch.name());
        serverConnection = conn.get();
        // The texts object supplies the titles that the tests compare, such as "Table", "Field",
        // "Nullable", "Key", "On delete" and "Databases". languageTexts points at it for the
        // fixture's lifetime.
        texts.setLines({QStringLiteral("lmdb_t1=Table"), QStringLiteral("lmdb_t10=Comment"),
                        QStringLiteral("lmdb_u5=User"), QStringLiteral("lmdb_tc1=Field"),
                        QStringLiteral("lmdb_vc7=Nullable"), QStringLiteral("lmdb_ch1=Key"),
                        QStringLiteral("lmdb_che6=On delete"),
                        QStringLiteral("bancos_de_dados=Databases")});
        languageTexts = &texts;
    }
    // Both globals are cleared before the members are destroyed. conn and texts die right after
    // this body, and the globals must not point at them.
    ~CatalogueFixture()
    {
        serverConnection = nullptr;
        languageTexts = nullptr;
    }

    // Runs a statement on the scratch connection, so every object created through the fixture
    // lands in the scratch database.
    void exec(const QString &sql) { conn->executeDirect(sql); }

    void createObjects()
    {
        // The four tables share one layout: an INT primary key and a column whose own name holds a
        // double quote.
        for (const QString &table : {tableA, tableB, tableC, tableD})
            exec(QStringLiteral("CREATE TABLE %1 (id INT PRIMARY KEY, %2 VARCHAR(20))")
                     .arg(q(table), q(QStringLiteral("n\"ome"))));
        // The view reads from tableA, the trigger fires on tableB, and the event is created
        // DISABLED with the comment 'nightly'. The readers' rows are checked against each of these
        // values.
        exec(QStringLiteral("CREATE VIEW %1 AS SELECT id FROM %2").arg(q(viewName), q(tableA)));
        // The two functions differ in argument list and return type. func2Name returns
        // VARCHAR(10), which the routines test reads back as "varchar(10)".
        exec(QStringLiteral("CREATE PROCEDURE %1() COMMENT 'proc' SELECT 1").arg(q(procName)));
        exec(QStringLiteral("CREATE FUNCTION %1() RETURNS INT RETURN 1").arg(q(funcName)));
        exec(QStringLiteral("CREATE FUNCTION %1(a INT) RETURNS VARCHAR(10) RETURN 'x'").arg(q(func2Name)));
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW SET NEW.id = NEW.id")
                 .arg(q(triggerName), q(tableB)));
        exec(QStringLiteral("CREATE EVENT %1 ON SCHEDULE EVERY 1 DAY DISABLE COMMENT 'nightly' DO SELECT 1")
                 .arg(q(eventName)));
    }

    // Members are destroyed in reverse order: texts, conn, scratch, then admin. The database
    // connection therefore closes before the scratch object and the admin connection it was built
    // from.
    std::unique_ptr<db::Connection> admin;
    testserver::ScratchDatabase scratch;
    std::unique_ptr<db::Connection> conn;
    LanguageTexts texts;
};

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function. Clearing the globals here also covers tests
    // that set them without a fixture, such as readerRaisesWhenTheServerRefuses and
    // lookAlikeDatabasesStayApart.
    void cleanup()
    {
        serverConnection = nullptr;
        languageTexts = nullptr;
    }

    void readersGiveThePartsColumnsAndEveryName();
    void routinesSplitIntoFunctionsAndProcedures();
    void collationsAreBareNames();
    void emptyDatabaseGivesEmptyLists();
    void databasesMarkTheCurrentOne();
    void usersHidePasswordHashes();
    void tablesGridShowsTitlesAndCapsTheComment();
    void viewFieldsShowNullableAsCheckBoxes();
    void emptyNameGivesTheEmptyFieldList();
    void defaultsAndFractionalSecondsRoundTrip();
    void keysFromServerText_data();
    void keysFromServerText();
    void foreignKeysFromServerText();
    void keyParsersReadQuotedUnits_data();
    void keyParsersReadQuotedUnits();
    void everyKeyTheServerListsIsRead();
    void catalogueListsComeSortedByName();
    void copyKeepsValuesAndNulls();
    void fieldCategoriesOfServerTypes_data();
    void fieldCategoriesOfServerTypes();
    void readerRaisesWhenTheServerRefuses();
    void lookAlikeDatabasesStayApart();
};

void TestCatalogue::readersGiveThePartsColumnsAndEveryName()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    f.createObjects();

    db::Dataset tables, views, routines, triggers, events, fields, viewFields;
    // The readers are given no grid (nullptr), so only the datasets and the global name lists are
    // filled.
    loadTables(nullptr, &tables);
    loadViews(nullptr, &views);
    loadRoutines(nullptr, &routines);
    loadTriggers(nullptr, &triggers);
    loadEvents(nullptr, &events);
    loadTableFields(tableA, &fields);
    loadViewFields(viewName, nullptr, &viewFields);

    // Each expected list fixes the exact column names and their order. The view field reader has
    // the same columns as the table field reader, without "extra".
    QCOMPARE(fieldNames(tables),
             QStringList({"nome_tabela", "engine", "numero_linhas", "tamanho", "auto_increment",
                          "create_time", "update_time", "check_time", "table_collation",
                          "table_comment", "create_options", "checksum"}));
    QCOMPARE(fieldNames(views), QStringList({"nome_tabela"}));
    QCOMPARE(fieldNames(routines), QStringList({"nome", "tipo", "tipo_retorno", "comentario"}));
    QCOMPARE(fieldNames(triggers), QStringList({"nome", "action_timing", "event_manipulation",
                                                "event_object_table", "action_order"}));
    QCOMPARE(fieldNames(events),
             QStringList({"nome", "event_type", "execute_at", "interval_value", "interval_field",
                          "starts", "ends", "status", "on_completion", "created", "last_altered",
                          "last_executed", "comentario"}));
    QCOMPARE(fieldNames(fields),
             QStringList({"nome_campo", "tipo_campo", "tamanho", "decimal", "collation", "atributos",
                          "aceita_nulo", "valor_padrao", "extra", "comentario", "chave", "privilegios"}));
    QCOMPARE(fieldNames(viewFields),
             QStringList({"nome_campo", "tipo_campo", "tamanho", "decimal", "collation", "atributos",
                          "aceita_nulo", "valor_padrao", "comentario", "chave", "privilegios"}));

    // Every name whole, in the rows and in the name lists (server order, quotes doubled).
    QCOMPARE(sorted(column(tables, "nome_tabela")), sorted({tableA, tableB, tableC, tableD}));
    // tableNameList must be the joined, quoted form of the rows' names in the same server order.
    // For tableC, x"y appears in the list as "x""y", with the inner quote doubled.
    QCOMPARE(tableNameList, sql::joinQuotedNames(column(tables, "nome_tabela")));
    QVERIFY(tableNameList.contains(QStringLiteral("\"x\"\"y\"")));
    QCOMPARE(column(views, "nome_tabela"), QStringList({viewName}));
    // The single view gives a list with just one quoted name, the double quote inside it doubled.
    QCOMPARE(viewNameList, QStringLiteral("\"v'w\"\"z\""));
    QCOMPARE(column(triggers, "nome"), QStringList({triggerName}));
    QCOMPARE(column(triggers, "event_object_table"), QStringList({tableB}));
    QCOMPARE(triggerNameList, sql::joinQuotedNames({triggerName}));
    QCOMPARE(column(events, "nome"), QStringList({eventName}));
    QCOMPARE(column(events, "comentario"), QStringList({"nightly"}));
    QCOMPARE(eventNameList, sql::joinQuotedNames({eventName}));
    QCOMPARE(column(fields, "nome_campo"), QStringList({"id", "n\"ome"}));
    QCOMPARE(fieldNameList, QStringLiteral("\"id\",\"n\"\"ome\""));
    // Only id carries a key marker, "PRI". The other column has an empty text, not a missing
    // value.
    QCOMPARE(column(fields, "chave"), QStringList({"PRI", ""}));
    QCOMPARE(column(viewFields, "nome_campo"), QStringList({"id"}));

    // Titles and hidden columns live on the fields.
    QCOMPARE(tables.field(0).label(), QStringLiteral("Table"));
    // Fields 10 and 11 of the table reader, create_options and checksum, are hidden. Field 3,
    // tamanho, is right-aligned.
    QVERIFY(!tables.field(10).visible && !tables.field(11).visible);
    QVERIFY(tables.field(3).alignment.testFlag(Qt::AlignRight));
    QCOMPARE(fields.field(0).label(), QStringLiteral("Field"));
    // In the field reader, fields 10 and 11 (chave and privilegios) are hidden, while field 9
    // (comentario) stays visible.
    QVERIFY(!fields.field(10).visible && !fields.field(11).visible && fields.field(9).visible);
    QVERIFY(fields.field(3).alignment.testFlag(Qt::AlignRight));
}

void TestCatalogue::routinesSplitIntoFunctionsAndProcedures()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    f.createObjects();
    db::Dataset routines;
    loadRoutines(nullptr, &routines);
    // The routine reader lists functions and procedures together. It then splits their names into
    // procedureNameList and functionNameList.
    QCOMPARE(sorted(column(routines, "nome")), sorted({procName, funcName, func2Name}));
    QCOMPARE(procedureNameList, sql::joinQuotedNames({procName}));
    // The order of the two functions in the list is not fixed, so both orders are accepted.
    QVERIFY(functionNameList == sql::joinQuotedNames({funcName, func2Name})
            || functionNameList == sql::joinQuotedNames({func2Name, funcName}));
    const int row = column(routines, "nome").indexOf(func2Name);
    // Column 1 holds the routine type and column 2 the return type, written as the server reports
    // it, in lower case.
    QCOMPARE(routines.text(row, 1), QStringLiteral("FUNCTION"));
    QCOMPARE(routines.text(row, 2), QStringLiteral("varchar(10)"));
}

void TestCatalogue::collationsAreBareNames()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // The expected list is read straight from information_schema.collations, in the server's
    // order.
    db::Query query(f.conn.get());
    query.setSQL(QStringLiteral("SELECT COLLATION_NAME FROM information_schema.collations"));
    query.open();
    loadCollations();
    // collationNameList is the bare names joined by commas, with no quoting. The next check needs
    // utf8mb4_general_ci somewhere inside the list, with a comma on each side.
    QCOMPARE(collationNameList, column(query, "COLLATION_NAME").join(QLatin1Char(',')));
    QVERIFY(collationNameList.contains(QStringLiteral(",utf8mb4_general_ci,")));
    QVERIFY(!collationNameList.contains(QLatin1Char('"')));
}

void TestCatalogue::emptyDatabaseGivesEmptyLists()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // The lists are seeded with "stale" to prove that a reader finding no rows resets each list to
    // an empty string, rather than leaving an old value behind.
    tableNameList = functionNameList = procedureNameList = QStringLiteral("stale");
    db::Dataset tables, routines;
    loadTables(nullptr, &tables);
    loadRoutines(nullptr, &routines);
    QCOMPARE(tableNameList, QString());
    QCOMPARE(functionNameList, QString());
    QCOMPARE(procedureNameList, QString());
    // An empty database still gives an open dataset with all 12 columns and no rows.
    QVERIFY(tables.active());
    QCOMPARE(tables.rowCount(), 0);
    QCOMPARE(tables.fieldCount(), 12);
}

void TestCatalogue::databasesMarkTheCurrentOne()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    QTableView grid;
    db::Dataset databases;

    // The third argument names the current database. The reader marks that row and records its
    // position.
    loadDatabases(&grid, &databases, f.scratch.name());
    const QStringList names = column(databases, "SCHEMA_NAME");
    const int current = names.indexOf(f.scratch.name());
    QVERIFY(current >= 0);
    // currentDatabaseRow counts from 1. If the scratch database is the fifth row (index 4), the
    // value is 5.
    QCOMPARE(currentDatabaseRow, current + 1);
    // Column 1 is a flag: 1 only on the current database's row and 0 on every other row.
    for (int row = 0; row < databases.rowCount(); ++row)
        QCOMPARE(databases.value(row, 1).toInt(), row == current ? 1 : 0);
    // The grid shows a single column headed "Databases", 3000 wide, although the dataset has more
    // fields.
    QCOMPARE(grid.model()->columnCount(), 1);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Databases"));
    QCOMPARE(grid.columnWidth(0), 3000);

    // A name that differs only in case is not the current database: the first row is marked.
    loadDatabases(&grid, &databases, f.scratch.name().toUpper());
    QCOMPARE(currentDatabaseRow, 1);
    QCOMPARE(databases.value(0, 1).toInt(), 1);
}

void TestCatalogue::usersHidePasswordHashes()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    QTableView grid;
    db::Dataset users;
    loadUserAccounts(&grid, &users);

    // The reader puts nome and senha first, whatever columns the server's user table has after
    // them.
    QCOMPARE(fieldNames(users).mid(0, 2), QStringList({"nome", "senha"}));
    QVERIFY(column(users, "nome").contains(testserver::admin().user));
    QCOMPARE(users.field(0).label(), QStringLiteral("User"));
    // Only the password-like columns this server actually returns are checked. fieldIndex gives a
    // negative index for any column that is absent.
    for (const char *hidden : {"senha", "Password", "authentication_string", "plugin", "User"}) {
        const int index = users.fieldIndex(QLatin1String(hidden));
        if (index >= 0)
            QVERIFY2(!users.field(index).visible, hidden);
    }
    QCOMPARE(users.field(3).name, QStringLiteral("User"));
    auto *model = qobject_cast<db::DatasetModel *>(grid.model());
    QVERIFY(model);
    // Each grid column is mapped back to its dataset field through fieldOfColumn. Names are
    // compared in lower case, so no spelling of a password column may be shown.
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString name = users.field(model->fieldOfColumn(c)).name.toLower();
        QVERIFY2(name != "senha" && name != "password" && name != "authentication_string", qPrintable(name));
    }
}

void TestCatalogue::tablesGridShowsTitlesAndCapsTheComment()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // A 1000-character comment checks the width cap on the comment column.
    f.exec(QStringLiteral("CREATE TABLE t (id INT) COMMENT '%1'").arg(QString(1000, QLatin1Char('w'))));
    QTableView grid;
    db::Dataset tables;
    loadTables(&grid, &tables);

    QAbstractItemModel *model = grid.model();
    QVERIFY(model);
    // Two of the twelve fields are hidden, so the grid model has 10 columns.
    QCOMPARE(model->columnCount(), 10); // create_options and checksum hidden
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Table"));
    QCOMPARE(model->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Comment"));
    // The comment column is held at 400 wide, however long the text is.
    QCOMPARE(grid.columnWidth(9), 400);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("t"));

    // A second read keeps the grid on the same model.
    loadTables(&grid, &tables);
    QCOMPARE(grid.model(), model);
    QCOMPARE(model->columnCount(), 10);
}

void TestCatalogue::viewFieldsShowNullableAsCheckBoxes()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    f.exec(QStringLiteral("CREATE TABLE t (a INT NOT NULL, b DECIMAL(8,3) NULL COMMENT 'c')"));
    f.exec(QStringLiteral("CREATE VIEW v AS SELECT a, b FROM t"));
    QTableView grid;
    db::Dataset fields;
    loadViewFields(QStringLiteral("v"), &grid, &fields);

    // Of the 11 view field columns, chave and privilegios are hidden, which leaves 9.
    QCOMPARE(grid.model()->columnCount(), 9); // chave and privilegios hidden
    QCOMPARE(grid.model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Nullable"));
    QCOMPARE(column(fields, "aceita_nulo"), QStringList({"NO", "YES"}));
    // For INT the server reports a precision of 10 and no scale. DECIMAL(8,3) gives a size of 8
    // and 3 decimals.
    QCOMPARE(column(fields, "tamanho"), QStringList({"10", "8"}));
    QCOMPARE(column(fields, "decimal"), QStringList({"", "3"}));

    QStyleOptionViewItem option;
    option.initFrom(&grid);
    // The Nullable column has a delegate of its own. For the first row it returns no editor, so
    // the check box cannot be edited as text.
    QAbstractItemDelegate *delegate = grid.itemDelegateForColumn(6);
    QVERIFY(delegate && delegate != grid.itemDelegate());
    QVERIFY(!delegate->createEditor(&grid, option, grid.model()->index(0, 6)));
}

void TestCatalogue::emptyNameGivesTheEmptyFieldList()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // With the statement log switched on, the test can prove that no SQL reaches the server.
    f.conn->log().setEnabled(true);
    fieldNameList = QStringLiteral("stale");
    db::Dataset fields, viewFields;
    // A name of spaces only counts as empty. Neither reader sends a query, and each yields an open
    // dataset with no rows.
    loadTableFields(QStringLiteral("  "), &fields);
    loadViewFields(QString(), nullptr, &viewFields);
    QCOMPARE(f.conn->log().statements(), QStringList());
    // fieldNameList, seeded with "stale", is reset to empty by an empty name.
    QCOMPARE(fieldNameList, QString());
    QVERIFY(fields.active() && viewFields.active());
    QCOMPARE(fields.rowCount(), 0);
    // The empty field list still carries the full twelve-column layout, and its first column is
    // titled "Field".
    QCOMPARE(fieldNames(fields),
             QStringList({"nome_campo", "tipo_campo", "tamanho", "decimal", "collation", "atributos",
                          "aceita_nulo", "valor_padrao", "auto_incremento", "comentario", "chave",
                          "privilegios"}));
    QCOMPARE(fields.field(0).label(), QStringLiteral("Field"));
    QCOMPARE(viewFields.fieldCount(), 11);
}

void TestCatalogue::defaultsAndFractionalSecondsRoundTrip()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // In the SQL that reaches the server, the default of b is the literal 'a\\b\nc'. The server
    // stores that as a, backslash, b, newline, c, which is what the check on b expects back.
    f.exec(QStringLiteral(
        "CREATE TABLE src (q VARCHAR(20) DEFAULT 'it''s', b VARCHAR(20) DEFAULT 'a\\\\b\\nc', "
        "n VARCHAR(3) DEFAULT NULL, w VARCHAR(5) NOT NULL, e VARCHAR(5) DEFAULT '', "
        "d DATETIME(3) DEFAULT CURRENT_TIMESTAMP(3), s TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP, "
        "t TIME(2) DEFAULT '10:00:00.50', p DECIMAL(10,2) DEFAULT 1.50)"));
    db::Dataset fields;
    loadTableFields(QStringLiteral("src"), &fields);

    const QStringList names = column(fields, "nome_campo");
    QCOMPARE(names, QStringList({"q", "b", "n", "w", "e", "d", "s", "t", "p"}));
    const int def = fields.fieldIndex("valor_padrao");
    const auto defaultOf = [&](const QString &name) { return fields.value(names.indexOf(name), def); };
    // 'it''s' comes back as it's, with the doubled quote removed.
    QCOMPARE(defaultOf("q").toString(), QStringLiteral("it's"));
    QCOMPARE(defaultOf("b").toString(), QStringLiteral("a\\b\nc"));
    // The three empty-looking defaults differ. DEFAULT NULL gives the text "NULL". NOT NULL with
    // no default gives a null value. DEFAULT '' gives an empty but non-null text.
    QCOMPARE(defaultOf("n").toString(), QStringLiteral("NULL"));
    QVERIFY(defaultOf("w").isNull());
    QVERIFY(!defaultOf("e").isNull());
    QCOMPARE(defaultOf("e").toString(), QString());
    // The fractional-seconds precision of CURRENT_TIMESTAMP is kept, so d reads back as
    // CURRENT_TIMESTAMP(3).
    QCOMPARE(defaultOf("d").toString(), QStringLiteral("CURRENT_TIMESTAMP(3)"));
    QCOMPARE(defaultOf("s").toString(), QStringLiteral("CURRENT_TIMESTAMP"));
    // For temporal types, tamanho carries the fractional-seconds digits. DATETIME(3) gives 3,
    // TIMESTAMP gives an empty text, and TIME(2) gives 2.
    QCOMPARE(column(fields, "tamanho"), QStringList({"20", "20", "3", "5", "5", "3", "", "2", "10"}));

    // Write every column back the way the field editor does, into a second table: the server
    // describes it exactly as the first.
    QStringList definitions;
    for (int row = 0; row < fields.rowCount(); ++row) {
        // Each definition is built as: quoted name, type in upper case, optional
        // (size[,decimals]), NULL or NOT NULL, and optional DEFAULT. For d this gives DATETIME(3)
        // NULL DEFAULT CURRENT_TIMESTAMP(3).
        QString sql = q(fields.text(row, 0)) + QLatin1Char(' ') + fields.text(row, 1).toUpper();
        const QString size = fields.text(row, 2);
        const QString decimals = fields.text(row, 3);
        if (!size.isEmpty())
            sql += QLatin1Char('(') + size + (decimals.isEmpty() ? QString() : QLatin1Char(',') + decimals) + QLatin1Char(')');
        // Column 6 is aceita_nulo. Only "YES" allows NULL.
        sql += fields.text(row, 6) == QLatin1String("YES") ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
        const QVariant value = fields.value(row, def);
        // A null default, as on w, adds no DEFAULT clause at all.
        if (!value.isNull()) {
            const QString text = value.toString();
            // NULL and CURRENT_TIMESTAMP… are expressions, not texts, so they are written as they
            // stand. Quoting them would turn them into string defaults.
            if (text == QLatin1String("NULL") || text.startsWith(QLatin1String("CURRENT_TIMESTAMP")))
                sql += QStringLiteral(" DEFAULT ") + text;
            else {
                QString literal;
                // Every other default, including the empty one on e, is turned into a string
                // literal by escapeMySqlString before it is written.
                escapeMySqlString(text, false, true, literal);
                sql += QStringLiteral(" DEFAULT ") + literal;
            }
        }
        definitions.append(sql);
    }
    f.exec(QStringLiteral("CREATE TABLE dst (") + definitions.join(QLatin1Char(',')) + QLatin1Char(')'));
    const QString source = showCreateTable(*f.conn, QStringLiteral("src"));
    const QString copy = showCreateTable(*f.conn, QStringLiteral("dst"));
    // Each column's line in SHOW CREATE TABLE must match between src and dst. That covers type,
    // nullability and default after a full read-and-write round trip.
    for (const QString &name : names)
        QCOMPARE(columnLine(copy, name), columnLine(source, name));
}

void TestCatalogue::keysFromServerText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("indexType");
    // In the expected fields text, columns are joined by "," with no space, and a prefix length
    // follows its column in parentheses. The index type is empty when the server writes no USING
    // or key kind.
    QTest::newRow("primary") << "PRIMARY" << true << "id" << "";
    QTest::newRow("unique using btree") << "uk_email" << true << "email" << "BTREE";
    QTest::newRow("fulltext") << "ft" << false << "texto" << "FULLTEXT";
    QTest::newRow("prefix length") << "px" << false << "email(10)" << "";
    // The server writes this name with its backtick doubled. The reader must give back the plain
    // name k`"ey.
    QTest::newRow("awkward name, two columns") << "k`\"ey" << false << "id,texto(5)" << "";
}

void TestCatalogue::keysFromServerText()
{
    QFETCH(QString, name);
    QFETCH(bool, unique);
    QFETCH(QString, fields);
    QFETCH(QString, indexType);
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // The table has five keys in all, counting PRIMARY. Every data row looks one of them up by
    // name in the same parsed text.
    f.exec(QStringLiteral("CREATE TABLE k (id INT PRIMARY KEY, email VARCHAR(100), texto TEXT, "
                          "UNIQUE KEY uk_email (email) USING BTREE, FULLTEXT KEY ft (texto), "
                          "KEY px (email(10)), KEY `k``\"ey` (id, texto(5)))"));
    db::Dataset keys;
    loadIndexes(showCreateTable(*f.conn, QStringLiteral("k")), &keys);

    QCOMPARE(fieldNames(keys), QStringList({"nome", "indice_unico", "campos", "tipo_indice"}));
    QCOMPARE(keys.rowCount(), 5);
    QCOMPARE(keys.field(0).label(), QStringLiteral("Key"));
    const int row = column(keys, "nome").indexOf(name);
    QVERIFY2(row >= 0, qPrintable(column(keys, "nome").join('|')));
    // indice_unico is a Boolean field, so it is read with toBool.
    QCOMPARE(keys.value(row, 1).toBool(), unique);
    QCOMPARE(keys.text(row, 2), fields);
    QCOMPARE(keys.text(row, 3), indexType);
}

void TestCatalogue::foreignKeysFromServerText()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // clientes has a unique key on (id, b), so the two-column foreign key in pedidos has an index
    // to reference.
    f.exec(QStringLiteral("CREATE TABLE clientes (id INT PRIMARY KEY, b INT, UNIQUE KEY (id, b))"));
    f.exec(QStringLiteral("CREATE TABLE pedidos (id INT PRIMARY KEY, cliente_id INT, x INT, "
                          "CONSTRAINT fk_p FOREIGN KEY (cliente_id) REFERENCES clientes (id) ON DELETE CASCADE, "
                          "CONSTRAINT `f``k\"2` FOREIGN KEY (cliente_id, x) REFERENCES clientes (id, b), "
                          "CONSTRAINT fk_3 FOREIGN KEY (x) REFERENCES clientes (id) ON DELETE SET NULL ON UPDATE CASCADE)"));
    db::Dataset keys;
    loadForeignKeys(showCreateTable(*f.conn, QStringLiteral("pedidos")), &keys);

    // The last two columns are update_tipo and then delete_tipo, so each ON UPDATE clause comes
    // before its ON DELETE clause in the expected rows.
    QCOMPARE(fieldNames(keys), QStringList({"nome", "campos", "tabela_ref", "campos_ref", "update_tipo", "delete_tipo"}));
    QCOMPARE(keys.field(5).label(), QStringLiteral("On delete"));
    QCOMPARE(sorted(column(keys, "nome")), sorted({"fk_p", "f`k\"2", "fk_3"}));
    const auto rowOf = [&](const QString &name) {
        const int row = column(keys, "nome").indexOf(name);
        QStringList values;
        for (int c = 1; c < keys.fieldCount(); ++c)
            values.append(keys.text(row, c));
        return values;
    };
    // A rule the server does not write reads as NO ACTION. fk_p has only ON DELETE CASCADE, so it
    // reads NO ACTION, CASCADE.
    QCOMPARE(rowOf("fk_p"), QStringList({"cliente_id", "clientes", "id", "NO ACTION", "CASCADE"}));
    // Foreign-key column lists are joined with ", ", unlike the "," used for index columns.
    QCOMPARE(rowOf("f`k\"2"), QStringList({"cliente_id, x", "clientes", "id, b", "NO ACTION", "NO ACTION"}));
    QCOMPARE(rowOf("fk_3"), QStringList({"x", "clientes", "id", "CASCADE", "SET NULL"}));
}

void TestCatalogue::keyParsersReadQuotedUnits_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<QStringList>("keys");        // name|unique|columns|type
    QTest::addColumn<QStringList>("foreignKeys"); // name|columns|table|columns|on update|on delete
    // CRLF line ends, and a key comment holding a comma and parentheses, must not split the key or
    // swallow the next key.
    QTest::newRow("key with a comment")
        << "CREATE TABLE `t` (\r\n  `a` int(11) NOT NULL,\r\n  KEY `c` (`a`) COMMENT 'why, (not)',\r\n"
           "  KEY `d` (`a`)\r\n) ENGINE=InnoDB"
        << QStringList{"c|0|a|", "d|0|a|"} << QStringList{};
    // The names hold "(", ")" and ",", and the comment holds doubled and backslash-escaped quotes.
    // Units must be read as whole quoted names and literals, not split at the punctuation. USING
    // HASH still reads as HASH.
    QTest::newRow("names holding parentheses and commas")
        << "CREATE TABLE `c(1` (\n  `a)b` int(11) DEFAULT NULL,\n  `c` int(11) DEFAULT NULL,\n"
           "  UNIQUE KEY `u,1` (`a)b`,`c`) USING HASH COMMENT 'it''s \\'x\\' \\\\',\n"
           "  KEY `f)k` (`a)b`,`c`),\n"
           "  CONSTRAINT `f)k` FOREIGN KEY (`a)b`, `c`) REFERENCES `p(q` (`x)`, `y`) ON DELETE CASCADE\n"
           ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"
        << QStringList{"u,1|1|a)b,c|HASH", "f)k|0|a)b,c|"}
        << QStringList{"f)k|a)b, c|p(q|x), y|NO ACTION|CASCADE"};
    // KEY and CONSTRAINT text inside a column comment is not a definition. A CHECK constraint is
    // not a foreign key. The partition clause after the table body adds nothing.
    QTest::newRow("definitions written inside comments are no definitions")
        << "CREATE TABLE `t` (\n  `a` int(11) COMMENT 'KEY `z` (`a`), CONSTRAINT `y` FOREIGN KEY (`a`) REFERENCES `t` (`a`)',\n"
           "  PRIMARY KEY (`a`),\n  CONSTRAINT `ck` CHECK (`a` > 0)\n) ENGINE=InnoDB\n"
           "/*!50100 PARTITION BY HASH (`a`)\nPARTITIONS 2 */"
        << QStringList{"PRIMARY|1|a|"} << QStringList{};
    // With double-quote quoting, a doubled quote inside a name reads as one quote. A reference to
    // another database's table reads as o.p.
    QTest::newRow("ANSI quotes, a table of another database")
        << "CREATE TABLE \"t\" (\n  \"a\" int(11) NOT NULL,\n  KEY \"k\"\"q\" (\"a\") USING BTREE,\n"
           "  FULLTEXT KEY \"ft\" (\"a\"),\n"
           "  CONSTRAINT \"f\" FOREIGN KEY (\"a\") REFERENCES \"o\".\"p\" (\"a\") ON DELETE SET NULL ON UPDATE NO ACTION\n)"
        << QStringList{"k\"q|0|a|BTREE", "ft|0|a|FULLTEXT"} << QStringList{"f|a|o.p|a|NO ACTION|SET NULL"};
    // An empty text still gives open datasets with their full columns and no rows.
    QTest::newRow("no table body") << "" << QStringList{} << QStringList{};
}

void TestCatalogue::keyParsersReadQuotedUnits()
{
    QFETCH(QString, ddl);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, foreignKeys);
    db::Dataset keyData, foreign;
    loadIndexes(ddl, &keyData);
    loadForeignKeys(ddl, &foreign);
    // Each row is flattened to cells joined by "|". Boolean cells become "0" or "1" through
    // QString::number, to match the expected strings.
    const auto rowsOf = [](const db::Dataset &data) {
        QStringList rows;
        for (int row = 0; row < data.rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < data.fieldCount(); ++c)
                cells.append(data.field(c).type == db::FieldType::Boolean ? QString::number(data.value(row, c).toBool())
                                                                           : data.text(row, c));
            rows.append(cells.join(u'|'));
        }
        return rows;
    };
    QVERIFY(keyData.active() && foreign.active());
    QCOMPARE(keyData.fieldCount(), 4);
    QCOMPARE(foreign.fieldCount(), 6);
    QCOMPARE(rowsOf(keyData), keys);
    QCOMPARE(rowsOf(foreign), foreignKeys);
}

// Keys with comments, names holding "(", ")" and ",": the readers give every key and foreign
// key that information_schema lists, with their columns.
void TestCatalogue::everyKeyTheServerListsIsRead()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // `p(q` has a two-column primary key, with a comment holding a comma and parentheses. Both
    // foreign keys of `c(1` reference it.
    f.exec(QStringLiteral("CREATE TABLE `p(q` (`x)` INT, `y` INT, PRIMARY KEY (`x)`, `y`) COMMENT 'pk, (x)')"));
    f.exec(QStringLiteral("CREATE TABLE `c(1` (`a)b` INT, `c` INT, `d` VARCHAR(20), "
                          "KEY `k c` (`c`) COMMENT 'idx, (c) KEY `z` (`c`)', "
                          "UNIQUE KEY `u,1` (`a)b`, `d`) COMMENT 'it''s', "
                          "KEY `px` (`d`(5)) USING BTREE, "
                          "CONSTRAINT `f)k` FOREIGN KEY (`a)b`, `c`) REFERENCES `p(q` (`x)`, `y`) ON DELETE CASCADE, "
                          "CONSTRAINT `g(` FOREIGN KEY (`c`, `a)b`) REFERENCES `p(q` (`x)`, `y`))"));
    // The scratch database name holds a quote, so it is written as an SQL literal before going
    // into the WHERE clauses.
    const QString schema = sql::mysqlLiteralOffline(f.scratch.name());
    // Runs a statement and returns each row as its cells joined by "|". The rows are sorted, so
    // server order does not matter.
    const auto serverRows = [&](const QString &statement) {
        db::Query query(f.conn.get());
        query.setSQL(statement);
        query.open();
        QStringList rows;
        for (int row = 0; row < query.rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < query.fieldCount(); ++c)
                cells.append(query.text(row, c));
            rows.append(cells.join(u'|'));
        }
        return sorted(rows);
    };
    for (const QString &table : {QStringLiteral("c(1"), QStringLiteral("p(q")}) {
        const QString where = QStringLiteral(" WHERE TABLE_SCHEMA = ") + schema
                              + QStringLiteral(" AND TABLE_NAME = ") + sql::mysqlLiteralOffline(table);
        // Builds each index in the reader's own format. NON_UNIQUE = 0 yields 1 for unique keys,
        // and a prefix key shows as d(5). The GROUP_CONCAT separators match the readers: "," for
        // index columns and ", " for foreign-key columns.
        const QStringList serverKeys = serverRows(
            QStringLiteral("SELECT INDEX_NAME, NON_UNIQUE = 0, "
                           "GROUP_CONCAT(CONCAT(COLUMN_NAME, IFNULL(CONCAT('(', SUB_PART, ')'), '')) "
                           "ORDER BY SEQ_IN_INDEX SEPARATOR ',') FROM information_schema.STATISTICS")
            + where + QStringLiteral(" GROUP BY INDEX_NAME, NON_UNIQUE"));
        const QStringList serverForeignKeys = serverRows(
            QStringLiteral("SELECT CONSTRAINT_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION SEPARATOR ', '), "
                           "REFERENCED_TABLE_NAME, GROUP_CONCAT(REFERENCED_COLUMN_NAME ORDER BY ORDINAL_POSITION SEPARATOR ', ') "
                           "FROM information_schema.KEY_COLUMN_USAGE")
            + where + QStringLiteral(" AND REFERENCED_TABLE_NAME IS NOT NULL GROUP BY CONSTRAINT_NAME, REFERENCED_TABLE_NAME"));

        db::Dataset keys, foreign;
        const QString ddl = showCreateTable(*f.conn, table);
        loadIndexes(ddl, &keys);
        loadForeignKeys(ddl, &foreign);
        QStringList readKeys, readForeignKeys;
        // Only name, uniqueness and columns are compared, because STATISTICS is not asked for the
        // index type.
        for (int row = 0; row < keys.rowCount(); ++row)
            readKeys.append(QStringList{keys.text(row, 0), QString::number(keys.value(row, 1).toBool()),
                                        keys.text(row, 2)}.join(u'|'));
        for (int row = 0; row < foreign.rowCount(); ++row)
            readForeignKeys.append(QStringList{foreign.text(row, 0), foreign.text(row, 1),
                                               foreign.text(row, 2), foreign.text(row, 3)}.join(u'|'));
        // The reader's rows are sorted the same way as the server's rows, so each list must match
        // the server's list exactly. No key is missing, and the `z` written inside a comment is
        // not added.
        QCOMPARE(sorted(readKeys), serverKeys);
        QCOMPARE(sorted(readForeignKeys), serverForeignKeys);
    }
    // Two foreign keys of two columns each give 4 KEY_COLUMN_USAGE rows with a referenced table
    // across the whole schema.
    QCOMPARE(serverRows(QStringLiteral("SELECT COUNT(*) FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = ")
                        + schema + QStringLiteral(" AND REFERENCED_TABLE_NAME IS NOT NULL")),
             QStringList{"4"});
}

// Tables, views, routines, triggers, events and databases come sorted by name, whatever order
// the server keeps them in.
void TestCatalogue::catalogueListsComeSortedByName()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // The names mix upper- and lower-case initials. Case-insensitive order (Alpha, Beta, delta,
    // eta, kappa, mu, Omega, zeta) differs from a plain binary order, where Alpha, Beta and Omega
    // would come first.
    const QStringList names = {"zeta", "Alpha", "mu", "Beta", "kappa", "delta", "Omega", "eta"};
    QStringList expected = names;
    expected.sort(Qt::CaseInsensitive);
    for (const QString &name : names) {
        f.exec(QStringLiteral("CREATE TABLE %1 (id INT)").arg(q(name)));
        // Views, routines and triggers carry a prefix, so their names stay apart from the table
        // names. Events use the bare names.
        f.exec(QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS id").arg(q(QStringLiteral("v_") + name)));
        f.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW SET NEW.id = 1")
                   .arg(q(QStringLiteral("t_") + name), q(name)));
        f.exec(QStringLiteral("CREATE EVENT %1 ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1").arg(q(name)));
    }
    QStringList routines;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Even indexes create functions and odd ones procedures, so the two kinds are interleaved
        // in the sorted routine list.
        const QString kind = i % 2 ? QStringLiteral("PROCEDURE %1() SELECT 1") : QStringLiteral("FUNCTION %1() RETURNS INT RETURN 1");
        f.exec(QStringLiteral("CREATE ") + kind.arg(q(QStringLiteral("r_") + names.at(i))));
    }
    // Prefixing the sorted names keeps their order, because every name gets the same prefix.
    const auto prefixed = [&](const QString &prefix) {
        QStringList list;
        for (const QString &name : expected)
            list.append(prefix + name);
        return list;
    };
    db::Dataset tables, views, routineList, triggers, events;
    loadTables(nullptr, &tables);
    loadViews(nullptr, &views);
    loadRoutines(nullptr, &routineList);
    loadTriggers(nullptr, &triggers);
    loadEvents(nullptr, &events);
    QCOMPARE(column(tables, "nome_tabela"), expected);
    QCOMPARE(column(views, "nome_tabela"), prefixed(QStringLiteral("v_")));
    QCOMPARE(column(routineList, "nome"), prefixed(QStringLiteral("r_")));
    QCOMPARE(column(triggers, "nome"), prefixed(QStringLiteral("t_")));
    QCOMPARE(column(events, "nome"), expected);

    // srt_z is created before srt_a, so a list in creation order would be wrong. Positions are
    // looked up through name(), not the literal strings.
    testserver::ScratchDatabase later(*f.admin, QStringLiteral("srt_z"));
    testserver::ScratchDatabase earlier(*f.admin, QStringLiteral("srt_a"));
    db::Dataset databases;
    loadDatabases(nullptr, &databases, QString());
    const QStringList listed = column(databases, "SCHEMA_NAME");
    QVERIFY(listed.indexOf(earlier.name()) >= 0);
    QVERIFY(listed.indexOf(earlier.name()) < listed.indexOf(later.name()));
}

void TestCatalogue::copyKeepsValuesAndNulls()
{
    // This test uses no server: copyDataset is checked on datasets filled by hand.
    db::Dataset source, target;
    db::FieldDef id, name;
    id.name = QStringLiteral("id");
    id.type = db::FieldType::Integer;
    id.displayLabel = QStringLiteral("not copied");
    name.name = QStringLiteral("nome");
    name.type = db::FieldType::String;
    name.size = 30;
    source.setFields({id, name});
    source.beginLoad();
    source.appendRow({1, QStringLiteral("ação")});
    source.appendRow({2, QVariant()});
    source.appendRow({3, QStringLiteral("")});
    source.endLoad();

    // With true, the target takes the source's field list, keeping name and size but not
    // displayLabel. The rows are copied with nulls kept apart from empty texts.
    DataModule::copyDataset(&target, &source, true);
    QCOMPARE(fieldNames(target), QStringList({"id", "nome"}));
    QCOMPARE(target.field(1).size, 30);
    QCOMPARE(target.field(0).displayLabel, QString());
    QCOMPARE(target.rowCount(), 3);
    QCOMPARE(target.value(0, 0).toInt(), 1);
    QCOMPARE(target.text(0, 1), QStringLiteral("ação"));
    QVERIFY(target.isNull(1, 1));
    // An empty text is not NULL.
    QVERIFY(!target.isNull(2, 1));
    QCOMPARE(target.value(2, 1).toString(), QString());

    // Into the fields the target already has, only the rows the source's filter shows.
    source.setFilter(QStringLiteral("nome like 'a*'"));
    db::Dataset kept;
    kept.setFields({id, name});
    // With false, the rows go into the fields that kept already has.
    DataModule::copyDataset(&kept, &source, false);
    QCOMPARE(kept.rowCount(), 1);
    QCOMPARE(kept.text(0, 1), QStringLiteral("ação"));
    source.setFilter(QString());

    // A closed source leaves the target closed and empty.
    source.setActive(false);
    DataModule::copyDataset(&target, &source, true);
    QVERIFY(!target.active());
    QCOMPARE(target.rowCount(), 0);
}

void TestCatalogue::fieldCategoriesOfServerTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("category");
    // The category is stored as an int, a type the test data table accepts without registering the
    // enum.
    const auto row = [](const char *type, FieldCategory c) {
        QTest::newRow(type) << QString::fromLatin1(type) << static_cast<int>(c);
    };
    row("TINYINT", FieldCategory::Integer);
    row("SMALLINT", FieldCategory::Integer);
    row("INT", FieldCategory::Integer);
    row("YEAR", FieldCategory::Integer);
    row("BIGINT", FieldCategory::LargeInt);
    row("DOUBLE", FieldCategory::Float);
    row("FLOAT", FieldCategory::Float);
    row("DECIMAL(20,4)", FieldCategory::Decimal);
    row("DATE", FieldCategory::Date);
    row("TIME", FieldCategory::Time);
    row("DATETIME(3)", FieldCategory::DateTime);
    row("TIMESTAMP", FieldCategory::DateTime);
    row("VARCHAR(10)", FieldCategory::String);
    row("CHAR(3)", FieldCategory::String);
    row("ENUM('a','b')", FieldCategory::String);
    row("TEXT", FieldCategory::Memo);
    row("LONGTEXT", FieldCategory::Memo);
    row("BLOB", FieldCategory::Blob);
    row("MEDIUMBLOB", FieldCategory::Blob);
    row("VARBINARY(16)", FieldCategory::Bytes);
    row("BINARY(4)", FieldCategory::Bytes);
    // BIT and unsigned INT fall into LargeInt, as BIGINT does. JSON falls into Memo.
    row("BIT(8)", FieldCategory::LargeInt);
    row("INT UNSIGNED", FieldCategory::LargeInt);
    row("JSON", FieldCategory::Memo);
}

void TestCatalogue::fieldCategoriesOfServerTypes()
{
    QFETCH(QString, type);
    QFETCH(int, category);
    QOVA_REQUIRE_SERVER_OR_SKIP();
    CatalogueFixture f;
    // Each type becomes the only column of a table. The category is then taken from the field of a
    // query on that table, not from the type text.
    f.exec(QStringLiteral("CREATE TABLE c (v %1) DEFAULT CHARSET=utf8mb4").arg(type));
    db::Query query(f.conn.get());
    query.setSQL(QStringLiteral("SELECT v FROM c"));
    query.open();
    QCOMPARE(static_cast<int>(fieldCategory(query.field(0))), category);
}

void TestCatalogue::readerRaisesWhenTheServerRefuses()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    // The limited account is refused by the user reader. The reader must raise db::SqlException
    // rather than return an empty dataset. cleanup clears serverConnection after this test.
    auto conn = testserver::connect(testserver::limited(), testserver::limitedDatabase());
    serverConnection = conn.get();
    db::Dataset users;
    QVERIFY_THROWS_EXCEPTION(db::SqlException, loadUserAccounts(nullptr, &users));
}

// Two databases whose names differ only in case, as a server on Linux keeps them, each with
// objects of its own and a table `t` of other columns: the readers of one list only its objects.
void TestCatalogue::lookAlikeDatabasesStayApart()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto admin = testserver::connect(testserver::admin());
    // The twin holds the same name in another case. Each database is given objects tagged "lo" or
    // "UP", and each has a table t whose second column differs.
    const testserver::ScratchTwinDatabases shop(*admin, QStringLiteral("shop"));
    LanguageTexts texts;
    // languageTexts points at a local object here. cleanup clears the pointer before the object is
    // destroyed.
    languageTexts = &texts;

    const QList<std::pair<QString, QString>> sides = {{shop.name(), QStringLiteral("lo")}, {shop.twin(), QStringLiteral("UP")}};
    // Both databases are filled before either is read, so every read runs while its look-alike
    // also holds objects.
    for (const auto &[database, tag] : sides) {
        auto conn = testserver::connect(testserver::admin(), database);
        for (const QString &statement :
             {QStringLiteral("CREATE TABLE t (id INT, c_%1 INT)"), QStringLiteral("CREATE TABLE t_%1 (id INT)"),
              QStringLiteral("CREATE VIEW v_%1 AS SELECT id AS w_%1 FROM t"), QStringLiteral("CREATE PROCEDURE p_%1() SELECT 1"),
              QStringLiteral("CREATE FUNCTION f_%1() RETURNS INT RETURN 1"),
              QStringLiteral("CREATE TRIGGER g_%1 BEFORE INSERT ON t FOR EACH ROW SET NEW.id = 1"),
              QStringLiteral("CREATE EVENT e_%1 ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1")})
            conn->executeDirect(statement.arg(tag));
    }
    for (const auto &[database, tag] : sides) {
        auto conn = testserver::connect(testserver::admin(), database);
        serverConnection = conn.get();
        db::Dataset tables, views, routines, triggers, events, fields, viewFields;
        loadTables(nullptr, &tables);
        loadViews(nullptr, &views);
        loadRoutines(nullptr, &routines);
        loadTriggers(nullptr, &triggers);
        loadEvents(nullptr, &events);
        // Both databases have a table t. Only this database's c_ column may appear, so the field
        // reader must match the schema exactly.
        loadTableFields(QStringLiteral("t"), &fields);
        loadViewFields(QStringLiteral("v_") + tag, nullptr, &viewFields);
        const auto own = [&tag](const char *name) { return QString::fromLatin1(name).arg(tag); };
        QCOMPARE(sorted(column(tables, "nome_tabela")), sorted({QStringLiteral("t"), own("t_%1")}));
        QCOMPARE(column(views, "nome_tabela"), QStringList{own("v_%1")});
        QCOMPARE(sorted(column(routines, "nome")), sorted({own("f_%1"), own("p_%1")}));
        QCOMPARE(procedureNameList, sql::joinQuotedNames({own("p_%1")}));
        QCOMPARE(column(triggers, "nome"), QStringList{own("g_%1")});
        QCOMPARE(triggerNameList, sql::joinQuotedNames({own("g_%1")}));
        QCOMPARE(column(events, "nome"), QStringList{own("e_%1")});
        QCOMPARE(column(fields, "nome_campo"), QStringList({QStringLiteral("id"), own("c_%1")}));
        QCOMPARE(column(viewFields, "nome_campo"), QStringList{own("w_%1")});
        // The global is cleared before this iteration's connection is destroyed at the end of the
        // loop body.
        serverConnection = nullptr;
    }
}

// QTEST_MAIN supplies main(). Because TestCatalogue is declared with Q_OBJECT inside this .cpp,
// the moc output included below must be compiled here.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

// The DDL of the key, foreign-key and table-options editors: exact texts for new, changed and
// unchanged objects, names with backquotes, quotes and non-ASCII letters, and literals through
// the function handed in.
#include "sql/KeyStatements.h"
#include "sql/TableOptionStatements.h"

#include <QtTest>
#include <stdexcept>

// Checks the MySQL key, foreign-key and table-options statement builders, plus the SQLite rename
// and Firebird comment helpers, against exact expected texts. Helper functions build each object
// as the editor loads it, with every stored copy equal to the current value. Each data row then
// changes a few fields, so the expected text shows which difference yields which clause. Each
// *_data function fills rows that the slot of the same name fetches and compares, and these
// registrations let QTest carry the three structs as column types.
Q_DECLARE_METATYPE(sql::MySqlKey)
Q_DECLARE_METATYPE(sql::MySqlForeignKey)
Q_DECLARE_METATYPE(sql::MySqlTableOptions)

namespace {

// Every statement line ends in CR LF, so the expected texts are assembled from this constant
// rather than written with literal breaks.
const QString CRLF = QStringLiteral("\r\n");

QString marker(const QString &text)
{
    return QStringLiteral("<") + text + QStringLiteral(">");
}

// Builds a key with edit left at its default, so the builder treats it as new and writes only an
// ADD clause with no DROP. The parts are {name, length, order} triples, as the parse test below
// spells them out.
sql::MySqlKey newKey(const QString &kind, QList<sql::KeyPart> parts)
{
    sql::MySqlKey k;
    k.table = QStringLiteral("users");
    k.name = QStringLiteral("uk_email");
    k.kind = kind;
    k.parts = std::move(parts);
    return k;
}

// The key `k` (n DESC, email(20)) as the editor loads it.
sql::MySqlKey storedKey()
{
    sql::MySqlKey k = newKey(QStringLiteral("KEY"), {{"n", "", "DESC"}, {"email", "20", ""}});
    k.edit = true;
    k.name = k.storedName = QStringLiteral("k");
    k.kind = k.storedKind = QStringLiteral("KEY");
    // Written in the form keyColumnsText gives for these parts, so the current parts compare equal
    // to the stored text and the key counts as unchanged.
    k.storedColumns = QStringLiteral("n DESC,email(20)");
    return k;
}

// Pairs b with y and a with x in grid order, not sorted, and sets every stored copy equal to its
// current value, so the unchanged row expects an empty string.
sql::MySqlForeignKey storedForeignKey()
{
    sql::MySqlForeignKey f;
    f.edit = true;
    f.table = QStringLiteral("c");
    f.name = f.storedName = QStringLiteral("f");
    f.columns = f.storedColumns = QStringList{"b", "a"};
    f.referencedTable = f.storedReferencedTable = QStringLiteral("p");
    f.referencedColumns = f.storedReferencedColumns = QStringList{"y", "x"};
    f.onUpdate = f.storedOnUpdate = QStringLiteral("NO ACTION");
    f.onDelete = f.storedOnDelete = QStringLiteral("CASCADE");
    return f;
}

// The original map holds the loaded values under their option names, and the builder compares each
// field against it. Checksum is kept as "1" in the map but as true in the field, and both stand
// for the same state.
sql::MySqlTableOptions storedOptions()
{
    sql::MySqlTableOptions o;
    o.table = QStringLiteral("t");
    o.original = {{"name", "t"}, {"comment", "c"}, {"collation", "utf8mb4_general_ci"}, {"engine", "InnoDB"}, {"row_format", "DEFAULT"}, {"checksum", "1"}, {"auto_increment", "5"}, {"max_rows", "100"}};
    o.name = QStringLiteral("t");
    o.comment = QStringLiteral("c");
    o.collation = QStringLiteral("utf8mb4_general_ci");
    o.engine = QStringLiteral("InnoDB");
    o.rowFormat = QStringLiteral("DEFAULT");
    o.checksum = true;
    o.autoIncrement = QStringLiteral("5");
    o.maxRows = QStringLiteral("100");
    return o;
}

} // namespace

// Each *_data function fills the table that the slot of the same name reads through QFETCH, so
// every row runs as its own test case.
class TestKeyStatements : public QObject {
    Q_OBJECT
private slots:
    void key_data()
    {
        QTest::addColumn<sql::MySqlKey>("key");
        QTest::addColumn<QString>("expected");

        // The statement header has a blank after the table name before the CR LF, and every clause
        // is indented by two blanks.
        QTest::newRow("new unique index") << newKey(QStringLiteral("UNIQUE"), {{"email", "", ""}})
                                          << "ALTER TABLE `users` " + CRLF + "  ADD UNIQUE INDEX `uk_email` (`email`);"
                                                 + CRLF;
        // Maps each kind to its ADD clause. Only PRIMARY leaves the key name out.
        for (const auto &[kind, clause] : {std::pair{"KEY", "ADD INDEX `uk_email`"},
                                           std::pair{"SPATIAL", "ADD SPATIAL INDEX `uk_email`"},
                                           std::pair{"FULLTEXT", "ADD FULLTEXT INDEX `uk_email`"},
                                           std::pair{"PRIMARY", "ADD PRIMARY KEY"}})
            QTest::newRow(kind) << newKey(QString::fromLatin1(kind), {{"a", "", ""}, {"b", "", ""}})
                                << "ALTER TABLE `users` " + CRLF + "  " + clause + " (`a`,`b`);" + CRLF;
        // An unrecognised kind still writes the ALTER TABLE header, but with no clause before the
        // semicolon.
        QTest::newRow("unknown kind adds nothing")
            << newKey(QStringLiteral("OTHER"), {{"a", "", ""}}) << "ALTER TABLE `users` " + CRLF + ";" + CRLF;
        // With no parts nothing is written at all, not even the header.
        QTest::newRow("nothing ticked") << newKey(QStringLiteral("KEY"), {}) << QString();

        // The backquote in e`x is doubled inside the quoting. A prefix length goes in parentheses
        // before the order, and the algorithm follows the column list as USING.
        sql::MySqlKey prefix = newKey(QStringLiteral("KEY"), {{"n", "", "DESC"}, {"e`x", "10", "ASC"}});
        prefix.algorithm = QStringLiteral("BTREE");
        QTest::newRow("prefix, order, algorithm")
            << prefix << "ALTER TABLE `users` " + CRLF + "  ADD INDEX `uk_email` (`n` DESC,`e``x`(10) ASC) USING BTREE;" + CRLF;

        QTest::newRow("unchanged") << storedKey() << QString();
        sql::MySqlKey hash = storedKey();
        hash.algorithm = QStringLiteral("HASH");
        // An algorithm change on a stored key becomes a DROP and an ADD under the same name in one
        // statement, with the drop clause ending in a comma.
        QTest::newRow("algorithm only") << hash
                                        << "ALTER TABLE `users` " + CRLF + "  DROP INDEX `k`, " + CRLF
                                               + "  ADD INDEX `k` (`n` DESC,`email`(20)) USING HASH;" + CRLF;
        sql::MySqlKey moved = storedKey();
        // Swapping the parts makes the column text differ from storedColumns, so the order alone
        // counts as a change.
        std::swap(moved.parts[0], moved.parts[1]);
        QTest::newRow("order of the columns") << moved
                                              << "ALTER TABLE `users` " + CRLF + "  DROP INDEX `k`, " + CRLF
                                                     + "  ADD INDEX `k` (`email`(20),`n` DESC);" + CRLF;
        // Only backquotes are doubled in names; quotes, apostrophes and non-ASCII letters pass
        // through. The DROP uses storedName while the ADD uses the new name. Because the kind
        // stays KEY, a key named PRIMARY is still added as an index.
        sql::MySqlKey renamed = storedKey();
        renamed.table = QStringLiteral("tâb`'\"");
        renamed.storedName = QStringLiteral("ç`1");
        renamed.name = QStringLiteral("PRIMARY");
        QTest::newRow("renamed to PRIMARY drops the stored index")
            << renamed
            << "ALTER TABLE `tâb``'\"` " + CRLF + "  DROP INDEX `ç``1`, " + CRLF
                   + "  ADD INDEX `PRIMARY` (`n` DESC,`email`(20));" + CRLF;
        // A stored kind of PRIMARY turns the drop into DROP PRIMARY KEY, and dropping the second
        // part changes the columns so that a statement is written.
        sql::MySqlKey primary = storedKey();
        primary.name = primary.storedName = QStringLiteral("PRIMARY");
        primary.kind = primary.storedKind = QStringLiteral("PRIMARY");
        primary.parts.removeLast();
        QTest::newRow("primary key") << primary
                                     << "ALTER TABLE `users` " + CRLF + "  DROP PRIMARY KEY, " + CRLF
                                            + "  ADD PRIMARY KEY (`n` DESC);" + CRLF;
    }

    void key()
    {
        QFETCH(sql::MySqlKey, key);
        QFETCH(QString, expected);
        QCOMPARE(sql::mysqlKeyStatement(key), expected);
    }

    void parseKeyColumns_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("parts"); // name|length|order; ...

        QTest::newRow("plain") << "n,email" << QStringList{"id", "email", "n"} << "n||;email||";
        QTest::newRow("prefix and order") << "n DESC,email(20),id ASC" << QStringList{"id", "email", "n"}
                                          << "n||DESC;email|20|;id||ASC";
        // Passing the table's field names lets the parser recognise names that hold commas,
        // parentheses and blanks: "a,b(3)" becomes the field "a,b" with length 3, not "a" followed
        // by "b".
        QTest::newRow("names holding , ( and blanks")
            << "a,b(3),c d DESC" << QStringList{"a,b", "a", "b", "c d"} << "a,b|3|;c d||DESC";
        // A name missing from the fields is still split into its name and length.
        QTest::newRow("unknown name") << "zz(4)" << QStringList{"id"} << "zz|4|";
        QTest::newRow("empty") << "" << QStringList{"id"} << "";
    }

    void parseKeyColumns()
    {
        QFETCH(QString, columns);
        QFETCH(QStringList, fields);
        QFETCH(QString, parts);
        QStringList got;
        for (const sql::KeyPart &part : sql::parseKeyColumns(columns, fields))
            got << part.name + u'|' + part.length + u'|' + part.order;
        QCOMPARE(got.join(u';'), parts);
        // Rebuilding the text from the parsed parts must give back the input exactly, so parsing
        // followed by writing loses nothing.
        QCOMPARE(sql::keyColumnsText(sql::parseKeyColumns(columns, fields)), columns);
    }

    void parseNameList_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QStringList>("expected");
        // Names are split at ", " as the table's DDL writes them and kept in the written order,
        // not the order of the known list.
        QTest::newRow("as the table's DDL writes them") << "b, a" << QStringList{"a", "b"} << QStringList{"b", "a"};
        // The longer known name "x, y" wins over "x", so the comma and blank inside it are not
        // taken as a separator.
        QTest::newRow("names holding , and blanks")
            << "x, y,z, w" << QStringList{"x, y", "z, w", "x"} << QStringList{"x, y", "z, w"};
        // Without known names the text is split at each comma.
        QTest::newRow("unknown names") << "p,q" << QStringList{} << QStringList{"p", "q"};
    }

    void parseNameList()
    {
        QFETCH(QString, names);
        QFETCH(QStringList, known);
        QFETCH(QStringList, expected);
        QCOMPARE(sql::parseNameList(names, known), expected);
    }

    void foreignKey_data()
    {
        QTest::addColumn<sql::MySqlForeignKey>("key");
        QTest::addColumn<QString>("expected");

        // The ADD part shared by several rows. Local and referenced columns stay in grid order.
        const QString add = "  ADD CONSTRAINT `f` " + CRLF + "  FOREIGN KEY (`b`,`a`)" + CRLF + "  REFERENCES `p` (`y`,`x`)"
                            + CRLF;
        // Clearing edit turns the stored key into a new one, so only the ADD statement is written,
        // ending with both rules.
        sql::MySqlForeignKey created = storedForeignKey();
        created.edit = false;
        QTest::newRow("new, pairs in grid order")
            << created << "ALTER TABLE `c` " + CRLF + add + "  ON UPDATE NO ACTION ON DELETE CASCADE;" + CRLF;
        QTest::newRow("unchanged") << storedForeignKey() << QString();
        // An empty column list on either side makes the builder write nothing.
        sql::MySqlForeignKey noLocal = created;
        noLocal.columns.clear();
        QTest::newRow("no local column") << noLocal << QString();
        sql::MySqlForeignKey noReferenced = created;
        noReferenced.referencedColumns.clear();
        QTest::newRow("no referenced column") << noReferenced << QString();

        sql::MySqlForeignKey rule = storedForeignKey();
        rule.onDelete = QStringLiteral("RESTRICT");
        // When the name stays the same, the drop and the add are two separate ALTER TABLE
        // statements, each ending in a semicolon.
        QTest::newRow("same name: drop, then add")
            << rule
            << "ALTER TABLE `c` " + CRLF + "  DROP FOREIGN KEY `f`;" + CRLF + "ALTER TABLE `c` " + CRLF + add
                   + "  ON UPDATE NO ACTION ON DELETE RESTRICT;" + CRLF;
        sql::MySqlForeignKey renamed = storedForeignKey();
        renamed.table = QStringLiteral("çã`'\"");
        renamed.name = QStringLiteral("g`h");
        renamed.columns = QStringList{"ö`1", "b"};
        renamed.referencedDatabase = QStringLiteral("other");
        renamed.referencedTable = QStringLiteral("p'q");
        // When the name changes, the drop of the stored name and the add share one statement. A
        // referenced database is written before the table with a dot; the apostrophe in p'q is
        // left alone while the backquote in g`h is doubled.
        QTest::newRow("renamed: one statement")
            << renamed
            << "ALTER TABLE `çã``'\"` " + CRLF + "  DROP FOREIGN KEY `f`, " + CRLF + "  ADD CONSTRAINT `g``h` " + CRLF
                   + "  FOREIGN KEY (`ö``1`,`b`)" + CRLF + "  REFERENCES `other`.`p'q` (`y`,`x`)" + CRLF
                   + "  ON UPDATE NO ACTION ON DELETE CASCADE;" + CRLF;
    }

    void foreignKey()
    {
        QFETCH(sql::MySqlForeignKey, key);
        QFETCH(QString, expected);
        QCOMPARE(sql::mysqlForeignKeyStatement(key), expected);
    }

    // The restore text is built from the stored fields only. The changed name and columns are
    // ignored, and the stored database d shows up as `d`.`p`.
    void foreignKeyRestoreAddsTheStoredKey()
    {
        sql::MySqlForeignKey f = storedForeignKey();
        f.name = QStringLiteral("other");
        f.columns = QStringList{"z"};
        f.storedReferencedDatabase = QStringLiteral("d");
        QCOMPARE(sql::mysqlForeignKeyRestore(f), "ALTER TABLE `c` " + CRLF + "  ADD CONSTRAINT `f` " + CRLF
                                                     + "  FOREIGN KEY (`b`,`a`)" + CRLF + "  REFERENCES `d`.`p` (`y`,`x`)"
                                                     + CRLF + "  ON UPDATE NO ACTION ON DELETE CASCADE;" + CRLF);
    }

    void tableOptions_data()
    {
        QTest::addColumn<sql::MySqlTableOptions>("options");
        QTest::addColumn<QString>("expected");

        // Unlike the key statements, the header has no blank before the CR LF. Clauses are
        // separated by a comma and CR LF, and the last one ends in a semicolon with no CR LF after
        // it.
        QTest::newRow("unchanged") << storedOptions() << QString();
        sql::MySqlTableOptions engine = storedOptions();
        engine.engine = QStringLiteral("MyISAM");
        QTest::newRow("engine only") << engine << "ALTER TABLE `t`" + CRLF + "  ENGINE=MyISAM;";
        // Emptying the stored checksum makes the ticked box a change, so this row expects three
        // clauses in the order rename, engine, checksum.
        sql::MySqlTableOptions three = engine;
        three.name = QStringLiteral("n`ö");
        three.original[QStringLiteral("checksum")] = QString();
        QTest::newRow("rename, engine, checksum")
            << three << "ALTER TABLE `t`" + CRLF + "  RENAME TO `n``ö`," + CRLF + "  ENGINE=MyISAM," + CRLF + "  CHECKSUM=1;";
        sql::MySqlTableOptions unchecked = storedOptions();
        unchecked.checksum = false;
        // Unticking against a stored "1" writes CHECKSUM=0.
        QTest::newRow("checksum off") << unchecked << "ALTER TABLE `t`" + CRLF + "  CHECKSUM=0;";
        sql::MySqlTableOptions comment = storedOptions();
        // The comment reaches the literal function exactly as typed; the builder itself neither
        // doubles the quote nor escapes the backslash.
        comment.comment = QStringLiteral("it's a\\");
        QTest::newRow("comment through the literal function")
            << comment << "ALTER TABLE `t`" + CRLF + "  COMMENT=<it's a\\>;";
        sql::MySqlTableOptions convert = storedOptions();
        convert.convert = true;
        convert.convertCharset = QStringLiteral("utf8mb4");
        // With the collation unchanged, no COLLATE= clause is written, but the conversion still
        // names the current collation, passed through the literal function. The charset name is
        // backquoted instead.
        QTest::newRow("conversion without a collation change")
            << convert << "ALTER TABLE `t`" + CRLF + "  CONVERT TO CHARSET `utf8mb4` COLLATE <utf8mb4_general_ci>;";
        // A changed collation adds a COLLATE= clause ahead of the conversion, and both use the new
        // collation.
        sql::MySqlTableOptions collation = convert;
        collation.collation = QStringLiteral("latin1_bin");
        collation.convertCharset = QStringLiteral("latin1");
        QTest::newRow("collation and conversion")
            << collation
            << "ALTER TABLE `t`" + CRLF + "  COLLATE=<latin1_bin>," + CRLF + "  CONVERT TO CHARSET `latin1` COLLATE <latin1_bin>;";
        // Row format, auto increment (5 changed to 1000) and the new average row length are
        // written in that order, while max rows cleared from 100 produces no clause.
        sql::MySqlTableOptions numbers = storedOptions();
        numbers.autoIncrement = QStringLiteral("1000");
        numbers.avgRowLength = QStringLiteral("50");
        numbers.maxRows = QString();
        numbers.rowFormat = QStringLiteral("DYNAMIC");
        QTest::newRow("numbers, an emptied one writes nothing")
            << numbers
            << "ALTER TABLE `t`" + CRLF + "  ROW_FORMAT=DYNAMIC," + CRLF + "  AUTO_INCREMENT=1000," + CRLF
                   + "  AVG_ROW_LENGTH=50;";
        sql::MySqlTableOptions merge = storedOptions();
        merge.engine = QStringLiteral("MERGE");
        merge.insertMethod = QStringLiteral("NO");
        merge.unionTables = QStringLiteral("a, b`c");
        // The union list is split at its commas and each table is backquoted, so "a, b`c" becomes
        // (`a`,`b``c`). INSERT_METHOD follows UNION.
        QTest::newRow("merge") << merge
                               << "ALTER TABLE `t`" + CRLF + "  ENGINE=MERGE," + CRLF + "  UNION=(`a`,`b``c`)," + CRLF
                                      + "  INSERT_METHOD=NO;";
    }

    void tableOptions()
    {
        QFETCH(sql::MySqlTableOptions, options);
        QFETCH(QString, expected);
        QCOMPARE(sql::mysqlTableOptionsStatement(options, marker), expected);
    }

    // Each value here is something other than a plain non-negative integer, and the builder must
    // reject it instead of writing it.
    void tableOptionNumbersAreCheckedAsNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("expression") << "1; DROP TABLE t";
        QTest::newRow("negative") << "-1";
        QTest::newRow("decimal") << "1.5";
    }

    void tableOptionNumbersAreCheckedAsNumbers()
    {
        QFETCH(QString, value);
        // Pointers to members run the same value through each of the three numeric fields in turn,
        // with every other field left as stored.
        for (QString sql::MySqlTableOptions::*field : {&sql::MySqlTableOptions::autoIncrement,
                                                       &sql::MySqlTableOptions::avgRowLength,
                                                       &sql::MySqlTableOptions::maxRows}) {
            sql::MySqlTableOptions o = storedOptions();
            o.*field = value;
            // Only the field under test differs from the stored options, so the exception can only
            // come from checking that field.
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sql::mysqlTableOptionsStatement(o, marker));
        }
    }

    void otherFamilies()
    {
        // SQLite names are double-quoted, with inner double quotes doubled. Renaming to the same
        // name writes nothing.
        QCOMPARE(sql::sqliteTableRenameStatement(QStringLiteral("a"), QStringLiteral("b\"")),
                 "ALTER TABLE \"a\"  RENAME TO \"b\"\"\";" + CRLF);
        QCOMPARE(sql::sqliteTableRenameStatement(QStringLiteral("a"), QStringLiteral("a")), QString());
        // An unchanged comment that is not empty is written again; backslashes stay single.
        QCOMPARE(sql::firebirdTableCommentStatement(QStringLiteral("T"), QStringLiteral("it's a\\"), QStringLiteral("it's a\\")),
                 "COMMENT ON TABLE T IS 'it''s a\\';" + CRLF);
        // Clearing a stored comment writes an empty literal, while both comments empty writes
        // nothing. Firebird table names stay unquoted.
        QCOMPARE(sql::firebirdTableCommentStatement(QStringLiteral("T"), QString(), QStringLiteral("x")),
                 "COMMENT ON TABLE T IS '';" + CRLF);
        QCOMPARE(sql::firebirdTableCommentStatement(QStringLiteral("T"), QString(), QString()), QString());
    }
};

// The builders need no application object, so the tests run without one.
QTEST_APPLESS_MAIN(TestKeyStatements)
#include "tst_keystatements.moc"

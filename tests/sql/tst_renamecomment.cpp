// The texts that rename views, routines, triggers and events and set their comments: names
// through the quoting helper (a hostile name stays one name), the rebuild that finds the
// object's own name in its CREATE text or gives nothing.
#include "sql/CommentStatements.h"
#include "sql/RenameStatements.h"

#include <QtTest>

namespace {
// The hostile name holds a backquote, a semicolon, the $$ delimiter that the rebuild scripts use,
// and a #. HostileQuoted is its backquoted form with the backquote doubled, and it is expected
// wherever that name is written.
const QString Hostile = QStringLiteral("x`; DROP DATABASE d; $$ #");
const QString HostileQuoted = QStringLiteral("`x``; DROP DATABASE d; $$ #`");
} // namespace

class TestRenameComment : public QObject {
    Q_OBJECT

private slots:
    void inPlaceRenames()
    {
        // A view is renamed through RENAME TABLE with both names backquoted. The old name's
        // backquote is doubled as well.
        QCOMPARE(sql::renameViewStatement(QStringLiteral("v"), QStringLiteral("w")),
                 QStringLiteral("RENAME TABLE `v` TO `w`"));
        QCOMPARE(sql::renameViewStatement(QStringLiteral("a`b"), Hostile),
                 QStringLiteral("RENAME TABLE `a``b` TO ") + HostileQuoted);
        QCOMPARE(sql::renameEventStatement(QStringLiteral("e"), Hostile),
                 QStringLiteral("ALTER EVENT `e` RENAME TO ") + HostileQuoted);
    }

    void rebuildScripts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("createText");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("expected");
        // Each expected script sets DELIMITER $$, gives the CREATE text with the name after the
        // kind keyword replaced, closes with $$ and DELIMITER ;, and then drops the old name. The
        // new object is created before the old one is dropped.
        const QString tail = QStringLiteral(" $$\r\nDELIMITER ;\r\nDROP ");
        // The same name inside the body's string literal (' PROCEDURE `p`') must stay as it is.
        // Only the name that follows the kind keyword is replaced.
        QTest::newRow("procedure") << "PROCEDURE"
                                   << "CREATE DEFINER=`u`@`%` PROCEDURE `p`()\nBEGIN SELECT ' PROCEDURE `p`'; END"
                                   << "p"
                                   << "q"
                                   << "DELIMITER $$\r\nCREATE DEFINER=`u`@`%` PROCEDURE `q`()\nBEGIN SELECT ' PROCEDURE `p`'; END"
                                          + tail + "PROCEDURE `p`;";
        // The lower-case keyword and `F` still match the old name "f". The DROP uses the kind and
        // the old name as they were passed, so it reads FUNCTION `f`.
        QTest::newRow("name in another case") << "FUNCTION"
                                              << "CREATE DEFINER=`u`@`%` function `F`() RETURNS int RETURN 1"
                                              << "f"
                                              << "g"
                                              << "DELIMITER $$\r\nCREATE DEFINER=`u`@`%` function `g`() RETURNS int RETURN 1"
                                                     + tail + "FUNCTION `f`;";
        // The stored `t``1` must match the old name t`1 once the doubled backquote is undone.
        QTest::newRow("quotes in the names")
            << "TRIGGER"
            << "CREATE DEFINER=`u`@`%` TRIGGER `t``1` BEFORE INSERT ON `x` FOR EACH ROW SET @a = 1"
            << "t`1" << Hostile
            << "DELIMITER $$\r\nCREATE DEFINER=`u`@`%` TRIGGER " + HostileQuoted
                   + " BEFORE INSERT ON `x` FOR EACH ROW SET @a = 1" + tail + "TRIGGER `t``1`;";
        // IF NOT EXISTS is stepped over and the db. prefix is kept. The bare name g becomes the
        // quoted `h`.
        QTest::newRow("trigger as its author wrote it")
            << "TRIGGER"
            << "CREATE DEFINER=`u`@`%` trigger IF NOT EXISTS db.g before insert on t for each row set @a = 1"
            << "g"
            << "h"
            << "DELIMITER $$\r\nCREATE DEFINER=`u`@`%` trigger IF NOT EXISTS db.`h` before insert on t for each row set @a = 1"
                   + tail + "TRIGGER `g`;";
        // "gg" only begins with "g", so it is another name and the result is an empty string.
        QTest::newRow("another name after the kind") << "TRIGGER"
                                                     << "CREATE TRIGGER gg BEFORE INSERT ON t FOR EACH ROW SET @a = 1"
                                                     << "g"
                                                     << "h" << QString();
        // A double-quoted name is not recognised here, so no script is built.
        QTest::newRow("name not in the text") << "PROCEDURE"
                                              << "CREATE PROCEDURE \"p\"() SELECT 1"
                                              << "p"
                                              << "q" << QString();
    }

    void rebuildScripts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, createText);
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(QString, expected);
        QCOMPARE(sql::rebuildUnderNewNameScript(kind, createText, oldName, newName), expected);
    }

    void sqliteTriggerRename_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("expected");
        // Each SQLite row trims the outer blanks, keeps the keywords' case and double-quotes the
        // new name. It follows the CREATE with "\r\n; DROP TRIGGER" and the old name,
        // double-quoted with inner quotes doubled.
        const QString drop = QStringLiteral("\r\n; DROP TRIGGER ");
        QTest::newRow("bare, lower case keywords") << "  create trigger t after insert on t begin select 1; end "
                                                   << "t"
                                                   << "create trigger \"n\" after insert on t begin select 1; end" + drop
                                                          + "\"t\";";
        // A name in square brackets is matched as written inside them, blanks included.
        QTest::newRow("brackets") << "CREATE TRIGGER [my t] AFTER DELETE ON x BEGIN SELECT 1; END"
                                  << "my t"
                                  << "CREATE TRIGGER \"n\" AFTER DELETE ON x BEGIN SELECT 1; END" + drop + "\"my t\";";
        QTest::newRow("quoted, if not exists") << "CREATE TRIGGER IF NOT EXISTS \"a\"\"b\" AFTER DELETE ON x BEGIN SELECT 1; END"
                                               << "a\"b"
                                               << "CREATE TRIGGER IF NOT EXISTS \"n\" AFTER DELETE ON x BEGIN SELECT 1; END"
                                                      + drop + "\"a\"\"b\";";
        // "tt" is not "t", so nothing is returned.
        QTest::newRow("longer name is another") << "CREATE TRIGGER tt AFTER DELETE ON x BEGIN SELECT 1; END"
                                                << "t"
                                                << QString();
    }

    void sqliteTriggerRename()
    {
        QFETCH(QString, stored);
        QFETCH(QString, oldName);
        QFETCH(QString, expected);
        QCOMPARE(sql::renameSqliteTriggerScript(stored, oldName, QStringLiteral("n")), expected);
    }

    void commentStatements()
    {
        const QString comment = QStringLiteral("it's a \\ and\r\na break");
        // alterCommentStatement backquotes the name and passes the comment through the literal
        // function it is given. Here that function escapes the quote, the backslash and CR LF.
        QCOMPARE(sql::alterCommentStatement(QStringLiteral("PROCEDURE"), QStringLiteral("p`1"), comment,
                                            sql::mysqlLiteralOffline),
                 QStringLiteral("ALTER PROCEDURE `p``1` COMMENT 'it\\'s a \\\\ and\\r\\na break'"));
        // An empty comment still writes an empty literal, which is how a comment gets cleared.
        QCOMPARE(sql::alterCommentStatement(QStringLiteral("EVENT"), QStringLiteral("e"), QString(),
                                            sql::mysqlLiteralOffline),
                 QStringLiteral("ALTER EVENT `e` COMMENT ''"));
        // The Firebird view comment uses the standard literal with the quote doubled. The plain
        // upper-case name V1 stays bare.
        QCOMPARE(sql::firebirdViewCommentStatement(QStringLiteral("V1"), QStringLiteral("it's")),
                 QStringLiteral("COMMENT ON VIEW V1 IS 'it''s'"));
    }
};

// Nothing here needs a QCoreApplication, so the suite uses the app-less main.
QTEST_APPLESS_MAIN(TestRenameComment)
#include "tst_renamecomment.moc"

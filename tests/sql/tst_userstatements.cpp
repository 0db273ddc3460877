// The account statements: exact scripts for new and changed accounts and for drops, every
// user, host, password and SSL text through the literal function handed in (a marker here,
// so each use shows; the offline MySQL escape for hostile texts).
#include "sql/UserStatements.h"

#include <QtTest>

namespace {

QString marker(const QString &text)
{
    // The angle brackets show each user, host, password or SSL text that went through the literal
    // function.
    return QStringLiteral("<") + text + QStringLiteral(">");
}

// Ticks by privilege name.
QList<bool> ticks(const QStringList &names)
{
    // The result has one flag per entry of globalPrivileges, in that table's order, set where the
    // entry's name is in the list. Names that are not in the table are ignored.
    QList<bool> result;
    for (const sql::GlobalPrivilege &p : sql::globalPrivileges())
        result << names.contains(QLatin1String(p.name));
    return result;
}

sql::AccountSettings account(const QString &user, const QString &host, const QStringList &privileges = {})
{
    sql::AccountSettings a;
    // Only the user, host and ticks are set, so the password, limits and SSL keep their default
    // values.
    a.account = {user, host};
    a.privileges = ticks(privileges);
    return a;
}

} // namespace

// This declaration is needed so AccountSettings can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(sql::AccountSettings)

class TestUserStatements : public QObject {
    Q_OBJECT
private slots:
    void newAccount_data();
    void newAccount();
    void changedAccount_data();
    void changedAccount();
    void dropAndRead();
    void hostileTextsStayInsideTheirLiterals();
    void privilegeCountFollowsTheUserTable();
};

void TestUserStatements::newAccount_data()
{
    QTest::addColumn<sql::AccountSettings>("settings");
    QTest::addColumn<QString>("expected");

    // With no password there is no IDENTIFIED BY clause. With nothing ticked the CREATE USER
    // stands alone.
    QTest::newRow("nothing ticked, no password") << account("ana", "%") << "CREATE USER <ana>@<%>;\r\n";

    sql::AccountSettings full = account("ana", "localhost", {"SELECT", "GRANT OPTION", "INSERT", "EVENT"});
    full.password = QStringLiteral("s3cr;t");
    // The limits are ordered as queries per hour, updates per hour, connections per hour and user
    // connections. A new account writes only the non-zero ones, so here it writes 10 and 4.
    full.limits = {10, 0, 0, 4};
    full.ssl.type = QStringLiteral("ANY");
    // GRANT OPTION gets its own GRANT. The other privileges follow in table order (SELECT, INSERT,
    // EVENT) whatever order they were ticked in, then the limits, then SSL last.
    QTest::newRow("password, grant option, privileges, two limits, ssl")
        << full
        << "CREATE USER <ana>@<localhost>\r\n  IDENTIFIED BY <s3cr;t>;\r\n"
           "GRANT GRANT OPTION ON *.* TO <ana>@<localhost>;\r\n"
           "GRANT SELECT, INSERT, EVENT ON *.* TO <ana>@<localhost>;\r\n"
           "GRANT USAGE ON *.* TO <ana>@<localhost> WITH MAX_QUERIES_PER_HOUR 10 MAX_USER_CONNECTIONS 4;\r\n"
           "GRANT USAGE ON *.* TO <ana>@<localhost> REQUIRE SSL;\r\n";

    sql::AccountSettings blanks = account("b", "h");
    // The blanks are not trimmed, so they count as a password.
    blanks.password = QStringLiteral("   ");
    blanks.ssl.type = QStringLiteral("X509");
    QTest::newRow("a password of blanks is a password")
        << blanks
        << "CREATE USER <b>@<h>\r\n  IDENTIFIED BY <   >;\r\nGRANT USAGE ON *.* TO <b>@<h> REQUIRE X509;\r\n";

    sql::AccountSettings specified = account("c", "h");
    // The SSL fields are the type, issuer, subject and cipher, but REQUIRE writes them as CIPHER,
    // ISSUER, SUBJECT, joined by AND.
    specified.ssl = {QStringLiteral("SPECIFIED"), QStringLiteral("/CN=ca"), QStringLiteral("/CN=c"),
                     QStringLiteral("AES256-SHA")};
    QTest::newRow("specified ssl: cipher, issuer, subject")
        << specified
        << "CREATE USER <c>@<h>;\r\n"
           "GRANT USAGE ON *.* TO <c>@<h> REQUIRE CIPHER <AES256-SHA> AND ISSUER </CN=ca> AND SUBJECT </CN=c>;\r\n";

    sql::AccountSettings all = account("d", "h");
    all.privileges = QList<bool>(sql::globalPrivileges().size(), true);
    QStringList others;
    for (const sql::GlobalPrivilege &p : sql::globalPrivileges())
        if (QLatin1String(p.name) != QLatin1String("GRANT OPTION"))
            others << QLatin1String(p.name);
    // With every privilege ticked, GRANT OPTION is still written separately, and the rest are
    // joined by ", ".
    QTest::newRow("every privilege: grant option on its own")
        << all
        << "CREATE USER <d>@<h>;\r\nGRANT GRANT OPTION ON *.* TO <d>@<h>;\r\nGRANT " + others.join(", ")
               + " ON *.* TO <d>@<h>;\r\n";
}

void TestUserStatements::newAccount()
{
    QFETCH(sql::AccountSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(sql::createAccountScript(settings, marker), expected);
}

void TestUserStatements::changedAccount_data()
{
    QTest::addColumn<sql::AccountSettings>("before");
    QTest::addColumn<sql::AccountSettings>("after");
    QTest::addColumn<QString>("expected");

    sql::AccountSettings base = account("ana", "%", {"SELECT", "INSERT", "GRANT OPTION"});
    base.limits = {10, 20, 30, 40};
    base.ssl = {QStringLiteral("SPECIFIED"), QStringLiteral("i"), QStringLiteral("s"), QStringLiteral("c")};

    // Identical settings produce an empty script.
    QTest::newRow("nothing changed") << base << base << QString();

    sql::AccountSettings host = base;
    host.account.host = QStringLiteral("10.0.0.%");
    // When only the host changes, the script is a single RENAME USER.
    QTest::newRow("host only: rename alone") << base << host << "RENAME USER <ana>@<%> TO <ana>@<10.0.0.%>;\r\n";

    sql::AccountSettings password = base;
    password.password = QStringLiteral(" ");
    // A typed password, even a single blank, is set with SET PASSWORD and PASSWORD().
    QTest::newRow("typed password, a blank")
        << base << password << "SET PASSWORD FOR <ana>@<%> = PASSWORD(< >);\r\n";

    sql::AccountSettings removed = base;
    removed.removePassword = true;
    QTest::newRow("password removed: the empty password")
        << base << removed << "SET PASSWORD FOR <ana>@<%> = PASSWORD(<>);\r\n";

    sql::AccountSettings everything = base;
    everything.account = {QStringLiteral("bia"), QStringLiteral("localhost")};
    everything.password = QStringLiteral("pw");
    everything.privileges = ticks({"SELECT", "UPDATE", "DELETE"});
    // The rename comes first, and everything after it addresses the new account. Next comes the
    // GRANT OPTION change, then grants for the newly ticked UPDATE and DELETE, then the revoke of
    // the cleared INSERT. SELECT is unchanged and is not written.
    QTest::newRow("rename, password, grants and revokes: the new account after the rename")
        << base << everything
        << "RENAME USER <ana>@<%> TO <bia>@<localhost>;\r\n"
           "SET PASSWORD FOR <bia>@<localhost> = PASSWORD(<pw>);\r\n"
           "REVOKE GRANT OPTION ON *.* FROM <bia>@<localhost>;\r\n"
           "GRANT UPDATE, DELETE ON *.* TO <bia>@<localhost>;\r\n"
           "REVOKE INSERT ON *.* FROM <bia>@<localhost>;\r\n";

    sql::AccountSettings grantOption = account("ana", "%");
    sql::AccountSettings withGrantOption = account("ana", "%", {"GRANT OPTION"});
    QTest::newRow("grant option ticked") << grantOption << withGrantOption
                                         << "GRANT GRANT OPTION ON *.* TO <ana>@<%>;\r\n";

    sql::AccountSettings lowered = base;
    lowered.limits.maxUpdates = 0;
    // If any limit differs, all four are written again, zeros included.
    QTest::newRow("a limit lowered to 0: all four written")
        << base << lowered
        << "GRANT USAGE ON *.* TO <ana>@<%> WITH MAX_QUERIES_PER_HOUR 10 MAX_UPDATES_PER_HOUR 0 "
           "MAX_CONNECTIONS_PER_HOUR 30 MAX_USER_CONNECTIONS 40;\r\n";

    sql::AccountSettings noLimits = base;
    noLimits.limits = {};
    QTest::newRow("every limit back to 0")
        << base << noLimits
        << "GRANT USAGE ON *.* TO <ana>@<%> WITH MAX_QUERIES_PER_HOUR 0 MAX_UPDATES_PER_HOUR 0 "
           "MAX_CONNECTIONS_PER_HOUR 0 MAX_USER_CONNECTIONS 0;\r\n";

    sql::AccountSettings noSsl = base;
    noSsl.ssl = {};
    // Default SSL settings give REQUIRE NONE.
    QTest::newRow("ssl off") << base << noSsl << "GRANT USAGE ON *.* TO <ana>@<%> REQUIRE NONE;\r\n";

    sql::AccountSettings cipher = base;
    cipher.ssl.cipher = QStringLiteral("AES128-SHA");
    // A change to any text of SPECIFIED rewrites the whole REQUIRE clause with all three texts.
    QTest::newRow("specified ssl, only the cipher changed")
        << base << cipher
        << "GRANT USAGE ON *.* TO <ana>@<%> REQUIRE CIPHER <AES128-SHA> AND ISSUER <i> AND SUBJECT <s>;\r\n";

    sql::AccountSettings any = base;
    any.ssl = {QStringLiteral("ANY"), {}, {}, {}};
    sql::AccountSettings anyIssuer = any;
    anyIssuer.ssl.issuer = QStringLiteral("ignored");
    // ANY uses no texts, so a changed issuer makes no difference and the script stays empty.
    QTest::newRow("texts of a type that has none: nothing") << any << anyIssuer << QString();

    sql::AccountSettings role = account("leitores", "", {"SELECT"});
    // A role has an empty host and is written by name only, with no @host.
    role.account.role = true;
    sql::AccountSettings roleAfter = role;
    roleAfter.privileges = ticks({"INSERT"});
    QTest::newRow("a role is addressed by its name")
        << role << roleAfter << "GRANT INSERT ON *.* TO <leitores>;\r\nREVOKE SELECT ON *.* FROM <leitores>;\r\n";

    // A server with 26 privileges: the lists are shorter, the missing ones count as unticked.
    sql::AccountSettings short26 = account("e", "h");
    // With 26 entries instead of 29, entry 25 is expected to be CREATE USER.
    short26.privileges = QList<bool>(26, false);
    sql::AccountSettings short26After = short26;
    short26After.privileges[25] = true;
    QTest::newRow("shorter list") << short26 << short26After << "GRANT CREATE USER ON *.* TO <e>@<h>;\r\n";
}

void TestUserStatements::changedAccount()
{
    QFETCH(sql::AccountSettings, before);
    QFETCH(sql::AccountSettings, after);
    QFETCH(QString, expected);
    QCOMPARE(sql::alterAccountScript(before, after, marker), expected);
}

void TestUserStatements::dropAndRead()
{
    const QList<sql::UserAccount> accounts = {
        {QStringLiteral("ana"), QStringLiteral("%")},
        {QStringLiteral("ana"), QStringLiteral("localhost")},
        {QStringLiteral("leitores"), QString(), true},
    };
    // Each user gets a DROP USER and each role a DROP ROLE, one statement per line, in list order.
    QCOMPARE(sql::dropAccountsScript(accounts, marker),
             QStringLiteral("DROP USER <ana>@<%>;\r\nDROP USER <ana>@<localhost>;\r\nDROP ROLE <leitores>;\r\n"));
    // An empty list gives an empty script.
    QCOMPARE(sql::dropAccountsScript({}, marker), QString());
    // The account's row in mysql.user is selected by User and Host, both through the literal
    // function.
    QCOMPARE(sql::accountRowStatement(accounts[0], marker),
             QStringLiteral("SELECT u.* FROM mysql.user AS u WHERE u.User = <ana> AND u.Host = <%>"));
}

void TestUserStatements::hostileTextsStayInsideTheirLiterals()
{
    sql::AccountSettings a = account(QStringLiteral("o'b\\x"), QStringLiteral("h`;--"));
    a.password = QStringLiteral("p;w'd\\");
    // The quote and backslash are escaped, while the backquote, semicolon and -- stay inside the
    // literal.
    QCOMPARE(sql::createAccountScript(a, sql::mysqlLiteralOffline),
             QStringLiteral("CREATE USER 'o\\'b\\\\x'@'h`;--'\r\n  IDENTIFIED BY 'p;w\\'d\\\\';\r\n"));
    QCOMPARE(sql::dropAccountsScript({a.account}, sql::mysqlLiteralOffline),
             QStringLiteral("DROP USER 'o\\'b\\\\x'@'h`;--';\r\n"));
}

void TestUserStatements::privilegeCountFollowsTheUserTable()
{
    // The table holds 29 entries, with Event_priv at index 26 and Create_tablespace_priv at index
    // 28.
    QCOMPARE(sql::globalPrivileges().size(), 29);
    QCOMPARE(QLatin1String(sql::globalPrivileges()[26].column), QLatin1String("Event_priv"));
    QCOMPARE(QLatin1String(sql::globalPrivileges()[28].column), QLatin1String("Create_tablespace_priv"));
    // With both flags false the count is 26. The first flag raises it to 28 and the second to 29,
    // so entries 26, 27 and 28 depend on the flags.
    QCOMPARE(sql::globalPrivilegeCount(false, false), 26);
    QCOMPARE(sql::globalPrivilegeCount(true, false), 28);
    QCOMPARE(sql::globalPrivilegeCount(true, true), 29);
}

QTEST_APPLESS_MAIN(TestUserStatements)
#include "tst_userstatements.moc"

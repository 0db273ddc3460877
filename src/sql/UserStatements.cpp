/*
 * Builds MySQL account scripts as text: CREATE, RENAME, SET PASSWORD, GRANT, REVOKE, limit and
 * REQUIRE statements, each ending in ";" and CR LF. Privileges are compared position by position
 * against globalPrivileges(). GRANT OPTION is kept apart from the other names because it gets a
 * GRANT or REVOKE statement of its own. Literals go through the caller's QuoteLiteral, and the
 * account text from accountText is built once per script and reused in every statement.
 */
#include "sql/UserStatements.h"

#include <QStringList>

namespace sql {

namespace {

const QString kEnd = QStringLiteral(";\r\n");
const QString kOnAll = QStringLiteral(" ON *.* TO ");
const QString kOnAllFrom = QStringLiteral(" ON *.* FROM ");
constexpr const char *kGrantOption = "GRANT OPTION";

// A position past the end of the list counts as unticked, so a short privileges list leaves the
// remaining privileges off.
bool ticked(const QList<bool> &privileges, qsizetype position)
{
    return position < privileges.size() && privileges[position];
}

// The privilege names ticked (or unticked) in `to` that were not so in `from`, GRANT OPTION
// left out: it has a statement of its own.
QStringList changedPrivileges(const QList<bool> &from, const QList<bool> &to, bool nowTicked)
{
    QStringList names;
    const QList<GlobalPrivilege> &list = globalPrivileges();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (qstrcmp(list[i].name, kGrantOption) == 0)
            continue;
        // A name is listed when its state in `to` equals nowTicked and its state in `from` does
        // not. With an empty `from` and nowTicked true this gives every ticked name, so {true,
        // true} yields SELECT and INSERT.
        if (ticked(to, i) == nowTicked && ticked(from, i) != nowTicked)
            names << QLatin1String(list[i].name);
    }
    return names;
}

// Position of GRANT OPTION in the list.
qsizetype grantOptionPosition()
{
    // With the list in globalPrivileges() this finds GRANT OPTION at position 10.
    const QList<GlobalPrivilege> &list = globalPrivileges();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (qstrcmp(list[i].name, kGrantOption) == 0)
            return i;
    return -1;
}

QString limitsStatement(const QString &account, const AccountLimits &limits, bool allFour)
{
    const struct {
        const char *clause;
        int value;
    } clauses[] = {
        {"MAX_QUERIES_PER_HOUR", limits.maxQueries},
        {"MAX_UPDATES_PER_HOUR", limits.maxUpdates},
        {"MAX_CONNECTIONS_PER_HOUR", limits.maxConnections},
        {"MAX_USER_CONNECTIONS", limits.maxUserConnections},
    };
    // allFour writes every clause, zeros included, so a limit set back to 0 gets reset. Otherwise
    // only limits above 0 appear: maxQueries 100 alone gives "GRANT USAGE ON *.* TO account WITH
    // MAX_QUERIES_PER_HOUR 100".
    QString text = QStringLiteral("GRANT USAGE") + kOnAll + account + QStringLiteral(" WITH");
    for (const auto &c : clauses)
        if (allFour || c.value > 0)
            text += QLatin1Char(' ') + QLatin1String(c.clause) + QLatin1Char(' ') + QString::number(c.value);
    return text + kEnd;
}

// The REQUIRE statement of an SSL type; "" for none unless `noneClause` asks for REQUIRE NONE.
QString sslStatement(const QString &account, const AccountSsl &ssl, bool noneClause, const QuoteLiteral &literal)
{
    QString require;
    if (ssl.type.isEmpty()) {
        if (!noneClause)
            return QString();
        require = QStringLiteral("NONE");
    } else if (ssl.type == QLatin1String("ANY")) {
        require = QStringLiteral("SSL");
    } else if (ssl.type == QLatin1String("X509")) {
        require = QStringLiteral("X509");
    } else {
        require = QStringLiteral("CIPHER ") + literal(ssl.cipher) + QStringLiteral(" AND ISSUER ")
                  + literal(ssl.issuer) + QStringLiteral(" AND SUBJECT ") + literal(ssl.subject);
    }
    return QStringLiteral("GRANT USAGE") + kOnAll + account + QStringLiteral(" REQUIRE ") + require + kEnd;
}

QString grantStatement(const QStringList &names, const QString &account)
{
    return names.isEmpty() ? QString()
                           : QStringLiteral("GRANT ") + names.join(QStringLiteral(", ")) + kOnAll + account + kEnd;
}

QString revokeStatement(const QStringList &names, const QString &account)
{
    return names.isEmpty() ? QString()
                           : QStringLiteral("REVOKE ") + names.join(QStringLiteral(", ")) + kOnAllFrom + account + kEnd;
}

} // namespace

const QList<GlobalPrivilege> &globalPrivileges()
{
    // The order is fixed, because positions in AccountSettings::privileges index this list. The
    // first 26 entries end at CREATE USER, the next two add EVENT and TRIGGER (28), and CREATE
    // TABLESPACE makes 29.
    static const QList<GlobalPrivilege> list = {
        {"SELECT", "Select_priv"},
        {"INSERT", "Insert_priv"},
        {"UPDATE", "Update_priv"},
        {"DELETE", "Delete_priv"},
        {"CREATE", "Create_priv"},
        {"DROP", "Drop_priv"},
        {"RELOAD", "Reload_priv"},
        {"SHUTDOWN", "Shutdown_priv"},
        {"PROCESS", "Process_priv"},
        {"FILE", "File_priv"},
        {"GRANT OPTION", "Grant_priv"},
        {"REFERENCES", "References_priv"},
        {"INDEX", "Index_priv"},
        {"ALTER", "Alter_priv"},
        {"SHOW DATABASES", "Show_db_priv"},
        {"SUPER", "Super_priv"},
        {"CREATE TEMPORARY TABLES", "Create_tmp_table_priv"},
        {"LOCK TABLES", "Lock_tables_priv"},
        {"EXECUTE", "Execute_priv"},
        {"REPLICATION SLAVE", "Repl_slave_priv"},
        {"REPLICATION CLIENT", "Repl_client_priv"},
        {"CREATE VIEW", "Create_view_priv"},
        {"SHOW VIEW", "Show_view_priv"},
        {"CREATE ROUTINE", "Create_routine_priv"},
        {"ALTER ROUTINE", "Alter_routine_priv"},
        {"CREATE USER", "Create_user_priv"},
        {"EVENT", "Event_priv"},
        {"TRIGGER", "Trigger_priv"},
        {"CREATE TABLESPACE", "Create_tablespace_priv"},
    };
    return list;
}

int globalPrivilegeCount(bool hasEventPriv, bool hasCreateTablespacePriv)
{
    if (!hasEventPriv)
        return 26;
    return hasCreateTablespacePriv ? 29 : 28;
}

QString accountText(const UserAccount &account, const QuoteLiteral &literal)
{
    // A role is addressed by its quoted name alone; any other account is written as the quoted
    // user, "@", then the quoted host.
    if (account.role)
        return literal(account.user);
    return literal(account.user) + QLatin1Char('@') + literal(account.host);
}

QString createAccountScript(const AccountSettings &settings, const QuoteLiteral &literal)
{
    const QString account = accountText(settings.account, literal);
    QString script = QStringLiteral("CREATE USER ") + account;
    if (!settings.password.isEmpty())
        script += QStringLiteral("\r\n  IDENTIFIED BY ") + literal(settings.password);
    script += kEnd;
    // GRANT OPTION goes out in a statement of its own, before the grant of the other privileges.
    if (ticked(settings.privileges, grantOptionPosition()))
        script += QStringLiteral("GRANT GRANT OPTION") + kOnAll + account + kEnd;
    script += grantStatement(changedPrivileges({}, settings.privileges, true), account);
    const AccountLimits &l = settings.limits;
    // The limits statement is written only when at least one limit is above 0; with none it would
    // have no clause after WITH.
    if (l.maxQueries > 0 || l.maxUpdates > 0 || l.maxConnections > 0 || l.maxUserConnections > 0)
        script += limitsStatement(account, l, false);
    script += sslStatement(account, settings.ssl, false, literal);
    return script;
}

QString alterAccountScript(const AccountSettings &before, const AccountSettings &after, const QuoteLiteral &literal)
{
    QString script;
    const QString account = accountText(after.account, literal);
    // The rename comes first, so every later statement, built on the new account text, finds the
    // account under its new name.
    if (after.account != before.account)
        script += QStringLiteral("RENAME USER ") + accountText(before.account, literal) + QStringLiteral(" TO ")
                  + account + kEnd;
    // With removePassword set and the password empty, this sets the password to the literal of the
    // empty text.
    if (!after.password.isEmpty() || after.removePassword)
        script += QStringLiteral("SET PASSWORD FOR ") + account + QStringLiteral(" = PASSWORD(")
                  + literal(after.password) + QStringLiteral(")") + kEnd;

    const qsizetype grantOption = grantOptionPosition();
    const bool grantOptionBefore = ticked(before.privileges, grantOption);
    const bool grantOptionAfter = ticked(after.privileges, grantOption);
    if (grantOptionAfter && !grantOptionBefore)
        script += QStringLiteral("GRANT GRANT OPTION") + kOnAll + account + kEnd;
    if (grantOptionBefore && !grantOptionAfter)
        script += QStringLiteral("REVOKE GRANT OPTION") + kOnAllFrom + account + kEnd;
    // Grants cover the privileges ticked now but not before; revokes cover those unticked now but
    // ticked before. Positions that did not change write nothing.
    script += grantStatement(changedPrivileges(before.privileges, after.privileges, true), account);
    script += revokeStatement(changedPrivileges(before.privileges, after.privileges, false), account);

    // All four: a limit set back to 0 must be written to be reset.
    if (after.limits != before.limits)
        script += limitsStatement(account, after.limits, true);
    // The texts of SPECIFIED are part of the requirement: a changed cipher is a change.
    const bool sslChanged = after.ssl.type != before.ssl.type
                            || (after.ssl.type == QLatin1String("SPECIFIED") && after.ssl != before.ssl);
    // Here an emptied SSL type writes REQUIRE NONE, whereas creating an account writes nothing for
    // it.
    if (sslChanged)
        script += sslStatement(account, after.ssl, true, literal);
    return script;
}

QString dropAccountsScript(const QList<UserAccount> &accounts, const QuoteLiteral &literal)
{
    QString script;
    // Each account gets its own statement, in list order; an empty list yields an empty script.
    for (const UserAccount &account : accounts)
        script += (account.role ? QStringLiteral("DROP ROLE ") : QStringLiteral("DROP USER "))
                  + accountText(account, literal) + kEnd;
    return script;
}

QString accountRowStatement(const UserAccount &account, const QuoteLiteral &literal)
{
    return QStringLiteral("SELECT u.* FROM mysql.user AS u WHERE u.User = ") + literal(account.user)
           + QStringLiteral(" AND u.Host = ") + literal(account.host);
}

} // namespace sql

#pragma once
// Account statements of MySQL-family servers: creating, changing and dropping accounts and
// their global privileges (ON *.*), resource limits and SSL requirement.
//
//   sql::AccountSettings a;
//   a.account = {"ana", "%"};
//   a.privileges = {true, true};                        // SELECT, INSERT; the rest unticked
//   sql::createAccountScript(a, mysqlLiteral);          // CREATE USER 'ana'@'%';\r\nGRANT ...
//
// Every statement ends with ";" and CR LF. User, host, password and the SSL texts go in as
// literals through the QuoteLiteral the caller hands in (the live connection's escape where
// there is one), so a script holds the password only inside its literal.
#include "sql/Quoting.h"

#include <QList>
#include <QString>

namespace sql {

struct GlobalPrivilege {
    const char *name;   // as GRANT and REVOKE write it
    const char *column; // the column of mysql.user that holds it ('Y' / 'N')
};

// The 29 global privileges in list order, GRANT OPTION among them.
const QList<GlobalPrivilege> &globalPrivileges();
// How many of the list a server's user table holds, as its columns tell: 26 without
// Event_priv, 28 with Event_priv but without Create_tablespace_priv, else 29.
int globalPrivilegeCount(bool hasEventPriv, bool hasCreateTablespacePriv);

// An account: 'user'@'host'. A role (listed among the users with an empty host) is addressed
// by its name alone, as the server knows it.
struct UserAccount {
    QString user;
    QString host;
    bool role = false;
    bool operator==(const UserAccount &) const = default;
};

struct AccountLimits {
    int maxQueries = 0;         // MAX_QUERIES_PER_HOUR
    int maxUpdates = 0;         // MAX_UPDATES_PER_HOUR
    int maxConnections = 0;     // MAX_CONNECTIONS_PER_HOUR
    int maxUserConnections = 0; // MAX_USER_CONNECTIONS
    bool operator==(const AccountLimits &) const = default;
};

struct AccountSsl {
    QString type; // "", "ANY", "X509" or "SPECIFIED"
    QString issuer;
    QString subject;
    QString cipher;
    bool operator==(const AccountSsl &) const = default;
};

struct AccountSettings {
    UserAccount account;
    // The password to set. Empty: none for a new account, unchanged for an existing one (the
    // stored password is never read back) unless removePassword. Blanks are a password like
    // any other.
    QString password;
    // Read from the server: the account has a password (its hash is never kept).
    bool hasPassword = false;
    // An existing account's password is set to the empty one (password is then empty).
    bool removePassword = false;
    // Ticked or not, by position in globalPrivileges(); missing positions are unticked.
    QList<bool> privileges;
    AccountLimits limits;
    AccountSsl ssl;
};

QString accountText(const UserAccount &account, const QuoteLiteral &literal);

// CREATE USER (with IDENTIFIED BY when a password is given), GRANT GRANT OPTION, GRANT of the
// other ticked privileges, the limits above 0, and the SSL requirement other than none.
QString createAccountScript(const AccountSettings &account, const QuoteLiteral &literal);

// What turns `before` (the account as read from the server) into `after`: RENAME USER, SET
// PASSWORD, the privilege grants and revokes, all four limits when any changed, and the SSL
// requirement when its type or, for SPECIFIED, one of its texts changed. Every statement after
// the rename addresses the new account. Empty when nothing changed.
QString alterAccountScript(const AccountSettings &before, const AccountSettings &after, const QuoteLiteral &literal);

// One DROP USER (DROP ROLE for a role) per account, in order.
QString dropAccountsScript(const QList<UserAccount> &accounts, const QuoteLiteral &literal);

// The row of mysql.user of one account, every column.
QString accountRowStatement(const UserAccount &account, const QuoteLiteral &literal);

} // namespace sql

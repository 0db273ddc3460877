#pragma once
// The private test server that scripts/test starts, read from its environment variables
// (QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER / _PASSWORD, QOVA_TEST_MID_USER /
// _PASSWORD, QOVA_TEST_LIMITED_USER / _PASSWORD, QOVA_TEST_LIMITED_DB), and the PostgreSQL and
// Firebird servers it starts beside it (namespaces postgres and firebird below).
//
//   QOVA_REQUIRE_SERVER_OR_SKIP();            // fails under CI / scripts/test, skips elsewhere
//   auto conn = testserver::connect(testserver::admin());
//   testserver::ScratchDatabase scratch(*conn, "tst_ddl");   // created now, dropped at scope end
#include "db/Connection.h"

#include <QString>
#include <memory>

namespace testserver {

struct Account {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

bool available();
Account admin();
Account mid();     // DDL and DML everywhere, no FILE, no SUPER, no GRANT
Account limited(); // SELECT and SHOW VIEW on limitedDatabase() only
QString limitedDatabase();

// The second server scripts/test starts: a private certificate authority and
// --require-secure-transport=ON (QOVA_TEST_SECURE_HOST, _PORT, _ADMIN_USER, _ADMIN_PASSWORD).
Account secureAdmin();
bool requireSecureServer(QString *whyMissing);

// Sets protocol "mysql-5", the account's host, port, user and password and the database.
void configure(db::Connection &connection, const Account &account, const QString &database = {});
// A connection configured so, opened; throws db::SqlException.
std::unique_ptr<db::Connection> connect(const Account &account, const QString &database = {});

// A database made for one test and dropped when it goes out of scope.
class ScratchDatabase {
public:
    ScratchDatabase(db::Connection &admin, const QString &prefix);
    ~ScratchDatabase();
    const QString &name() const { return m_name; }

private:
    db::Connection &m_conn;
    QString m_name;
};

// A scratch database and its twin, whose name differs only in the case of its first letter
// ("shop_…" and "Shop_…"), as a server on Linux keeps apart; both dropped at scope end.
class ScratchTwinDatabases {
public:
    ScratchTwinDatabases(db::Connection &admin, const QString &lowerCasePrefix);
    ~ScratchTwinDatabases();
    const QString &name() const { return m_lower.name(); }
    const QString &twin() const { return m_twin; }

private:
    db::Connection &m_conn;
    ScratchDatabase m_lower;
    QString m_twin;
};

// True when the server is reachable; under QOVA_REQUIRE_SERVER or CI a missing server is a
// failure, elsewhere the caller skips.
bool requireServer(QString *whyMissing);

// The private PostgreSQL cluster (QOVA_TEST_PG_HOST, _PORT, _USER, _PASSWORD, _DATABASE): a
// superuser with a password, on 127.0.0.1.
namespace postgres {
bool available();
Account admin();
QString maintenanceDatabase(); // the database that always exists ("postgres")
// A connection with the given protocol ("postgresql-9" ...), opened; throws db::SqlException.
std::unique_ptr<db::Connection> connect(const QString &database = {},
                                        const QString &protocol = QStringLiteral("postgresql-9"));
bool requireServer(QString *whyMissing);

// A database made for one test and dropped when it goes out of scope.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString &prefix);
    ~ScratchDatabase();
    const QString &name() const { return m_name; }

private:
    QString m_name;
};
} // namespace postgres

// The private Firebird server (QOVA_TEST_FB_HOST, _PORT, _USER, _PASSWORD) and the folder its
// databases live in (QOVA_TEST_FB_DIR), which the embedded engine of the tests may use too.
namespace firebird {
bool available();
Account admin();
QString folder();
// A connection to the database file path; "firebird-2.5" goes through the server,
// "firebirdd-2.5" opens the file with the embedded engine. Throws db::SqlException.
std::unique_ptr<db::Connection> connect(const QString &path, const QString &protocol = QStringLiteral("firebird-2.5"));
bool requireServer(QString *whyMissing);

// A database file made for one test (through the server, or the embedded engine for an
// embedded protocol) and deleted when it goes out of scope.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString &prefix, const QString &protocol = QStringLiteral("firebird-2.5"));
    ~ScratchDatabase();
    const QString &path() const { return m_path; }

private:
    QString m_path;
};
} // namespace firebird

} // namespace testserver

// Skips (or, under QOVA_REQUIRE_SERVER or CI, fails) when check(&why) says the server is missing.
#define QOVA_REQUIRE_OR_SKIP(check)                                                          \
    do {                                                                                      \
        QString why_;                                                                         \
        if (!check(&why_)) {                                                                  \
            if (qEnvironmentVariableIsSet("QOVA_REQUIRE_SERVER") || qEnvironmentVariableIsSet("CI")) \
                QFAIL(qPrintable(why_));                                                      \
            QSKIP(qPrintable(why_));                                                          \
        }                                                                                     \
    } while (false)

#define QOVA_REQUIRE_POSTGRES_OR_SKIP() QOVA_REQUIRE_OR_SKIP(testserver::postgres::requireServer)
#define QOVA_REQUIRE_FIREBIRD_OR_SKIP() QOVA_REQUIRE_OR_SKIP(testserver::firebird::requireServer)

#define QOVA_REQUIRE_SERVER_OR_SKIP() QOVA_REQUIRE_OR_SKIP(testserver::requireServer)
#define QOVA_REQUIRE_SECURE_SERVER_OR_SKIP() QOVA_REQUIRE_OR_SKIP(testserver::requireSecureServer)

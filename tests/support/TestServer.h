#pragma once
// The private test server that scripts/test starts, read from its environment variables
// (QOVA_TEST_HOST, QOVA_TEST_PORT, QOVA_TEST_ADMIN_USER / _PASSWORD, QOVA_TEST_MID_USER /
// _PASSWORD, QOVA_TEST_LIMITED_USER / _PASSWORD, QOVA_TEST_LIMITED_DB).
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

// A connection with protocol "mysql-5", opened; throws db::SqlException.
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

// True when the server is reachable; under QOVA_REQUIRE_SERVER or CI a missing server is a
// failure, elsewhere the caller skips.
bool requireServer(QString *whyMissing);

} // namespace testserver

#define QOVA_REQUIRE_SERVER_OR_SKIP()                                                         \
    do {                                                                                      \
        QString why_;                                                                         \
        if (!testserver::requireServer(&why_)) {                                              \
            if (qEnvironmentVariableIsSet("QOVA_REQUIRE_SERVER") || qEnvironmentVariableIsSet("CI")) \
                QFAIL(qPrintable(why_));                                                      \
            QSKIP(qPrintable(why_));                                                          \
        }                                                                                     \
    } while (false)

#pragma once
// The one failure type of the access layer: the server's error number, its SQLSTATE and
// "SQL Error: " followed by the server's text. It never carries the statement itself,
// because statements can hold passwords.
#include <QString>
#include <stdexcept>

namespace db {

class SqlException : public std::runtime_error {
public:
    SqlException(int errorCode, QString sqlState, const QString &serverText);
    // For failures the layer detects itself (no server text): errorCode 0, SQLSTATE "HY000".
    explicit SqlException(const QString &text);

    int errorCode() const { return m_errorCode; }
    const QString &sqlState() const { return m_sqlState; }
    // "SQL Error: " + the server's text.
    const QString &message() const { return m_message; }

protected:
    // A failure of the program's own making whose message is shown as it stands.
    struct OwnMessage {};
    SqlException(OwnMessage, const QString &sqlState, const QString &message);

private:
    int m_errorCode = 0;
    QString m_sqlState;
    QString m_message;
};

} // namespace db

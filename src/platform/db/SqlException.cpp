/*
 * Each constructor stores its text twice: converted for std::runtime_error::what() and as the
 * QString message(). The server forms add the "SQL Error: " prefix.
 */
#include "db/SqlException.h"

namespace db {

namespace {
QString errorText(const QString &text)
{
    return QStringLiteral("SQL Error: ") + text;
}
} // namespace

SqlException::SqlException(int errorCode, QString sqlState, const QString &serverText)
    : std::runtime_error(errorText(serverText).toStdString()),
      m_errorCode(errorCode),
      m_sqlState(std::move(sqlState)),
      m_message(errorText(serverText))
{
}

SqlException::SqlException(const QString &text)
    : SqlException(0, QStringLiteral("HY000"), text)
{
}

// Adds no prefix, and the error code keeps its default of 0.
SqlException::SqlException(OwnMessage, const QString &sqlState, const QString &message)
    : std::runtime_error(message.toStdString()), m_sqlState(sqlState), m_message(message)
{
}

} // namespace db

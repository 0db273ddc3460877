#include "sql/Quoting.h"

namespace sql {

namespace {
QString quoteDoubling(const QString &name, QChar quote)
{
    QString doubled = name;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}
} // namespace

QString quoteIdentifier(Family family, const QString &name)
{
    switch (family) {
    case Family::MySQL:
        return quoteDoubling(name, QLatin1Char('`'));
    case Family::SQLite:
    case Family::PostgreSQL:
        return quoteDoubling(name, QLatin1Char('"'));
    case Family::Firebird:
    case Family::Unknown:
        break;
    }
    return name;
}

QString quoteMySqlName(const QString &name)
{
    return quoteDoubling(name, QLatin1Char('`'));
}

QString quoteStandardLiteral(const QString &text)
{
    return quoteDoubling(text, QLatin1Char('\''));
}

QString escapeMySqlOffline(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0:
            out += QLatin1String("\\0");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case 0x1A:
            out += QLatin1String("\\Z");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString mysqlLiteralOffline(const QString &text)
{
    return QLatin1Char('\'') + escapeMySqlOffline(text) + QLatin1Char('\'');
}

} // namespace sql

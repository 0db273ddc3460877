/*
 * Quotes identifiers for each database family and builds MySQL string literals without a
 * connection. quoteDoubling serves every quote style, while isPlainFirebirdName decides whether a
 * Firebird name may stay bare. escapeMySqlOffline rewrites character by character, and
 * mysqlLiteralOffline wraps its result in single quotes.
 */
#include "sql/Quoting.h"

namespace sql {

namespace {
// Every quote character is doubled, then the whole is wrapped: "a`b" with a backquote gives
// "`a``b`".
QString quoteDoubling(const QString &name, QChar quote)
{
    QString doubled = name;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// A name Firebird stores as written when it stands bare: an upper-case letter, then upper-case
// letters, digits, "_" and "$".
bool isPlainFirebirdName(const QString &name)
{
    // The first character must be A–Z, so digits, "_" or "$" in first place and any lower-case
    // letter all force quoting.
    if (name.isEmpty() || name.at(0) < QLatin1Char('A') || name.at(0) > QLatin1Char('Z'))
        return false;
    // Any lower-case or other character fails the check: "Name" gives "\"Name\"", while "NAME_1"
    // stays bare.
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                           || c == QLatin1Char('_') || c == QLatin1Char('$');
        if (!plain)
            return false;
    }
    return true;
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
        // Dialect 3 quotes names; plain upper-case ones stay bare, as Firebird shows them.
        return isPlainFirebirdName(name) ? name : quoteDoubling(name, QLatin1Char('"'));
    // Unknown breaks out to the final return, which gives the name unchanged.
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
        // These seven characters get backslash forms and all others are copied. For example, it's
        // followed by a line break becomes it\'s\n.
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

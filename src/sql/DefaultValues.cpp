/*
 * Decides whether a typed MySQL default goes into DDL as typed or as a string literal. It matches
 * the trimmed text against keyword and number patterns and checks the column type against a fixed
 * list of numeric type names.
 */
#include "sql/DefaultValues.h"

#include <QRegularExpression>
#include <QStringList>

namespace sql {

namespace {

bool takesNumberAsTyped(const QString &type)
{
    static const QStringList types = {
        QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"), QStringLiteral("int"),
        QStringLiteral("integer"), QStringLiteral("bigint"),   QStringLiteral("decimal"),   QStringLiteral("numeric"),
        QStringLiteral("dec"),     QStringLiteral("fixed"),    QStringLiteral("float"),     QStringLiteral("double"),
        QStringLiteral("real"),    QStringLiteral("bit"),      QStringLiteral("bool"),      QStringLiteral("boolean"),
        QStringLiteral("year"),    QStringLiteral("serial")};
    // The type is compared trimmed and lower-cased, and only as a bare name: "INT" matches, but
    // "int(11)" or "decimal(10,2)" does not, so a number typed for such a type becomes a text.
    return types.contains(type.trimmed().toLower());
}

bool isNumber(const QString &text)
{
    // An optional sign, digits with an optional fraction or a fraction alone, then an optional
    // exponent: "-1.5e3", ".5" and "1." match, while "0x1F" and "1,5" do not.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?$"));
    return number.match(text).hasMatch();
}

} // namespace

bool isMySqlDefaultKeyword(const QString &text)
{
    // Anchored and case-sensitive: "NOW()" and "CURRENT_TIMESTAMP(6)" match, "now()" and
    // "CURRENT_DATE(3)" do not.
    static const QRegularExpression keyword(
        QStringLiteral("^(NULL|(CURRENT_TIMESTAMP|CURRENT_TIME|LOCALTIME|LOCALTIMESTAMP|NOW)(\\(\\d*\\))?"
                       "|CURRENT_DATE(\\(\\))?)$"));
    return keyword.match(text).hasMatch();
}

QString mysqlDefaultValue(const QString &text, const QString &type, const QuoteLiteral &literal)
{
    const QString trimmed = text.trimmed();
    // The checks and the as-typed result use the trimmed text, but the literal branch quotes the
    // text untrimmed, so a string default keeps its surrounding spaces.
    if (isMySqlDefaultKeyword(trimmed) || (trimmed.startsWith(u'(') && trimmed.endsWith(u')'))
        || (isNumber(trimmed) && takesNumberAsTyped(type)))
        return trimmed;
    return literal(text);
}

} // namespace sql

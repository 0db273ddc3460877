#pragma once
// The process-wide number, currency, date and time format settings. Every display and parse
// of numbers and dates in grids and editors goes through these instead of QLocale: the
// format letters, the separators that may be absent (QChar(0) = none written) and the month
// and day names are set by the program's regional settings.
//
//   formats::defaults().dateSeparator = QLatin1Char('.');
//   formats::formatDateTime("dd/mm/yyyy", QDateTime(QDate(2024, 3, 5), QTime()));  // "05.03.2024"
//
// Format letters (case-insensitive): d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m right after
// h/hh means minutes), yy yyyy, h hh, n nn, s ss, z zzz, c (short date + long time), t tt
// (short/long time format), am/pm a/p ampm (12-hour clock), "/" and ":" (the separators),
// text between '...' or "..." written as it stands; any other character is written as is.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace formats {

struct FormatSettings {
    QString currencyString = QStringLiteral("$");
    int currencyFormat = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    QChar thousandSeparator = QLatin1Char(',');
    QChar decimalSeparator = QLatin1Char('.');
    int currencyDecimals = 2;
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("mm/dd/yyyy");
    QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList longMonthNames;  // 12 entries, January first
    QStringList shortMonthNames; // 12
    QStringList longDayNames;    // 7 entries, Sunday first
    QStringList shortDayNames;   // 7

    FormatSettings();
};

// The settings in force for the whole process (main thread only).
FormatSettings &defaults();

QString formatDateTime(const QString &format, const QDateTime &value,
                       const FormatSettings &fs = defaults());
QString formatDate(const QString &format, const QDate &value, const FormatSettings &fs = defaults());
QString formatTime(const QString &format, const QTime &value, const FormatSettings &fs = defaults());

// Short date format; long time format; short date then long time (time left out at midnight).
QString dateToText(const QDate &value, const FormatSettings &fs = defaults());
QString timeToText(const QTime &value, const FormatSettings &fs = defaults());
QString dateTimeToText(const QDateTime &value, const FormatSettings &fs = defaults());

// Fixed number of decimals; thousands separator between groups when asked for and set.
QString formatNumber(double value, int decimals, bool thousands = true,
                     const FormatSettings &fs = defaults());
// A number written in plain C form ("-1234567.891", as the server sends DECIMAL values)
// shown with the separators, digits unchanged; text that is not such a number is returned as is.
QString localizeNumberText(const QString &plain, bool thousands = false,
                           const FormatSettings &fs = defaults());
// Up to 15 significant digits, no grouping, the decimal separator.
QString floatToText(double value, const FormatSettings &fs = defaults());
// Currency decimals, thousands separator and the currency string placed by currencyFormat.
QString formatCurrency(double value, const FormatSettings &fs = defaults());

// Parsing back. Each returns false (and leaves the result alone) when the text does not fit.
// Numbers: optional sign, thousands separators before groups of three digits, the decimal
// separator, optional exponent. plainOut gets the number in C form ("1234.5").
bool parseNumber(const QString &text, double &result, const FormatSettings &fs = defaults());
bool delocalizeNumberText(const QString &text, QString &plainOut,
                          const FormatSettings &fs = defaults());
// Dates: day, month and year in the order of the short date format, split by the date
// separator; a two-digit year is placed within 50 years of the year 2000.
bool parseDate(const QString &text, QDate &result, const FormatSettings &fs = defaults());
// Times: h[:n[:s[.z]]] with the time separator, optional AM/PM string (or "am"/"pm").
bool parseTime(const QString &text, QTime &result, const FormatSettings &fs = defaults());
// A date, optionally followed by blanks and a time.
bool parseDateTime(const QString &text, QDateTime &result, const FormatSettings &fs = defaults());

} // namespace formats

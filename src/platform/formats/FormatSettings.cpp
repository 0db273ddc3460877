/*
 * Renders dates, times and numbers from a FormatSettings value and parses text back with the same
 * settings. formatInto walks a format once, recursing for c, ddddd, dddddd and t, which pull in
 * other formats from the settings; formatDate, formatTime and formatDateTime all go through it.
 * Numbers are written in C form by QString::number and passed through localizeNumberText to swap
 * in the separators, while delocalizeNumberText undoes that before QLocale::c() reads the text.
 * Date parsing takes its field order from the short date format.
 */
#include "formats/FormatSettings.h"

#include <QLocale>

#include <cmath>

namespace formats {

// The lists start with January and Sunday because formatInto indexes them with month() - 1 and
// dayOfWeek() % 7, which turns Qt's Sunday, 7, into 0.
FormatSettings::FormatSettings()
    : longMonthNames{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                     QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                     QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                     QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")},
      shortMonthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                      QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                      QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                      QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")},
      longDayNames{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                   QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                   QStringLiteral("Saturday")},
      shortDayNames{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                    QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                    QStringLiteral("Sat")}
{
}

// A function-local static built on the first call; changes made through the returned reference
// reach every later call that takes the default settings argument.
FormatSettings &defaults()
{
    static FormatSettings settings;
    return settings;
}

namespace {

// The day a time without a date belongs to: day zero of the platform's date-time values.
const QDate kDayZero(1899, 12, 30);

QString padded(int value, int width)
{
    // Fills with zeros up to width but never cuts: padded(7, 2) is "07", padded(2024, 2) stays
    // "2024".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString nameAt(const QStringList &names, int index)
{
    // An index outside the list gives an empty string, so a list with too few names writes nothing
    // instead of failing.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

void appendSeparator(QString &out, QChar separator)
{
    // A null QChar means the settings write no separator, so a "/" or ":" in a format then
    // produces nothing.
    if (!separator.isNull())
        out += separator;
}

bool startsWithNoCase(const QString &text, qsizetype at, QLatin1String what)
{
    return QStringView(text).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// True when the format (outside quoted text) holds an AM/PM specifier.
bool usesTwelveHourClock(const QString &format)
{
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quoted text is skipped so a quoted "am/pm" does not switch hours to 12; an unclosed
        // quote ends the scan with false.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(c, i + 1);
            if (end < 0)
                return false;
            i = end;
        } else if (startsWithNoCase(format, i, QLatin1String("am/pm"))
                   || startsWithNoCase(format, i, QLatin1String("a/p"))
                   || startsWithNoCase(format, i, QLatin1String("ampm"))) {
            return true;
        }
    }
    return false;
}

// Appends the rendering of format to out. For the letters d m y h n s z t, a run of one letter in
// either case is one specifier ("YYYY" has count 4), and i moves on by count after the switch.
// afterHour marks that the last letter specifier was an hour, so a following m means minutes; d,
// m, y, n, s, z, t and c clear it, while literals, quoted text, separators and AM/PM keep it, so
// in "hh:mm" the mm is minutes.
void formatInto(QString &out, const QString &format, const QDate &date, const QTime &time,
                const FormatSettings &fs, int depth)
{
    // Depths 0 to 2 are written, so expansions nest two levels below the caller's format and a
    // third is dropped.
    if (depth > 2) // a format that names itself through c/ddddd/t
        return;
    const bool twelveHour = usesTwelveHourClock(format);
    bool afterHour = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype end = format.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the format; otherwise end + 1 steps past the
            // closing quote, so "hh 'h'" at 9:00 writes "09 h".
            if (end < 0)
                end = format.size();
            out += QStringView(format).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype count = 1;
        // Other characters are read one at a time, so "cc" writes the date and time twice.
        if (QStringLiteral("dmyhnszt").contains(lower)) {
            while (i + count < format.size() && format.at(i + count).toLower() == lower)
                ++count;
        }
        switch (lower.unicode()) {
        case u'd':
            afterHour = false;
            // Five d's expand the short date format and six or more the long one.
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += padded(date.day(), 2);
            else if (count == 3)
                out += nameAt(fs.shortDayNames, date.dayOfWeek() % 7);
            else if (count == 4)
                out += nameAt(fs.longDayNames, date.dayOfWeek() % 7);
            else if (count == 5)
                formatInto(out, fs.shortDateFormat, date, time, fs, depth + 1);
            else
                formatInto(out, fs.longDateFormat, date, time, fs, depth + 1);
            break;
        case u'm':
            // After an hour any run of m is minutes, padded to two from mm on, so "h:m" at 09:05
            // writes "9:5" and "hh:mmm" never writes a month name.
            if (afterHour) {
                out += count == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
            } else if (count == 1) {
                out += QString::number(date.month());
            } else if (count == 2) {
                out += padded(date.month(), 2);
            } else if (count == 3) {
                out += nameAt(fs.shortMonthNames, date.month() - 1);
            } else {
                out += nameAt(fs.longMonthNames, date.month() - 1);
            }
            afterHour = false;
            break;
        case u'y':
            afterHour = false;
            // Up to two y's give the last two digits (2005 gives "05"), three or more the
            // four-digit year.
            out += count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
            break;
        case u'h': {
            int hour = time.hour();
            // Only when the format holds an AM/PM specifier: hours 0 and 12 both show as 12, and
            // 15 as 3.
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += count == 1 ? QString::number(hour) : padded(hour, 2);
            afterHour = true;
            break;
        }
        case u'n':
            afterHour = false;
            out += count == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
            break;
        case u's':
            afterHour = false;
            out += count == 1 ? QString::number(time.second()) : padded(time.second(), 2);
            break;
        case u'z':
            afterHour = false;
            // z and zz leave the milliseconds unpadded (5 ms gives "5"); zzz and longer pad to
            // three ("005").
            out += count <= 2 ? QString::number(time.msec()) : padded(time.msec(), 3);
            break;
        case u't':
            afterHour = false;
            formatInto(out, count == 1 ? fs.shortTimeFormat : fs.longTimeFormat, date, time, fs,
                       depth + 1);
            break;
        case u'c':
            afterHour = false;
            formatInto(out, fs.shortDateFormat, date, time, fs, depth + 1);
            // At exactly midnight the time is left out, so a date-time with no time of day shows
            // the date alone.
            if (time != QTime(0, 0)) {
                out += QLatin1Char(' ');
                formatInto(out, fs.longTimeFormat, date, time, fs, depth + 1);
            }
            break;
        case u'a': {
            const bool pm = time.hour() >= 12;
            // am/pm writes the half as the format itself spells it, keeping its case ("AM/PM" at
            // 15:00 gives "PM"); a/p writes one of its two letters; ampm uses the settings
            // strings. Setting count makes i skip the whole specifier, its "/" included; a lone a
            // is written as it stands.
            if (startsWithNoCase(format, i, QLatin1String("am/pm"))) {
                out += pm ? format.mid(i + 3, 2) : format.mid(i, 2);
                count = 5;
            } else if (startsWithNoCase(format, i, QLatin1String("a/p"))) {
                out += pm ? format.at(i + 2) : format.at(i);
                count = 3;
            } else if (startsWithNoCase(format, i, QLatin1String("ampm"))) {
                out += pm ? fs.timePMString : fs.timeAMString;
                count = 4;
            } else {
                out += c;
            }
            break;
        }
        case u'/':
            appendSeparator(out, fs.dateSeparator);
            break;
        case u':':
            appendSeparator(out, fs.timeSeparator);
            break;
        default:
            out += c;
            break;
        }
        i += count;
    }
}

QString groupDigits(const QString &digits, QChar separator)
{
    if (separator.isNull() || digits.size() <= 3)
        return digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    // head is the digit count before the first separator: "1234567" has head 1 and becomes
    // "1,234,567"; "123456" has head 0, and the i > 0 test keeps a separator off the front, giving
    // "123,456".
    const qsizetype head = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - head) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The order of day, month and year in a date format, as "dmy", "mdy", "ymd", ...; with the
// digit width of each for dates written without separators.
struct DateOrder {
    QString letters;
    int widths[3] = {2, 2, 4};
};

// Keeps the first appearance of each of d, m and y outside quotes, in order; a y run longer than
// two has width 4 and every other run width 2, so "dd.mm.yy" gives "dmy" with widths 2, 2, 2. A
// format lacking one of the three falls back to "mdy" with widths 2, 2, 4.
DateOrder dateOrder(const QString &format)
{
    DateOrder order;
    for (qsizetype i = 0; i < format.size() && order.letters.size() < 3; ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(c, i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        const QChar lower = c.toLower();
        if (lower != QLatin1Char('d') && lower != QLatin1Char('m') && lower != QLatin1Char('y'))
            continue;
        qsizetype count = 1;
        while (i + count < format.size() && format.at(i + count).toLower() == lower)
            ++count;
        if (!order.letters.contains(lower)) {
            order.widths[order.letters.size()] = lower == QLatin1Char('y') && count > 2 ? 4 : 2;
            order.letters += lower;
        }
        i += count - 1;
    }
    if (order.letters.size() != 3 || !order.letters.contains(QLatin1Char('d'))
        || !order.letters.contains(QLatin1Char('m')) || !order.letters.contains(QLatin1Char('y'))) {
        order = DateOrder();
        order.letters = QStringLiteral("mdy");
    }
    return order;
}

// More than two digits are kept as written ("0049" gives 49); one or two pivot at 50: "49" gives
// 2049, "50" gives 1950, "7" gives 2007.
int fullYear(QStringView digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

} // namespace

QString formatDateTime(const QString &format, const QDateTime &value, const FormatSettings &fs)
{
    QString out;
    formatInto(out, format, value.date(), value.time(), fs, 0);
    return out;
}

QString formatDate(const QString &format, const QDate &value, const FormatSettings &fs)
{
    QString out;
    formatInto(out, format, value, QTime(0, 0), fs, 0);
    return out;
}

QString formatTime(const QString &format, const QTime &value, const FormatSettings &fs)
{
    QString out;
    // Date letters in the format write kDayZero, 30 December 1899.
    formatInto(out, format, kDayZero, value, fs, 0);
    return out;
}

QString dateToText(const QDate &value, const FormatSettings &fs)
{
    return formatDate(fs.shortDateFormat, value, fs);
}

QString timeToText(const QTime &value, const FormatSettings &fs)
{
    return formatTime(fs.longTimeFormat, value, fs);
}

QString dateTimeToText(const QDateTime &value, const FormatSettings &fs)
{
    // Goes through "c", so a value at midnight is written as its date only.
    return formatDateTime(QStringLiteral("c"), value, fs);
}

// Splits plain into sign, ASCII integer digits, an optional point with fraction and an optional
// exponent, then rebuilds it with the settings' separators. Leftover characters, an exponent
// without digits, or no digits on either side of the point give plain back unchanged. With decimal
// ',' and group '.', "-1234567.891" and thousands gives "-1.234.567,891"; "5." keeps its point as
// "5,".
QString localizeNumberText(const QString &plain, bool thousands, const FormatSettings &fs)
{
    qsizetype i = 0;
    QString sign;
    if (i < plain.size() && (plain.at(i) == QLatin1Char('-') || plain.at(i) == QLatin1Char('+')))
        sign = plain.at(i++);
    const qsizetype intStart = i;
    while (i < plain.size() && plain.at(i).isDigit() && plain.at(i).unicode() < 128)
        ++i;
    const QString integer = plain.mid(intStart, i - intStart);
    QString fraction;
    bool hasPoint = false;
    if (i < plain.size() && plain.at(i) == QLatin1Char('.')) {
        hasPoint = true;
        const qsizetype fracStart = ++i;
        while (i < plain.size() && plain.at(i).isDigit() && plain.at(i).unicode() < 128)
            ++i;
        fraction = plain.mid(fracStart, i - fracStart);
    }
    QString exponent;
    if (i < plain.size() && (plain.at(i) == QLatin1Char('e') || plain.at(i) == QLatin1Char('E'))) {
        const qsizetype expStart = i++;
        if (i < plain.size() && (plain.at(i) == QLatin1Char('-') || plain.at(i) == QLatin1Char('+')))
            ++i;
        const qsizetype digitsStart = i;
        while (i < plain.size() && plain.at(i).isDigit() && plain.at(i).unicode() < 128)
            ++i;
        if (i == digitsStart)
            return plain;
        exponent = plain.mid(expStart, i - expStart);
    }
    if (i != plain.size() || (integer.isEmpty() && fraction.isEmpty()))
        return plain;

    QString out = sign;
    out += thousands ? groupDigits(integer, fs.thousandSeparator) : integer;
    if (hasPoint) {
        appendSeparator(out, fs.decimalSeparator);
        out += fraction;
    }
    out += exponent;
    return out;
}

QString formatNumber(double value, int decimals, bool thousands, const FormatSettings &fs)
{
    // Non-finite values skip localizing. decimals is clamped to 0 through 18, and rounding is
    // QString::number's: 1234.567 with 2 decimals is "1234.57", then "1,234.57".
    if (!std::isfinite(value))
        return QString::number(value);
    return localizeNumberText(QString::number(value, 'f', qBound(0, decimals, 18)), thousands, fs);
}

QString floatToText(double value, const FormatSettings &fs)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fifteen significant digits with trailing zeros dropped, so 0.1 + 0.2 shows as "0.3".
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1e+20 -> 1E20, 1.5e-07 -> 1.5E-7
        const QString mantissa = text.left(e);
        const int exponent = QStringView(text).mid(e + 1).toInt();
        text = mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    return localizeNumberText(text, false, fs);
}

QString formatCurrency(double value, const FormatSettings &fs)
{
    // The amount is formatted without sign and the minus goes in front of the whole result:
    // -1234.5 with format 1 gives "-1,234.50$". Values outside 1 to 3 act as format 0.
    const QString amount = formatNumber(std::fabs(value), fs.currencyDecimals, true, fs);
    QString out;
    switch (fs.currencyFormat) {
    case 1:
        out = amount + fs.currencyString;
        break;
    case 2:
        out = fs.currencyString + QLatin1Char(' ') + amount;
        break;
    case 3:
        out = amount + QLatin1Char(' ') + fs.currencyString;
        break;
    default:
        out = fs.currencyString + amount;
        break;
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

// Rebuilds trimmed text in C form: sign, digits without group separators, "." for the decimal
// separator, "e" with its signed digits. A group separator is dropped only after a digit and
// before exactly three digits not followed by a fourth, so "1,234,567.5" gives "1234567.5" while
// "1,23" and "1,2345" stop there and fail on the leftover. When both separators are the same
// character it reads as the decimal one.
bool delocalizeNumberText(const QString &text, QString &plainOut, const FormatSettings &fs)
{
    const QString s = text.trimmed();
    const QChar decimal = fs.decimalSeparator;
    const QChar group = fs.thousandSeparator == decimal ? QChar() : fs.thousandSeparator;
    auto isDigit = [&](qsizetype at) {
        return at < s.size() && s.at(at) >= QLatin1Char('0') && s.at(at) <= QLatin1Char('9');
    };
    QString out;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
        out += s.at(i++);
    bool anyDigit = false;
    while (i < s.size()) {
        if (isDigit(i)) {
            out += s.at(i++);
            anyDigit = true;
        } else if (!group.isNull() && s.at(i) == group && anyDigit && isDigit(i + 1)
                   && isDigit(i + 2) && isDigit(i + 3) && !isDigit(i + 4)) {
            ++i; // a thousands separator stands before a group of exactly three digits
        } else {
            break;
        }
    }
    if (!decimal.isNull() && i < s.size() && s.at(i) == decimal) {
        out += QLatin1Char('.');
        ++i;
        while (isDigit(i)) {
            out += s.at(i++);
            anyDigit = true;
        }
    }
    // Fraction digits count too, so ".5" is accepted but "." and "-" are not.
    if (!anyDigit)
        return false;
    if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        out += QLatin1Char('e');
        ++i;
        if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
            out += s.at(i++);
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            out += s.at(i++);
    }
    if (i != s.size())
        return false;
    plainOut = out;
    return true;
}

bool parseNumber(const QString &text, double &result, const FormatSettings &fs)
{
    QString plain;
    if (!delocalizeNumberText(text, plain, fs))
        return false;
    bool ok = false;
    // The C locale reads the rebuilt text, so the result does not depend on the system locale;
    // result is written only on success.
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok)
        return false;
    result = value;
    return true;
}

bool parseDate(const QString &text, QDate &result, const FormatSettings &fs)
{
    const QString s = text.trimmed();
    const DateOrder order = dateOrder(fs.shortDateFormat);
    QList<QStringView> parts;
    // With a date separator each part is trimmed, so "3 / 5 / 2024" parses; without one the text
    // must be digits of exactly the summed widths, 8 for "mmddyyyy", cut at those widths.
    if (!fs.dateSeparator.isNull()) {
        for (QStringView part : QStringView(s).split(fs.dateSeparator))
            parts.append(part.trimmed());
    } else {
        if (!allDigits(s) || s.size() != order.widths[0] + order.widths[1] + order.widths[2])
            return false;
        qsizetype at = 0;
        for (int w : order.widths) {
            parts.append(QStringView(s).mid(at, w));
            at += w;
        }
    }
    if (parts.size() != 3)
        return false;
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        // Each part needs 1 to 4 digits and is assigned by the order letters; QDate then rejects
        // impossible dates such as 2/30. With "mm/dd/yyyy", "3/5/24" gives 5 March 2024.
        if (!allDigits(parts[k]) || parts[k].size() > 4)
            return false;
        switch (order.letters.at(k).unicode()) {
        case u'd':
            day = parts[k].toInt();
            break;
        case u'm':
            month = parts[k].toInt();
            break;
        default:
            year = fullYear(parts[k]);
            break;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    result = date;
    return true;
}

bool parseTime(const QString &text, QTime &result, const FormatSettings &fs)
{
    QString s = text.trimmed();
    int half = 0; // 1 am, 2 pm
    // Removes the first marker found at the end, tried in the order below, and records its half;
    // once half is set later markers are not tried.
    auto stripSuffix = [&](const QString &marker, int which) {
        if (half == 0 && !marker.isEmpty() && s.endsWith(marker, Qt::CaseInsensitive)) {
            s.chop(marker.size());
            s = s.trimmed();
            half = which;
        }
    };
    stripSuffix(fs.timeAMString, 1);
    stripSuffix(fs.timePMString, 2);
    stripSuffix(QStringLiteral("AM"), 1);
    stripSuffix(QStringLiteral("PM"), 2);

    QString seconds;
    QList<QStringView> parts;
    if (!fs.timeSeparator.isNull()) {
        for (QStringView part : QStringView(s).split(fs.timeSeparator))
            parts.append(part.trimmed());
    } else {
        // hhnn or hhnnss, optionally with milliseconds after the seconds
        const qsizetype point = s.indexOf(QLatin1Char('.'));
        const QStringView digits = QStringView(s).left(point < 0 ? s.size() : point);
        if (!allDigits(digits) || (digits.size() != 2 && digits.size() != 4 && digits.size() != 6))
            return false;
        // Digits are cut in pairs, and a "." keeps the fraction on the last pair: "093015.250"
        // gives 09, 30 and "15.250", while "12.5" fails because a fraction is read only on a third
        // part.
        for (qsizetype at = 0; at < digits.size(); at += 2)
            parts.append(digits.mid(at, 2));
        if (point >= 0)
            parts.last() = QStringView(s).mid(point - 2);
    }
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    int msec = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        QStringView part = parts[k];
        // "." is looked for first, then the decimal separator, so "10:20:30,5" works with a ","
        // decimal. Up to three digits are scaled to milliseconds: ".5" gives 500, ".05" gives 50.
        if (k == parts.size() - 1 && k == 2) {
            qsizetype point = part.indexOf(QLatin1Char('.'));
            if (point < 0 && !fs.decimalSeparator.isNull())
                point = part.indexOf(fs.decimalSeparator);
            if (point >= 0) {
                const QStringView fraction = part.mid(point + 1);
                if (!allDigits(fraction) || fraction.size() > 3)
                    return false;
                msec = fraction.toInt();
                for (qsizetype pad = fraction.size(); pad < 3; ++pad)
                    msec *= 10;
                part = part.left(point);
            }
        }
        // Every part is 1 or 2 digits; missing minutes and seconds stay 0, so "9" alone is 09:00.
        if (!allDigits(part) || part.size() > 2)
            return false;
        values[k] = part.toInt();
    }
    int hour = values[0];
    if (half != 0) {
        // With AM or PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15;
        // without one QTime rejects hours over 23.
        if (hour < 1 || hour > 12)
            return false;
        hour %= 12;
        if (half == 2)
            hour += 12;
    }
    const QTime time(hour, values[1], values[2], msec);
    if (!time.isValid())
        return false;
    result = time;
    return true;
}

bool parseDateTime(const QString &text, QDateTime &result, const FormatSettings &fs)
{
    const QString s = text.trimmed();
    QDate date;
    // The whole text is tried as a date first and then gets midnight; otherwise it splits at the
    // first blank, and parseTime trims, so extra blanks before the time are accepted.
    if (parseDate(s, date, fs)) {
        result = QDateTime(date, QTime(0, 0));
        return true;
    }
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    QTime time;
    if (!parseDate(s.left(blank), date, fs) || !parseTime(s.mid(blank + 1), time, fs))
        return false;
    result = QDateTime(date, time);
    return true;
}

} // namespace formats

#include "core/RegionalSettings.h"

#include "core/Messages.h"
#include "core/DataModule.h"
#include "formats/FormatSettings.h"

namespace {

QString currentValue(const char *name)
{
    return currentSetting(QString::fromLatin1(name));
}

// The platform's Trim: blanks and control characters at both ends.
bool emptyAfterTrim(const QString &value)
{
    for (QChar c : value) {
        if (c.unicode() > u' ')
            return false;
    }
    return true;
}

QChar firstOrNul(const QString &value)
{
    return value.isEmpty() ? QChar() : value.at(0);
}

// Thousands and decimal separator as start-up reads them: a value that is only blanks gives
// no separator, anything else its first character as stored.
QChar separatorAtStart(const QString &value)
{
    return emptyAfterTrim(value) ? QChar() : value.at(0);
}

bool toInteger(const QString &value, int &result)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (ok)
        result = n;
    return ok;
}

// Start-up: a value that is not a number falls back to the template's default.
int integerSettingAtStart(const char *name, int builtIn)
{
    int result = builtIn;
    if (toInteger(currentValue(name), result))
        return result;
    QString fallback;
    dataModule->readSetting(QString::fromLatin1(name), true, fallback);
    if (!toInteger(fallback, result))
        result = builtIn;
    showWarning(formatPercentS(languageTexts->value("conf_reg_invalida_padrao"), {QString::fromLatin1(name)}));
    return result;
}

void applyTexts(formats::FormatSettings &fs)
{
    fs.shortDateFormat = currentValue("data_abr");
    fs.longDateFormat = currentValue("data_ext");
    fs.timeAMString = currentValue("simb_am");
    fs.timePMString = currentValue("simb_pm");
    fs.shortTimeFormat = currentValue("hora_abr");
    fs.longTimeFormat = currentValue("hora_ext");
}

// A comma text: entries separated by commas, blanks around them dropped, an entry in double
// quotes taken as it stands (a doubled quote inside stands for one).
QStringList splitCommaText(const QString &text)
{
    QStringList entries;
    if (text.trimmed().isEmpty())
        return entries;
    qsizetype i = 0;
    while (true) {
        while (i < text.size() && text.at(i) == QLatin1Char(' '))
            ++i;
        QString entry;
        if (i < text.size() && text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < text.size()) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text.at(i++);
            }
            const qsizetype comma = text.indexOf(QLatin1Char(','), i);
            i = comma < 0 ? text.size() : comma;
        } else {
            const qsizetype comma = text.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? text.size() : comma;
            entry = text.mid(i, end - i).trimmed();
            i = end;
        }
        entries.append(entry);
        if (i >= text.size())
            break;
        ++i; // the comma
    }
    return entries;
}

void setNames(QStringList &names, const QString &commaText, int count)
{
    const QStringList entries = splitCommaText(commaText);
    for (int k = 0; k < count && k < entries.size(); ++k) {
        if (k < names.size())
            names[k] = entries.at(k);
    }
}

} // namespace

void applyStartUpRegionalSettings()
{
    formats::FormatSettings &fs = formats::defaults();
    fs.currencyString = currentValue("simbolo_moeda");
    fs.currencyFormat = integerSettingAtStart("formato_moeda", 0);
    fs.thousandSeparator = separatorAtStart(currentValue("simbolo_milhar"));
    fs.decimalSeparator = separatorAtStart(currentValue("simbolo_decimal"));
    fs.currencyDecimals = integerSettingAtStart("casas_decimais", 2);
    fs.dateSeparator = firstOrNul(currentValue("sep_data"));
    fs.timeSeparator = firstOrNul(currentValue("sep_hora"));
    applyTexts(fs);
}

bool applyLanguageRegionalDefaults(bool brazilianPortuguese)
{
    bool allDone = true;
    // Store the language's defaults; a number setting whose default is no number is left
    // as it was, so a bad language file cannot break the next start.
    for (const RegionalSetting &setting : kRegionalSettings) {
        const QString name = QString::fromLatin1(setting.configName);
        const QString value = languageTexts->value(QString::fromLatin1(setting.languageKey));
        int number = 0;
        if ((name == QLatin1String("formato_moeda") || name == QLatin1String("casas_decimais"))
            && !toInteger(value, number)) {
            allDone = false;
            continue;
        }
        bool stored = false;
        try {
            stored = dataModule->writeSetting(name, value);
        } catch (...) {
            stored = false;
        }
        if (!stored)
            allDone = false;
    }

    formats::FormatSettings &fs = formats::defaults();
    fs.currencyString = currentValue("simbolo_moeda");
    int number = 0;
    if (toInteger(currentValue("formato_moeda"), number))
        fs.currencyFormat = number;
    else
        allDone = false;
    // Right after a switch a blank thousands separator stays a blank.
    fs.thousandSeparator = firstOrNul(currentValue("simbolo_milhar"));
    const QString decimal = currentValue("simbolo_decimal");
    fs.decimalSeparator = brazilianPortuguese ? separatorAtStart(decimal) : firstOrNul(decimal);
    if (toInteger(currentValue("casas_decimais"), number))
        fs.currencyDecimals = number;
    else
        allDone = false;
    fs.dateSeparator = firstOrNul(currentValue("sep_data"));
    fs.timeSeparator = firstOrNul(currentValue("sep_hora"));
    applyTexts(fs);
    return allDone;
}

void applyMonthAndDayNames()
{
    formats::FormatSettings &fs = formats::defaults();
    setNames(fs.longMonthNames, languageTexts->value("meses_longo"), 12);
    setNames(fs.shortMonthNames, languageTexts->value("meses_curto"), 12);
    setNames(fs.longDayNames, languageTexts->value("dias_longo"), 7);
    setNames(fs.shortDayNames, languageTexts->value("dias_curto"), 7);
}

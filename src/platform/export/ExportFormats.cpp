/*
 * Supplies the export's fixed formats. exportFormatSettings overwrites only the separators,
 * currency decimals and short date and time formats on a copy. ExportFormatsScope swaps that copy
 * into formats::defaults() when constructed and restores its saved settings when destroyed.
 */
#include "export/ExportFormats.h"

namespace dataexport {

formats::FormatSettings exportFormatSettings(formats::FormatSettings base)
{
    base.thousandSeparator = QChar(0);
    base.decimalSeparator = QLatin1Char('.');
    base.currencyDecimals = 2;
    base.dateSeparator = QLatin1Char('-');
    base.timeSeparator = QLatin1Char(':');
    // "yyy" is a four-digit year, as "yyyy".
    base.shortDateFormat = QStringLiteral("yyy-mm-dd");
    base.shortTimeFormat = QStringLiteral("hh:nn:ss");
    return base;
}

ExportFormatsScope::ExportFormatsScope() : m_saved(formats::defaults())
{
    formats::defaults() = exportFormatSettings(m_saved);
}

ExportFormatsScope::~ExportFormatsScope()
{
    formats::defaults() = m_saved;
}

} // namespace dataexport

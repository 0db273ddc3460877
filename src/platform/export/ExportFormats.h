#pragma once
// The fixed formats an export writes numbers, dates and times with, whatever the user's regional
// settings: no thousands separator, "." decimals, dates yyyy-mm-dd, times hh:nn:ss. They take the
// place of the process's format settings (formats::defaults()) for the duration of an export.
//
//   {
//       dataexport::ExportFormatsScope fixed;   // formats::defaults() now the export's
//       exporter.execute(rows);
//   }                                           // the settings before it are back, also after a throw
#include "formats/FormatSettings.h"

namespace dataexport {

// base with the export's separators, currency decimals and short date and time formats; the
// names of months and days and the other formats as base has them.
formats::FormatSettings exportFormatSettings(formats::FormatSettings base);

// Main thread. Saves the whole of formats::defaults(), applies exportFormatSettings() to it and
// puts the saved settings back when it ends.
class ExportFormatsScope {
public:
    ExportFormatsScope();
    ~ExportFormatsScope();
    ExportFormatsScope(const ExportFormatsScope &) = delete;
    ExportFormatsScope &operator=(const ExportFormatsScope &) = delete;

private:
    formats::FormatSettings m_saved;
};

} // namespace dataexport

#pragma once
// The thirteen regional settings of the group "opcoes_gerais" and the process's format
// settings (formats::defaults()). Main thread; they use dataModule and languageTexts.
#include "core/LanguageTexts.h"

#include <QString>

// The thirteen settings with their default keys in the language files, in the order every
// routine handles them.
struct RegionalSetting {
    const char *configName;  // "nome" in "configs"
    const char *languageKey; // default key in the language file
};
inline constexpr RegionalSetting kRegionalSettings[13] = {
    {"simbolo_moeda", languageKey("currencystring")},
    {"formato_moeda", languageKey("currencyformat")},
    {"simbolo_milhar", languageKey("thousandseparator")},
    {"simbolo_decimal", languageKey("decimalseparator")},
    {"casas_decimais", languageKey("currencydecimals")},
    {"sep_data", languageKey("dateseparator")},
    {"sep_hora", languageKey("timeseparator")},
    {"data_abr", languageKey("shortdateformat")},
    {"data_ext", languageKey("longdateformat")},
    {"simb_am", languageKey("timeamstring")},
    {"simb_pm", languageKey("timepmstring")},
    {"hora_abr", languageKey("shorttimeformat")},
    {"hora_ext", languageKey("longtimeformat")},
};

// Start-up: applies the current values of "opcoes_gerais" (the group must be selected). A
// currency format or decimals value that is not a number falls back to the template's
// default and a warning says so.
void applyStartUpRegionalSettings();

// Language switch with Yes: stores the thirteen defaults of the loaded language file as the
// current values (only values that convert) and applies them. False when a value could not
// be stored or converted; what was applied before that stays applied.
bool applyLanguageRegionalDefaults(bool brazilianPortuguese);

// Month and day names from "meses_longo", "meses_curto", "dias_longo" and "dias_curto".
void applyMonthAndDayNames();

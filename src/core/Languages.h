#pragma once
// The nine languages of the program: their files, Qt's language codes, the words saved in
// "idioma_atual", their menu items in the main window and what else differs between them.
// Everything that walks the languages walks this table.
//
//   for (const Language &language : kLanguages) ...
//   if (const Language *saved = languageSavedAs(word)) ...
#include "core/LanguageTexts.h"

#include <QString>

struct Language {
    const char *menuItem;  // object name of the main window's menu item
    const char *menuKey;   // language key of the menu item's caption
    const char *file;      // language file in "linguagens"
    const char *qtCode;    // Qt's own translations (loadLibraryTranslations)
    const char *savedWord; // the word saved in "idioma_atual"
    int goToPageWidth;     // width of the data tab's go-to-page button, whose caption differs in length
    // On a switch the decimal separator of the language's regional defaults is read by the
    // start-up rule (applyLanguageRegionalDefaults).
    bool startUpDecimalRule;
};

inline constexpr Language kLanguages[] = {
    {"portugueseAction", languageKey("pt_br"), "portugues_brasil.dat", "pt_BR", "portugues", 32, true},
    {"englishAction", languageKey("ingles"), "ingles.dat", "en", "ingles", 32, false},
    {"spanishAction", languageKey("espanhol"), "espanhol.dat", "es", "espanhol", 32, false},
    {"germanAction", languageKey("alemao"), "alemao.dat", "de", "alemao", 50, false},
    {"russianAction", languageKey("russo"), "russo.dat", "ru", "russo", 50, false},
    {"frenchAction", languageKey("frances"), "frances.dat", "fr", "frances", 50, false},
    {"italianAction", languageKey("italiano"), "italiano.dat", "it", "italiano", 50, false},
    // Qt's own texts stay English for Japanese.
    {"japaneseAction", languageKey("japones"), "japones.dat", "en", "japones", 50, false},
    {"chineseAction", languageKey("chines"), "chines.dat", "zh_CN", "chines", 40, false},
};

// The language saved as `word` in "idioma_atual", or nullptr.
const Language *languageSavedAs(const QString &word);

// The language whose menu item has that object name, or nullptr.
const Language *languageOfMenuItem(const QString &objectName);

// The path of the language's file beside the executable.
QString languageFilePath(const Language &language);

/*
 * Looks languages up in kLanguages by exact, case-sensitive match of the saved word or the menu
 * item's object name, giving the first match or nullptr, and builds a language file's path.
 */
#include "core/Languages.h"

#include "core/DataModule.h"

const Language *languageSavedAs(const QString &word)
{
    for (const Language &language : kLanguages)
        if (word == QLatin1String(language.savedWord))
            return &language;
    return nullptr;
}

const Language *languageOfMenuItem(const QString &objectName)
{
    for (const Language &language : kLanguages)
        if (objectName == QLatin1String(language.menuItem))
            return &language;
    return nullptr;
}

QString languageFilePath(const Language &language)
{
    return executableFolder() + QStringLiteral("linguagens/") + QLatin1String(language.file);
}

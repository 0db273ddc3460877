/*
 * Builds the path of the manual page for a language word. It tries the given word first and then
 * the English word, and returns the first page that exists as a file. When neither exists it
 * returns an empty string.
 */
#include "core/UserManual.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kEnglish = QStringLiteral("ingles");

QString pageOf(const QString &folder, const QString &languageWord)
{
    return folder + languageWord + QStringLiteral(".html");
}

} // namespace

QString userManualFolder(const QString &executableFolder)
{
    return executableFolder + QStringLiteral("manual/");
}

QString userManualPage(const QString &executableFolder, const QString &languageWord)
{
    const QString folder = userManualFolder(executableFolder);
    for (const QString &word : {languageWord, kEnglish}) {
        // The word names a file: nothing but its letters may reach the path.
        if (word.isEmpty() || !std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }))
            continue;
        const QString page = pageOf(folder, word);
        if (QFileInfo(page).isFile())
            return page;
    }
    return {};
}

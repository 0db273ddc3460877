#pragma once
// The user manual: HTML pages in the folder "manual" beside the executable, one per language,
// named after the word the language is saved as ("ingles.html", "portugues.html", ...).
//
//   const QString page = userManualPage(executableFolder(), QStringLiteral("portugues"));
//   if (!page.isEmpty()) desktop::seam().openUrl(page);
#include <QString>

// The manual's folder in a folder that ends with a separator.
QString userManualFolder(const QString &executableFolder);

// The manual page in the language saved as `languageWord`, or the English one when that
// language has none; empty when neither exists.
QString userManualPage(const QString &executableFolder, const QString &languageWord);

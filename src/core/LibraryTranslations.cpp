#include "core/LibraryTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

QTranslator *g_qtbase = nullptr;
QTranslator *g_qscintilla = nullptr;

void drop(QTranslator *&installed)
{
    if (!installed)
        return;
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
}

// Installs the file in place of the one loaded before; a file that is missing or unreadable
// leaves the previous translation as it was.
void replaceWith(QTranslator *&installed, const QString &path)
{
    auto *next = new QTranslator(QCoreApplication::instance());
    if (!next->load(path)) {
        delete next;
        return;
    }
    drop(installed);
    QCoreApplication::installTranslator(next);
    installed = next;
}

} // namespace

void loadLibraryTranslations(const QString &languageCode)
{
    if (!QCoreApplication::instance())
        return;
    // Qt's and the editor's own texts are written in English: English needs no file.
    if (languageCode == QLatin1String("en")) {
        drop(g_qtbase);
        drop(g_qscintilla);
        return;
    }
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1String("/linguagens/");
    replaceWith(g_qtbase, folder + QLatin1String("qtbase_") + languageCode + QLatin1String(".qm"));
    replaceWith(g_qscintilla,
                folder + QLatin1String("qscintilla_") + languageCode.toLower() + QLatin1String(".qm"));
}

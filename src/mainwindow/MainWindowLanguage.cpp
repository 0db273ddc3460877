// The language menu and the texts of the main window.
#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "core/Languages.h"
#include "core/LibraryTranslations.h"
#include "core/Messages.h"
#include "core/RegionalSettings.h"
#include "core/DataModule.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/ObjectListPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/MainWindowTexts.h"

#include <QCoreApplication>

void MainWindow::connectLanguageItems()
{
    // The items are ticked by the switch, not by the click itself: a failed switch leaves
    // the ticks where they were.
    for (const Language &language : kLanguages) {
        QAction *item = findChild<QAction *>(QLatin1String(language.menuItem));
        connectHandler(item, &QAction::triggered, this, [this, item] {
            item->setChecked(!item->isChecked());
            switchLanguage(item);
        });
    }
}

void MainWindow::applySavedLanguage(const QString &word)
{
    const Language *language = languageSavedAs(word);
    if (!language)
        return;
    if (QAction *item = findChild<QAction *>(QLatin1String(language->menuItem)))
        switchLanguage(item);
}

void MainWindow::switchLanguage(QAction *item)
{
    const Language *found = languageOfMenuItem(item->objectName());
    if (!found)
        return;
    const Language &language = *found;

    if (serverConnection && serverConnection->connected()) {
        if (!askYesNo(languageTexts->value("desc_para_alt_idioma")))
            return;
        ui->connectionsButton->click();
        // A tool window that refused to close keeps the connection, and the language.
        if (serverConnection && serverConnection->connected())
            return;
    }

    // A language that could not be loaded is neither put in force nor saved.
    if (!languageTexts->loadFromFile(languageFilePath(language))) {
        showWarning(languageTexts->value("nao_possivel_carregar_idioma"));
        return;
    }
    try {
        loadLibraryTranslations(QString::fromLatin1(language.qtCode));
        retranslateInterface();
        dataTab()->setGoToPageWidth(language.goToPageWidth);
        for (const Language &other : kLanguages)
            if (QAction *otherItem = findChild<QAction *>(QLatin1String(other.menuItem)))
                otherItem->setChecked(otherItem == item);
    } catch (...) {
        showWarning(languageTexts->value("nao_possivel_carregar_idioma"));
    }

    if (!startUpDone)
        return;
    bool written = false;
    try {
        written = dataModule->writeSetting(QStringLiteral("idioma_atual"), QString::fromLatin1(language.savedWord));
    } catch (...) {
        written = false;
    }
    if (!written)
        showWarning(languageTexts->value("nao_possivel_salvar_conf_idioma"));

    if (askYesNo(languageTexts->value("msg_at_conf_reg_idioma_at"))) {
        bool applied = false;
        try {
            applied = applyLanguageRegionalDefaults(language.startUpDecimalRule);
        } catch (...) {
            applied = false;
        }
        if (!applied)
            showWarning(languageTexts->value("nao_possivel_rest_conf_reg_idioma"));
    }
}

void MainWindow::retranslateInterface()
{
    // 1. Month and day names of the format settings.
    applyMonthAndDayNames();

    // 2. Captions, hints and titles of every form of the window (MainWindowTexts.cpp and
    // each page's own), the language menu's items and the connections grid's column titles.
    for (const MainWindowTextTable &table : mainWindowTextTables())
        applyInterfaceTexts(this, table.texts, *languageTexts);
    dataTab()->retranslate();
    m_startPage->retranslate(*languageTexts);
    for (ObjectListPage *page : objectListPages())
        page->retranslate(*languageTexts);
    m_usersPage->retranslate(*languageTexts);
    m_tablesPage->retranslate();
    m_serverPage->retranslate(*languageTexts);
    for (const Language &language : kLanguages) {
        const InterfaceText item[] = {caption(language.menuItem, language.menuKey)};
        applyInterfaceTexts(this, item, *languageTexts);
    }
    m_connectionsPage->retranslate(*languageTexts);

    // 3. The reduced tool bar lays its buttons out again with the new captions.
    QCoreApplication::processEvents();
    if (ui->reducedToolBarAction->isChecked())
        ui->reducedToolBarAction->trigger();

    // 4. Lay the window out anew. Only a window already on screen: at start-up this would
    // show the window early and run its first-show work.
    if (isVisible()) {
        hide();
        QCoreApplication::processEvents();
        show();
        QCoreApplication::processEvents();
    }
}

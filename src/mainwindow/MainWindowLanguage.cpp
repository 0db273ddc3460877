// The nine language handlers and the texts of the main window.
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

namespace {

// The Click handler of each language's menu item.
const struct {
    const char *item;
    void (MainWindow::*handler)();
} kHandlers[] = {
    {"mPortugues", &MainWindow::mPortuguesClick},
    {"mIngles", &MainWindow::mInglesClick},
    {"mEspanhol", &MainWindow::mEspanholClick},
    {"mAlemao", &MainWindow::mAlemaoClick},
    {"mRusso", &MainWindow::mRussoClick},
    {"mFrances", &MainWindow::mFrancesClick},
    {"mItaliano", &MainWindow::mItalianoClick},
    {"mJapones", &MainWindow::mJaponesClick},
    {"mChines", &MainWindow::mChinesClick},
};

} // namespace

void MainWindow::mPortuguesClick()
{
    switchLanguage(ui->mPortugues);
}

void MainWindow::mInglesClick()
{
    switchLanguage(ui->mIngles);
}

void MainWindow::mEspanholClick()
{
    switchLanguage(ui->mEspanhol);
}

void MainWindow::mAlemaoClick()
{
    switchLanguage(ui->mAlemao);
}

void MainWindow::mRussoClick()
{
    switchLanguage(ui->mRusso);
}

void MainWindow::mFrancesClick()
{
    switchLanguage(ui->mFrances);
}

void MainWindow::mItalianoClick()
{
    switchLanguage(ui->mItaliano);
}

void MainWindow::mJaponesClick()
{
    switchLanguage(ui->mJapones);
}

void MainWindow::mChinesClick()
{
    switchLanguage(ui->mChines);
}

void MainWindow::connectLanguageItems()
{
    // The items are ticked by the handler, not by the click itself: a failed switch leaves
    // the ticks where they were.
    for (const auto &entry : kHandlers) {
        QAction *item = findChild<QAction *>(QLatin1String(entry.item));
        const auto handler = entry.handler;
        connectHandler(item, &QAction::triggered, this, [this, item, handler] {
            item->setChecked(!item->isChecked());
            (this->*handler)();
        });
    }
}

void MainWindow::applySavedLanguage(const QString &palavra)
{
    const Language *idioma = languageSavedAs(palavra);
    if (!idioma)
        return;
    for (const auto &entry : kHandlers)
        if (qstrcmp(entry.item, idioma->menuItem) == 0)
            (this->*entry.handler)();
}

void MainWindow::switchLanguage(QAction *item)
{
    const Language *encontrado = languageOfMenuItem(item->objectName());
    if (!encontrado)
        return;
    const Language &idioma = *encontrado;

    if (Conexao && Conexao->connected()) {
        if (!askYesNo(Idioma->value("desc_para_alt_idioma")))
            return;
        ui->connectionsButton->click();
        // A tool window that refused to close keeps the connection, and the language.
        if (Conexao && Conexao->connected())
            return;
    }

    // A language that could not be loaded is neither put in force nor saved.
    if (!Idioma->loadFromFile(languageFilePath(idioma))) {
        showWarning(Idioma->value("nao_possivel_carregar_idioma"));
        return;
    }
    try {
        CarregaTraducoesBibliotecas(QString::fromLatin1(idioma.qtCode));
        retranslateInterface();
        dataTab()->setGoToPageWidth(idioma.goToPageWidth);
        for (const Language &outro : kLanguages)
            if (QAction *outroItem = findChild<QAction *>(QLatin1String(outro.menuItem)))
                outroItem->setChecked(outroItem == item);
    } catch (...) {
        showWarning(Idioma->value("nao_possivel_carregar_idioma"));
    }

    if (Tag == 0)
        return;
    bool gravado = false;
    try {
        gravado = dm->GravaConfig(QStringLiteral("idioma_atual"), QString::fromLatin1(idioma.savedWord));
    } catch (...) {
        gravado = false;
    }
    if (!gravado)
        showWarning(Idioma->value("nao_possivel_salvar_conf_idioma"));

    if (askYesNo(Idioma->value("msg_at_conf_reg_idioma_at"))) {
        bool aplicado = false;
        try {
            aplicado = AplicaPadroesRegionaisIdioma(idioma.startUpDecimalRule);
        } catch (...) {
            aplicado = false;
        }
        if (!aplicado)
            showWarning(Idioma->value("nao_possivel_rest_conf_reg_idioma"));
    }
}

void MainWindow::retranslateInterface()
{
    // 1. Month and day names of the format settings.
    AplicaNomesMesesDias();

    // 2. Captions, hints and titles of every form of the window (MainWindowTexts.cpp and
    // each page's own), the language menu's items and the connections grid's column titles.
    for (const MainWindowTextTable &table : mainWindowTextTables())
        applyInterfaceTexts(this, table.texts, *Idioma);
    dataTab()->retranslate();
    m_startPage->retranslate(*Idioma);
    for (ObjectListPage *pagina : objectListPages())
        pagina->retranslate(*Idioma);
    m_usersPage->retranslate(*Idioma);
    m_tablesPage->retranslate();
    m_serverPage->retranslate(*Idioma);
    for (const Language &idioma : kLanguages) {
        const InterfaceText item[] = {caption(idioma.menuItem, idioma.menuKey)};
        applyInterfaceTexts(this, item, *Idioma);
    }
    m_connectionsPage->retranslate(*Idioma);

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

// The nine language handlers and the texts of the main window.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Languages.h"
#include "core/LibraryTranslations.h"
#include "core/Messages.h"
#include "core/RegionalSettings.h"
#include "core/uDados.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/ObjectListPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/uPrincipal_textos.h"

#include <QCoreApplication>

namespace {

// The Click handler of each language's menu item.
const struct {
    const char *item;
    void (TfrmInicial::*handler)();
} kHandlers[] = {
    {"mPortugues", &TfrmInicial::mPortuguesClick},
    {"mIngles", &TfrmInicial::mInglesClick},
    {"mEspanhol", &TfrmInicial::mEspanholClick},
    {"mAlemao", &TfrmInicial::mAlemaoClick},
    {"mRusso", &TfrmInicial::mRussoClick},
    {"mFrances", &TfrmInicial::mFrancesClick},
    {"mItaliano", &TfrmInicial::mItalianoClick},
    {"mJapones", &TfrmInicial::mJaponesClick},
    {"mChines", &TfrmInicial::mChinesClick},
};

} // namespace

void TfrmInicial::mPortuguesClick()
{
    trocaIdioma(ui->mPortugues);
}

void TfrmInicial::mInglesClick()
{
    trocaIdioma(ui->mIngles);
}

void TfrmInicial::mEspanholClick()
{
    trocaIdioma(ui->mEspanhol);
}

void TfrmInicial::mAlemaoClick()
{
    trocaIdioma(ui->mAlemao);
}

void TfrmInicial::mRussoClick()
{
    trocaIdioma(ui->mRusso);
}

void TfrmInicial::mFrancesClick()
{
    trocaIdioma(ui->mFrances);
}

void TfrmInicial::mItalianoClick()
{
    trocaIdioma(ui->mItaliano);
}

void TfrmInicial::mJaponesClick()
{
    trocaIdioma(ui->mJapones);
}

void TfrmInicial::mChinesClick()
{
    trocaIdioma(ui->mChines);
}

void TfrmInicial::conectaItensIdioma()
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

void TfrmInicial::executaIdiomaSalvo(const QString &palavra)
{
    const Language *idioma = languageSavedAs(palavra);
    if (!idioma)
        return;
    for (const auto &entry : kHandlers)
        if (qstrcmp(entry.item, idioma->menuItem) == 0)
            (this->*entry.handler)();
}

void TfrmInicial::trocaIdioma(QAction *item)
{
    const Language *encontrado = languageOfMenuItem(item->objectName());
    if (!encontrado)
        return;
    const Language &idioma = *encontrado;

    if (Conexao && Conexao->connected()) {
        if (!askYesNo(Idioma->value("desc_para_alt_idioma")))
            return;
        ui->btConDesc->click();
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
        TraduzInterface();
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

void TfrmInicial::TraduzInterface()
{
    // 1. Month and day names of the format settings.
    AplicaNomesMesesDias();

    // 2. Captions, hints and titles of every form of the window (uPrincipal_textos.cpp and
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
    if (ui->MenuItem34->isChecked())
        ui->MenuItem34->trigger();

    // 4. Lay the window out anew. Only a window already on screen: at start-up this would
    // show the window early and run its first-show work.
    if (isVisible()) {
        hide();
        QCoreApplication::processEvents();
        show();
        QCoreApplication::processEvents();
    }
}

// The main menu's window commands: the product's web pages and help file, the About box, the
// general options, the normal and reduced tool bar, the side panel, running as administrator
// and leaving the program.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/Languages.h"
#include "core/UserManual.h"
#include "core/WebAddresses.h"
#include "core/AboutWindow.h"
#include "core/uDados.h"
#include "core/OptionsWindow.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/StatusIcons.h"
#include "mainwindow/ToolBarIcons.h"
#include "mainwindow/ToolButtonHints.h"
#include "sqleditor/NotesWindow.h"
#include "ui_AboutWindow.h"

#include <QToolButton>
#include <array>

namespace {

constexpr QSize kLargeIcon(32, 32);
constexpr QSize kSmallIcon(16, 16);
constexpr QSize kNormalButton(100, 70);
constexpr int kReducedSide = 32;

bool conectado()
{
    return Conectado == QLatin1String("sim");
}

} // namespace

void TfrmInicial::conectaMenuPrincipal()
{
    connectHandler(ui->MenuItem11, &QAction::triggered, this, &TfrmInicial::MenuItem11Click);
    connectHandler(ui->mnAnotacoes, &QAction::triggered, this, &TfrmInicial::MenuItem81Click);
    connectHandler(m_startPage, &StartPage::webSiteRequested, this, &TfrmInicial::MenuItem11Click);
    connectHandler(ui->MenuItem12, &QAction::triggered, this, &TfrmInicial::openSupportForum);
    connectHandler(m_startPage, &StartPage::forumRequested, this, &TfrmInicial::openSupportForum);
    connectHandler(ui->MenuItem82, &QAction::triggered, this, &TfrmInicial::MenuItem82Click);
    connectHandler(ui->MenuItem8, &QAction::triggered, this, &TfrmInicial::openUserManual);
    connectHandler(m_startPage, &StartPage::manualRequested, this, &TfrmInicial::openUserManual);
    connectHandler(ui->MenuItem14, &QAction::triggered, this, &TfrmInicial::MenuItem14Click);
    connectHandler(ui->MenuItem19, &QAction::triggered, this, &TfrmInicial::MenuItem19Click);
    connectHandler(ui->MenuItem32, &QAction::triggered, this, &TfrmInicial::MenuItem32Click);
    connectHandler(ui->MenuItem35, &QAction::triggered, this, &TfrmInicial::MenuItem35Click);
    connectHandler(ui->MenuItem34, &QAction::triggered, this, &TfrmInicial::MenuItem34Click);
    connectHandler(ui->MenuItem36, &QAction::triggered, this, &TfrmInicial::MenuItem36Click);
    connectHandler(ui->MenuItem27, &QAction::triggered, this, &TfrmInicial::MenuItem27Click);
    connectHandler(ui->btOutros, &QToolButton::clicked, this, &TfrmInicial::btOutrosClick);

    // Running a database tool as root gains nothing on this desktop: the item is offered on
    // Windows only.
#ifndef Q_OS_WIN
    ui->MenuItem32->setVisible(false);
#endif

    const std::pair<QToolButton *, ToolBarPicture> figuras[] = {
        {ui->btScript, ToolBarPicture::Script}, {ui->btNbanco, ToolBarPicture::NewDatabase}, {ui->btNtabela, ToolBarPicture::NewTable}, {ui->btNvisao, ToolBarPicture::NewView}, {ui->btNrotina, ToolBarPicture::NewRoutine}, {ui->btNgatilho, ToolBarPicture::NewTrigger}, {ui->btNevento, ToolBarPicture::NewEvent}, {ui->btNusuario, ToolBarPicture::NewUser}, {ui->btOutros, ToolBarPicture::Others}};
    for (const auto &[botao, figura] : figuras)
        botao->setIcon(makeToolBarIcon(figura));
}

void TfrmInicial::abreEndereco(const QString &endereco)
{
    if (!desktop::seam().openUrl(endereco))
        showWarning(formatPercentS(Idioma->value("nao_possivel_abrir_endereco"), {endereco}));
}

void TfrmInicial::MenuItem11Click()
{
    abreEndereco(QLatin1String(web::kProductSite));
}

void TfrmInicial::openSupportForum()
{
    abreEndereco(QLatin1String(web::kSupportForum));
}

void TfrmInicial::MenuItem82Click()
{
    abreEndereco(QLatin1String(web::kDownloads));
}

void TfrmInicial::openUserManual()
{
    // The manual of the language whose menu item is ticked.
    QString word = QStringLiteral("ingles");
    for (const Language &language : kLanguages) {
        const QAction *item = findChild<QAction *>(QLatin1String(language.menuItem));
        if (item && item->isChecked())
            word = QLatin1String(language.savedWord);
    }
    const QString manual = userManualPage(executableFolder(), word);
    if (manual.isEmpty()) {
        showWarning(formatPercentS(Idioma->value("nao_possivel_abrir_endereco"), {userManualFolder(executableFolder())}));
        return;
    }
    abreEndereco(manual);
}

void TfrmInicial::MenuItem14Click()
{
    AboutWindow sobre(this);
    sobre.ui->pictureLabel->setPixmap(dm->imgAbertura);
    sobre.exec();
}

void TfrmInicial::MenuItem19Click()
{
    OptionsWindow opcoes(this);
    opcoes.exec();
}

// The window closes only when the elevated program has started.
void TfrmInicial::MenuItem32Click()
{
    if (desktop::seam().restartAsAdministrator())
        close();
}

void TfrmInicial::MenuItem35Click()
{
    const std::array<QToolButton *, 9> outros = {ui->btScript, ui->btNbanco, ui->btNtabela,
                                                 ui->btNvisao, ui->btNrotina, ui->btNgatilho,
                                                 ui->btNevento, ui->btNusuario, ui->btOutros};
    // 1. The captions are on the buttons: no hints.
    for (QToolButton *botao : outros) {
        setShowHint(botao, false);
        botao->setToolTip(botao->text());
    }
    // 2. Large pictures with the captions under them, at least 100 x 70.
    for (QToolButton *botao : outros) {
        botao->setIconSize(kLargeIcon);
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setMinimumSize(kNormalButton);
        botao->setMaximumSize(QWIDGETSIZE_MAX, kNormalButton.height());
    }
    // 3.
    ui->btConDesc->setIconSize(kLargeIcon);
    ui->btConDesc->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ui->btConDesc->setIcon(makeConnectButtonIcon(conectado()));
    ui->btConDesc->setMinimumSize(kNormalButton);
    ui->btConDesc->setMaximumSize(QWIDGETSIZE_MAX, kNormalButton.height());
    ui->ToolBar2->setFixedHeight(kNormalButton.height());
    // 4.
    ui->MenuItem35->setChecked(true);
    ui->MenuItem34->setChecked(false);
}

void TfrmInicial::MenuItem34Click()
{
    const std::array<QToolButton *, 10> botoes = {ui->btConDesc, ui->btScript, ui->btNbanco, ui->btNtabela,
                                                  ui->btNvisao, ui->btNrotina, ui->btNgatilho, ui->btNevento,
                                                  ui->btNusuario, ui->btOutros};
    // 1.-2. Pictures only; each caption becomes the hint (the connect button's only while
    // connected: disconnected it keeps its own hint).
    for (QToolButton *botao : botoes) {
        botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        setShowHint(botao, true);
        if (botao != ui->btConDesc || conectado())
            botao->setToolTip(botao->text());
    }
    // 3. Small pictures on 32 x 32 buttons.
    for (QToolButton *botao : botoes) {
        botao->setIconSize(kSmallIcon);
        botao->setFixedSize(kReducedSide, kReducedSide);
    }
    ui->btConDesc->setIcon(makeConnectButtonIcon(conectado()));
    ui->ToolBar2->setFixedHeight(kReducedSide);
    ui->ToolBar2->hide();
    ui->ToolBar2->show();
    // 4.
    ui->MenuItem34->setChecked(true);
    ui->MenuItem35->setChecked(false);
    ui->btConDesc->updateGeometry();
}

void TfrmInicial::MenuItem36Click()
{
    if (!ui->pgBancosEsquemasConexoes->isHidden()) {
        ui->MenuItem36->setChecked(false);
        ui->DivisorBancos->hide();
        ui->pgBancosEsquemasConexoes->hide();
    } else {
        ui->MenuItem36->setChecked(true);
        // The panel and its divider keep their places in the row: the divider stays at the
        // panel's right edge.
        ui->DivisorBancos->show();
        ui->pgBancosEsquemasConexoes->show();
    }
}

void TfrmInicial::MenuItem27Click()
{
    close();
}

// Only MySQL connections are offered; the other families would have their own entries here.
void TfrmInicial::btOutrosClick() {}

void TfrmInicial::MenuItem81Click()
{
    // Each click opens one more notes window; each frees itself when closed.
    auto *notas = new NotesWindow(this);
    notas->setWindowTitle(Idioma->value("panotacoes"));
    notas->show();
}

// The main menu's window commands: the product's web pages and help file, the About box, the
// general options, the normal and reduced tool bar, the side panel, running as administrator
// and leaving the program.
#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/Languages.h"
#include "core/UserManual.h"
#include "core/WebAddresses.h"
#include "core/AboutWindow.h"
#include "core/DataModule.h"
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

bool connected()
{
    return connectedState == QLatin1String("sim");
}

} // namespace

void MainWindow::connectMainMenu()
{
    connectHandler(ui->webSiteAction, &QAction::triggered, this, &MainWindow::onWebSite);
    connectHandler(ui->notesAction, &QAction::triggered, this, &MainWindow::onNotes);
    connectHandler(m_startPage, &StartPage::webSiteRequested, this, &MainWindow::onWebSite);
    connectHandler(ui->forumAction, &QAction::triggered, this, &MainWindow::openSupportForum);
    connectHandler(m_startPage, &StartPage::forumRequested, this, &MainWindow::openSupportForum);
    connectHandler(ui->checkVersionAction, &QAction::triggered, this, &MainWindow::onCheckVersion);
    connectHandler(ui->manualAction, &QAction::triggered, this, &MainWindow::openUserManual);
    connectHandler(m_startPage, &StartPage::manualRequested, this, &MainWindow::openUserManual);
    connectHandler(ui->aboutAction, &QAction::triggered, this, &MainWindow::onAbout);
    connectHandler(ui->optionsAction, &QAction::triggered, this, &MainWindow::onOptions);
    connectHandler(ui->runAsAdministratorAction, &QAction::triggered, this, &MainWindow::onRunAsAdministrator);
    connectHandler(ui->normalToolBarAction, &QAction::triggered, this, &MainWindow::onNormalToolBar);
    connectHandler(ui->reducedToolBarAction, &QAction::triggered, this, &MainWindow::onReducedToolBar);
    connectHandler(ui->sidePanelAction, &QAction::triggered, this, &MainWindow::onSidePanel);
    connectHandler(ui->mainExitAction, &QAction::triggered, this, &MainWindow::onExit);
    connectHandler(ui->moreButton, &QToolButton::clicked, this, &MainWindow::onMoreButton);

    // Running a database tool as root gains nothing on this desktop: the item is offered on
    // Windows only.
#ifndef Q_OS_WIN
    ui->runAsAdministratorAction->setVisible(false);
#endif

    const std::pair<QToolButton *, ToolBarPicture> pictures[] = {
        {ui->sqlEditorButton, ToolBarPicture::Script}, {ui->newDatabaseButton, ToolBarPicture::NewDatabase}, {ui->newTableButton, ToolBarPicture::NewTable}, {ui->newViewButton, ToolBarPicture::NewView}, {ui->newRoutineButton, ToolBarPicture::NewRoutine}, {ui->newTriggerButton, ToolBarPicture::NewTrigger}, {ui->newEventButton, ToolBarPicture::NewEvent}, {ui->newUserButton, ToolBarPicture::NewUser}, {ui->moreButton, ToolBarPicture::Others}};
    for (const auto &[button, picture] : pictures)
        button->setIcon(makeToolBarIcon(picture));
}

void MainWindow::openAddress(const QString &address)
{
    if (!desktop::seam().openUrl(address))
        showWarning(formatPercentS(languageTexts->value("nao_possivel_abrir_endereco"), {address}));
}

void MainWindow::onWebSite()
{
    openAddress(QLatin1String(web::kProductSite));
}

void MainWindow::openSupportForum()
{
    openAddress(QLatin1String(web::kSupportForum));
}

void MainWindow::onCheckVersion()
{
    openAddress(QLatin1String(web::kDownloads));
}

void MainWindow::openUserManual()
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
        showWarning(formatPercentS(languageTexts->value("nao_possivel_abrir_endereco"), {userManualFolder(executableFolder())}));
        return;
    }
    openAddress(manual);
}

void MainWindow::onAbout()
{
    AboutWindow about(this);
    about.ui->pictureLabel->setPixmap(dataModule->splashPicture);
    about.exec();
}

void MainWindow::onOptions()
{
    OptionsWindow options(this);
    options.exec();
}

// The window closes only when the elevated program has started.
void MainWindow::onRunAsAdministrator()
{
    if (desktop::seam().restartAsAdministrator())
        close();
}

void MainWindow::onNormalToolBar()
{
    const std::array<QToolButton *, 9> others = {ui->sqlEditorButton, ui->newDatabaseButton, ui->newTableButton,
                                                 ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton,
                                                 ui->newEventButton, ui->newUserButton, ui->moreButton};
    // 1. The captions are on the buttons: no hints.
    for (QToolButton *button : others) {
        setShowHint(button, false);
        button->setToolTip(button->text());
    }
    // 2. Large pictures with the captions under them, at least 100 x 70.
    for (QToolButton *button : others) {
        button->setIconSize(kLargeIcon);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumSize(kNormalButton);
        button->setMaximumSize(QWIDGETSIZE_MAX, kNormalButton.height());
    }
    // 3.
    ui->connectionsButton->setIconSize(kLargeIcon);
    ui->connectionsButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ui->connectionsButton->setIcon(makeConnectButtonIcon(connected()));
    ui->connectionsButton->setMinimumSize(kNormalButton);
    ui->connectionsButton->setMaximumSize(QWIDGETSIZE_MAX, kNormalButton.height());
    ui->mainToolBar->setFixedHeight(kNormalButton.height());
    // 4.
    ui->normalToolBarAction->setChecked(true);
    ui->reducedToolBarAction->setChecked(false);
}

void MainWindow::onReducedToolBar()
{
    const std::array<QToolButton *, 10> buttons = {ui->connectionsButton, ui->sqlEditorButton, ui->newDatabaseButton, ui->newTableButton,
                                                   ui->newViewButton, ui->newRoutineButton, ui->newTriggerButton, ui->newEventButton,
                                                   ui->newUserButton, ui->moreButton};
    // 1.-2. Pictures only; each caption becomes the hint (the connect button's only while
    // connected: disconnected it keeps its own hint).
    for (QToolButton *button : buttons) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        setShowHint(button, true);
        if (button != ui->connectionsButton || connected())
            button->setToolTip(button->text());
    }
    // 3. Small pictures on 32 x 32 buttons.
    for (QToolButton *button : buttons) {
        button->setIconSize(kSmallIcon);
        button->setFixedSize(kReducedSide, kReducedSide);
    }
    ui->connectionsButton->setIcon(makeConnectButtonIcon(connected()));
    ui->mainToolBar->setFixedHeight(kReducedSide);
    ui->mainToolBar->hide();
    ui->mainToolBar->show();
    // 4.
    ui->reducedToolBarAction->setChecked(true);
    ui->normalToolBarAction->setChecked(false);
    ui->connectionsButton->updateGeometry();
}

void MainWindow::onSidePanel()
{
    if (!ui->sideTabs->isHidden()) {
        ui->sidePanelAction->setChecked(false);
        ui->sideDivider->hide();
        ui->sideTabs->hide();
    } else {
        ui->sidePanelAction->setChecked(true);
        // The panel and its divider keep their places in the row: the divider stays at the
        // panel's right edge.
        ui->sideDivider->show();
        ui->sideTabs->show();
    }
}

void MainWindow::onExit()
{
    close();
}

// Only MySQL connections are offered; the other families would have their own entries here.
void MainWindow::onMoreButton() {}

void MainWindow::onNotes()
{
    // Each click opens one more notes window; each frees itself when closed.
    auto *notes = new NotesWindow(this);
    notes->setWindowTitle(languageTexts->value("panotacoes"));
    notes->show();
}

// Start-up and shut-down of the main window.
#include "mainwindow/MainWindow.h"

#include "core/ErrorHook.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/RegionalSettings.h"
#include "core/Termination.h"
#include "core/ToolWindows.h"
#include "connections/StoredPassword.h"
#include "core/DataModule.h"
#include "files/OwnerOnly.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProxyStyle>
#include <QTabBar>
#include <QTemporaryFile>

namespace {

// Tool tips appear at once.
class NoHintPauseStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Copies the template under a temporary name in the settings folder (created readable only
// by the user) and renames it into place, so a failed copy never leaves a settings file.
void copySettingsTemplate(const QString &templatePath, const QString &target)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("settings template not readable");
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError || content.isEmpty())
        throw std::runtime_error("settings template not readable");

    QTemporaryFile temporary(target + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        throw std::runtime_error("settings file not writable");
    const QString temporaryName = temporary.fileName();
    const bool written = temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && temporary.write(content) == content.size() && temporary.flush();
    temporary.close();
    if (!written || !QFile::rename(temporaryName, target)) {
        QFile::remove(temporaryName);
        throw std::runtime_error("settings file not writable");
    }
}

// The settings folder, the settings file (sealed passwords) and the password key file are the
// user's alone: one that others can read (a restored backup) is tightened, and the user told;
// one that cannot be tightened is refused, as ssh refuses a private key others can read.
bool restrictSettingsToOwner(const QString &settingsFolder)
{
    QStringList tightened;
    QStringList refused;
    for (const QString &path : {settingsFolder, settingsFolder + QStringLiteral("/qovauser.db"),
                                storedPasswordKeyFile()}) {
        switch (files::restrictToOwner(path)) {
        case files::OwnerOnly::Tightened:
            tightened << QDir::toNativeSeparators(path);
            break;
        case files::OwnerOnly::Failed:
            refused << QDir::toNativeSeparators(path);
            break;
        case files::OwnerOnly::Missing:
        case files::OwnerOnly::Already:
            break;
        }
    }
    if (!refused.isEmpty()) {
        showWarning(languageTexts->value("conf_permissoes_recusadas") + QStringLiteral("\n\n") + refused.join(QLatin1Char('\n')));
        return false;
    }
    if (!tightened.isEmpty())
        showWarning(languageTexts->value("conf_permissoes_restritas") + QStringLiteral("\n\n")
                    + tightened.join(QLatin1Char('\n')));
    return true;
}

} // namespace

void MainWindow::setUpWindow()
{
    try {
        // 1. Pictures of the start page.
        m_startPage->setPictures(dataModule->backgroundPicture, dataModule->logoPicture);

        // 2. Hints without delay.
        if (!dynamic_cast<NoHintPauseStyle *>(QApplication::style()))
            QApplication::setStyle(new NoHintPauseStyle);

        // 3. English first: the texts every later message falls back on. These two texts
        // are fixed because no language file could be read.
        if (!languageTexts->loadFromFile(executableFolder() + QStringLiteral("linguagens/ingles.dat"))) {
            desktop::messageBox(
                QStringLiteral("Language file missing, corrupt or renamed. Reinstalling the application may "
                               "solve the problems. The application will close."),
                QStringLiteral("Fatal error"), desktop::BoxKind::Error);
            requestTermination(1);
            return;
        }

        // 4.
        setWindowTitle(QCoreApplication::applicationName());

        // 5. Layout.
        ui->statusBarSeparator->setFixedWidth(0);
        ui->pageTabs->tabBar()->hide();
        m_startPage->showConnected(false);

        // 6. Settings folder, readable only by the user; hidden by its leading dot.
        const QString settingsFolder = userFolder + settingsFolderName;
        try {
            if (!QDir(settingsFolder).exists()
                && !QDir().mkdir(settingsFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner))
                throw std::runtime_error("settings folder not created");
            QCoreApplication::processEvents();
        } catch (...) {
            showWarning(languageTexts->value("erro_criar_dir_conf"));
            requestTermination(1);
            return;
        }
        if (!restrictSettingsToOwner(settingsFolder)) {
            requestTermination(1);
            return;
        }

        // 7. Settings database, copied from the template on the first start.
        const QString settingsFile = settingsFolder + QStringLiteral("/qovauser.db");
        const bool firstStart = !QFile::exists(settingsFile);
        try {
            if (firstStart)
                copySettingsTemplate(executableFolder() + QStringLiteral("dididariv.db"), settingsFile);
            dataModule->settingsDatabase->setDatabase(settingsFile);
            dataModule->settingsDatabase->connect();
            dataModule->settingsTable->open();
            dataModule->hostsTable->open();
            if (firstStart) {
                dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais"));
                if (!dataModule->writeSetting(QStringLiteral("idioma_atual"), QStringLiteral("ingles")))
                    throw std::runtime_error("settings not writable");
            }
        } catch (...) {
            // A copy that cannot be opened (a damaged template) is not kept: the next start
            // copies the template again instead of failing on the same file.
            if (firstStart) {
                dataModule->settingsDatabase->disconnect();
                QFile::remove(settingsFile);
            }
            showWarning(languageTexts->value("erro_criar_arq_conf"));
            requestTermination(1);
            return;
        }

        // 8. The saved language; the switch saves and asks nothing while startUpDone is false.
        dataModule->selectSettingsGroup(QStringLiteral("opcoes_gerais"));
        QString language;
        dataModule->readSetting(QStringLiteral("idioma_atual"), false, language);
        applySavedLanguage(language);

        // 9.
        applyStartUpRegionalSettings();

        // 10. Only the MySQL kinds are listed.
        const QString soMySQL = QStringLiteral("tipo like 'MySQL*'");
        // Opened before the filter is set: a filter binds to the fields of an open dataset.
        if (!dataModule->hostsTable->isOpen())
            dataModule->hostsTable->open();
        dataModule->hostsTable->setFilter(soMySQL);
        m_connectionsPage->openMySqlOnly();

        // 11.
        QCoreApplication::processEvents();
    } catch (...) {
        requestTermination(1);
    }
}

void MainWindow::onShown()
{
    if (!startUpDone) {
        setUnhandledExceptionHandler([this](std::exception_ptr error) { handleUnexpectedFailure(error); });
        ui->normalToolBarAction->trigger();
        for (int page = 1; page <= 6; ++page)
            ui->pageTabs->setTabVisible(page, false);
        ui->pageTabs->setCurrentWidget(m_startPage);
        if (ui->sideTabs->isVisibleTo(this)) {
            ui->sideTabs->setTabVisible(ui->sideTabs->indexOf(m_serverPage), false);
            ui->sideTabs->setTabVisible(ui->sideTabs->indexOf(m_connectionsPage), true);
            ui->sideTabs->setCurrentWidget(m_connectionsPage);
        }
        setWindowState(windowState() | Qt::WindowMaximized);
        startUpDone = true;
    }
    ui->toolBarEndLabel->hide();
}

// Sizes whatever the window's size: the property tabs and DDL views keep their least heights
// and the side panel its width. The lists share their page with their panel through a splitter
// (their starting heights are set when the panel first shows) and fill it while it is hidden.
void MainWindow::onResized()
{
    ui->pageTabs->setMinimumWidth(756);
    ui->sideTabs->setFixedWidth(250);
}

bool MainWindow::onClosing()
{
    if (!dataTab()->mayReset())
        return false;
    if (!toolwindows::close(toolwindows::Kind::TableCreator))
        return false;
    if (!toolwindows::close(toolwindows::Kind::SqlEditor))
        return false;
    requestTermination(0);
    return true;
}

void MainWindow::tearDownWindow()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    setUnhandledExceptionHandler(nullptr);
    ProcessState::releaseShared();
}

// The application-wide handler of failures that escape an event handler.
#include "mainwindow/MainWindow.h"

#include "connections/ConnectionManager.h"
#include "core/ErrorClassification.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "core/ErrorWindow.h"
#include "ui_ErrorWindow.h"

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// What a wait on the server that the user cancelled says; nothing for any other failure.
std::optional<QString> cancelledWaitText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const WaitCancelled &cancelled) {
        return cancelled.message();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

// A network or server failure gets an error box and cancels an open connection manager; a wait
// the user cancelled is said in an information box; anything else gets the unexpected-error
// window, from which the user may leave the program.
void MainWindow::handleUnexpectedFailure(std::exception_ptr error)
{
    restoreDefaultCursor();
    if (const std::optional<QString> cancelled = cancelledWaitText(error)) {
        showInformation(*cancelled);
        return;
    }
    const QString message = failureMessage(error);

    switch (classifyFailure(message)) {
    case FailureKind::Network:
        showError(failureText(QStringLiteral("nao_possivel_conectar"), message));
        break;
    case FailureKind::DataAccess:
        showError(failureText(QStringLiteral("erro_acesso_dados"), message));
        break;
    case FailureKind::Unexpected: {
        int result = QDialog::Rejected;
        {
            ErrorWindow window(this);
            window.ui->titleLabel->setText(languageTexts->value("erro_inesperado"));
            window.ui->messageLabel->setText(formatPercentS(languageTexts->value("erro_inesperado_mensagem"),
                                                            {kCrLf + message + kCrLf + kCrLf}));
            window.ui->leaveButton->setVisible(true);
            window.ui->leaveButton->setText(languageTexts->value("derro_1"));
            window.ui->continueButton->setText(languageTexts->value("derro_2"));
            result = window.exec();
        }
        // Leaving goes through the window's closing rules, so an editor with unsaved work
        // still asks first.
        if (result == ErrorWindow::Leave)
            close();
        return;
    }
    }

    if (activeConnectionManager && activeConnectionManager->isVisible())
        activeConnectionManager->reject();
}

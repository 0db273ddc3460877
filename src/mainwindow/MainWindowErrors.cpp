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
    const QString mensagem = failureMessage(error);

    switch (classifyFailure(mensagem)) {
    case FailureKind::Network:
        showError(failureText(QStringLiteral("nao_possivel_conectar"), mensagem));
        break;
    case FailureKind::DataAccess:
        showError(failureText(QStringLiteral("erro_acesso_dados"), mensagem));
        break;
    case FailureKind::Unexpected: {
        int resultado = QDialog::Rejected;
        {
            ErrorWindow janela(this);
            janela.ui->titleLabel->setText(Idioma->value("erro_inesperado"));
            janela.ui->messageLabel->setText(formatPercentS(Idioma->value("erro_inesperado_mensagem"),
                                                            {kCrLf + mensagem + kCrLf + kCrLf}));
            janela.ui->leaveButton->setVisible(true);
            janela.ui->leaveButton->setText(Idioma->value("derro_1"));
            janela.ui->continueButton->setText(Idioma->value("derro_2"));
            resultado = janela.exec();
        }
        // Leaving goes through the window's closing rules, so an editor with unsaved work
        // still asks first.
        if (resultado == ErrorWindow::Leave)
            close();
        return;
    }
    }

    if (activeConnectionManager && activeConnectionManager->isVisible())
        activeConnectionManager->reject();
}

// The application-wide handler of failures that escape an event handler.
#include "mainwindow/uPrincipal.h"

#include "core/Messages.h"
#include "db/SqlException.h"


// Until the unexpected-error window exists, the failure is shown in an error box and the
// program goes on.
void TfrmInicial::TrataErros(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const db::SqlException &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    showError(message);
}

// The application-wide handler of failures that escape an event handler.
#include "mainwindow/uPrincipal.h"

#include "core/Messages.h"

// Until the unexpected-error window exists, the failure is shown in an error box and the
// program goes on.
void TfrmInicial::TrataErros(std::exception_ptr error)
{
    showError(failureMessage(error));
}

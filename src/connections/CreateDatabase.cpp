#include "connections/CreateDatabase.h"

void openCreateDatabaseDialog(QWidget *parent, const QString &connectionKind)
{
    // The create-database dialogs are not built yet; the connection manager already calls here.
    Q_UNUSED(parent);
    Q_UNUSED(connectionKind);
}

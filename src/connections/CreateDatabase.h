#pragma once
// Opens, modally, the create-database dialog that belongs to a connection kind, using the
// temporary connection `ConexaoTemporaria` the caller has prepared.
#include <QString>

class QWidget;

void openCreateDatabaseDialog(QWidget *parent, const QString &connectionKind);

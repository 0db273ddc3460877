#pragma once
// Pictures of the main tool bar's buttons, drawn in code at 32 x 32 (normal tool bar) and
// 16 x 16 (reduced tool bar); the connect button's picture is makeConnectButtonIcon.
//
//   ui->newTableButton->setIcon(makeToolBarIcon(ToolBarPicture::NewTable));
#include <QIcon>

enum class ToolBarPicture { Script,
                            NewDatabase,
                            NewTable,
                            NewView,
                            NewRoutine,
                            NewTrigger,
                            NewEvent,
                            NewUser,
                            Others };

QIcon makeToolBarIcon(ToolBarPicture picture);

// The 16 x 16 picture of a table or of a view, as the data tab's table chooser shows them.
QIcon makeTableIcon(bool view);

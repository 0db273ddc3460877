#pragma once
// Pictures of the connection status, drawn in code.
//
//   dataModule->statusIcons = makeStatusIcons();
//   ui->statusServerIcon->setPixmap(dataModule->statusIcons[0].pixmap(16, 16));
#include <QIcon>
#include <QList>
#include <QPixmap>

class QPainter;
class QColor;

// Ten 16 x 16 icons, by index: 0-3 the server of the open connection (MySQL, PostgreSQL,
// Firebird, SQLite family), 4 the connected user, 5 a database, 6-9 a registered connection of
// those four families that is not the open one.
QList<QIcon> makeStatusIcons();

// A 16 x 16 database: highlighted for the open (current) one, grey otherwise.
QPixmap makeDatabasePicture(bool current);
// The database cylinder in the colour, drawn into a 16 x 16 box at the painter's origin.
void paintDatabase(QPainter &p, const QColor &colour);

// The picture of the manage / disconnect tool button: a plug apart (disconnected) or joined.
QIcon makeConnectButtonIcon(bool connected);

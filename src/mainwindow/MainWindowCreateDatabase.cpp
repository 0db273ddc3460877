// Creating a database from the main window: the tool button, the menu entry and the entries of
// the connections and databases pop-ups.
#include "mainwindow/MainWindow.h"

#include "connections/CreateMySqlDatabaseDialog.h"
#include "core/Handlers.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/ServerPage.h"
#include "ui_MainWindow.h"

// All four entry points lead to the same handler, so the tool button, the menu item and both
// pages' pop-up requests run one dialog flow.
void MainWindow::connectCreateDatabase()
{
    connectHandler(ui->newDatabaseButton, &QToolButton::clicked, this, &MainWindow::onNewDatabase);
    connectHandler(ui->menuNewDatabaseAction, &QAction::triggered, this, &MainWindow::onNewDatabase);
    connectHandler(m_connectionsPage, &ConnectionsPage::newDatabaseRequested, this, &MainWindow::onNewDatabase);
    connectHandler(m_serverPage, &ServerPage::newDatabaseRequested, this, &MainWindow::onNewDatabase);
}

void MainWindow::onNewDatabase()
{
    {
        // 1.
        TemporaryConnection temporary;
        // A missing or closed connection counts as not connected, and the dialog then falls back
        // to the MySQL 5.x kind with empty server inputs.
        const bool connected = serverConnection && serverConnection->connected();
        QString selector;
        if (connected) {
            temporary->setProtocol(serverConnection->protocol());
            selector = serverConnection->protocol();
        } else {
            // This also changes the window's shared currentConnectionKind, not only the local
            // selector.
            currentConnectionKind = QStringLiteral("MySQL 5.x / MariaDB 5.x");
            temporary->setProtocol(QStringLiteral("mysql-5"));
            selector = currentConnectionKind;
        }
        // Lowercasing lets the test below match protocol names and display kinds alike: "MySQL 5.x
        // / MariaDB 5.x" becomes "mysql 5.x / mariadb 5.x", which contains "mysql".
        selector = selector.toLower();
        temporary->setTransactIsolation(db::TransactionIsolation::ReadCommitted);

        // 2. Only the MySQL family has a dialog here.
        if (selector.contains(QLatin1String("mysql"))) {
            CreateMySqlDatabaseDialog dialog(this);
            if (connected) {
                // Only a live connection supplies the host, user, password, port and the charset
                // and collation in use.
                dialog.fillServerInputs(serverConnection->hostName(), serverConnection->user(), serverConnection->password(), serverConnection->port());
                dialog.selectCharset(connectionCharset, connectionCollation);
            }
            // The databases list is reloaded only after an accepted dialog on a connection that is
            // still open.
            if (dialog.exec() == QDialog::Accepted && serverConnection->connected())
                m_serverPage->reloadDatabases();
        }
        // 3. The dialog and `temporaryConnection` are freed here.
    }
    // 4.
    m_connectionsPage->reload();
}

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
        TemporaryConnection temporaria;
        const bool conectado = Conexao && Conexao->connected();
        QString seletor;
        if (conectado) {
            temporaria->setProtocol(Conexao->protocol());
            seletor = Conexao->protocol();
        } else {
            TipoConexao = QStringLiteral("MySQL 5.x / MariaDB 5.x");
            temporaria->setProtocol(QStringLiteral("mysql-5"));
            seletor = TipoConexao;
        }
        seletor = seletor.toLower();
        temporaria->setTransactIsolation(db::TransactionIsolation::ReadCommitted);

        // 2. Only the MySQL family has a dialog here.
        if (seletor.contains(QLatin1String("mysql"))) {
            CreateMySqlDatabaseDialog dialogo(this);
            if (conectado) {
                dialogo.fillServerInputs(Conexao->hostName(), Conexao->user(), Conexao->password(), Conexao->port());
                dialogo.selectCharset(ConjCaracConexao, ColacaoConexao);
            }
            if (dialogo.exec() == QDialog::Accepted && Conexao->connected())
                m_serverPage->reloadDatabases();
        }
        // 3. The dialog and `ConexaoTemporaria` are freed here.
    }
    // 4.
    m_connectionsPage->reload();
}

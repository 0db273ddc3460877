/*
 * Lets the user pick a SQLite file name, typed or chosen through the desktop save dialog. Create
 * closes the dialog with OK without touching the file, and cancel rejects it.
 */
#include "connections/CreateSqliteDatabaseDialog.h"

#include "core/Handlers.h"
#include "core/DataModule.h"
#include "desktop/Desktop.h"
#include "ui_CreateSqliteDatabaseDialog.h"

#include <QShowEvent>

CreateSqliteDatabaseDialog::CreateSqliteDatabaseDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CreateSqliteDatabaseDialog>())
{
    ui->setupUi(this);
    ui->bannerImage->setPixmap(dataModule->bannerPicture);
    connectHandler(ui->browseButton, &QToolButton::clicked, this, &CreateSqliteDatabaseDialog::onBrowse);
    connectHandler(ui->createButton, &QPushButton::clicked, this, &CreateSqliteDatabaseDialog::onCreate);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CreateSqliteDatabaseDialog::~CreateSqliteDatabaseDialog() = default;

void CreateSqliteDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->fileNameEdit->setFocus();
}

void CreateSqliteDatabaseDialog::onBrowse()
{
    // The save dialog starts from the name already typed; the filter offers the usual SQLite
    // extensions and then any file.
    const QString file = desktop::seam().saveFileName(this, QString(), ui->fileNameEdit->text(),
                                                      QStringLiteral("SQLite (*.db *.sqlite *.db3);;* (*)"));
    // An empty result, as from cancelling the save dialog, leaves the typed name unchanged.
    if (!file.isEmpty())
        ui->fileNameEdit->setText(file);
}

void CreateSqliteDatabaseDialog::onCreate()
{
    accept();
}

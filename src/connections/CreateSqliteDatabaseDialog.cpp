#include "connections/CreateSqliteDatabaseDialog.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "desktop/Desktop.h"
#include "ui_CreateSqliteDatabaseDialog.h"

#include <QShowEvent>

CreateSqliteDatabaseDialog::CreateSqliteDatabaseDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CreateSqliteDatabaseDialog>())
{
    ui->setupUi(this);
    ui->imgBanner->setPixmap(dm->imgVbanner);
    connectHandler(ui->btArquivo, &QToolButton::clicked, this, &CreateSqliteDatabaseDialog::btArquivoClick);
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &CreateSqliteDatabaseDialog::BitBtn1Click);
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

CreateSqliteDatabaseDialog::~CreateSqliteDatabaseDialog() = default;

void CreateSqliteDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->FileNameEdit1->setFocus();
}

void CreateSqliteDatabaseDialog::btArquivoClick()
{
    const QString file = desktop::seam().saveFileName(this, QString(), ui->FileNameEdit1->text(),
                                                      QStringLiteral("SQLite (*.db *.sqlite *.db3);;* (*)"));
    if (!file.isEmpty())
        ui->FileNameEdit1->setText(file);
}

void CreateSqliteDatabaseDialog::BitBtn1Click()
{
    accept();
}

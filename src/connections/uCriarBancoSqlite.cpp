/*
 * Asks for the file of a new SQLite database. The tool button opens a save-file chooser whose pick
 * fills FileNameEdit1, and the confirm button only accepts the dialog; the dialog creates nothing
 * itself.
 */
#include "connections/uCriarBancoSqlite.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "desktop/Desktop.h"
#include "ui_uCriarBancoSqlite.h"

#include <QShowEvent>

TfCriarBancoSqlite::TfCriarBancoSqlite(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfCriarBancoSqlite>())
{
    ui->setupUi(this);
    ui->imgBanner->setPixmap(dm->imgVbanner);
    connectHandler(ui->btArquivo, &QToolButton::clicked, this, &TfCriarBancoSqlite::btArquivoClick);
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &TfCriarBancoSqlite::BitBtn1Click);
    // The second button rejects the dialog and leaves the name unused.
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfCriarBancoSqlite::~TfCriarBancoSqlite() = default;

void TfCriarBancoSqlite::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->FileNameEdit1->setFocus();
}

void TfCriarBancoSqlite::btArquivoClick()
{
    const QString file = desktop::seam().saveFileName(this, QString(), ui->FileNameEdit1->text(),
                                                      QStringLiteral("SQLite (*.db *.sqlite *.db3);;* (*)"));
    // A cancelled chooser returns an empty name, and the text already typed stays.
    if (!file.isEmpty())
        ui->FileNameEdit1->setText(file);
}

void TfCriarBancoSqlite::BitBtn1Click()
{
    accept();
}

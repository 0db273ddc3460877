/*
 * Runs a two-page wizard. Each show returns to the connection page with a "Conectar" button and
 * the back button hidden. The button moves to the database page and relabels itself "Criar", and
 * back returns to the connection page.
 */
#include "connections/CreatePostgresDatabaseDialog.h"

#include "core/Handlers.h"
#include "core/DataModule.h"
#include "ui_CreatePostgresDatabaseDialog.h"

#include <QShowEvent>

CreatePostgresDatabaseDialog::CreatePostgresDatabaseDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CreatePostgresDatabaseDialog>())
{
    ui->setupUi(this);
    connectHandler(ui->createButton, &QPushButton::clicked, this, &CreatePostgresDatabaseDialog::onCreate);
    connectHandler(ui->backButton, &QPushButton::clicked, this, &CreatePostgresDatabaseDialog::onBack);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setUpWindow();
}

CreatePostgresDatabaseDialog::~CreatePostgresDatabaseDialog() = default;

void CreatePostgresDatabaseDialog::setUpWindow()
{
    ui->bannerImage->setPixmap(dataModule->bannerPicture);
    ui->hostEdit->setText(QStringLiteral("localhost"));
    ui->portEdit->setText(QStringLiteral("5432"));
    ui->userEdit->setText(QStringLiteral("postgres"));
    // Forty-two encodings come from one comma-separated literal; the combo starts empty, so the
    // first one, BIG5, becomes the initial choice.
    ui->encodingCombo->addItems(
        QStringLiteral("BIG5,EUC_CN,EUC_JP,EUC_JIS_2004,EUC_KR,EUC_TW,GB18030,GBK,ISO_8859_5,ISO_8859_6,ISO_8859_7,"
                       "ISO_8859_8,JOHAB,KOI8R,KOI8U,LATIN1,LATIN2,LATIN3,LATIN4,LATIN5,LATIN6,LATIN7,LATIN8,LATIN9,"
                       "LATIN10,MULE_INTERNAL,SJIS,SHIFT_JIS_2004,SQL_ASCII,UHC,UTF8,WIN866,WIN874,WIN1250,WIN1251,"
                       "WIN1252,WIN1253,WIN1254,WIN1255,WIN1256,WIN1257,WIN1258")
            .split(QLatin1Char(',')));
}

void CreatePostgresDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    onShown();
}

void CreatePostgresDatabaseDialog::onShown()
{
    // Every show starts on the connection page, even when the dialog was last closed on the
    // database page.
    showConnectionPage();
    ui->hostEdit->setFocus();
}

void CreatePostgresDatabaseDialog::showConnectionPage()
{
    ui->pages->setCurrentWidget(ui->connectionPage);
    ui->createButton->setText(QStringLiteral("Conectar"));
    ui->backButton->hide();
}

void CreatePostgresDatabaseDialog::onCreate()
{
    // On the database page the button has no effect; only the connection page moves forward.
    if (ui->pages->currentWidget() != ui->connectionPage)
        return;
    ui->pages->setCurrentWidget(ui->databasePage);
    ui->createButton->setText(QStringLiteral("Criar"));
    ui->backButton->show();
    // The name input gets the focus because it is the only input on the page just shown.
    ui->nameEdit->setFocus();
}

void CreatePostgresDatabaseDialog::onBack()
{
    showConnectionPage();
}

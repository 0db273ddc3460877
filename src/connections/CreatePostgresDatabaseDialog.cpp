#include "connections/CreatePostgresDatabaseDialog.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "ui_CreatePostgresDatabaseDialog.h"

#include <QShowEvent>

CreatePostgresDatabaseDialog::CreatePostgresDatabaseDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::CreatePostgresDatabaseDialog>())
{
    ui->setupUi(this);
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &CreatePostgresDatabaseDialog::BitBtn1Click);
    connectHandler(ui->BitBtn3, &QPushButton::clicked, this, &CreatePostgresDatabaseDialog::BitBtn3Click);
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

CreatePostgresDatabaseDialog::~CreatePostgresDatabaseDialog() = default;

void CreatePostgresDatabaseDialog::FormCreate()
{
    ui->imgBanner->setPixmap(dm->imgVbanner);
    ui->edHost->setText(QStringLiteral("localhost"));
    ui->edPorta->setText(QStringLiteral("5432"));
    ui->edLogin->setText(QStringLiteral("postgres"));
    ui->cbEncoding->addItems(
        QStringLiteral("BIG5,EUC_CN,EUC_JP,EUC_JIS_2004,EUC_KR,EUC_TW,GB18030,GBK,ISO_8859_5,ISO_8859_6,ISO_8859_7,"
                       "ISO_8859_8,JOHAB,KOI8R,KOI8U,LATIN1,LATIN2,LATIN3,LATIN4,LATIN5,LATIN6,LATIN7,LATIN8,LATIN9,"
                       "LATIN10,MULE_INTERNAL,SJIS,SHIFT_JIS_2004,SQL_ASCII,UHC,UTF8,WIN866,WIN874,WIN1250,WIN1251,"
                       "WIN1252,WIN1253,WIN1254,WIN1255,WIN1256,WIN1257,WIN1258")
            .split(QLatin1Char(',')));
}

void CreatePostgresDatabaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void CreatePostgresDatabaseDialog::FormShow()
{
    showConnectionPage();
    ui->edHost->setFocus();
}

void CreatePostgresDatabaseDialog::showConnectionPage()
{
    ui->Notebook1->setCurrentWidget(ui->Page1);
    ui->BitBtn1->setText(QStringLiteral("Conectar"));
    ui->BitBtn3->hide();
}

void CreatePostgresDatabaseDialog::BitBtn1Click()
{
    if (ui->Notebook1->currentWidget() != ui->Page1)
        return;
    ui->Notebook1->setCurrentWidget(ui->Page2);
    ui->BitBtn1->setText(QStringLiteral("Criar"));
    ui->BitBtn3->show();
    ui->edNome->setFocus();
}

void CreatePostgresDatabaseDialog::BitBtn3Click()
{
    showConnectionPage();
}

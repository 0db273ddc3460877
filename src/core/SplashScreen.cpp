#include "core/SplashScreen.h"

#include "core/BuildVersion.h"
#include "core/Handlers.h"
#include "core/ProcessState.h"
#include "core/uDados.h"
#include "sql/SettingsStatements.h"
#include "ui_SplashScreen.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

SplashScreen *fSplashScreen = nullptr;

QString splashVersionText()
{
    return QStringLiteral("Version ") + fileVersionText();
}

SplashScreen::SplashScreen(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui(std::make_unique<Ui::SplashScreen>())
{
    ui->setupUi(this);
    setFixedSize(560, 400);
    dbMaster = new db::Connection(this);
    dbMaster->setProtocol(QStringLiteral("sqlite-3"));
    tbImagens = new db::Query(dbMaster, this);
    tbImagens->setReadOnly(true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connectHandler(Timer1, &QTimer::timeout, this, &SplashScreen::Timer1Timer);
    FormCreate();
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SplashScreen::FormCreate()
{
    setWindowTitle(QApplication::applicationName());
    ui->Label1->setText(splashVersionText());
    ui->Label2->setText(QStringLiteral("Starting loading. Wait ..."));
    m_my = QStringLiteral("MY");
    m_win = QStringLiteral("WIN");
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // A missing or unreadable "master.db" leaves the built-in pictures.
    try {
        // Opening a missing SQLite file would create an empty one beside the executable.
        const QString master = executableFolder() + QStringLiteral("master.db");
        if (!QFile::exists(master))
            throw std::runtime_error("master.db missing");
        dbMaster->setDatabase(master);
        dbMaster->connect();
        abreImagem(QStringLiteral("A") + m_my + m_win);
        const QPixmap picture = imagemAtual();
        if (!picture.isNull())
            ui->Image1->setPixmap(picture);
    } catch (...) {
    }
    if (!ui->Image1->pixmap().isNull())
        return;
    QPixmap plain(560, 400);
    plain.fill(QColor(22, 64, 110));
    ui->Image1->setPixmap(plain);
}

void SplashScreen::FormShow()
{
    Timer1->start();
}

void SplashScreen::abreImagem(const QString &nome)
{
    tbImagens->close();
    tbImagens->setSQL(sql::pictureStatement(nome));
    tbImagens->open();
}

QPixmap SplashScreen::imagemAtual() const
{
    QPixmap picture;
    if (tbImagens->isOpen() && tbImagens->rowCount() > 0)
        picture.loadFromData(tbImagens->rawValue(0, 0));
    return picture;
}

void SplashScreen::Timer1Timer()
{
    Timer1->stop();
    ProcessState::start();
    ui->Label2->setText(QStringLiteral("Checking settings ..."));
    QCoreApplication::processEvents();

    // A failure leaves that picture and the ones after it built in.
    try {
        auto take = [this](QPixmap &target) {
            const QPixmap picture = imagemAtual();
            if (picture.isNull())
                throw std::runtime_error("picture not readable");
            target = picture;
        };
        if (!dbMaster->connected())
            throw std::runtime_error("master.db not open");
        take(dm->imgAbertura);
        abreImagem(QStringLiteral("B") + m_my + m_win);
        take(dm->imgVbanner);
        abreImagem(QStringLiteral("C") + m_my + m_win);
        take(dm->imgLogo);
        abreImagem(QStringLiteral("E") + m_my);
        take(dm->imgFundo);
        tbImagens->close();
        dbMaster->disconnect();
    } catch (...) {
    }
    accept();
}

/*
 * Shows the splash window, then loads pictures from "master.db" beside the executable. The
 * constructor sets up an SQLite connection, a read-only query and a one-second single-shot timer.
 * setUpWindow shows picture "A", or a plain fill when none can be read. The first show made by the
 * program starts the timer. onLoadTimer starts ProcessState and copies four pictures into
 * dataModule. It then disconnects and accepts. The "A" row that setUpWindow opens stays open for
 * onLoadTimer to read.
 */
#include "core/SplashScreen.h"

#include "core/BuildVersion.h"
#include "core/Handlers.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "sql/SettingsStatements.h"
#include "ui_SplashScreen.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

SplashScreen *activeSplashScreen = nullptr;

QString splashVersionText()
{
    return QStringLiteral("Version ") + fileVersionText();
}

SplashScreen::SplashScreen(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui(std::make_unique<Ui::SplashScreen>())
{
    ui->setupUi(this);
    // The size matches the 560 by 400 plain picture used as the fallback.
    setFixedSize(560, 400);
    picturesDatabase = new db::Connection(this);
    picturesDatabase->setProtocol(QStringLiteral("sqlite-3"));
    pictureQuery = new db::Query(picturesDatabase, this);
    pictureQuery->setReadOnly(true);
    loadTimer = new QTimer(this);
    loadTimer->setInterval(1000);
    loadTimer->setSingleShot(true);
    connectHandler(loadTimer, &QTimer::timeout, this, &SplashScreen::onLoadTimer);
    setUpWindow();
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising, so only
    // the program's own show starts loading.
    if (!event->spontaneous())
        onShown();
}

void SplashScreen::setUpWindow()
{
    setWindowTitle(QApplication::applicationName());
    ui->versionLabel->setText(splashVersionText());
    ui->statusLabel->setText(QStringLiteral("Starting loading. Wait ..."));
    // Picture names are built from these parts: "A" + m_my + m_win gives "AMYWIN".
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
        picturesDatabase->setDatabase(master);
        picturesDatabase->connect();
        // The row is left open: onLoadTimer takes the splash picture from it without reading it
        // again.
        openPicture(QStringLiteral("A") + m_my + m_win);
        const QPixmap picture = currentPicture();
        if (!picture.isNull())
            ui->pictureLabel->setPixmap(picture);
    } catch (...) {
    }
    // A null pixmap means no picture was set above, whether because the file was missing, the
    // query failed or the data was unreadable.
    if (!ui->pictureLabel->pixmap().isNull())
        return;
    QPixmap plain(560, 400);
    plain.fill(QColor(22, 64, 110));
    ui->pictureLabel->setPixmap(plain);
}

void SplashScreen::onShown()
{
    loadTimer->start();
}

void SplashScreen::openPicture(const QString &name)
{
    pictureQuery->close();
    pictureQuery->setSQL(sql::pictureStatement(name));
    pictureQuery->open();
}

QPixmap SplashScreen::currentPicture() const
{
    QPixmap picture;
    if (pictureQuery->isOpen() && pictureQuery->rowCount() > 0)
        picture.loadFromData(pictureQuery->rawValue(0, 0));
    return picture;
}

void SplashScreen::onLoadTimer()
{
    loadTimer->stop();
    ProcessState::start();
    ui->statusLabel->setText(QStringLiteral("Checking settings ..."));
    // Lets the new status text paint before the slower work below.
    QCoreApplication::processEvents();

    // A failure leaves that picture and the ones after it built in.
    try {
        auto take = [this](QPixmap &target) {
            const QPixmap picture = currentPicture();
            if (picture.isNull())
                throw std::runtime_error("picture not readable");
            target = picture;
        };
        // When "master.db" was missing, setUpWindow never connected, so every picture stays built
        // in.
        if (!picturesDatabase->connected())
            throw std::runtime_error("master.db not open");
        // This reads the "A" row that setUpWindow left open.
        take(dataModule->splashPicture);
        openPicture(QStringLiteral("B") + m_my + m_win);
        take(dataModule->bannerPicture);
        openPicture(QStringLiteral("C") + m_my + m_win);
        take(dataModule->logoPicture);
        openPicture(QStringLiteral("E") + m_my);
        take(dataModule->backgroundPicture);
        pictureQuery->close();
        picturesDatabase->disconnect();
    } catch (...) {
    }
    // The dialog is accepted whether or not the pictures loaded, which ends its modal run.
    accept();
}

#pragma once
// The splash window: shown modally by the main program; on its timer it creates the data
// module `dataModule`, copies the four pictures of "master.db" into it and closes.
#include "db/Connection.h"
#include "db/Query.h"

#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class SplashScreen;
}

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);
    ~SplashScreen() override;

    std::unique_ptr<Ui::SplashScreen> ui;
    db::Connection *picturesDatabase = nullptr;
    db::Query *pictureQuery = nullptr;
    QTimer *loadTimer = nullptr;

    void setUpWindow();
    void onShown();
    void onLoadTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Reads the picture named name from "master.db" into pictureQuery (left open on its row).
    void openPicture(const QString &name);
    // The picture in the first column of pictureQuery's current row; null when there is none.
    QPixmap currentPicture() const;

    QString m_my;  // name parts of the pictures in "master.db"
    QString m_win;
};

extern SplashScreen *activeSplashScreen;

// "Version 1.2.3.4", or the text for a build without version information.
QString splashVersionText();

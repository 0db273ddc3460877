#pragma once
// The splash window: shown modally by the main program; on its timer it creates the data
// module `dm`, copies the four pictures of "master.db" into it and closes.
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
    db::Connection *dbMaster = nullptr;
    db::Query *tbImagens = nullptr;
    QTimer *Timer1 = nullptr;

    void FormCreate();
    void FormShow();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Reads the picture named nome from "master.db" into tbImagens (left open on its row).
    void abreImagem(const QString &nome);
    // The picture in the first column of tbImagens' current row; null when there is none.
    QPixmap imagemAtual() const;

    QString m_my;  // name parts of the pictures in "master.db"
    QString m_win;
};

extern SplashScreen *fSplashScreen;

// "Version 1.2.3.4", or the text for a build without version information.
QString splashVersionText();

#pragma once
// The notes window `TfPainelAnotacoes`: a scratch pad that stays on top of the other windows.
// Each opening makes a new window; its text is not kept. `fPainelAnotacoes` refers to the
// window opened last (nullptr once that one has closed).
//
//   auto *notes = new TfPainelAnotacoes(mainWindow);   // frees itself when closed
//   notes->setWindowTitle(Idioma->value("panotacoes"));
//   notes->show();
#include <QWidget>
#include <memory>

namespace Ui {
class TfPainelAnotacoes;
}

class TfPainelAnotacoes : public QWidget {
    Q_OBJECT
public:
    // A window of its own, centred on `centro` (the main window), which frees it at the latest.
    explicit TfPainelAnotacoes(QWidget *centro = nullptr);
    ~TfPainelAnotacoes() override;

    std::unique_ptr<Ui::TfPainelAnotacoes> ui;

    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TfPainelAnotacoes *fPainelAnotacoes;

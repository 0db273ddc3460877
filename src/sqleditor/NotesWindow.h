#pragma once
// The notes window: a scratch pad that stays on top of the other windows.
// Each opening makes a new window; its text is not kept. `notesWindow` refers to the
// window opened last (nullptr once that one has closed).
//
//   auto *notes = new NotesWindow(mainWindow);   // frees itself when closed
//   notes->setWindowTitle(languageTexts->value("panotacoes"));
//   notes->show();
#include <QWidget>
#include <memory>

namespace Ui {
class NotesWindow;
}

class NotesWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, centred on `centreOn` (the main window), which frees it at the latest.
    explicit NotesWindow(QWidget *centreOn = nullptr);
    ~NotesWindow() override;

    std::unique_ptr<Ui::NotesWindow> ui;

    void onClosing();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern NotesWindow *notesWindow;

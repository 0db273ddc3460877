#pragma once
// Runs a database dump on a worker thread while a small modal window shows where it stands and
// offers to cancel it. The windows keep painting; nothing but that window takes input, and no
// timer or socket notifier runs meanwhile, so nothing else reaches the connection.
//
//   runDumpWithProgress(this, [&](const DumpProgressHook &hook) { writeDatabaseDump(o, file, hook); });
//
// Cancel also stops the statement waiting on the server (core/ServerWait.h). Throws what the
// dump throws, once it has ended; after a cancel WaitCancelled (or DumpCancelled).
#include "sqleditor/DatabaseDump.h"

#include <QDialog>
#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class DumpProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit DumpProgressDialog(QWidget *parent);

    // Shows the dump's state. Main thread.
    void showProgress(const DumpProgress &progress);
    // True once the user asked to stop; read from any thread.
    bool cancelRequested() const { return m_cancel.load(); }
    // Asks to stop (the Cancel button, Escape, the window's close button).
    void requestCancel();
    // Also called on the main thread when the user asks to stop.
    void setCancelAction(std::function<void()> action) { m_onCancel = std::move(action); }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_object;
    QLabel *m_rows;
    QProgressBar *m_bar;
    QPushButton *m_cancelButton;
    std::atomic<bool> m_cancel{false};
    std::function<void()> m_onCancel;
};

void runDumpWithProgress(QWidget *parent, const std::function<void(const DumpProgressHook &)> &dump);

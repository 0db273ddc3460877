#pragma once
// The SQL editor's script runner: ScriptRunThread runs the statements of `scriptProcessor`'s
// script one by one on `serverConnection`, while the modal wait dialog ScriptRunWindow shows the stage, the
// progress and a report of every failing statement, closed by a summary.
//
//   scriptProcessor->setScript(text);
//   ScriptRunWindow dialog(window);
//   dialog.run();   // returns once the thread has ended and the user closed the dialog
//
// The thread reaches the dialog only through calls handed to the main thread
// (WorkerHandoff::runOnMainThread); meanwhile the main thread runs only the dialog (no timers,
// no socket notifiers, no other window's input), so nothing else uses `serverConnection` or
// `scriptProcessor`. The dialog closes only once the thread has ended, whatever its state says.
// While the thread runs, its button asks it to stop after the statement running; a MySQL
// server is told to cut that statement short (KILL QUERY from a second, short-lived connection).
#include "sqleditor/ScriptReport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <atomic>
#include <memory>
#include <utility>

class QEventLoop;
namespace Ui {
class ScriptRunWindow;
}

class ScriptRunThread : public QThread {
    Q_OBJECT
public:
    ScriptRunThread();
    ~ScriptRunThread() override;

    // Worker-side state; the main thread reads it only inside the calls the worker hands over
    // (the worker waits meanwhile).
    int statementIndex = 0; // the statement being run, from 0
    int stage = 0;          // 1 preparing, 2 reading the script, 3 running statements, 4 finished
    QString pendingReport;  // report text not yet in the dialog's memo

    void Execute();

    // On the main thread, through WorkerHandoff::runOnMainThread.
    void showStage();
    void appendReport();
    void showFailure();

    // The server's id of the session running the script (MySQL), 0 until known. Any thread.
    qint64 sessionId() const { return m_sessionId.load(); }

protected:
    void run() override;

private:
    void runStatements();
    void runSqlite();
    // The progress step after a statement: at most about ten a second, so that a script of
    // many short statements is not held up by the dialog; the last one always shows.
    void progressStep(bool force);

    // Appends to pendingReport a part that reports a failure (shown in red).
    void appendFailure(const QString &reportText);

    ScriptReportTexts m_texts;
    // The parts of pendingReport that report failures: start and length.
    QList<std::pair<qsizetype, qsizetype>> m_failuresInReport;
    QString m_family; // serverFamily when the run started
    std::atomic<qint64> m_sessionId{0};
    int m_total = 0;        // statements of the script, once all have been read
    qint64 m_size = 0;      // bytes of the script
    qint64 m_bytesRead = 0; // bytes read so far
    int m_failures = 0;
    QElapsedTimer m_sinceLastStep;
    int m_shownStage = 0;
};

// The indicator of the report memo that shows failing statements and a summary with errors in
// red, where the highlighter would colour them as comments like the rest.
constexpr int kFailureIndicator = 8;

class ScriptRunWindow : public QDialog {
    Q_OBJECT
public:
    explicit ScriptRunWindow(QWidget *parent = nullptr);
    ~ScriptRunWindow() override;

    std::unique_ptr<Ui::ScriptRunWindow> ui;

    // Runs the script of scriptProcessor: shows the dialog modally and starts the thread;
    // returns once the thread has ended and the user has closed the dialog.
    void run();

    void onShown();
    void onStopOrClose();
    void onClosing();

    ScriptRunThread *thread() const { return m_thread.get(); }
    // True once the thread has ended; only then may the dialog close.
    bool hasFinished() const { return m_finished; }
    // True once the user asked a running script to stop.
    bool isStopping() const { return m_stopping; }

    // The look of the progress bar: moving without an end, a position, or failed (red).
    enum class BarState { Marquee,
                          Normal,
                          Error };
    void showBar(BarState barLook);

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onThreadFinished();
    void stopScript();

    std::unique_ptr<ScriptRunThread> m_thread;
    QEventLoop *m_loop = nullptr;
    bool m_finished = false;
    bool m_stopping = false;
    bool m_closeRequested = false;
};

// The dialog of the script run in progress, else nullptr.
extern ScriptRunWindow *scriptRunWindow;

// A script as an editor holds it: UTF-8 text, or the bytes of a file that is not UTF-8 (the
// editor shows them as Latin-1), which a run sends as they stand, as the mysql client does.
struct ScriptBytes {
    QByteArray bytes; // may be QByteArray::fromRawData() over the editor's document
    bool raw = false;
};

// Runs `script` on the wait dialog over `parent` (F9 of the SQL editor and of the table
// creator's script page): the dialog reports every failing statement and closes the run with a
// summary. Afterwards the connection's auto-commit and isolation are what they were before.
// Throws db::SqlException when the run could not start, and before anything runs when raw bytes
// above 127 would reach a server of another family changed.
void runScriptWithWait(QWidget *parent, const ScriptBytes &script);
void runScriptWithWait(QWidget *parent, const QString &script);

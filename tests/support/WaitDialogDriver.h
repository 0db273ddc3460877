#pragma once
// Answers the script runner's wait dialog (sqleditor/ScriptRunWindow.h) from inside its own
// event loop, which runs no timers: while the thread runs, `whileRunning` is asked again and
// again (it returns true once it has done its part); once the thread has ended, what the
// dialog shows is kept and its button pressed.
//
//   WaitDialogDriver driver;
//   panel->runScript(sql);
//   QCOMPARE(driver.closed(), 1);
//   QVERIFY(driver.end().report.contains(...));
#include "sqleditor/ScriptRunWindow.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <functional>
#include <memory>

// What the wait dialog showed when its thread had ended.
struct EndOfRun {
    QString report;
    QString label;
    QString button;
    int value = -1;
    int maximum = -1;
    QString marked; // the report's text shown as failures, one piece after the other
};

// Acts inside the wait dialog's own event loop (which runs no timers): `whileRunning` is asked
// again and again while the thread runs (it returns true once it has done its part), and once
// the thread has ended the dialog's state is kept and its button pressed.
class WaitDialogDriver {
public:
    explicit WaitDialogDriver(std::function<bool(ScriptRunWindow &)> whileRunning = {})
        : m_state(std::make_shared<State>())
    {
        m_state->whileRunning = std::move(whileRunning);
        post(m_state);
    }
    ~WaitDialogDriver() { m_state->active = false; }
    WaitDialogDriver(const WaitDialogDriver &) = delete;
    WaitDialogDriver &operator=(const WaitDialogDriver &) = delete;

    const EndOfRun &end() const { return m_state->end; }
    int closed() const { return m_state->closed; }

private:
    struct State {
        bool active = true;
        std::function<bool(ScriptRunWindow &)> whileRunning;
        EndOfRun end;
        int closed = 0;
    };

    static void post(const std::shared_ptr<State> &state)
    {
        QMetaObject::invokeMethod(
            qApp,
            [state] {
                if (!state->active)
                    return;
                ScriptRunWindow *dialog = scriptRunWindow;
                if (dialog && !dialog->hasFinished() && state->whileRunning && state->whileRunning(*dialog))
                    state->whileRunning = {};
                if (!dialog || !dialog->hasFinished()) {
                    QThread::msleep(2);
                    post(state);
                    return;
                }
                // By their names, so that a test of any layer above can use it.
                const auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"));
                auto *button = dialog->findChild<QPushButton *>(QStringLiteral("stopCloseButton"));
                auto *memo = dialog->findChild<QsciScintilla *>(QStringLiteral("reportMemo"));
                state->end = {memo->text(), dialog->findChild<QLabel *>(QStringLiteral("stageLabel"))->text(),
                              button->text(), bar->value(), bar->maximum(), markedText(memo)};
                button->click();
                ++state->closed;
                state->active = false;
            },
            Qt::QueuedConnection);
    }

    static QString markedText(QsciScintilla *memo)
    {
        const QByteArray bytes = memo->text().toUtf8();
        QByteArray marked;
        for (long at = 0; at < bytes.size();) {
            const long end = memo->SendScintilla(QsciScintilla::SCI_INDICATOREND, kFailureIndicator, at);
            if (memo->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, kFailureIndicator, at))
                marked += bytes.mid(at, end - at);
            if (end <= at)
                break;
            at = end;
        }
        return QString::fromUtf8(marked);
    }

    std::shared_ptr<State> m_state;
};

#include "sqleditor/ScriptRunWindow.h"

#include "core/EditorScrollWidth.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/ServerWait.h"
#include "core/WorkerHandoff.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "db/ScriptSplitter.h"
#include "sql/SessionStatements.h"
#include "ui_ScriptRunWindow.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

ScriptRunWindow *scriptRunWindow = nullptr;

namespace {

// Families whose connection is opened anew after a script (what they keep of a session's
// metadata is only read again on a new connection).
bool reconnectAfterScript(const QString &familyName)
{
    return familyName != QLatin1String("mysql") && familyName != QLatin1String("postgresql");
}

// Shortest wait between two progress steps of the statement loop.
constexpr int kStepIntervalMs = 100;
// Steps of the progress bar while it follows the bytes of the script run so far.
constexpr int kStepsPerBytes = 1000;

} // namespace

// --- the thread ----------------------------------------------------------------------------

ScriptRunThread::ScriptRunThread()
    : m_texts{languageTexts->value("dtred_6"), languageTexts->value("dtred_7"), languageTexts->value("dtred_8"), languageTexts->value("dtred_9"),
              languageTexts->value("dtred_parado"), languageTexts->value("dtred_nada")},
      m_family(serverFamily)
{
}

ScriptRunThread::~ScriptRunThread()
{
    wait();
}

void ScriptRunThread::run()
{
    Execute();
}

void ScriptRunThread::progressStep(bool force)
{
    if (!force && stage == m_shownStage && m_sinceLastStep.elapsed() < kStepIntervalMs)
        return;
    m_shownStage = stage;
    WorkerHandoff::runOnMainThread([this] {
        if (!pendingReport.isEmpty())
            appendReport();
        showStage();
    });
    m_sinceLastStep.restart();
}

void ScriptRunThread::Execute()
{
    try {
        statementIndex = 0;
        stage = 1;
        progressStep(true);
        scriptProcessor->setParamCheck(false);
        stage = 2;
        progressStep(true);
        if (m_family == QLatin1String("postgresql")) {
            scriptProcessor->setScriptBytes(sql::postgresqlEditorScript(QString()).toUtf8() + scriptProcessor->scriptBytes(),
                                            scriptProcessor->scriptBytesRaw());
            scriptProcessor->setDelimiterType(db::DelimiterType::SetTerm);
        }
        if (m_family == QLatin1String("sqlite"))
            runSqlite();
        else
            runStatements();
        if (isInterruptionRequested())
            return;
        stage = 4;
        progressStep(true);
    } catch (...) {
        const QString message = currentFailureMessage();
        WorkerHandoff::runOnMainThread([this] { showFailure(); });
        WorkerHandoff::runOnMainThread([&message] { showError(message); });
        requestInterruption();
    }
}

void ScriptRunThread::runStatements()
{
    if (m_family == QLatin1String("firebird"))
        scriptProcessor->setDelimiterType(db::DelimiterType::SetTerm);
    else if (m_family == QLatin1String("mysql"))
        scriptProcessor->setDelimiterType(db::DelimiterType::Delimiter);
    // The script's bytes are split once, as they run, and each statement is sent from them:
    // no second copy of the script and no list of its statements. Progress goes by bytes
    // until the count of statements is known at the end.
    QByteArrayView script = scriptProcessor->scriptBytes();
    const bool raw = scriptProcessor->scriptBytesRaw();
    // A UTF-8 mark is not part of the first statement (the mysql client skips it too).
    if (script.startsWith("\xEF\xBB\xBF"))
        script = script.sliced(3);
    m_size = script.size();
    m_total = 0;
    stage = 3;
    serverConnection->setAutoCommit(true);
    pendingReport.clear();
    const bool mysql = m_family == QLatin1String("mysql");
    if (mysql) {
        // Known before the first statement, so a stop can cut a long one short.
        db::Query sessionQuery(serverConnection);
        sessionQuery.setReadOnly(true);
        sessionQuery.setSQL(sql::connectionIdStatement());
        sessionQuery.open();
        m_sessionId = sessionQuery.isEmpty() ? 0 : sessionQuery.text(0, 0).toLongLong();
    }

    db::ScriptByteSplitter splitter(script, scriptProcessor->delimiterType(), scriptProcessor->delimiter(),
                                    !mysql || serverConnection->driver()->backslashEscapes());
    db::ScriptByteStatement statementText;
    while (!isInterruptionRequested() && splitter.next(&statementText)) {
        try {
            serverConnection->executeBytes(statementText.bytes, raw);
            if (m_family == QLatin1String("firebird")
                && QString::fromUtf8(statementText.bytes).toUpper().contains(QLatin1String("COMMIT")))
                serverConnection->reconnect();
        } catch (...) {
            // Reported, and the run goes on with the next statement.
            ++m_failures;
            appendFailure(scriptErrorBlock(m_texts, statementIndex + 1,
                                           raw ? QString::fromLatin1(statementText.bytes) : QString::fromUtf8(statementText.bytes),
                                           currentFailureMessage()));
        }
        // The next statement is read as the session now stands: a statement may have turned
        // NO_BACKSLASH_ESCAPES on or off, even through an expression.
        if (mysql && serverConnection->connected())
            splitter.setBackslashEscapes(serverConnection->driver()->backslashEscapes());
        ++statementIndex;
        m_bytesRead = splitter.position();
        progressStep(false);
    }
    db::ScriptByteStatement remaining;
    const bool stopped = isInterruptionRequested() && splitter.next(&remaining);
    if (!stopped)
        m_total = statementIndex;
    progressStep(true);

    const ScriptOutcome outcome = stopped               ? ScriptOutcome::Stopped
                                  : m_failures > 0      ? ScriptOutcome::Failed
                                  : statementIndex == 0 ? ScriptOutcome::NothingRun
                                                        : ScriptOutcome::Succeeded;
    if (outcome == ScriptOutcome::Failed)
        appendFailure(scriptSummary(m_texts, outcome));
    else
        pendingReport += scriptSummary(m_texts, outcome);
    WorkerHandoff::runOnMainThread([this] { appendReport(); });
    if (reconnectAfterScript(m_family))
        serverConnection->reconnect();
}

void ScriptRunThread::appendFailure(const QString &reportText)
{
    m_failuresInReport.append({pendingReport.size(), reportText.size()});
    pendingReport += reportText;
}

void ScriptRunThread::runSqlite()
{
    // The whole script in one transaction of its own, on a connection that opens none.
    serverConnection->setTransactIsolation(db::TransactionIsolation::None);
    serverConnection->reconnect();
    serverConnection->executeDirect(sql::sqliteEditorScript(QString::fromUtf8(scriptProcessor->scriptBytes())));
    serverConnection->reconnect();
    serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    serverConnection->reconnect();
}

void ScriptRunThread::showStage()
{
    ScriptRunWindow *runWindow = scriptRunWindow;
    if (!runWindow)
        return;
    QProgressBar *barState = runWindow->ui->progressBar;
    switch (stage) {
    case 1:
    case 2:
        runWindow->showBar(ScriptRunWindow::BarState::Marquee);
        runWindow->ui->stageLabel->setText(languageTexts->value(stage == 1 ? "dtred_10" : "dtred_11"));
        break;
    case 3:
        runWindow->showBar(ScriptRunWindow::BarState::Normal);
        // An empty range would turn the bar back into a marquee.
        if (m_total > 0) {
            barState->setRange(0, m_total);
            barState->setValue(statementIndex);
        } else {
            barState->setRange(0, kStepsPerBytes);
            barState->setValue(int(m_bytesRead * kStepsPerBytes / qMax<qint64>(1, m_size)));
        }
        if (!runWindow->isStopping())
            runWindow->ui->stageLabel->setText(languageTexts->value("dtred_12"));
        break;
    case 4:
        runWindow->showBar(ScriptRunWindow::BarState::Normal);
        if (barState->maximum() == 0)
            barState->setRange(0, 1);
        barState->setValue(barState->maximum());
        runWindow->ui->stageLabel->setText(languageTexts->value("dtred_13"));
        if (reconnectAfterScript(m_family))
            serverConnection->reconnect();
        runWindow->ui->stopCloseButton->setText(languageTexts->value("dtred_3"));
        break;
    default:
        barState->setValue(statementIndex);
        break;
    }
}

void ScriptRunThread::appendReport()
{
    ScriptRunWindow *runWindow = scriptRunWindow;
    if (!runWindow)
        return;
    QsciScintilla *memo = runWindow->ui->reportMemo;
    const long memoEnd = memo->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    memo->append(pendingReport);
    memo->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, kFailureIndicator);
    for (const auto &[offset, size] : std::as_const(m_failuresInReport)) {
        // Scintilla counts bytes; the report's offsets are UTF-16 units.
        const long a = memo->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVECODEUNITS, memoEnd, long(offset));
        const long b = memo->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVECODEUNITS, a, long(size));
        memo->SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, a, b - a);
    }
    m_failuresInReport.clear();
    pendingReport.clear();
    const int lastStep = memo->lines() - 1;
    memo->setCursorPosition(lastStep, int(memo->text(lastStep).size()));
    memo->ensureCursorVisible();
}

void ScriptRunThread::showFailure()
{
    ScriptRunWindow *runWindow = scriptRunWindow;
    if (!runWindow)
        return;
    runWindow->ui->stopCloseButton->setText(languageTexts->value("dtred_3"));
    QProgressBar *barState = runWindow->ui->progressBar;
    if (barState->maximum() == 0)
        barState->setRange(0, 1);
    barState->setValue(barState->maximum());
    runWindow->showBar(ScriptRunWindow::BarState::Error);
    runWindow->ui->stageLabel->setText(languageTexts->value("dtred_14"));
}

// --- the dialog ----------------------------------------------------------------------------

ScriptRunWindow::ScriptRunWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::ScriptRunWindow>())
{
    ui->setupUi(this);
    setFixedSize(619, 332);
    setWindowModality(Qt::ApplicationModal);
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setStyleHint(QFont::TypeWriter);
    memoFont.setPointSize(10); // 13 pixels
    ui->reportMemo->setFont(memoFont);
    if (dataModule && dataModule->sqlLexer)
        ui->reportMemo->setLexer(dataModule->sqlLexer);
    ui->reportMemo->setUtf8(true);
    ui->reportMemo->setReadOnly(true);
    ui->reportMemo->setEolMode(QsciScintilla::EolWindows);
    ui->reportMemo->indicatorDefine(QsciScintilla::TextColorIndicator, kFailureIndicator);
    ui->reportMemo->setIndicatorForegroundColor(QColor(0xD0, 0x00, 0x00), kFailureIndicator);
    scrollWidthFollowsText(ui->reportMemo);
    connectHandler(ui->stopCloseButton, &QPushButton::clicked, this, &ScriptRunWindow::onStopOrClose);
}

ScriptRunWindow::~ScriptRunWindow()
{
    if (scriptRunWindow == this)
        scriptRunWindow = nullptr;
}

void ScriptRunWindow::showBar(BarState barLook)
{
    if (barLook == BarState::Marquee)
        ui->progressBar->setRange(0, 0);
    QPalette colors = QApplication::palette(ui->progressBar);
    if (barLook == BarState::Error)
        colors.setColor(QPalette::Highlight, QColor(0xD0, 0x20, 0x20));
    ui->progressBar->setPalette(colors);
}

void ScriptRunWindow::run()
{
    scriptRunWindow = this;
    m_thread = std::make_unique<ScriptRunThread>();
    WorkerHandoff::ModalWait waitDialog;
    waitDialog.exec = [this] {
        onShown();
        show();
        QEventLoop events;
        m_loop = &events;
        // Input reaches this dialog only; timers and socket notifiers wait.
        if (!m_closeRequested)
            events.exec(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        m_loop = nullptr;
        hide();
        onClosing();
    };
    waitDialog.finish = [this] { onThreadFinished(); };
    WorkerHandoff handoff(m_thread.get());
    handoff.setModalWait(waitDialog);
    handoff.startAndWait();
    m_thread.reset();
    scriptRunWindow = nullptr;
}

void ScriptRunWindow::onShown()
{
    ui->stageLabel->setText(languageTexts->value("dtred_1"));
    ui->stopCloseButton->setText(languageTexts->value("dtred_2"));
    showBar(BarState::Marquee);
}

void ScriptRunWindow::onThreadFinished()
{
    m_finished = true;
    ui->stopCloseButton->setEnabled(true);
    if (m_stopping) {
        // Stopped: the thread ended without its last stage.
        ui->stageLabel->setText(languageTexts->value("dtred_parado"));
        ui->stopCloseButton->setText(languageTexts->value("dtred_3"));
    }
}

void ScriptRunWindow::onStopOrClose()
{
    if (!m_finished) {
        stopScript();
        return;
    }
    if (reconnectAfterScript(serverFamily) && serverConnection) {
        try {
            serverConnection->reconnect();
        } catch (const std::exception &) {
            // The dialog closes all the same; the lost connection is told here.
            showError(currentFailureMessage());
        }
    }
    m_closeRequested = true;
    if (m_loop)
        m_loop->quit();
}

void ScriptRunWindow::stopScript()
{
    if (m_stopping || !m_thread)
        return;
    m_stopping = true;
    m_thread->requestInterruption();
    ui->stopCloseButton->setEnabled(false);
    ui->stageLabel->setText(languageTexts->value("dtred_parando"));
    // The statement running is cut short from a connection of its own; the thread stops
    // before the next one whether or not this reaches the server.
    if (serverConnection)
        ServerWait::stopStatement(*serverConnection, m_thread->sessionId());
}

void ScriptRunWindow::reject()
{
    // Escape: the dialog's cancel button, which closes it once the script has ended.
    if (m_finished)
        onStopOrClose();
}

void ScriptRunWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeRequested) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ScriptRunWindow::onClosing()
{
    if (scriptProcessor)
        scriptProcessor->clear();
}

void runScriptWithWait(QWidget *parent, const QString &script)
{
    runScriptWithWait(parent, ScriptBytes{script.toUtf8(), false});
}

void runScriptWithWait(QWidget *parent, const ScriptBytes &script)
{
    // Only the MySQL client library sends bytes unconverted; elsewhere text is converted, which
    // would change every byte above 127 of a file that is not UTF-8.
    if (script.raw && serverFamily != QLatin1String("mysql")
        && std::any_of(script.bytes.cbegin(), script.bytes.cend(), [](char c) { return uchar(c) > 127; }))
        throw db::SqlException(languageTexts->value("dedit_script_bytes"));
    // The session as the run found it, given back whatever happens: the run switches
    // auto-commit, and a SQLite run the isolation too.
    const bool autoCommit = serverConnection->autoCommit();
    const db::TransactionIsolation savedIsolation = serverConnection->transactIsolation();
    const auto restoreSession = [&] {
        try {
            serverConnection->setTransactIsolation(savedIsolation);
            serverConnection->setAutoCommit(autoCommit);
        } catch (const db::SqlException &) {
            // A connection that cannot take them any more says so on its next statement.
        }
    };
    try {
        serverConnection->setAutoCommit(false);
        ScriptRunWindow runWindow(parent);
        scriptProcessor->setParamCheck(false);
        scriptProcessor->clear();
        scriptProcessor->setScriptBytes(script.bytes, script.raw);
        runWindow.run();
    } catch (...) {
        restoreSession();
        throw;
    }
    restoreSession();
}

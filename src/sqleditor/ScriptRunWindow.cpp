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
    : m_texts{Idioma->value("dtred_6"), Idioma->value("dtred_7"), Idioma->value("dtred_8"), Idioma->value("dtred_9"),
              Idioma->value("dtred_parado"), Idioma->value("dtred_nada")},
      m_family(TipoBanco)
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
        ProcessadorSQL->setParamCheck(false);
        stage = 2;
        progressStep(true);
        if (m_family == QLatin1String("postgresql")) {
            ProcessadorSQL->setScriptBytes(sql::postgresqlEditorScript(QString()).toUtf8() + ProcessadorSQL->scriptBytes(),
                                           ProcessadorSQL->scriptBytesRaw());
            ProcessadorSQL->setDelimiterType(db::DelimiterType::SetTerm);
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
        ProcessadorSQL->setDelimiterType(db::DelimiterType::SetTerm);
    else if (m_family == QLatin1String("mysql"))
        ProcessadorSQL->setDelimiterType(db::DelimiterType::Delimiter);
    // The script's bytes are split once, as they run, and each statement is sent from them:
    // no second copy of the script and no list of its statements. Progress goes by bytes
    // until the count of statements is known at the end.
    QByteArrayView script = ProcessadorSQL->scriptBytes();
    const bool raw = ProcessadorSQL->scriptBytesRaw();
    // A UTF-8 mark is not part of the first statement (the mysql client skips it too).
    if (script.startsWith("\xEF\xBB\xBF"))
        script = script.sliced(3);
    m_size = script.size();
    m_total = 0;
    stage = 3;
    Conexao->setAutoCommit(true);
    pendingReport.clear();
    const bool mysql = m_family == QLatin1String("mysql");
    if (mysql) {
        // Known before the first statement, so a stop can cut a long one short.
        db::Query sessionQuery(Conexao);
        sessionQuery.setReadOnly(true);
        sessionQuery.setSQL(sql::connectionIdStatement());
        sessionQuery.open();
        m_sessionId = sessionQuery.isEmpty() ? 0 : sessionQuery.text(0, 0).toLongLong();
    }

    db::ScriptByteSplitter splitter(script, ProcessadorSQL->delimiterType(), ProcessadorSQL->delimiter(),
                                    !mysql || Conexao->driver()->backslashEscapes());
    db::ScriptByteStatement statementText;
    while (!isInterruptionRequested() && splitter.next(&statementText)) {
        try {
            Conexao->executeBytes(statementText.bytes, raw);
            if (m_family == QLatin1String("firebird")
                && QString::fromUtf8(statementText.bytes).toUpper().contains(QLatin1String("COMMIT")))
                Conexao->reconnect();
        } catch (...) {
            // Reported, and the run goes on with the next statement.
            ++m_failures;
            appendFailure(scriptErrorBlock(m_texts, statementIndex + 1,
                                           raw ? QString::fromLatin1(statementText.bytes) : QString::fromUtf8(statementText.bytes),
                                           currentFailureMessage()));
        }
        // The next statement is read as the session now stands: a statement may have turned
        // NO_BACKSLASH_ESCAPES on or off, even through an expression.
        if (mysql && Conexao->connected())
            splitter.setBackslashEscapes(Conexao->driver()->backslashEscapes());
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
        Conexao->reconnect();
}

void ScriptRunThread::appendFailure(const QString &reportText)
{
    m_failuresInReport.append({pendingReport.size(), reportText.size()});
    pendingReport += reportText;
}

void ScriptRunThread::runSqlite()
{
    // The whole script in one transaction of its own, on a connection that opens none.
    Conexao->setTransactIsolation(db::TransactionIsolation::None);
    Conexao->reconnect();
    Conexao->executeDirect(sql::sqliteEditorScript(QString::fromUtf8(ProcessadorSQL->scriptBytes())));
    Conexao->reconnect();
    Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    Conexao->reconnect();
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
        runWindow->ui->stageLabel->setText(Idioma->value(stage == 1 ? "dtred_10" : "dtred_11"));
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
            runWindow->ui->stageLabel->setText(Idioma->value("dtred_12"));
        break;
    case 4:
        runWindow->showBar(ScriptRunWindow::BarState::Normal);
        if (barState->maximum() == 0)
            barState->setRange(0, 1);
        barState->setValue(barState->maximum());
        runWindow->ui->stageLabel->setText(Idioma->value("dtred_13"));
        if (reconnectAfterScript(m_family))
            Conexao->reconnect();
        runWindow->ui->stopCloseButton->setText(Idioma->value("dtred_3"));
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
    for (const auto &[offset, tamanho] : std::as_const(m_failuresInReport)) {
        // Scintilla counts bytes; the report's offsets are UTF-16 units.
        const long a = memo->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVECODEUNITS, memoEnd, long(offset));
        const long b = memo->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVECODEUNITS, a, long(tamanho));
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
    runWindow->ui->stopCloseButton->setText(Idioma->value("dtred_3"));
    QProgressBar *barState = runWindow->ui->progressBar;
    if (barState->maximum() == 0)
        barState->setRange(0, 1);
    barState->setValue(barState->maximum());
    runWindow->showBar(ScriptRunWindow::BarState::Erro);
    runWindow->ui->stageLabel->setText(Idioma->value("dtred_14"));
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
    if (dm && dm->sqlLexer)
        ui->reportMemo->setLexer(dm->sqlLexer);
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
    if (barLook == BarState::Erro)
        colors.setColor(QPalette::Highlight, QColor(0xD0, 0x20, 0x20));
    ui->progressBar->setPalette(colors);
}

void ScriptRunWindow::run()
{
    scriptRunWindow = this;
    m_thread = std::make_unique<ScriptRunThread>();
    WorkerHandoff::ModalWait waitDialog;
    waitDialog.exec = [this] {
        FormShow();
        show();
        QEventLoop events;
        m_loop = &events;
        // Input reaches this dialog only; timers and socket notifiers wait.
        if (!m_closeRequested)
            events.exec(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        m_loop = nullptr;
        hide();
        FormClose();
    };
    waitDialog.finish = [this] { onThreadFinished(); };
    WorkerHandoff handoff(m_thread.get());
    handoff.setModalWait(waitDialog);
    handoff.startAndWait();
    m_thread.reset();
    scriptRunWindow = nullptr;
}

void ScriptRunWindow::FormShow()
{
    ui->stageLabel->setText(Idioma->value("dtred_1"));
    ui->stopCloseButton->setText(Idioma->value("dtred_2"));
    showBar(BarState::Marquee);
}

void ScriptRunWindow::onThreadFinished()
{
    m_finished = true;
    ui->stopCloseButton->setEnabled(true);
    if (m_stopping) {
        // Stopped: the thread ended without its last stage.
        ui->stageLabel->setText(Idioma->value("dtred_parado"));
        ui->stopCloseButton->setText(Idioma->value("dtred_3"));
    }
}

void ScriptRunWindow::onStopOrClose()
{
    if (!m_finished) {
        stopScript();
        return;
    }
    if (reconnectAfterScript(TipoBanco) && Conexao) {
        try {
            Conexao->reconnect();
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
    ui->stageLabel->setText(Idioma->value("dtred_parando"));
    // The statement running is cut short from a connection of its own; the thread stops
    // before the next one whether or not this reaches the server.
    if (Conexao)
        ServerWait::stopStatement(*Conexao, m_thread->sessionId());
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

void ScriptRunWindow::FormClose()
{
    if (ProcessadorSQL)
        ProcessadorSQL->clear();
}

void runScriptWithWait(QWidget *parent, const QString &script)
{
    runScriptWithWait(parent, ScriptBytes{script.toUtf8(), false});
}

void runScriptWithWait(QWidget *parent, const ScriptBytes &script)
{
    // Only the MySQL client library sends bytes unconverted; elsewhere text is converted, which
    // would change every byte above 127 of a file that is not UTF-8.
    if (script.raw && TipoBanco != QLatin1String("mysql")
        && std::any_of(script.bytes.cbegin(), script.bytes.cend(), [](char c) { return uchar(c) > 127; }))
        throw db::SqlException(Idioma->value("dedit_script_bytes"));
    // The session as the run found it, given back whatever happens: the run switches
    // auto-commit, and a SQLite run the isolation too.
    const bool autoCommit = Conexao->autoCommit();
    const db::TransactionIsolation savedIsolation = Conexao->transactIsolation();
    const auto restoreSession = [&] {
        try {
            Conexao->setTransactIsolation(savedIsolation);
            Conexao->setAutoCommit(autoCommit);
        } catch (const db::SqlException &) {
            // A connection that cannot take them any more says so on its next statement.
        }
    };
    try {
        Conexao->setAutoCommit(false);
        ScriptRunWindow runWindow(parent);
        ProcessadorSQL->setParamCheck(false);
        ProcessadorSQL->clear();
        ProcessadorSQL->setScriptBytes(script.bytes, script.raw);
        runWindow.run();
    } catch (...) {
        restoreSession();
        throw;
    }
    restoreSession();
}

#include "sqleditor/uThreadExecScript.h"

#include "core/EditorScrollWidth.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ProcessState.h"
#include "core/ServerWait.h"
#include "core/WorkerHandoff.h"
#include "core/uDados.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "sql/SessionStatements.h"
#include "ui_uThreadExecScript.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>

TfThreadExecScripts *fThreadExecScripts = nullptr;

namespace {

// Families whose connection is opened anew after a script (what they keep of a session's
// metadata is only read again on a new connection).
bool reconectaAposScript(const QString &familia)
{
    return familia != QLatin1String("mysql") && familia != QLatin1String("postgresql");
}

// Shortest wait between two progress steps of the statement loop.
constexpr int kIntervaloPassosMs = 100;

} // namespace

// --- the thread ----------------------------------------------------------------------------

TMinhaThread::TMinhaThread()
    : m_textos{Idioma->value("dtred_6"), Idioma->value("dtred_7"), Idioma->value("dtred_8"), Idioma->value("dtred_9"),
               Idioma->value("dtred_parado")},
      m_familia(TipoBanco)
{
}

TMinhaThread::~TMinhaThread()
{
    wait();
}

void TMinhaThread::run()
{
    Execute();
}

void TMinhaThread::passoDeProgresso(bool sempre)
{
    if (!sempre && Etapa == m_etapaMostrada && m_desdeUltimoPasso.elapsed() < kIntervaloPassosMs)
        return;
    m_etapaMostrada = Etapa;
    WorkerHandoff::runOnMainThread([this] {
        if (!Relatorio.isEmpty())
            AcrescentaRelatorio();
        MostraEtapa();
    });
    m_desdeUltimoPasso.restart();
}

void TMinhaThread::Execute()
{
    try {
        Indice = 0;
        Etapa = 1;
        passoDeProgresso(true);
        ProcessadorSQL->setParamCheck(false);
        Etapa = 2;
        passoDeProgresso(true);
        if (m_familia == QLatin1String("postgresql")) {
            ProcessadorSQL->setScript(sql::postgresqlEditorScript(ProcessadorSQL->script()));
            ProcessadorSQL->setDelimiterType(db::DelimiterType::SetTerm);
        }
        if (m_familia == QLatin1String("sqlite"))
            executaSqlite();
        else
            executaComandos();
        if (isInterruptionRequested())
            return;
        Etapa = 4;
        passoDeProgresso(true);
    } catch (...) {
        const QString mensagem = currentFailureMessage();
        WorkerHandoff::runOnMainThread([this] { MostraFalha(); });
        WorkerHandoff::runOnMainThread([&mensagem] { showError(mensagem); });
        requestInterruption();
    }
}

void TMinhaThread::executaComandos()
{
    if (m_familia == QLatin1String("firebird"))
        ProcessadorSQL->setDelimiterType(db::DelimiterType::SetTerm);
    else if (m_familia == QLatin1String("mysql"))
        ProcessadorSQL->setDelimiterType(db::DelimiterType::Delimiter);
    // Split twice, once to count and once to run, so that no list of every statement sits
    // beside the script's own text.
    m_total = ProcessadorSQL->countStatements();
    const std::unique_ptr<db::ScriptSplitter> comandos = ProcessadorSQL->splitter();
    Etapa = 3;
    Conexao->setAutoCommit(true);
    Relatorio.clear();
    if (m_familia == QLatin1String("mysql")) {
        // Known before the first statement, so a stop can cut a long one short.
        db::Query sessao(Conexao);
        sessao.setReadOnly(true);
        sessao.setSQL(sql::connectionIdStatement());
        sessao.open();
        m_sessao = sessao.isEmpty() ? 0 : sessao.text(0, 0).toLongLong();
    }

    db::ScriptStatement comando;
    while (Indice < m_total && !isInterruptionRequested() && comandos->next(&comando)) {
        try {
            Conexao->executeDirect(comando.text);
            if (m_familia == QLatin1String("firebird")
                && comando.text.toUpper().trimmed().contains(QLatin1String("COMMIT")))
                Conexao->reconnect();
        } catch (...) {
            // Reported, and the run goes on with the next statement.
            ++m_falhas;
            Relatorio += scriptErrorBlock(m_textos, Indice + 1, comando.text, currentFailureMessage());
        }
        passoDeProgresso(Indice + 1 == m_total);
        ++Indice;
    }

    Relatorio += scriptSummary(m_textos, m_falhas > 0, Indice < m_total);
    WorkerHandoff::runOnMainThread([this] { AcrescentaRelatorio(); });
    if (reconectaAposScript(m_familia))
        Conexao->reconnect();
}

void TMinhaThread::executaSqlite()
{
    // The whole script in one transaction of its own, on a connection that opens none.
    Conexao->setTransactIsolation(db::TransactionIsolation::None);
    Conexao->reconnect();
    Conexao->executeDirect(sql::sqliteEditorScript(ProcessadorSQL->script()));
    Conexao->reconnect();
    Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
    Conexao->reconnect();
}

void TMinhaThread::MostraEtapa()
{
    TfThreadExecScripts *dialogo = fThreadExecScripts;
    if (!dialogo)
        return;
    QProgressBar *barra = dialogo->ui->ProgressBar1;
    switch (Etapa) {
    case 1:
    case 2:
        dialogo->mostraBarra(TfThreadExecScripts::EstadoBarra::Marquee);
        dialogo->ui->Label1->setText(Idioma->value(Etapa == 1 ? "dtred_10" : "dtred_11"));
        break;
    case 3:
        dialogo->mostraBarra(TfThreadExecScripts::EstadoBarra::Normal);
        // An empty range would turn the bar back into a marquee.
        barra->setRange(0, qMax(1, m_total));
        if (!dialogo->parando())
            dialogo->ui->Label1->setText(Idioma->value("dtred_12"));
        barra->setValue(Indice);
        break;
    case 4:
        dialogo->mostraBarra(TfThreadExecScripts::EstadoBarra::Normal);
        if (barra->maximum() == 0)
            barra->setRange(0, 1);
        barra->setValue(barra->maximum());
        dialogo->ui->Label1->setText(Idioma->value("dtred_13"));
        if (reconectaAposScript(m_familia))
            Conexao->reconnect();
        dialogo->ui->BitBtn1->setText(Idioma->value("dtred_3"));
        break;
    default:
        barra->setValue(Indice);
        break;
    }
}

void TMinhaThread::AcrescentaRelatorio()
{
    TfThreadExecScripts *dialogo = fThreadExecScripts;
    if (!dialogo)
        return;
    QsciScintilla *memo = dialogo->ui->Memo1;
    memo->append(Relatorio);
    Relatorio.clear();
    const int ultima = memo->lines() - 1;
    memo->setCursorPosition(ultima, int(memo->text(ultima).size()));
    memo->ensureCursorVisible();
}

void TMinhaThread::MostraFalha()
{
    TfThreadExecScripts *dialogo = fThreadExecScripts;
    if (!dialogo)
        return;
    dialogo->ui->BitBtn1->setText(Idioma->value("dtred_3"));
    QProgressBar *barra = dialogo->ui->ProgressBar1;
    if (barra->maximum() == 0)
        barra->setRange(0, 1);
    barra->setValue(barra->maximum());
    dialogo->mostraBarra(TfThreadExecScripts::EstadoBarra::Erro);
    dialogo->ui->Label1->setText(Idioma->value("dtred_14"));
}

// --- the dialog ----------------------------------------------------------------------------

TfThreadExecScripts::TfThreadExecScripts(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfThreadExecScripts>())
{
    ui->setupUi(this);
    setFixedSize(619, 332);
    setWindowModality(Qt::ApplicationModal);
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPointSize(10); // 13 pixels
    ui->Memo1->setFont(fonte);
    if (dm && dm->SynSQLSyn1)
        ui->Memo1->setLexer(dm->SynSQLSyn1);
    ui->Memo1->setUtf8(true);
    ui->Memo1->setReadOnly(true);
    ui->Memo1->setEolMode(QsciScintilla::EolWindows);
    scrollWidthFollowsText(ui->Memo1);
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &TfThreadExecScripts::BitBtn1Click);
}

TfThreadExecScripts::~TfThreadExecScripts()
{
    if (fThreadExecScripts == this)
        fThreadExecScripts = nullptr;
}

void TfThreadExecScripts::mostraBarra(EstadoBarra estado)
{
    if (estado == EstadoBarra::Marquee)
        ui->ProgressBar1->setRange(0, 0);
    QPalette cores = QApplication::palette(ui->ProgressBar1);
    if (estado == EstadoBarra::Erro)
        cores.setColor(QPalette::Highlight, QColor(0xD0, 0x20, 0x20));
    ui->ProgressBar1->setPalette(cores);
}

void TfThreadExecScripts::executa()
{
    fThreadExecScripts = this;
    m_thread = std::make_unique<TMinhaThread>();
    WorkerHandoff::ModalWait espera;
    espera.exec = [this] {
        FormShow();
        show();
        QEventLoop eventos;
        m_loop = &eventos;
        // Input reaches this dialog only; timers and socket notifiers wait.
        if (!m_fechar)
            eventos.exec(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        m_loop = nullptr;
        hide();
        FormClose();
    };
    espera.finish = [this] { threadTerminou(); };
    WorkerHandoff handoff(m_thread.get());
    handoff.setModalWait(espera);
    handoff.startAndWait();
    m_thread.reset();
    fThreadExecScripts = nullptr;
}

void TfThreadExecScripts::FormShow()
{
    ui->Label1->setText(Idioma->value("dtred_1"));
    ui->BitBtn1->setText(Idioma->value("dtred_2"));
    mostraBarra(EstadoBarra::Marquee);
}

void TfThreadExecScripts::threadTerminou()
{
    m_terminou = true;
    ui->BitBtn1->setEnabled(true);
    if (m_parando) {
        // Stopped: the thread ended without its last stage.
        ui->Label1->setText(Idioma->value("dtred_parado"));
        ui->BitBtn1->setText(Idioma->value("dtred_3"));
    }
}

void TfThreadExecScripts::BitBtn1Click()
{
    if (!m_terminou) {
        paraScript();
        return;
    }
    if (reconectaAposScript(TipoBanco) && Conexao) {
        try {
            Conexao->reconnect();
        } catch (const std::exception &) {
            // The dialog closes all the same; the lost connection is told here.
            showError(currentFailureMessage());
        }
    }
    m_fechar = true;
    if (m_loop)
        m_loop->quit();
}

void TfThreadExecScripts::paraScript()
{
    if (m_parando || !m_thread)
        return;
    m_parando = true;
    m_thread->requestInterruption();
    ui->BitBtn1->setEnabled(false);
    ui->Label1->setText(Idioma->value("dtred_parando"));
    // The statement running is cut short from a connection of its own; the thread stops
    // before the next one whether or not this reaches the server.
    if (Conexao)
        ServerWait::stopStatement(*Conexao, m_thread->sessao());
}

void TfThreadExecScripts::reject()
{
    // Escape: the dialog's cancel button, which closes it once the script has ended.
    if (m_terminou)
        BitBtn1Click();
}

void TfThreadExecScripts::closeEvent(QCloseEvent *event)
{
    if (!m_fechar) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfThreadExecScripts::FormClose()
{
    if (ProcessadorSQL)
        ProcessadorSQL->clear();
}

void executaScriptComEspera(QWidget *parent, const QString &script)
{
    // The session as the run found it, given back whatever happens: the run switches
    // auto-commit, and a SQLite run the isolation too.
    const bool autoCommit = Conexao->autoCommit();
    const db::TransactionIsolation isolamento = Conexao->transactIsolation();
    const auto restaura = [&] {
        try {
            Conexao->setTransactIsolation(isolamento);
            Conexao->setAutoCommit(autoCommit);
        } catch (const db::SqlException &) {
            // A connection that cannot take them any more says so on its next statement.
        }
    };
    try {
        Conexao->setAutoCommit(false);
        TfThreadExecScripts dialogo(parent);
        ProcessadorSQL->setParamCheck(false);
        ProcessadorSQL->clear();
        ProcessadorSQL->setScript(script);
        dialogo.executa();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

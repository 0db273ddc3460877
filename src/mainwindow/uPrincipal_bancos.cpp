// The databases list of the server tab: switching the current database, drawing the list,
// right-click, refreshing it and dropping databases.
#include "mainwindow/uPrincipal.h"

#include "connections/ConnectSequence.h"
#include "connections/DropDatabasesDialog.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ToolWindows.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "mainwindow/DatabaseListDelegate.h"
#include "mainwindow/InfoGrid.h"
#include "sql/DatabaseListStatements.h"
#include "ui_uPrincipal.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <algorithm>
#include <iterator>

namespace {

// Edge in pixels of the server picture taken from dm->IconesStatus.
constexpr int kPictureSize = 16;
// Prefix of every value cell MostraInfoBanco writes, the "none" fallbacks included.
const QString kSeparador = QStringLiteral("  :  ");

// The database a drop of the current one leaves the connection on.
const QString kBancoReserva = QStringLiteral("information_schema");

} // namespace

void TfrmInicial::ConectaBancos()
{
    // The delegate and the model both read mBancos, so the grid shows the dataset's rows directly;
    // the delegate also gets Image4 and Image5.
    ui->GridBancos->setItemDelegate(new DatabaseListDelegate(mBancos, Image4, Image5, ui->GridBancos));
    ui->GridBancos->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->GridBancos->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->GridBancos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->GridBancos->setModel(new db::DatasetModel(mBancos, ui->GridBancos));
    ui->GridBancos->verticalHeader()->hide();
    ui->GridBancos->setShowGrid(false);
    ui->GridBancos->horizontalHeader()->setStretchLastSection(true);
    // ObjectGrid wraps the same grid and dataset; its double click runs GridBancosDblClick, the
    // same handler as MenuItem214.
    m_gradeBancos = new ObjectGrid(ui->GridBancos, mBancos, this);
    m_gradeBancos->aoDuploClique = [this] { GridBancosDblClick(); };
    // The databases list selects one row only.
    m_gradeBancos->permiteMultiSelecao = false;

    ui->GridBancos->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(ui->GridBancos, &QWidget::customContextMenuRequested, this, [this](const QPoint &posicao) {
        // The request position is in viewport coordinates, hence mapping from the viewport rather
        // than from the table.
        PopupServidor->popup(ui->GridBancos->viewport()->mapToGlobal(posicao));
    });
    connectHandler(MenuItem214, &QAction::triggered, this, &TfrmInicial::GridBancosDblClick);
    connectHandler(ui->btAtualizaBancos, &QToolButton::clicked, this, &TfrmInicial::btAtualizaBancosClick);
    connectHandler(MenuItemAtBancos, &QAction::triggered, this, &TfrmInicial::btAtualizaBancosClick);
    connectHandler(ui->btExcluirBancos, &QToolButton::clicked, this, &TfrmInicial::btExcluirBancosClick);
    connectHandler(ui->mnExcluirBancos, &QAction::triggered, this, &TfrmInicial::btExcluirBancosClick);
}

void TfrmInicial::GridBancosMouseDown(Qt::MouseButton button, const QPoint &position)
{
    if (button == Qt::RightButton)
        m_gradeBancos->botaoDireito(position);
}

void TfrmInicial::GridBancosDblClick()
{
    // Nothing happens without an open, non-empty dataset with a current row, or when
    // PodeReabrirDados refuses. Otherwise the switch takes the SCHEMA_NAME of the current row.
    if (!mBancos->active() || mBancos->isEmpty() || mBancos->recNo() < 0 || !PodeReabrirDados())
        return;
    TrocaBancoAtual(mBancos->fieldText(QStringLiteral("SCHEMA_NAME")));
}

void TfrmInicial::mostraServidorStatus()
{
    // Picture 1 for PostgreSQL and 0 for any other type, used only when dm exists and holds an
    // icon at that index.
    const int figura = TipoBanco == QLatin1String("postgresql") ? 1 : 0;
    if (dm && figura < dm->IconesStatus.size())
        ui->ImgServidor->setPixmap(dm->IconesStatus.at(figura).pixmap(kPictureSize, kPictureSize));
    // Shows the host and the server version joined by '@'.
    ui->lbServidor->setText(Conexao->hostName() + QLatin1Char('@') + VersaoServidor);
}

bool TfrmInicial::TrocaBancoAtual(const QString &banco)
{
    // 1.
    paintPendingEvents();
    showHourglass();
    // Column-enter handling of the data grid stays off until the switch ends, on either path. The
    // data query, its filter and the table chooser are emptied first, so nothing keeps showing the
    // old database's rows.
    GridDadosColEnterLigado = false;
    tbDados->close();
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());
    ui->cbTabelas->setCurrentIndex(-1);

    // 3.
    ui->ImgServidor->clear();
    ui->lbServidor->clear();
    mostraStatusCarga(Idioma->value("conectando"), 10);

    // 2. and 4.
    const QString anterior = Conexao->database();
    try {
        switchSharedDatabase(banco);
        showHourglass();
    } catch (...) {
        // 5. The window keeps the previous database; the connection is opened on it again so
        // that the lists it shows stay usable.
        const QString mensagem = currentFailureMessage();
        try {
            // A failure here is swallowed as well; the message shown is the one from the first
            // failure.
            switchSharedDatabase(anterior);
        } catch (...) {
            // Left closed on the previous database: disconnecting and reconnecting still work.
        }
        restoreDefaultCursor();
        // Restored on the failure path too, as it is on success below.
        GridDadosColEnterLigado = true;
        escondeStatusCarga();
        mostraServidorStatus();
        showError(failureText("nao_possivel_conectar", mensagem));
        // false: the previous database stays the current one and no list was reloaded.
        return false;
    }

    // The selection handlers would load the properties of every list's first row as each
    // list is rebuilt: they are detached for the whole reload and run once at the end.
    const QList<DataChangeLink *> ligacoes = {&m_dsTabelas, &m_dsVisoes, &m_dsRotinas, &m_dsGatilhos, &m_dsEventos};
    // Each link is off from here on. If a loader below throws, the scope guard turns them back on
    // without running them.
    for (DataChangeLink *ligacao : ligacoes)
        ligacao->ligado = false;
    auto religa = qScopeGuard([&ligacoes] {
        for (DataChangeLink *ligacao : ligacoes)
            ligacao->ligado = true;
    });

    // 6.
    paintPendingEvents();
    mostraStatusCarga(Idioma->value("ltabcarac"), 20);
    // The character set and collation panel is filled only for MySQL.
    if (TipoBanco == QLatin1String("mysql"))
        MostraInfoBanco(banco);

    // 7. Each list is named while it loads: a database with thousands of tables takes seconds.
    mostraStatusCarga(Idioma->value("ltabelas"), 30);
    AtualizaTabelas();
    mostraStatusCarga(Idioma->value("lvisoes"), 40);
    AtualizaVisoes();
    // The ljanelas step is shown only when at least one of the two tool windows exists. Both kinds
    // are still refreshed in turn, each with its own failure swallowed.
    const toolwindows::Kind janelas[] = {toolwindows::Kind::ScriptSQL, toolwindows::Kind::CriarMultiTabelas};
    if (std::any_of(std::begin(janelas), std::end(janelas), [](toolwindows::Kind tipo) { return toolwindows::find(tipo); }))
        mostraStatusCarga(Idioma->value("ljanelas"), 45);
    for (toolwindows::Kind tipo : janelas) {
        try {
            toolwindows::refresh(tipo);
        } catch (...) {
            // A tool window that cannot follow the switch keeps what it shows.
        }
    }

    // 8.
    showHourglass();
    // Routines, triggers, events and users load here, each with its own status step.
    CarregaRotinasAteUsuarios();

    // 9.
    mostraStatusCarga(Idioma->value("ltabelasdados"), 90);
    CarregaTabelasDados();
    mostraStatusCarga(QString(), 100);
    restoreDefaultCursor();

    // 10. The flag follows the connection's database: the row of that name.
    MarcaBancoAtual(banco);

    // 11.
    const int coluna = qobject_cast<db::DatasetModel *>(ui->GridBancos->model())->columnOfField(0);
    if (coluna >= 0)
        ui->GridBancos->setColumnWidth(coluna, 3000);
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    // Placeholder row count until the data tab reads rows.
    ui->lbLinhasTotal->setText(QStringLiteral("000000"));
    GridDadosColEnterLigado = true;
    paintPendingEvents();
    escondeStatusCarga();
    mostraServidorStatus();

    // On success the guard is dismissed, and each link is re-enabled and run once. Each list's
    // current row thus loads its properties a single time.
    religa.dismiss();
    for (DataChangeLink *ligacao : ligacoes) {
        ligacao->ligado = true;
        ligacao->executa();
    }
    return true;
}

void TfrmInicial::MostraInfoBanco(const QString &banco)
{
    // Row 0 holds the titles and row 1 the values, in three columns: name, default character set,
    // default collation.
    QTableWidget *grade = ui->StringGrid1;
    grade->clearContents();
    setInfoCell(grade, 0, 0, Idioma->value("nome"));
    setInfoCell(grade, 0, 1, Idioma->value("conj_carac_padrao"));
    setInfoCell(grade, 0, 2, Idioma->value("colacao_padrao"));
    sizeInfoTitleColumn(grade, Idioma->value("conj_carac_padrao"));
    setInfoCell(grade, 1, 0, kSeparador + banco);
    QueryAux->close();
    // The statement is built with mysqlLiteral for the database name.
    QueryAux->setSQL(sql::schemaRowStatement(banco, mysqlLiteral));
    try {
        QueryAux->open();
        // A name with no row counts as a failure, so both values read "none", as after an SQL
        // error.
        if (QueryAux->isEmpty())
            throw db::SqlException(QStringLiteral("no schema row"));
        setInfoCell(grade, 1, 1, kSeparador + QueryAux->fieldText(QStringLiteral("DEFAULT_CHARACTER_SET_NAME")));
        setInfoCell(grade, 1, 2, kSeparador + QueryAux->fieldText(QStringLiteral("DEFAULT_COLLATION_NAME")));
    } catch (const db::SqlException &) {
        QueryAux->close();
        setInfoCell(grade, 1, 1, kSeparador + QStringLiteral("none"));
        setInfoCell(grade, 1, 2, kSeparador + QStringLiteral("none"));
    }
    // Closed on both paths, so QueryAux is left closed for its next use.
    QueryAux->close();
}

void TfrmInicial::MarcaBancoAtual(const QString &banco)
{
    // Does nothing when the list is not loaded or lacks the MARCADO or SCHEMA_NAME field.
    if (!mBancos->active())
        return;
    const int selecionada = mBancos->recNo();
    const int marcado = mBancos->fieldIndex(QStringLiteral("MARCADO"));
    const int nome = mBancos->fieldIndex(QStringLiteral("SCHEMA_NAME"));
    if (marcado < 0 || nome < 0)
        return;
    int atual = -1;
    for (int linha = 0; linha < mBancos->rowCount(); ++linha) {
        // Only rows whose flag differs from the wanted one are edited. Example: rows a (MARCADO 1)
        // and b (MARCADO 0), switching to b: a is set to 0, b to 1, and any other row already at 0
        // is skipped.
        const bool eleito = mBancos->text(linha, nome) == banco;
        if (eleito)
            atual = linha;
        if ((mBancos->text(linha, marcado) == QLatin1String("1")) == eleito)
            continue;
        mBancos->setRecNo(linha);
        mBancos->edit();
        mBancos->setFieldValue(marcado, eleito ? 1 : 0);
        mBancos->post();
    }
    // Returns to the row selected before. With no selection it goes to the current database's row,
    // or to row 0 when that name is not listed.
    mBancos->setRecNo(selecionada >= 0 ? selecionada : qMax(0, atual));
    // One-based row of the current database, 0 when no row has its name.
    LinhaBancoAtual = atual + 1;
}

void TfrmInicial::btAtualizaBancosClick()
{
    showHourglass();
    try {
        // A failing reload ends the session: the cursor is restored, the tool windows are
        // discarded, the connection is closed, and then the error shows.
        AtualizaBancos();
        restoreDefaultCursor();
    } catch (...) {
        const QString mensagem = currentFailureMessage();
        restoreDefaultCursor();
        descartaJanelasFerramenta();
        Desconecta();
        showError(failureText("erro_acesso_dados", mensagem));
    }
}

QStringList TfrmInicial::nomesBancos() const
{
    QStringList nomes;
    // The names come from column 0 of each row, in the list's order.
    for (int linha = 0; linha < mBancos->rowCount(); ++linha)
        nomes << mBancos->text(linha, 0);
    return nomes;
}

void TfrmInicial::btExcluirBancosClick()
{
    // Acts only while connected ("sim") and with the list loaded.
    if (Conectado != QLatin1String("sim") || !mBancos->active())
        return;
    DropDatabasesDialog dialogo(this);
    dialogo.setDatabases(nomesBancos());
    // A drop that fails part-way: the list follows the server before the error shows.
    dialogo.reloadDatabases = [this] {
        AtualizaBancos();
        return nomesBancos();
    };
    // After the dialog, a current database that is no longer listed was dropped, and the
    // connection moves to information_schema.
    if (dialogo.exec() == QDialog::Accepted)
        AtualizaBancos();
    // Also after a drop that failed part-way: the list was reloaded before its error showed.
    if (!nomesBancos().contains(Conexao->database()))
        TrocaBancoAtual(kBancoReserva);
}

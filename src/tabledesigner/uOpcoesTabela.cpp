/*
 * A dialog for editing one table's options. FormShow takes the table name from the current row of
 * Tabelas and calls CarregaDados. The Carrega* overrides each fill one database family's page,
 * keep it and the SQL page, and record in OpcoesOriginais every value as the widgets show it. The
 * MontaScript* overrides pass the edited values, and for MySQL and Firebird the recorded ones too,
 * to the sql:: builders. FormCloseQuery uses whether that script is empty to decide whether to ask
 * before a cancel. QueryAux is shared: it is closed before each statement and after its rows are
 * read.
 */
#include "tabledesigner/uOpcoesTabela.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "sql/TableOptionStatements.h"

#include "ui_uOpcoesTabela.h"

#include <QRegularExpressionValidator>
#include <stdexcept>

TfOpcoesTabela *fOpcoesTabela = nullptr;

namespace {

// The frame texts: ten language keys plus the object names of the save, select and copy buttons
// and menu items, all handed to montaMoldura.
StructureEditorTexts moldura()
{
    StructureEditorTexts t{languageKey("dtbop_1"), languageKey("dtbop_2"), languageKey("dtbop_3"),
                           languageKey("dtbop_4"), languageKey("dtbop_5"), languageKey("dtbop_6"),
                           languageKey("dtbop_7"), languageKey("dtbop_8"), languageKey("dtbop_9"),
                           languageKey("dtbop_10")};
    t.saveButton = "btSalvar";
    t.selectButton = "btSel";
    t.copyButton = "btCopy";
    t.saveItem = "MenuItem5";
    t.selectItem = "MenuItem7";
    t.copyItem = "MenuItem8";
    return t;
}

// Object name to language key pairs; the constructor applies them with applyInterfaceTexts after
// setupUi has created the widgets.
const InterfaceText kTextos[] = {
    caption("Label1", "dtbop_11"),
    caption("Label2", "dtbop_12"),
    caption("Label7", "dtbop_13"),
    caption("cbMyConverter", "dtbop_14"),
    caption("Label8", "dtbop_15"),
    caption("Label9", "dtbop_16"),
    caption("Label10", "dtbop_17"),
    caption("Label3", "dtbop_18"),
    caption("Label4", "dtbop_19"),
    caption("Label5", "dtbop_20"),
    caption("cbMyChecksum", "dtbop_21"),
    caption("Label6", "dtbop_22"),
};

// Selects text in a drop-down list, adding it when the list lacks it (an engine or row
// format of a newer server), so that loading changes nothing.
void selecionaOuAcrescenta(QComboBox *combo, const QString &text)
{
    // The match is exact and case-sensitive, so loading "innodb" into a list holding "InnoDB" adds
    // a second item rather than choosing the first.
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Empty text that is not listed is not added: the index stays -1 and the combo shows no
    // selection.
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// The items of combo from the first column of statement, read through QueryAux.
void preencheDeConsulta(QComboBox *combo, const QString &statement)
{
    // If open throws, the combo stays cleared and the exception reaches the caller;
    // CarregaDadosPostgreSQL catches it.
    combo->clear();
    QueryAux->close();
    QueryAux->setSQL(statement);
    QueryAux->open();
    for (int linha = 0; linha < QueryAux->rowCount(); ++linha)
        combo->addItem(QueryAux->text(linha, 0));
    QueryAux->close();
}

} // namespace

TfOpcoesTabela::TfOpcoesTabela(QWidget *parent) : StructureEditorFrame(parent), ui(std::make_unique<Ui::TfOpcoesTabela>())
{
    ui->setupUi(this);
    montaMoldura(ui->PageControl1, moldura());
    // Numbers only: what reaches the script is checked again by the builder.
    for (QLineEdit *numero : {ui->edMyAutoInc, ui->edMyCompLinha, ui->edMyNumLinhas})
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
    applyInterfaceTexts(this, kTextos, *Idioma);
    aplicaTextosMoldura();
    ui->edMyUniao->setToolTip(Idioma->value("dtbop_24") + u'\n' + Idioma->value("dtbop_25"));
    // This handler stays connected while loading, which is why CarregaDadosMySQL blocks the engine
    // combo's signals.
    connectHandler(ui->cbMyEngine, &QComboBox::currentIndexChanged, this, [this] { cbMyEngineChange(); });
}

TfOpcoesTabela::~TfOpcoesTabela() = default;

QString TfOpcoesTabela::coluna(const char *nome) const
{
    // Returns empty when there is no table list or the column is missing, so a family whose list
    // lacks a column loads blanks instead of failing.
    return Tabelas && Tabelas->fieldIndex(QLatin1String(nome)) >= 0 ? Tabelas->fieldText(QLatin1String(nome)) : QString();
}

void TfOpcoesTabela::FormShow()
{
    // Every builder uses TabelaAtual as the name of the table to change, so a rename typed into a
    // name field leaves it as loaded.
    TabelaAtual = coluna("nome_tabela");
    setWindowTitle(Idioma->value("dtbop_titulo") + u' ' + TabelaAtual);
    CarregaDados();
}

void TfOpcoesTabela::mantemPagina(QWidget *pagina)
{
    // The SQL page is not in this list, so it always survives; the other family pages are removed.
    for (QWidget *outra : {ui->TabSheet1, ui->TabSheet2, ui->TabSheet4, ui->TabSheet3})
        if (outra != pagina)
            ui->PageControl1->removeTab(ui->PageControl1->indexOf(outra));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(pagina), Idioma->value("dtbop_0"));
    ui->PageControl1->setCurrentWidget(pagina);
}

void TfOpcoesTabela::CarregaDadosMySQL()
{
    OpcoesOriginais.clear();
    // create_options holds space-separated name=value pairs. For example, "checksum=1
    // max_rows=100" yields checksum→1 and max_rows→100. A piece with no '=', or one that starts
    // with '=', is skipped.
    for (const QString &par : coluna("create_options").split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual > 0)
            OpcoesOriginais.insert(par.left(igual), par.mid(igual + 1));
    }
    ui->cbMyColacao->clear();
    ui->cbMyColacao->addItems(ListaColacoes.split(u',', Qt::SkipEmptyParts));
    // The character set of each collation, as the server lists it.
    m_conjuntos.clear();
    // Collation→charset pairs from the first two columns. MontaScriptMySQL looks up the charset to
    // convert to here.
    QueryAux->close();
    QueryAux->setSQL(sql::collationCharsetsStatement());
    QueryAux->open();
    for (int linha = 0; linha < QueryAux->rowCount(); ++linha)
        m_conjuntos.insert(QueryAux->text(linha, 0), QueryAux->text(linha, 1));
    QueryAux->close();

    ui->edMYNome->setText(coluna("nome_tabela"));
    // Each original is read back from its widget after loading. A change is then measured against
    // what the user saw, including an item that selecionaOuAcrescenta added.
    OpcoesOriginais.insert(QStringLiteral("name"), ui->edMYNome->text());
    ui->edMYComent->setPlainText(coluna("table_comment"));
    OpcoesOriginais.insert(QStringLiteral("comment"), ui->edMYComent->toPlainText());
    selecionaOuAcrescenta(ui->cbMyColacao, coluna("table_collation"));
    OpcoesOriginais.insert(QStringLiteral("collation"), ui->cbMyColacao->currentText());
    ui->edMyAutoInc->setText(coluna("auto_increment"));
    OpcoesOriginais.insert(QStringLiteral("auto_increment"), ui->edMyAutoInc->text());

    // Only the exact text "1" ticks the box.
    ui->cbMyChecksum->setChecked(OpcoesOriginais.value(QStringLiteral("checksum")) == QLatin1String("1"));
    ui->edMyCompLinha->setText(OpcoesOriginais.value(QStringLiteral("avg_row_length")));
    ui->edMyNumLinhas->setText(OpcoesOriginais.value(QStringLiteral("max_rows")));
    // A table with no row_format shows, and records, "DEFAULT".
    const QString formato = OpcoesOriginais.value(QStringLiteral("row_format")).trimmed();
    selecionaOuAcrescenta(ui->cbMyFormatoLinha, formato.isEmpty() ? QStringLiteral("DEFAULT") : formato);
    OpcoesOriginais.insert(QStringLiteral("row_format"), ui->cbMyFormatoLinha->currentText());

    {
        // Without the blocker, selecting the engine would run cbMyEngineChange before the engine
        // is recorded. That call is made once at the end instead.
        const QSignalBlocker bloqueio(ui->cbMyEngine);
        selecionaOuAcrescenta(ui->cbMyEngine, coluna("engine"));
    }
    OpcoesOriginais.insert(QStringLiteral("engine"), ui->cbMyEngine->currentText());
    mantemPagina(ui->TabSheet1);
    cbMyEngineChange();
    // A MERGE table shows its insert method as loaded: opening it is no change.
    OpcoesOriginais.insert(QStringLiteral("union"), ui->edMyUniao->toPlainText());
    OpcoesOriginais.insert(QStringLiteral("insert_method"), ui->cbMyMetodoInserir->currentText());
}

void TfOpcoesTabela::cbMyEngineChange()
{
    // Only MERGE enables the union list and insert method. Switching to MERGE selects the first
    // insert method. Any other engine clears the union and sets the method index to -1, so its
    // text becomes empty.
    const bool merge = ui->cbMyEngine->currentText() == QLatin1String("MERGE");
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label9, ui->edMyUniao, ui->Label10, ui->cbMyMetodoInserir})
        w->setEnabled(merge);
    if (merge) {
        ui->cbMyMetodoInserir->setCurrentIndex(0);
    } else {
        ui->edMyUniao->clear();
        ui->cbMyMetodoInserir->setCurrentIndex(-1);
    }
}

void TfOpcoesTabela::CarregaDadosPostgreSQL()
{
    try {
        // A failure here only reports. Loading goes on, and the combos keep whatever items were
        // added before the throw.
        preencheDeConsulta(ui->cbPGProprietario, sql::postgresOwnersStatement());
        preencheDeConsulta(ui->cbPGEspaco, sql::postgresTablespacesStatement());
    } catch (const std::exception &e) {
        // The default cursor is restored before the error is shown.
        restoreDefaultCursor();
        showError(systemFailureText(Idioma->value("dtbop_26"), QString::fromUtf8(e.what())));
    }
    OpcoesOriginais.clear();
    ui->edPGNome->setText(coluna("nome_tabela"));
    OpcoesOriginais.insert(QStringLiteral("name"), ui->edPGNome->text());
    ui->edPGComent->setPlainText(coluna("table_comment"));
    OpcoesOriginais.insert(QStringLiteral("comment"), ui->edPGComent->toPlainText());
    ui->cbPGProprietario->setCurrentText(coluna("proprietario"));
    OpcoesOriginais.insert(QStringLiteral("proprietario"), ui->cbPGProprietario->currentText());
    ui->cbPGEspaco->setCurrentText(coluna("espaco_tabela"));
    OpcoesOriginais.insert(QStringLiteral("espaco_tabela"), ui->cbPGEspaco->currentText());
    ui->edPGFator->setText(coluna("fillfactor"));
    OpcoesOriginais.insert(QStringLiteral("fillfactor"), ui->edPGFator->text());
    const QString oids = coluna("tem_oids");
    // The checkbox accepts "true" in any case or "1", but the original is recorded as the raw
    // column text.
    ui->cbPGOids->setChecked(oids.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || oids == QLatin1String("1"));
    OpcoesOriginais.insert(QStringLiteral("tem_oids"), oids);
    mantemPagina(ui->TabSheet2);
}

void TfOpcoesTabela::CarregaDadosFirebird()
{
    OpcoesOriginais.clear();
    // The Firebird page has only the comment, read from the upper-case column COMENTARIO.
    ui->edFBComent->setPlainText(coluna("COMENTARIO"));
    OpcoesOriginais.insert(QStringLiteral("comment"), ui->edFBComent->toPlainText());
    mantemPagina(ui->TabSheet4);
}

void TfOpcoesTabela::CarregaDadosSQLite()
{
    OpcoesOriginais.clear();
    ui->edSQLiteNome->setText(coluna("nome_tabela"));
    OpcoesOriginais.insert(QStringLiteral("name"), ui->edSQLiteNome->text());
    mantemPagina(ui->TabSheet3);
}

QString TfOpcoesTabela::MontaScriptSQLite()
{
    // For SQLite, only a rename is built.
    return sql::sqliteTableRenameStatement(TabelaAtual, ui->edSQLiteNome->text());
}

QString TfOpcoesTabela::MontaScriptMySQL()
{
    sql::MySqlTableOptions o;
    o.table = TabelaAtual;
    // With the originals, the builder can tell which options changed. The header's rule says the
    // script holds only those.
    o.original = OpcoesOriginais;
    o.name = ui->edMYNome->text();
    o.comment = ui->edMYComent->toPlainText();
    o.collation = ui->cbMyColacao->currentText();
    o.convert = ui->cbMyConverter->isChecked();
    // The charset is empty when the chosen collation is not in the server's list.
    o.convertCharset = m_conjuntos.value(o.collation);
    o.engine = ui->cbMyEngine->currentText();
    o.rowFormat = ui->cbMyFormatoLinha->currentText();
    o.checksum = ui->cbMyChecksum->isChecked();
    o.autoIncrement = ui->edMyAutoInc->text();
    o.avgRowLength = ui->edMyCompLinha->text();
    o.maxRows = ui->edMyNumLinhas->text();
    o.unionTables = ui->edMyUniao->toPlainText();
    o.insertMethod = ui->cbMyMetodoInserir->currentText();
    return sql::mysqlTableOptionsStatement(o, mysqlLiteral);
}

QString TfOpcoesTabela::MontaScriptFirebird()
{
    return sql::firebirdTableCommentStatement(TabelaAtual, ui->edFBComent->toPlainText(),
                                              OpcoesOriginais.value(QStringLiteral("comment")));
}

bool TfOpcoesTabela::FormCloseQuery()
{
    if (result() == QDialog::Accepted)
        return true;
    // Starting from true means any std::invalid_argument from the builder counts as a change and
    // leads to the question. Other exceptions are not caught here.
    bool alterado = true;
    try {
        alterado = !MontaScript().isEmpty();
    } catch (const std::invalid_argument &) {
        // A number that is not one is a change too.
    }
    // Closing without a question happens only when the script is empty. Otherwise the answer to
    // "dtbop_23" decides.
    return !alterado || askYesNo(Idioma->value("dtbop_23"));
}

void TfOpcoesTabela::reject()
{
    // Cancel and Escape close only when FormCloseQuery allows it.
    if (FormCloseQuery())
        StructureEditorFrame::reject();
}

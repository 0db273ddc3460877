/*
 * Adds a foreign key to a table or changes one, and shows its DDL on the SQL page of the
 * structure-editor frame. Two field grids sit side by side: the table's own columns, and the
 * columns of the referenced table chosen in ComboBox2. Each grid row holds a tick mark ("sim" or
 * "nao") and a column name. PreencheCampos fills the dialog, in edit mode from the DadosChaveEstr
 * lines, and chaveMySQL pairs those stored values with what is on screen, so the statement builder
 * can tell what changed. When the edit's statement fails, executaScript puts the stored key back
 * if the drop went through.
 */
#include "tabledesigner/uInserirEditarChavesEstr.h"

#include "core/CreateTableKeys.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/uDBUtils.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Dataset.h"
#include "sql/KeyStatements.h"
#include "sql/NameLists.h"
#include "tabledesigner/KeyFieldGrid.h"
#include "tabledesigner/NewObjectName.h"

#include "ui_uInserirEditarChavesEstr.h"

TfInserirAlterarChavesEstr *fInserirAlterarChavesEstr = nullptr;

namespace {

// Language keys for the frame's shared captions, in the order StructureEditorTexts takes them.
const StructureEditorTexts kMoldura{languageKey("destr_1"), languageKey("destr_2"), languageKey("destr_3"),
                                    languageKey("destr_4"), languageKey("destr_5"), languageKey("destr_6"),
                                    languageKey("destr_7"), languageKey("destr_19"), languageKey("destr_20"),
                                    languageKey("destr_21")};

const InterfaceText kTextos[] = {
    tabTitle("TabSheet1", "destr_8"),
    caption("Label1", "destr_9"),
    caption("Label6", "destr_10"),
    caption("Label8", "destr_11"),
    caption("Label7", "destr_12"),
    caption("Label13", "destr_13"),
    caption("Label12", "destr_15"),
    caption("Label9", "destr_16"),
};

// Builds an empty two-column list for a KeyFieldGrid: column 0 holds the tick mark, and column 1
// holds the read-only column name.
db::Dataset *listaDeCampos(QObject *dono, const char *nome)
{
    auto *lista = new db::Dataset(dono);
    lista->setObjectName(QLatin1String(nome));
    db::FieldDef marca;
    marca.name = QStringLiteral("marca");
    marca.type = db::FieldType::String;
    // Three characters are enough for "sim" and "nao".
    marca.size = 3;
    marca.displayLabel = QStringLiteral(" ");
    db::FieldDef campo;
    campo.name = QStringLiteral("campo");
    campo.type = db::FieldType::String;
    campo.size = 2500;
    campo.readOnly = true;
    lista->setFields({marca, campo});
    return lista;
}

// A rule the list lacks (SET DEFAULT) is added, so that it is written back as it is.
void selecionaRegra(QComboBox *combo, const QString &regra)
{
    if (combo->findText(regra) < 0)
        combo->addItem(regra);
    combo->setCurrentIndex(combo->findText(regra));
}

} // namespace

TfInserirAlterarChavesEstr::TfInserirAlterarChavesEstr(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::TfInserirAlterarChavesEstr>())
{
    ui->setupUi(this);
    montaMoldura(ui->PageControl1, kMoldura, {ui->TabSheet1});
    mCamposChave = listaDeCampos(this, "mCamposChave");
    // The referenced list stays inactive until ComboBox2Change fills it for a chosen table.
    mCamposChave->setActive(true);
    mCamposChaveEstr = listaDeCampos(this, "mCamposChaveEstr");
    KeyFieldGrid::bind(ui->Grid1, mCamposChave);
    KeyFieldGrid::bind(ui->Grid2, mCamposChaveEstr);
    connectHandler(ui->ComboBox2, &QComboBox::textActivated, this, [this] { ComboBox2Change(); });
}

TfInserirAlterarChavesEstr::~TfInserirAlterarChavesEstr() = default;

QString TfInserirAlterarChavesEstr::dado(const QString &nome) const
{
    return valorDaLinha(DadosChaveEstr, nome);
}

void TfInserirAlterarChavesEstr::CarregaTabelasRef()
{
    // A foreign key references a table: views are not offered.
    m_tabelas = sql::splitQuotedNames(ListaTabelas);
    ui->ComboBox2->clear();
    ui->ComboBox2->addItems(m_tabelas);
    // No table is preselected, so the referenced grid stays empty until one is chosen.
    ui->ComboBox2->setCurrentIndex(-1);
}

void TfInserirAlterarChavesEstr::preencheCampos(db::Dataset *lista, const QStringList &campos, const QString &armazenados)
{
    // Stored names come first and ticked, in their stored order, and the other columns follow
    // unticked. With columns a, b, c and a stored list naming c then a, the rows are c sim, a sim,
    // b nao. A stored name with no matching column is dropped.
    const QStringList primeiros = sql::parseNameList(armazenados, campos);
    lista->beginLoad();
    for (const QString &campo : primeiros)
        if (campos.contains(campo))
            lista->appendRow({QStringLiteral("sim"), campo});
    for (const QString &campo : campos)
        if (!primeiros.contains(campo))
            lista->appendRow({QStringLiteral("nao"), campo});
    lista->endLoad();
    lista->first();
}

void TfInserirAlterarChavesEstr::CarregaCampos(const QStringList &campos, const QString &camposDaChave)
{
    preencheCampos(mCamposChave, campos, camposDaChave);
}

void TfInserirAlterarChavesEstr::SelecionaTabelaRef(const QString &tabela, const QString &camposRef)
{
    // A referenced table missing from the list, such as one in another database, is added so that
    // it stays selected and is written back.
    if (ui->ComboBox2->findText(tabela, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ui->ComboBox2->addItem(tabela);
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(tabela, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ComboBox2Change();
    // ComboBox2Change loaded the columns unticked. They are read back and reloaded so that the
    // stored referenced columns are ticked and put first.
    QStringList campos;
    for (int linha = 0; linha < mCamposChaveEstr->rowCount(); ++linha)
        campos << mCamposChaveEstr->text(linha, 1);
    mCamposChaveEstr->clearRows();
    preencheCampos(mCamposChaveEstr, campos, camposRef);
}

void TfInserirAlterarChavesEstr::PreencheCampos(const QStringList &camposTabela)
{
    CarregaTabelasRef();
    if (Operacao != QLatin1String("E")) {
        CarregaCampos(camposTabela);
        return;
    }
    // Edit mode only: the name, the table, the ticked columns, the referenced table and the rules
    // all come from DadosChaveEstr.
    ui->edMYChave->setText(dado(QStringLiteral("nome")));
    ui->Edit1->setText(NomeTabela);
    CarregaCampos(camposTabela, dado(QStringLiteral("campos")));
    SelecionaTabelaRef(dado(QStringLiteral("tabela_ref")), dado(QStringLiteral("campos_ref")));
    selecionaRegra(ui->ComboBox3, dado(QStringLiteral("update_tipo")));
    selecionaRegra(ui->ComboBox4, dado(QStringLiteral("delete_tipo")));
}

void TfInserirAlterarChavesEstr::ComboBox2Change()
{
    const QString tabela = ui->ComboBox2->currentText();
    // With no table chosen, the referenced grid is emptied and made inactive.
    if (tabela.isEmpty()) {
        mCamposChaveEstr->clearRows();
        mCamposChaveEstr->setActive(false);
        return;
    }
    QStringList campos;
    const auto [banco, nome] = bancoETabela(tabela);
    // Columns are listed only for a table of the current database. A database-qualified table gets
    // an empty grid.
    if (banco.isEmpty())
        Tdm::ListaCamposTabela(campos, nome, false);
    mCamposChaveEstr->setActive(false);
    mCamposChaveEstr->clearRows();
    mCamposChaveEstr->setActive(true);
    preencheCampos(mCamposChaveEstr, campos, {});
}

QPair<QString, QString> TfInserirAlterarChavesEstr::bancoETabela(const QString &referencia) const
{
    // The name is split at its first dot, unless it has none or is itself a listed table. For
    // example, "vendas.itens" gives ("vendas", "itens") when no table has that name.
    const qsizetype ponto = referencia.indexOf(u'.');
    if (ponto < 0 || m_tabelas.contains(referencia))
        return {QString(), referencia};
    return {referencia.left(ponto), referencia.mid(ponto + 1)};
}

void TfInserirAlterarChavesEstr::FormShow()
{
    applyInterfaceTexts(this, kTextos, *Idioma);
    aplicaTextosMoldura();
    // Column 1 gets its caption from the language file on every show.
    mCamposChave->field(1).displayLabel = Idioma->value("destr_14");
    mCamposChave->notifyFieldLayout();
    mCamposChaveEstr->field(1).displayLabel = Idioma->value("destr_14");
    mCamposChaveEstr->notifyFieldLayout();
    // The table name and a new key name are filled in for MySQL only.
    if (TipoBanco != QLatin1String("mysql"))
        return;
    ui->Edit1->setText(NomeTabela);
    if (Operacao != QLatin1String("E"))
        ui->edMYChave->setText(nomeComDataHora(QStringLiteral("new_foreign_key_")));
    if (ui->edMYChave->isEnabled())
        ui->edMYChave->setFocus();
}

void TfInserirAlterarChavesEstr::TabSheet1Hide()
{
    TabSheet5Hide();
}

sql::MySqlForeignKey TfInserirAlterarChavesEstr::chaveMySQL() const
{
    sql::MySqlForeignKey chave;
    chave.edit = Operacao == QLatin1String("E");
    chave.table = NomeTabela;
    chave.storedName = dado(QStringLiteral("nome"));
    QStringList locais;
    for (int linha = 0; linha < mCamposChave->rowCount(); ++linha)
        locais << mCamposChave->text(linha, 1);
    // The stored column lists are matched against the names now in each grid.
    chave.storedColumns = sql::parseNameList(dado(QStringLiteral("campos")), locais);
    const auto [bancoArmazenado, tabelaArmazenada] = bancoETabela(dado(QStringLiteral("tabela_ref")));
    chave.storedReferencedDatabase = bancoArmazenado;
    chave.storedReferencedTable = tabelaArmazenada;
    QStringList referenciados;
    for (int linha = 0; linha < mCamposChaveEstr->rowCount(); ++linha)
        referenciados << mCamposChaveEstr->text(linha, 1);
    chave.storedReferencedColumns = sql::parseNameList(dado(QStringLiteral("campos_ref")), referenciados);
    chave.storedOnUpdate = dado(QStringLiteral("update_tipo"));
    chave.storedOnDelete = dado(QStringLiteral("delete_tipo"));
    chave.name = ui->edMYChave->text();
    chave.columns = KeyFieldGrid::ticked(*mCamposChave, "campo");
    const auto [banco, tabela] = bancoETabela(ui->ComboBox2->currentText());
    chave.referencedDatabase = banco;
    chave.referencedTable = tabela;
    chave.referencedColumns = KeyFieldGrid::ticked(*mCamposChaveEstr, "campo");
    chave.onUpdate = ui->ComboBox3->currentText();
    chave.onDelete = ui->ComboBox4->currentText();
    return chave;
}

QString TfInserirAlterarChavesEstr::MontaScriptMySQL()
{
    return sql::mysqlForeignKeyStatement(chaveMySQL());
}

bool TfInserirAlterarChavesEstr::executaScript(const QString &script)
{
    // When the statement succeeds, there is nothing to restore.
    if (StructureEditorFrame::executaScript(script))
        return true;
    // Only a MySQL edit runs the drop and add that can leave the key missing.
    if (Operacao != QLatin1String("E") || TipoBanco != QLatin1String("mysql"))
        return false;
    // The drop may have gone through before the add failed: put the stored key back.
    QString ddl;
    // If the table's DDL still has a key with the stored name, the drop did not run, and the
    // failure is reported as it is.
    ObtemDDLTabelaMariaDB(NomeTabela, ddl);
    const QString nome = dado(QStringLiteral("nome"));
    for (const TableForeignKey &chave : foreignKeysOfCreateTable(ddl))
        if (chave.name == nome)
            return false;
    // The warning is shown only when the restore statement ran. In every case the failed change
    // returns false.
    if (ExecutaSQL(sql::mysqlForeignKeyRestore(chaveMySQL()), false, true))
        showWarning(Idioma->value("destr_22"));
    return false;
}

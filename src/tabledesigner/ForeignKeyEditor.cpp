#include "tabledesigner/ForeignKeyEditor.h"

#include "core/CreateTableKeys.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/uDados.h"
#include "core/uDBUtils.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Dataset.h"
#include "sql/KeyStatements.h"
#include "sql/NameLists.h"
#include "tabledesigner/KeyFieldGrid.h"
#include "tabledesigner/NewObjectName.h"

#include "ui_ForeignKeyEditor.h"

ForeignKeyEditor *activeForeignKeyEditor = nullptr;

namespace {

const StructureEditorTexts kFrameTexts{languageKey("destr_1"), languageKey("destr_2"), languageKey("destr_3"),
                                       languageKey("destr_4"), languageKey("destr_5"), languageKey("destr_6"),
                                       languageKey("destr_7"), languageKey("destr_19"), languageKey("destr_20"),
                                       languageKey("destr_21")};

const InterfaceText kTexts[] = {
    tabTitle("foreignKeyPage", "destr_8"),
    caption("nameLabel", "destr_9"),
    caption("tableLabel", "destr_10"),
    caption("referencedTableLabel", "destr_11"),
    caption("fieldsLabel", "destr_12"),
    caption("referencedFieldsLabel", "destr_13"),
    caption("onUpdateLabel", "destr_15"),
    caption("onDeleteLabel", "destr_16"),
};

db::Dataset *newFieldList(QObject *dono, const char *nome)
{
    auto *lista = new db::Dataset(dono);
    lista->setObjectName(QLatin1String(nome));
    db::FieldDef marca;
    marca.name = QStringLiteral("marca");
    marca.type = db::FieldType::String;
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
void selectRule(QComboBox *combo, const QString &regra)
{
    if (combo->findText(regra) < 0)
        combo->addItem(regra);
    combo->setCurrentIndex(combo->findText(regra));
}

} // namespace

ForeignKeyEditor::ForeignKeyEditor(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::ForeignKeyEditor>())
{
    ui->setupUi(this);
    buildFrame(ui->pages, kFrameTexts, {ui->foreignKeyPage});
    keyFields = newFieldList(this, "keyFields");
    keyFields->setActive(true);
    referencedFields = newFieldList(this, "referencedFields");
    KeyFieldGrid::bind(ui->fieldsGrid, keyFields);
    KeyFieldGrid::bind(ui->referencedFieldsGrid, referencedFields);
    connectHandler(ui->referencedTableCombo, &QComboBox::textActivated, this, [this] { onReferencedTableChanged(); });
}

ForeignKeyEditor::~ForeignKeyEditor() = default;

QString ForeignKeyEditor::dataValue(const QString &nome) const
{
    return lineValue(foreignKeyData, nome);
}

void ForeignKeyEditor::loadReferencedTables()
{
    // A foreign key references a table: views are not offered.
    m_tables = sql::splitQuotedNames(ListaTabelas);
    ui->referencedTableCombo->clear();
    ui->referencedTableCombo->addItems(m_tables);
    ui->referencedTableCombo->setCurrentIndex(-1);
}

void ForeignKeyEditor::fillFieldList(db::Dataset *lista, const QStringList &campos, const QString &armazenados)
{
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

void ForeignKeyEditor::loadFields(const QStringList &campos, const QString &camposDaChave)
{
    fillFieldList(keyFields, campos, camposDaChave);
}

void ForeignKeyEditor::selectReferencedTable(const QString &tabela, const QString &camposRef)
{
    if (ui->referencedTableCombo->findText(tabela, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ui->referencedTableCombo->addItem(tabela);
    ui->referencedTableCombo->setCurrentIndex(ui->referencedTableCombo->findText(tabela, Qt::MatchExactly | Qt::MatchCaseSensitive));
    onReferencedTableChanged();
    QStringList campos;
    for (int linha = 0; linha < referencedFields->rowCount(); ++linha)
        campos << referencedFields->text(linha, 1);
    referencedFields->clearRows();
    fillFieldList(referencedFields, campos, camposRef);
}

void ForeignKeyEditor::loadChoices(const QStringList &camposTabela)
{
    loadReferencedTables();
    if (operation != QLatin1String("E")) {
        loadFields(camposTabela);
        return;
    }
    ui->nameEdit->setText(dataValue(QStringLiteral("nome")));
    ui->tableEdit->setText(tableName);
    loadFields(camposTabela, dataValue(QStringLiteral("campos")));
    selectReferencedTable(dataValue(QStringLiteral("tabela_ref")), dataValue(QStringLiteral("campos_ref")));
    selectRule(ui->onUpdateCombo, dataValue(QStringLiteral("update_tipo")));
    selectRule(ui->onDeleteCombo, dataValue(QStringLiteral("delete_tipo")));
}

void ForeignKeyEditor::onReferencedTableChanged()
{
    const QString tabela = ui->referencedTableCombo->currentText();
    if (tabela.isEmpty()) {
        referencedFields->clearRows();
        referencedFields->setActive(false);
        return;
    }
    QStringList campos;
    const auto [banco, nome] = splitDatabaseAndTable(tabela);
    if (banco.isEmpty())
        Tdm::ListaCamposTabela(campos, nome, false);
    referencedFields->setActive(false);
    referencedFields->clearRows();
    referencedFields->setActive(true);
    fillFieldList(referencedFields, campos, {});
}

QPair<QString, QString> ForeignKeyEditor::splitDatabaseAndTable(const QString &referencia) const
{
    const qsizetype ponto = referencia.indexOf(u'.');
    if (ponto < 0 || m_tables.contains(referencia))
        return {QString(), referencia};
    return {referencia.left(ponto), referencia.mid(ponto + 1)};
}

void ForeignKeyEditor::prepare()
{
    applyInterfaceTexts(this, kTexts, *Idioma);
    applyFrameTexts();
    keyFields->field(1).displayLabel = Idioma->value("destr_14");
    keyFields->notifyFieldLayout();
    referencedFields->field(1).displayLabel = Idioma->value("destr_14");
    referencedFields->notifyFieldLayout();
    if (TipoBanco != QLatin1String("mysql"))
        return;
    ui->tableEdit->setText(tableName);
    if (operation != QLatin1String("E"))
        ui->nameEdit->setText(nomeComDataHora(QStringLiteral("new_foreign_key_")));
    if (ui->nameEdit->isEnabled())
        ui->nameEdit->setFocus();
}

void ForeignKeyEditor::onForeignKeyPageLeft()
{
    onSqlPageLeft();
}

sql::MySqlForeignKey ForeignKeyEditor::mysqlForeignKey() const
{
    sql::MySqlForeignKey chave;
    chave.edit = operation == QLatin1String("E");
    chave.table = tableName;
    chave.storedName = dataValue(QStringLiteral("nome"));
    QStringList locais;
    for (int linha = 0; linha < keyFields->rowCount(); ++linha)
        locais << keyFields->text(linha, 1);
    chave.storedColumns = sql::parseNameList(dataValue(QStringLiteral("campos")), locais);
    const auto [bancoArmazenado, tabelaArmazenada] = splitDatabaseAndTable(dataValue(QStringLiteral("tabela_ref")));
    chave.storedReferencedDatabase = bancoArmazenado;
    chave.storedReferencedTable = tabelaArmazenada;
    QStringList referenciados;
    for (int linha = 0; linha < referencedFields->rowCount(); ++linha)
        referenciados << referencedFields->text(linha, 1);
    chave.storedReferencedColumns = sql::parseNameList(dataValue(QStringLiteral("campos_ref")), referenciados);
    chave.storedOnUpdate = dataValue(QStringLiteral("update_tipo"));
    chave.storedOnDelete = dataValue(QStringLiteral("delete_tipo"));
    chave.name = ui->nameEdit->text();
    chave.columns = KeyFieldGrid::ticked(*keyFields, "campo");
    const auto [banco, tabela] = splitDatabaseAndTable(ui->referencedTableCombo->currentText());
    chave.referencedDatabase = banco;
    chave.referencedTable = tabela;
    chave.referencedColumns = KeyFieldGrid::ticked(*referencedFields, "campo");
    chave.onUpdate = ui->onUpdateCombo->currentText();
    chave.onDelete = ui->onDeleteCombo->currentText();
    return chave;
}

QString ForeignKeyEditor::buildMySqlScript()
{
    return sql::mysqlForeignKeyStatement(mysqlForeignKey());
}

bool ForeignKeyEditor::runScript(const QString &script)
{
    if (StructureEditorFrame::runScript(script))
        return true;
    if (operation != QLatin1String("E") || TipoBanco != QLatin1String("mysql"))
        return false;
    // The drop may have gone through before the add failed: put the stored key back.
    QString ddl;
    ObtemDDLTabelaMariaDB(tableName, ddl);
    const QString nome = dataValue(QStringLiteral("nome"));
    for (const TableForeignKey &chave : foreignKeysOfCreateTable(ddl))
        if (chave.name == nome)
            return false;
    if (ExecutaSQL(sql::mysqlForeignKeyRestore(mysqlForeignKey()), false, true))
        showWarning(Idioma->value("destr_22"));
    return false;
}

/*
 * Builds MySQL foreign-key DDL from two tick grids. One grid lists the table's own fields and the
 * other the fields of the chosen referenced table. The openers call loadChoices, which fills the
 * table choices and the local grid and, for an edit, ticks the stored fields and rules from
 * foreignKeyData. Choosing a referenced table refills its grid. mysqlForeignKey pairs the key as
 * loaded with what the dialog shows now and hands both to the statement builders. A failed edit
 * run re-creates the stored key when the table's DDL no longer has it.
 */
#include "tabledesigner/ForeignKeyEditor.h"

#include "core/CreateTableKeys.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "core/StatementRunner.h"
#include "core/MariaDbDdl.h"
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

// Both grids share this layout: column 0 "marca" holds "sim" or "nao" as fillFieldList writes it,
// and column 1 "campo" holds the read-only field name.
db::Dataset *newFieldList(QObject *owner, const char *name)
{
    auto *list = new db::Dataset(owner);
    list->setObjectName(QLatin1String(name));
    db::FieldDef tick;
    tick.name = QStringLiteral("marca");
    tick.type = db::FieldType::String;
    tick.size = 3;
    tick.displayLabel = QStringLiteral(" ");
    db::FieldDef field;
    field.name = QStringLiteral("campo");
    field.type = db::FieldType::String;
    field.size = 2500;
    field.readOnly = true;
    list->setFields({tick, field});
    return list;
}

// A rule the list lacks (SET DEFAULT) is added, so that it is written back as it is.
void selectRule(QComboBox *combo, const QString &rule)
{
    // An empty rule also adds an empty item when the combo has none, so a row without a rule shows
    // blank rather than the first rule.
    if (combo->findText(rule) < 0)
        combo->addItem(rule);
    combo->setCurrentIndex(combo->findText(rule));
}

} // namespace

ForeignKeyEditor::ForeignKeyEditor(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::ForeignKeyEditor>())
{
    ui->setupUi(this);
    buildFrame(ui->pages, kFrameTexts, {ui->foreignKeyPage});
    // Only the local list is activated here; the referenced list becomes active once a referenced
    // table is chosen.
    keyFields = newFieldList(this, "keyFields");
    keyFields->setActive(true);
    referencedFields = newFieldList(this, "referencedFields");
    KeyFieldGrid::bind(ui->fieldsGrid, keyFields);
    KeyFieldGrid::bind(ui->referencedFieldsGrid, referencedFields);
    // textActivated fires only on a user's choice, so code that sets the combo itself
    // (selectReferencedTable) must call onReferencedTableChanged directly.
    connectHandler(ui->referencedTableCombo, &QComboBox::textActivated, this, [this] { onReferencedTableChanged(); });
}

ForeignKeyEditor::~ForeignKeyEditor() = default;

QString ForeignKeyEditor::dataValue(const QString &name) const
{
    return lineValue(foreignKeyData, name);
}

void ForeignKeyEditor::loadReferencedTables()
{
    // A foreign key references a table: views are not offered.
    m_tables = sql::splitQuotedNames(tableNameList);
    ui->referencedTableCombo->clear();
    ui->referencedTableCombo->addItems(m_tables);
    // No table is chosen at first, so the referenced grid stays empty until the user or
    // selectReferencedTable picks one.
    ui->referencedTableCombo->setCurrentIndex(-1);
}

void ForeignKeyEditor::fillFieldList(db::Dataset *list, const QStringList &fields, const QString &stored)
{
    // Stored names that are also table fields come first, ticked and in stored order, and the rest
    // follow unticked. With fields {id, a, b} and stored "b, a" parsed as b, a, the rows are sim
    // b, sim a, nao id. A stored name missing from fields is dropped.
    const QStringList storedFirst = sql::parseNameList(stored, fields);
    list->beginLoad();
    for (const QString &field : storedFirst)
        if (fields.contains(field))
            list->appendRow({QStringLiteral("sim"), field});
    for (const QString &field : fields)
        if (!storedFirst.contains(field))
            list->appendRow({QStringLiteral("nao"), field});
    list->endLoad();
    list->first();
}

void ForeignKeyEditor::loadFields(const QStringList &fields, const QString &keyColumns)
{
    fillFieldList(keyFields, fields, keyColumns);
}

void ForeignKeyEditor::selectReferencedTable(const QString &table, const QString &referencedColumns)
{
    // A stored table absent from the choices, such as one written "db.t", is added so that it can
    // be selected and written back.
    if (ui->referencedTableCombo->findText(table, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ui->referencedTableCombo->addItem(table);
    ui->referencedTableCombo->setCurrentIndex(ui->referencedTableCombo->findText(table, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // This fills the grid with the table's fields, all unticked. Its names are then gathered and
    // refilled so the stored referenced columns come first, ticked.
    onReferencedTableChanged();
    QStringList fields;
    for (int row = 0; row < referencedFields->rowCount(); ++row)
        fields << referencedFields->text(row, 1);
    referencedFields->clearRows();
    fillFieldList(referencedFields, fields, referencedColumns);
}

void ForeignKeyEditor::loadChoices(const QStringList &tableFields)
{
    loadReferencedTables();
    // A new key gets only the local fields, none ticked; name, referenced table and rules stay as
    // the form has them.
    if (operation != QLatin1String("E")) {
        loadFields(tableFields);
        return;
    }
    ui->nameEdit->setText(dataValue(QStringLiteral("nome")));
    ui->tableEdit->setText(tableName);
    loadFields(tableFields, dataValue(QStringLiteral("campos")));
    // This must follow loadReferencedTables, which cleared the combo that selectReferencedTable
    // now sets.
    selectReferencedTable(dataValue(QStringLiteral("tabela_ref")), dataValue(QStringLiteral("campos_ref")));
    selectRule(ui->onUpdateCombo, dataValue(QStringLiteral("update_tipo")));
    selectRule(ui->onDeleteCombo, dataValue(QStringLiteral("delete_tipo")));
}

void ForeignKeyEditor::onReferencedTableChanged()
{
    const QString table = ui->referencedTableCombo->currentText();
    if (table.isEmpty()) {
        referencedFields->clearRows();
        referencedFields->setActive(false);
        return;
    }
    QStringList fields;
    const auto [database, name] = splitDatabaseAndTable(table);
    // Field names are read only for a table of the current database.
    if (database.isEmpty())
        DataModule::tableFieldNames(fields, name, false);
    referencedFields->setActive(false);
    referencedFields->clearRows();
    referencedFields->setActive(true);
    fillFieldList(referencedFields, fields, {});
}

QPair<QString, QString> ForeignKeyEditor::splitDatabaseAndTable(const QString &reference) const
{
    // For example, "sales.orders" with no such name in m_tables gives {"sales", "orders"}; "a.b"
    // listed in m_tables gives {"", "a.b"}; "t" gives {"", "t"}.
    const qsizetype dot = reference.indexOf(u'.');
    if (dot < 0 || m_tables.contains(reference))
        return {QString(), reference};
    return {reference.left(dot), reference.mid(dot + 1)};
}

void ForeignKeyEditor::prepare()
{
    applyInterfaceTexts(this, kTexts, *languageTexts);
    applyFrameTexts();
    keyFields->field(1).displayLabel = languageTexts->value("destr_14");
    keyFields->notifyFieldLayout();
    referencedFields->field(1).displayLabel = languageTexts->value("destr_14");
    referencedFields->notifyFieldLayout();
    // Only the MySQL family gets the table name, a generated name for a new key and the focus.
    if (serverFamily != QLatin1String("mysql"))
        return;
    ui->tableEdit->setText(tableName);
    if (operation != QLatin1String("E"))
        ui->nameEdit->setText(newObjectName(QStringLiteral("new_foreign_key_")));
    if (ui->nameEdit->isEnabled())
        ui->nameEdit->setFocus();
}

void ForeignKeyEditor::onForeignKeyPageLeft()
{
    onSqlPageLeft();
}

sql::MySqlForeignKey ForeignKeyEditor::mysqlForeignKey() const
{
    // The stored members carry the key as foreignKeyData describes it, and the others carry what
    // the dialog shows now.
    sql::MySqlForeignKey key;
    key.edit = operation == QLatin1String("E");
    key.table = tableName;
    key.storedName = dataValue(QStringLiteral("nome"));
    QStringList localFields;
    for (int row = 0; row < keyFields->rowCount(); ++row)
        localFields << keyFields->text(row, 1);
    // The stored list is parsed against the grid's names, so it is split the same way
    // fillFieldList split it when ticking.
    key.storedColumns = sql::parseNameList(dataValue(QStringLiteral("campos")), localFields);
    const auto [storedDatabase, storedTable] = splitDatabaseAndTable(dataValue(QStringLiteral("tabela_ref")));
    key.storedReferencedDatabase = storedDatabase;
    key.storedReferencedTable = storedTable;
    QStringList referencedNames;
    for (int row = 0; row < referencedFields->rowCount(); ++row)
        referencedNames << referencedFields->text(row, 1);
    key.storedReferencedColumns = sql::parseNameList(dataValue(QStringLiteral("campos_ref")), referencedNames);
    key.storedOnUpdate = dataValue(QStringLiteral("update_tipo"));
    key.storedOnDelete = dataValue(QStringLiteral("delete_tipo"));
    key.name = ui->nameEdit->text();
    key.columns = KeyFieldGrid::ticked(*keyFields, "campo");
    const auto [database, table] = splitDatabaseAndTable(ui->referencedTableCombo->currentText());
    key.referencedDatabase = database;
    key.referencedTable = table;
    key.referencedColumns = KeyFieldGrid::ticked(*referencedFields, "campo");
    key.onUpdate = ui->onUpdateCombo->currentText();
    key.onDelete = ui->onDeleteCombo->currentText();
    return key;
}

QString ForeignKeyEditor::buildMySqlScript()
{
    return sql::mysqlForeignKeyStatement(mysqlForeignKey());
}

// When the base run fails, only a MySQL edit tries to recover, and the result stays false either
// way.
bool ForeignKeyEditor::runScript(const QString &script)
{
    if (StructureEditorFrame::runScript(script))
        return true;
    if (operation != QLatin1String("E") || serverFamily != QLatin1String("mysql"))
        return false;
    // The drop may have gone through before the add failed: put the stored key back.
    QString ddl;
    fetchTableDdl(tableName, ddl);
    const QString name = dataValue(QStringLiteral("nome"));
    // If the table still has a key of the stored name, the drop did not happen and there is
    // nothing to restore.
    for (const TableForeignKey &key : foreignKeysOfCreateTable(ddl))
        if (key.name == name)
            return false;
    // The user is warned only when the restore statement ran.
    if (runStatementScript(sql::mysqlForeignKeyRestore(mysqlForeignKey()), false, true))
        showWarning(languageTexts->value("destr_22"));
    return false;
}

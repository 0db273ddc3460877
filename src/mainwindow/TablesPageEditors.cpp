// The structure editors opened from the tables page: the field editor (fields tab), the key and
// foreign-key editors (their tabs), the table-options editor (tool bar and pop-up) and the
// reload after the table creator ran. After OK the fields, keys and foreign keys (read from the table's
// DDL) or the tables list are read again.
#include "mainwindow/TablesPage.h"

#include "core/Handlers.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/Dataset.h"
#include "mainwindow/EditorDialogs.h"
#include "tabledesigner/FieldEditor.h"
#include "tabledesigner/ForeignKeyEditor.h"
#include "tabledesigner/TableOptionsEditor.h"
#include "tabledesigner/KeyEditor.h"
#include "ui_TablesPage.h"

#include <QScopeGuard>

namespace {

// The table's fields with their types, in the field list's order.
QList<QPair<QString, QString>> fieldsWithTypes(const db::Dataset *fields)
{
    // Pairs each field name in column 0 with its tipo_campo text. For example, rows id/int and
    // nome/varchar(50) give (id, int) and (nome, varchar(50)). Without a tipo_campo column every
    // type is left empty.
    QList<QPair<QString, QString>> list;
    const int type = fields->fieldIndex(QStringLiteral("tipo_campo"));
    for (int row = 0; row < fields->rowCount(); ++row)
        list.append({fields->text(row, 0), type >= 0 ? fields->text(row, type) : QString()});
    return list;
}

// Only the names in column 0, which the foreign-key editor offers as its choices.
QStringList fieldNames(const db::Dataset *fields)
{
    QStringList names;
    for (int row = 0; row < fields->rowCount(); ++row)
        names << fields->text(row, 0);
    return names;
}

} // namespace

// Only the tool buttons are connected here. Double-clicking a grid row clicks the edit buttons
// instead.
void TablesPage::connectEditors()
{
    connectHandler(ui->newFieldButton, &QToolButton::clicked, this, &TablesPage::onNewField);
    connectHandler(ui->editFieldButton, &QToolButton::clicked, this, &TablesPage::onEditField);
    connectHandler(ui->newKeyButton, &QToolButton::clicked, this, &TablesPage::onNewKey);
    connectHandler(ui->editKeyButton, &QToolButton::clicked, this, &TablesPage::onEditKey);
    connectHandler(ui->newForeignKeyButton, &QToolButton::clicked, this, &TablesPage::onNewForeignKey);
    connectHandler(ui->editForeignKeyButton, &QToolButton::clicked, this, &TablesPage::onEditForeignKey);
    connectHandler(ui->tableOptionsButton, &QToolButton::clicked, this, &TablesPage::onEditTableOptions);
}

// --- fields --------------------------------------------------------------------------------

void TablesPage::onNewField()
{
    // A new field needs a table to belong to.
    if (m_tables->isEmpty())
        return;
    DialogWhileOpen<FieldEditor> field(activeFieldEditor);
    const QString table = currentTable();
    field.dialog->tableName = table;
    field.dialog->setWindowTitle(formatPercentS(languageTexts->value("titulo_inc_novo_campo"), {table}));
    // A new item uses operation "I" and an edit uses "E", in all three structure editors.
    field.dialog->operation = QStringLiteral("I");
    if (field.dialog->exec() != QDialog::Accepted)
        return;
    // The DDL is reread as well as the fields, because the keys and foreign keys are parsed out of
    // it.
    reloadOnRowWorkedOn(m_fields, [this] {
        reloadFields();
        reloadDdl();
    });
    emit structureChanged();
}

void TablesPage::onEditField()
{
    if (m_fields->isEmpty())
        return;
    DialogWhileOpen<FieldEditor> field(activeFieldEditor);
    // On SQLite the editor is given the live field list itself, while other families get the
    // current row through rowAsData.
    const bool sqlite = serverFamily == QLatin1String("sqlite");
    if (sqlite)
        field.dialog->fieldList = m_fields;
    else
        field.dialog->fieldData = rowAsData(m_fields);
    const QString table = currentTable();
    field.dialog->tableName = table;
    field.dialog->setWindowTitle(languageTexts->value("editar") + u' ' + table + u'.' + m_fields->text(m_fields->recNo(), 0));
    field.dialog->operation = QStringLiteral("E");
    // The row is taken before the dialog runs so that the guard can return to it.
    const int row = m_fields->recNo();
    // Whatever the result, the field list returns to the row that was edited.
    const auto back = qScopeGuard([this, row, sqlite] {
        // On SQLite the fields and DDL are reloaded on every way out, even after Cancel.
        if (sqlite) {
            reloadFields();
            reloadDdl();
        }
        // The bounds check matters because the reload can leave fewer rows than before. For
        // example, with row 4 and only 4 rows left, no row is set.
        if (row >= 0 && row < m_fields->rowCount())
            m_fields->setRecNo(row);
    });
    if (field.dialog->exec() != QDialog::Accepted)
        return;
    // Other families reload the fields here, only after OK. SQLite's reload happens in the guard.
    if (!sqlite)
        reloadFields();
    reloadDdl();
    // The data tab shows the table as it was: it starts again from no table (unless the user
    // keeps its pending changes).
    if (!mayResetDataTab())
        return;
    // The table is reported as altered only after OK and only when the data tab may be reset.
    emit tableAltered();
}

// --- keys and foreign keys -----------------------------------------------------------------

void TablesPage::onNewKey()
{
    if (m_tables->isEmpty())
        return;
    DialogWhileOpen<KeyEditor> key(activeKeyEditor);
    key.dialog->tableName = currentTable();
    key.dialog->setWindowTitle(languageTexts->value("nova_chave"));
    key.dialog->operation = QStringLiteral("I");
    // A new key gets only the fields. An edited key also gets its campos text, as the second
    // argument to loadFields below.
    key.dialog->loadFields(fieldsWithTypes(m_fields));
    if (key.dialog->exec() != QDialog::Accepted)
        return;
    reloadOnRowWorkedOn(m_keys, [this] { reloadDdl(); });
}

void TablesPage::onEditKey()
{
    if (m_keys->isEmpty())
        return;
    DialogWhileOpen<KeyEditor> key(activeKeyEditor);
    // The current key row is handed to the editor through rowAsData.
    key.dialog->keyData = rowAsData(m_keys);
    key.dialog->tableName = currentTable();
    key.dialog->setWindowTitle(languageTexts->value("editar_chave") + u' ' + m_keys->text(m_keys->recNo(), 0));
    key.dialog->operation = QStringLiteral("E");
    key.dialog->loadFields(fieldsWithTypes(m_fields), m_keys->fieldText(QStringLiteral("campos")));
    if (key.dialog->exec() != QDialog::Accepted)
        return;
    reloadOnRowWorkedOn(m_keys, [this] { reloadDdl(); });
}

void TablesPage::onNewForeignKey()
{
    if (m_tables->isEmpty())
        return;
    DialogWhileOpen<ForeignKeyEditor> foreignKey(activeForeignKeyEditor);
    foreignKey.dialog->tableName = currentTable();
    foreignKey.dialog->setWindowTitle(languageTexts->value("novo_relac"));
    foreignKey.dialog->operation = QStringLiteral("I");
    // Foreign keys get only the field names, for a new key and for an edit alike.
    foreignKey.dialog->loadChoices(fieldNames(m_fields));
    if (foreignKey.dialog->exec() != QDialog::Accepted)
        return;
    reloadOnRowWorkedOn(m_foreignKeys, [this] { reloadDdl(); });
}

void TablesPage::onEditForeignKey()
{
    if (m_foreignKeys->isEmpty())
        return;
    DialogWhileOpen<ForeignKeyEditor> foreignKey(activeForeignKeyEditor);
    foreignKey.dialog->foreignKeyData = rowAsData(m_foreignKeys);
    foreignKey.dialog->tableName = currentTable();
    foreignKey.dialog->setWindowTitle(languageTexts->value("editar_relac") + u' ' + m_foreignKeys->text(m_foreignKeys->recNo(), 0));
    foreignKey.dialog->operation = QStringLiteral("E");
    foreignKey.dialog->loadChoices(fieldNames(m_fields));
    if (foreignKey.dialog->exec() != QDialog::Accepted)
        return;
    reloadOnRowWorkedOn(m_foreignKeys, [this] { reloadDdl(); });
}

// --- the table's options ----------------------------------------------------------------------

void TablesPage::onEditTableOptions()
{
    if (!m_tables->active() || m_tables->isEmpty())
        return;
    // The try covers building the dialog as well as running it. Any std::exception from either is
    // turned into an error message.
    try {
        DialogWhileOpen<TableOptionsEditor> options(activeTableOptionsEditor);
        options.dialog->tableList = m_tables;
        if (options.dialog->exec() == QDialog::Accepted)
            ui->refreshTablesButton->click();
    } catch (const std::exception &e) {
        // The cursor is restored first, so the error message is not shown under a wait cursor.
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", QString::fromUtf8(e.what())));
    }
}

// Keeps the same table current by name across a refresh. For example, if orders was current and
// the refreshed list starts on accounts, locate moves back to orders.
void TablesPage::reloadOnCurrentTable()
{
    const QString current = m_tables->isEmpty() ? QString() : m_tables->fieldText(QStringLiteral("nome_tabela"));
    onRefreshTables();
    // locate is called only when the current row after the refresh shows another table, and not
    // when either list was empty.
    if (!current.isEmpty() && !m_tables->isEmpty() && m_tables->fieldText(QStringLiteral("nome_tabela")) != current)
        m_tables->locate(QStringLiteral("nome_tabela"), current);
}

// The scripts of the current table: the generator (SELECT / INSERT / UPDATE / DELETE with named
// parameters), the pop-up items that put these and the CREATE and DROP texts into a new SQL
// editor tab or on the clipboard, the trigger template of a timing, the vendor's reference
// page, and printing the tables list. Nothing here changes the server.
#include "mainwindow/TablesPage.h"

#include "core/Handlers.h"
#include "core/MainWindowStatus.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/WebAddresses.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "desktop/GridPrinter.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sql/GeneratedScripts.h"
#include "ui_TablesPage.h"

#include <QMenu>
#include <QScopeGuard>

namespace {

bool isMySqlFamily()
{
    return serverFamily == QLatin1String("mysql");
}

// A list that has a current row to act on.
bool hasCurrentRow(const db::Dataset *list)
{
    return list->active() && !list->isEmpty() && list->recNo() >= 0;
}

QList<sql::ScriptField> scriptFields(const db::Dataset *fields)
{
    const int name = fields->fieldIndex(QStringLiteral("nome_campo"));
    const int key = fields->fieldIndex(QStringLiteral("chave"));
    const int size = fields->fieldIndex(QStringLiteral("dimensao"));
    QList<sql::ScriptField> list;
    for (int row = 0; row < fields->rowCount(); ++row) {
        const QString keyType = key >= 0 ? fields->text(row, key) : QString();
        list.append({fields->text(row, name >= 0 ? name : 0),
                     keyType == QLatin1String("PRI") || keyType == QLatin1String("PRIMARY KEY"),
                     size >= 0 ? fields->text(row, size).toInt() : 0});
    }
    return list;
}

// The table's DDL followed by ";".
QString createText(const QString &table)
{
    QString ddl;
    fetchTableDdl(table, ddl);
    return ddl + QLatin1Char(';');
}

QString dropText(const QString &table)
{
    return sql::dropStatementMySql(sql::ObjectType::Table, table);
}

} // namespace

void TablesPage::connectScripts()
{
    for (QAction *timing : m_newTriggerActions)
        connectHandler(timing, &QAction::triggered, this, [this, timing] { onNewTableTrigger(timing); });

    const auto action = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };
    // CREATE and DROP: for the MySQL family (another family's editor tab stays empty).
    connectHandler(action("createToEditorAction"), &QAction::triggered, this, [this] {
        if (hasCurrentRow(m_tables))
            emit editorTextRequested([this] { return createText(currentTable()); }, true);
    });
    connectHandler(action("dropToEditorAction"), &QAction::triggered, this, [this] {
        if (hasCurrentRow(m_tables))
            emit editorTextRequested([this] { return dropText(currentTable()); }, true);
    });
    connectHandler(action("createToClipboardAction"), &QAction::triggered, this, [this] {
        if (hasCurrentRow(m_tables) && isMySqlFamily())
            desktop::seam().setClipboardText(createText(currentTable()));
    });
    connectHandler(action("dropToClipboardAction"), &QAction::triggered, this, [this] {
        if (hasCurrentRow(m_tables) && isMySqlFamily())
            desktop::seam().setClipboardText(dropText(currentTable()));
    });
    for (const char *kind : {"SELECT", "INSERT", "UPDATE", "DELETE"}) {
        const QByteArray name = QByteArray(kind).toLower();
        connectHandler(action((name + "ToEditorAction").constData()), &QAction::triggered, this,
                       [this, kind] { scriptToEditor(kind); });
        connectHandler(action((name + "ToClipboardAction").constData()), &QAction::triggered, this,
                       [this, kind] { scriptToClipboard(kind); });
    }

    // A reference page that cannot be opened is let go without a message.
    connectHandler(m_referencePageAction, &QAction::triggered, this, [] {
        if (const char *page = web::referencePage(serverFamily.toLatin1().constData(), web::ReferenceTopic::CreateTable))
            desktop::seam().openUrl(QLatin1String(page));
    });
    connectHandler(m_printAction, &QAction::triggered, this, &TablesPage::onPrintTables);
}

// --- the generator -------------------------------------------------------------------------

QString TablesPage::generateScript(const QString &kind, const QString &table)
{
    const std::optional<sql::ScriptKind> scriptKind = sql::scriptKindFromText(kind);
    if (!scriptKind)
        return QString();

    // The Firebird data tab asks for a table that need not be the current row.
    int rowBefore = -1;
    if (*scriptKind == sql::ScriptKind::SelectFirebird && m_tables->fieldText(QStringLiteral("nome_tabela")) != table) {
        rowBefore = m_tables->recNo();
        m_tables->locate(QStringLiteral("nome_tabela"), table);
    }
    const auto back = qScopeGuard([this, rowBefore] {
        if (rowBefore >= 0)
            m_tables->setRecNo(rowBefore);
    });

    // With the property tabs hidden the fields are not loaded: they are read for this once.
    const bool loaded = ui->tablePropertyTabs->isHidden();
    const auto discard = qScopeGuard([this, loaded] {
        if (loaded) {
            m_fields->setActive(false);
            m_fields->clear();
        }
    });
    if (loaded) {
        WaitCursor cursor;
        try {
            reloadFields();
        } catch (const db::SqlException &e) {
            cursor.restore();
            restoreDefaultCursor();
            showError(failureText("nao_possivel_acao_sql", e.message()));
            return QString();
        }
    }
    return sql::tableScript(*scriptKind, serverConnection->family(), table, scriptFields(m_fields));
}

// The generator's text of the current table into a new editor tab, for every family.
void TablesPage::scriptToEditor(const char *kind)
{
    if (!hasCurrentRow(m_tables))
        return;
    emit editorTextRequested([this, kind] { return generateScript(QLatin1String(kind), currentTable()); }, false);
}

// The generator's text of the current table to the clipboard; nothing when it came out empty
// (the fields could not be read, and that was said).
void TablesPage::scriptToClipboard(const char *kind)
{
    if (!hasCurrentRow(m_tables))
        return;
    const QString text = generateScript(QLatin1String(kind), currentTable());
    if (!text.isEmpty())
        desktop::seam().setClipboardText(text);
}

void TablesPage::onNewTableTrigger(QAction *timing)
{
    if (m_tables->isEmpty() || m_tables->recNo() < 0 || !timing)
        return;
    const QString when = timing->text();
    const QString table = currentTable();
    emit editorTextRequested([when, table] { return sql::tableTriggerTemplate(when, table); }, true);
}

void TablesPage::onPrintTables()
{
    if (!m_tables->active() || m_tables->isEmpty())
        return;
    const MainWindowStatus *status = mainWindowStatus();
    const QString server = status ? status->statusItems().statusServerLabel.text : QString();
    desktop::previewGridPrint(m_tables, serverConnection->database() + QStringLiteral(" ::: ") + server, this);
}

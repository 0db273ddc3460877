/*
 * Shows the current database's triggers on top of ObjectListPage. The constructor hands the form's
 * widgets and a settings block to setUpPage, and the overrides supply what is particular to
 * triggers. fetchTriggerDdl feeds readDdl, the edit text and the CREATE text alike, while drops
 * and renames build scripts per server family. Lookups key on the row's "nome" column, and the
 * drop also reads "tablename" for each selected row.
 */
#include "mainwindow/TriggersPage.h"

#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MariaDbDdl.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/ObjectDrops.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sql/RenameStatements.h"
#include "ui_TriggersPage.h"

#include <Qsci/qsciscintilla.h>

namespace {

const InterfaceText kTexts[] = {
    tabTitle("triggersPage", "gatilhos"),
    caption("editButton", "editar_gatilho"),
    caption("dropButton", "excluir_gatilhos"),
    caption("panelButton", "vo_ddl"),
    caption("newAction", "novo_gatilho"),
    caption("editAction", "editar_gatilho"),
    caption("dropAction", "excluir_gatilhos"),
};

} // namespace

TriggersPage::TriggersPage(const Links &links, QWidget *parent)
    : ObjectListPage(links, parent), ui(std::make_unique<Ui::TriggersPage>())
{
    ui->setupUi(this);
    // Designated initialisers must follow the settings type's member order, so a new setting goes
    // in its declared place, not at the end.
    setUpPage({ui->listGrid, ui->filterEdit, ui->toolBar, ui->refreshButton, ui->editButton, ui->dropButton,
               ui->panelButton, ui->menuButton, ui->ddlPanel, ui->ddlToolBar, ui->ddlView, ui->saveDdlButton,
               ui->selectAllDdlButton, ui->copyDdlButton},
              {.nameField = "nome", .readList = &loadTriggers, .icon = RowIcon::Trigger,
               .listHeight = 152, .commentWhereKept = true, .texts = kTexts});
    ui->ddlView->setMinimumHeight(248);
}

TriggersPage::~TriggersPage() = default;

QString TriggersPage::readDdl() const
{
    QString ddl;
    fetchTriggerDdl(currentText("nome"), ddl);
    return ddl;
}

void TriggersPage::newObject()
{
    textInNewEditorTab(this, &sql::newTriggerTemplate);
}

void TriggersPage::editObject()
{
    if (!hasCurrentRow())
        return;
    // The name and DDL are read only when the lambda is called, and serverReplacesInOneStatement
    // chooses which form the edit text takes.
    textInNewEditorTab(this, [this] {
        const QString name = currentText("nome");
        QString ddl;
        fetchTriggerDdl(name, ddl);
        return sql::editTriggerText(name, ddl, serverReplacesInOneStatement());
    });
}

void TriggersPage::dropObjects()
{
    const sql::Family family = serverConnection->family();
    dropRows(
        "excluir_gatilhos_select", "excluir_gatilho_select", "sucesso_excluir_gatilhos",
        [this, family](const QList<int> &rows) {
            const QStringList names = rowTexts(list(), rows, "nome");
            // Names and tables are parallel lists over the same rows. If the second list is
            // shorter, tables.value(i) gives an empty table name rather than failing.
            const QStringList tables = rowTexts(list(), rows, "tablename");
            QList<sql::TriggerRef> triggers;
            for (int i = 0; i < names.size(); ++i)
                triggers.append({names.at(i), tables.value(i)});
            return sql::dropTriggersScript(family, triggers);
        },
        reconnectsForDrop(family));
}

// Triggers have no rename statement: the trigger is created again under the new name from
// the server's own text, then the old one is dropped. runStatementScript reports a failure itself; a
// failing CREATE leaves the old trigger untouched.
void TriggersPage::renameObject()
{
    if (!list()->active() || list()->isEmpty())
        return;
    const QString oldName = list()->fieldText(QStringLiteral("nome"));
    const QString newName = askNewName("renomear_gatilho", oldName);
    if (newName.isEmpty())
        return;
    QString script;
    bool built = false;
    // MySQL-family servers rebuild the trigger from its DDL, and SQLite rebuilds it from the
    // stored text in the row's "sql" column. Any other family builds nothing, runs nothing and
    // only refreshes.
    if (isMySqlFamily()) {
        QString ddl;
        fetchTriggerDdl(oldName, ddl);
        script = sql::rebuildUnderNewNameScript(QStringLiteral("TRIGGER"), ddl, oldName, newName);
        built = true;
    } else if (serverFamily == QLatin1String("sqlite")) {
        script = sql::renameSqliteTriggerScript(list()->fieldText(QStringLiteral("sql")), oldName, newName);
        built = true;
    }
    // An empty script is reported with the "nome_nao_encontrado" text, and nothing runs.
    if (built && script.isEmpty())
        showError(formatPercentS(languageTexts->value("nome_nao_encontrado"), {oldName}));
    else if (built)
        runStatementScript(script, true, true);
    // Reached on every path past the name prompt, so the list is read again even after an error.
    refresh();
}

void TriggersPage::editComment()
{
    // No family keeps a comment on a trigger: the text goes nowhere.
    commentWith([](const QString &) { return QString(); });
}

QString TriggersPage::createText() const
{
    QString ddl;
    fetchTriggerDdl(currentText("nome"), ddl);
    return ddl + QLatin1Char(';');
}

// Always the MySQL form for the current row, whatever the server family, unlike dropObjects.
QString TriggersPage::dropText() const
{
    return sql::dropStatementMySql(sql::ObjectType::Trigger, currentText("nome"));
}

/*
 * Fills the routines page through the shared ObjectListPage: setUpPage takes the page's widgets
 * and settings, and the class then overrides the object actions. The DDL panel, the CREATE script
 * and editing all read the server's text with fetchRoutineDdl from the current row's nome and
 * tipo. Dropping builds one script for every chosen row. Renaming and the comment statement are
 * built only for the MySQL family.
 */
#include "mainwindow/RoutinesPage.h"

#include "core/InterfaceTexts.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MariaDbDdl.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/ObjectDrops.h"
#include "core/Messages.h"
#include "sql/CommentStatements.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sql/RenameStatements.h"
#include "ui_RoutinesPage.h"

#include <Qsci/qsciscintilla.h>

namespace {

// Pairs widget names with interface-text keys; setUpPage receives them as the page's texts.
const InterfaceText kTexts[] = {
    tabTitle("routinesPage", "rotinas"),
    caption("editButton", "editar_rotina"),
    caption("dropButton", "excluir_rotinas"),
    caption("panelButton", "vo_ddl"),
    caption("newAction", "nova_rotina"),
    caption("editAction", "editar_rotina"),
    caption("dropAction", "excluir_rotinas"),
    caption("referenceAction", "ajuda_online"),
};

// "FUNCTION" or "PROCEDURE", after the list's "tipo".
QString routineKind(const QString &type)
{
    // Any type that sql::routineType does not map to Function yields PROCEDURE.
    return sql::routineType(type) == sql::ObjectType::Function ? QStringLiteral("FUNCTION")
                                                               : QStringLiteral("PROCEDURE");
}

} // namespace

RoutinesPage::RoutinesPage(const Links &links, QWidget *parent)
    : ObjectListPage(links, parent), ui(std::make_unique<Ui::RoutinesPage>())
{
    ui->setupUi(this);
    // The list reads through loadRoutines, and the row's name comes from its "nome" field.
    setUpPage({ui->listGrid, ui->filterEdit, ui->toolBar, ui->refreshButton, ui->editButton, ui->dropButton,
               ui->panelButton, ui->menuButton, ui->ddlPanel, ui->ddlToolBar, ui->ddlView, ui->saveDdlButton,
               ui->selectAllDdlButton, ui->copyDdlButton},
              {.nameField = "nome", .readList = &loadRoutines, .icon = RowIcon::Routine,
               .listHeight = 152, .reference = web::ReferenceTopic::CreateProcedure, .texts = kTexts});
    ui->ddlView->setMinimumHeight(248);
}

RoutinesPage::~RoutinesPage() = default;

QString RoutinesPage::readDdl() const
{
    QString ddl;
    fetchRoutineDdl(currentText("nome"), currentText("tipo"), ddl);
    return ddl;
}

void RoutinesPage::newObject()
{
    textInNewEditorTab(this, &sql::newProcedureTemplate);
}

void RoutinesPage::editObject()
{
    // Without a current row, no editor tab is opened.
    if (!hasCurrentRow())
        return;
    textInNewEditorTab(this, [this] {
        const QString name = currentText("nome");
        const QString type = currentText("tipo");
        QString ddl;
        fetchRoutineDdl(name, type, ddl);
        // The edit text is built from the routine's type, name and server DDL.
        return sql::editRoutineText(type, name, ddl, serverReplacesInOneStatement());
    });
}

void RoutinesPage::dropObjects()
{
    const sql::Family family = serverConnection->family();
    dropRows(
        "excluir_rotinas_select", "excluir_rotina_select", "sucesso_excluir_rotinas",
        [this, family](const QList<int> &rows) {
            // The three lists are read from the same chosen rows, so index i names one routine in
            // each.
            const QStringList names = rowTexts(list(), rows, "nome");
            const QStringList types = rowTexts(list(), rows, "tipo");
            const QStringList arguments = rowTexts(list(), rows, "proarguments");
            QList<sql::RoutineRef> routines;
            for (int i = 0; i < names.size(); ++i)
                routines.append({names.at(i), types.value(i), arguments.value(i)});
            return sql::dropRoutinesScript(family, routines);
        },
        family == sql::Family::Firebird || family == sql::Family::PostgreSQL);
}

// Routines have no rename statement: the routine is created again under the new name from
// the server's own CREATE text, then the old one is dropped. runStatementScript reports a failure
// itself; a failing CREATE leaves the old routine untouched.
void RoutinesPage::renameObject()
{
    // Works on the list's current record through fieldText, and does nothing on an inactive or
    // empty list.
    if (!list()->active() || list()->isEmpty())
        return;
    const QString oldName = list()->fieldText(QStringLiteral("nome"));
    const QString newName = askNewName("renomear_rotina", oldName);
    // An empty answer cancels the rename before anything is read or refreshed.
    if (newName.isEmpty())
        return;
    // Other families get only the refresh below.
    if (isMySqlFamily()) {
        const QString type = list()->fieldText(QStringLiteral("tipo"));
        QString ddl;
        fetchRoutineDdl(oldName, type, ddl);
        const QString script = sql::rebuildUnderNewNameScript(routineKind(type), ddl, oldName, newName);
        // An empty script means the rebuild could not be made from the DDL, reported as the old
        // name not found.
        if (script.isEmpty())
            showError(formatPercentS(languageTexts->value("nome_nao_encontrado"), {oldName}));
        else
            runStatementScript(script, true, true);
    }
    // The list is read again whether the script ran, failed or was never built.
    refresh();
}

// One ALTER statement, which leaves the body and the grants as they are.
void RoutinesPage::editComment()
{
    commentWith([this](const QString &comment) {
        // Other families get an empty statement.
        if (!isMySqlFamily())
            return QString();
        return sql::alterCommentStatement(routineKind(list()->fieldText(QStringLiteral("tipo"))),
                                          list()->fieldText(QStringLiteral("nome")), comment, mysqlLiteral);
    });
}

QString RoutinesPage::createText() const
{
    QString ddl;
    fetchRoutineDdl(currentText("nome"), currentText("tipo"), ddl);
    // The server's CREATE text ends with no semicolon of its own, so one is added to close the
    // script.
    return ddl + QLatin1Char(';');
}

QString RoutinesPage::dropText() const
{
    // The DROP is always in MySQL syntax, with its kind taken from the row's tipo.
    return sql::dropStatementMySql(sql::routineType(currentText("tipo")), currentText("nome"));
}

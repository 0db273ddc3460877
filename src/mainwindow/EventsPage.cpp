/*
 * The events page, built on ObjectListPage. The constructor hands the generic page its widgets and
 * settings, with "nome" as the name field and loadEvents as the list reader. The overrides supply
 * the event-specific SQL, and the DDL panel, editing and the CREATE text all fetch the current
 * event's DDL by name through fetchEventDdl. Renaming and the comment statement are produced only
 * on the MySQL family: on other families a rename only refreshes the list and the comment builder
 * gives an empty statement.
 */
#include "mainwindow/EventsPage.h"

#include "core/InterfaceTexts.h"
#include "core/StatementRunner.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MariaDbDdl.h"
#include "mainwindow/EditorTabText.h"
#include "mainwindow/ObjectDrops.h"
#include "mainwindow/ServerVersionGate.h"
#include "sql/CommentStatements.h"
#include "sql/DropStatements.h"
#include "sql/EditorTemplates.h"
#include "sql/QuotedText.h"
#include "sql/RenameStatements.h"
#include "ui_EventsPage.h"

#include <Qsci/qsciscintilla.h>

namespace {

// Language keys for the tab title and for each button and action, matched by object name.
const InterfaceText kTexts[] = {
    tabTitle("eventsPage", "eventos"),
    caption("editButton", "editar_evento"),
    caption("dropButton", "excluir_eventos"),
    caption("panelButton", "vo_ddl"),
    caption("newAction", "novo_evento"),
    caption("editAction", "editar_evento"),
    caption("dropAction", "excluir_eventos"),
};

} // namespace

EventsPage::EventsPage(const Links &links, QWidget *parent)
    : ObjectListPage(links, parent), ui(std::make_unique<Ui::EventsPage>())
{
    ui->setupUi(this);
    // The generic page receives every widget it drives, from the list and filter to the DDL
    // panel's view and buttons, together with the page's options.
    setUpPage({ui->listGrid, ui->filterEdit, ui->toolBar, ui->refreshButton, ui->editButton, ui->dropButton,
               ui->panelButton, ui->menuButton, ui->ddlPanel, ui->ddlToolBar, ui->ddlView, ui->saveDdlButton,
               ui->selectAllDdlButton, ui->copyDdlButton},
              {.nameField = "nome", .readList = &loadEvents, .icon = RowIcon::Event,
               .listHeight = 152, .guardsClicks = true, .everyFamily = true, .texts = kTexts});
    ui->ddlView->setMinimumHeight(248);
}

EventsPage::~EventsPage() = default;

void EventsPage::reload()
{
    // When serverLacksEvents judges the server's version text to have no events, no list is read
    // at all.
    if (!serverLacksEvents(serverVersionText))
        ObjectListPage::reload();
}

// The DDL wrapped at 70 columns outside its quoted texts.
QString EventsPage::readDdl() const
{
    QString ddl;
    fetchEventDdl(currentText("nome"), ddl);
    // The wrap breaks at a space, hyphen or tab and ends lines with CRLF.
    return sql::wrapOutsideQuotes(ddl, 70, QStringLiteral(" -\t"), QStringLiteral("\r\n"));
}

void EventsPage::newObject()
{
    textInNewEditorTab(this, &sql::newEventTemplate);
}

void EventsPage::editObject()
{
    // With no current row, no editor tab is opened.
    if (!hasCurrentRow())
        return;
    // The callable runs only once the tab is open and only on the MySQL family, so the DDL query
    // is sent only then.
    textInNewEditorTab(this, [this] {
        QString ddl;
        fetchEventDdl(currentText("nome"), ddl);
        return sql::editEventText(ddl);
    });
}

void EventsPage::dropObjects()
{
    // The three language keys are the prompts for several rows and for one row, then the success
    // text. The script names every chosen row's event.
    dropRows(
        "excluir_eventos_select", "excluir_evento_select", "sucesso_excluir_eventos",
        [this](const QList<int> &rows) { return sql::dropEventsScript(rowTexts(list(), rows, "nome")); }, false);
}

void EventsPage::renameObject()
{
    // Without an active, non-empty list, no new name is asked for.
    if (!list()->active() || list()->isEmpty())
        return;
    const QString oldName = list()->fieldText(QStringLiteral("nome"));
    const QString newName = askNewName("renomear_evento", oldName);
    // An empty answer ends here, with no statement and no refresh.
    if (newName.isEmpty())
        return;
    // The server renames the event in place: its schedule and state stay. runStatementScript reports
    // a failure itself.
    if (isMySqlFamily())
        runStatementScript(sql::renameEventStatement(oldName, newName), true, true);
    // The refresh runs on every family, even when no statement was sent.
    refresh();
}

// One ALTER statement, which leaves the body and the schedule as they are.
void EventsPage::editComment()
{
    commentWith([this](const QString &comment) {
        // On other families the builder returns an empty statement to commentWith.
        if (!isMySqlFamily())
            return QString();
        // The event name comes from the list's current row, and mysqlLiteral quotes the comment
        // text.
        return sql::alterCommentStatement(QStringLiteral("EVENT"), list()->fieldText(QStringLiteral("nome")), comment,
                                          mysqlLiteral);
    });
}

QString EventsPage::createText() const
{
    QString ddl;
    fetchEventDdl(currentText("nome"), ddl);
    // Unlike readDdl, this text is not wrapped; the fetched DDL is ended with ';'.
    return ddl + QLatin1Char(';');
}

QString EventsPage::dropText() const
{
    // The DROP statement in its MySQL form for the current event's name.
    return sql::dropStatementMySql(sql::ObjectType::Event, currentText("nome"));
}

/*
 * Drives the start page's two information grids and the switch between its features panel and its
 * information panel. The constructor strips headers, focus rectangles and editing from both grids,
 * opens in the disconnected view and turns the three link buttons' clicks into signals. Each grid
 * has titles in column 0 and values in column 1 over rows 0 to 2. Titles come from languageTexts
 * on every show call, values are written behind kSeparator, and the readers strip that lead again
 * through infoValue.
 */
#include "mainwindow/StartPage.h"

#include "core/InterfaceTexts.h"
#include "core/DataModule.h"
#include "mainwindow/InfoGrid.h"
#include "mainwindow/NoFocusRectDelegate.h"
#include "ui_StartPage.h"

#include <QHeaderView>

namespace {

// Every value of the information grids follows this lead.
const QString kSeparator = QStringLiteral("  :  ");

// Ties widget names and the tab title to language entries; retranslate hands the whole table to
// applyInterfaceTexts.
const InterfaceText kTexts[] = {
    tabTitle("StartPage", "inicial"),
    caption("databaseInfoLabel", "info_bd"),
    caption("connectionInfoLabel", "info_con"),
    caption("featuresLabel", "info_recursos"),
    caption("objectBrowserTitle", "info_rec_titulo1"),
    caption("objectBrowserText", "info_rec_texto1"),
    caption("sqlEditorTitle", "info_rec_titulo2"),
    caption("sqlEditorText", "info_rec_texto2"),
    caption("tableDesignerTitle", "info_rec_titulo3"),
    caption("tableDesignerText", "info_rec_texto3"),
    caption("manualButton", "manual"),
    caption("webSiteButton", "web_site"),
    caption("forumButton", "forum"),
};

// A value cell without its lead.
QString infoValue(const QTableWidget *grid, int column, int row)
{
    // With no item, as after clearInformation or before any show call, the result is an empty
    // string.
    const QTableWidgetItem *item = grid->item(row, column);
    QString text = item ? item->text() : QString();
    // Only the first colon goes, the lead's own; trimming then drops its spaces, so "  :  utf8mb4"
    // becomes "utf8mb4".
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text.remove(colon, 1);
    return text.trimmed();
}

} // namespace

StartPage::StartPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::StartPage>())
{
    ui->setupUi(this);
    // The information grids are two columns of title and value, without headers.
    for (QTableWidget *info : {ui->databaseInfoGrid, ui->connectionInfoGrid}) {
        // The delegate is a child of the grid, which deletes it.
        info->setItemDelegate(new NoFocusRectDelegate(info));
        info->horizontalHeader()->hide();
        info->verticalHeader()->hide();
        info->horizontalHeader()->setStretchLastSection(true);
        info->setWordWrap(false);
        info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Starts with the features shown, as before any connection.
    showConnected(false);
    connect(ui->manualButton, &QToolButton::clicked, this, &StartPage::manualRequested);
    connect(ui->webSiteButton, &QToolButton::clicked, this, &StartPage::webSiteRequested);
    connect(ui->forumButton, &QToolButton::clicked, this, &StartPage::forumRequested);
}

StartPage::~StartPage() = default;

void StartPage::setPictures(const QPixmap &banner, const QPixmap &logo)
{
    ui->bannerImage->setPixmap(banner);
    ui->logoImage->setPixmap(logo);
}

void StartPage::showConnected(bool connected)
{
    ui->featuresPanel->setVisible(!connected);
    ui->informationPanel->setVisible(connected);
}

void StartPage::showDatabase(const QString &name)
{
    QTableWidget *grid = ui->databaseInfoGrid;
    // Titles are written again on each call, so they follow the language loaded at that moment.
    setInfoCell(grid, 0, 0, languageTexts->value("nome"));
    setInfoCell(grid, 0, 1, languageTexts->value("conj_carac_padrao"));
    setInfoCell(grid, 0, 2, languageTexts->value("colacao_padrao"));
    sizeInfoTitleColumn(grid, languageTexts->value("conj_carac_padrao"));
    // Only the name is written here; the character-set and collation rows keep their value until
    // their own calls.
    setInfoCell(grid, 1, 0, kSeparator + name);
}

void StartPage::showDatabaseCharset(const QString &charset)
{
    setInfoCell(ui->databaseInfoGrid, 1, 1, kSeparator + charset);
}

void StartPage::showDatabaseCollation(const QString &collation)
{
    setInfoCell(ui->databaseInfoGrid, 1, 2, kSeparator + collation);
}

void StartPage::showConnection(const QString &serverVersion, const QString &charset, const QString &collation)
{
    QTableWidget *grid = ui->connectionInfoGrid;
    setInfoCell(grid, 0, 0, languageTexts->value("servidor"));
    setInfoCell(grid, 0, 1, languageTexts->value("conj_carac_padrao_con"));
    setInfoCell(grid, 0, 2, languageTexts->value("colacao_padrao_con"));
    sizeInfoTitleColumn(grid, languageTexts->value("conj_carac_padrao_con"));
    setInfoCell(grid, 1, 0, kSeparator + serverVersion);
    setInfoCell(grid, 1, 1, kSeparator + charset);
    setInfoCell(grid, 1, 2, kSeparator + collation);
}

void StartPage::clearInformation()
{
    // clearContents deletes the items, titles included; the show calls write them back.
    ui->databaseInfoGrid->clearContents();
    ui->connectionInfoGrid->clearContents();
}

QString StartPage::databaseCharset() const
{
    return infoValue(ui->databaseInfoGrid, 1, 1);
}

QString StartPage::databaseCollation() const
{
    return infoValue(ui->databaseInfoGrid, 1, 2);
}

QStringList StartPage::retranslate(const LanguageTexts &texts)
{
    return applyInterfaceTexts(this, kTexts, texts);
}

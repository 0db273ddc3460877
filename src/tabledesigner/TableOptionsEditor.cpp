/*
 * Edits the options of one table, with one page per server family. prepare takes the table's name
 * from the current row of tableList and calls loadData. Each loadX method fills its family's
 * widgets from that row, records each value it compares later, as the widget shows it, in
 * originalOptions, and keeps only its own page through keepPage. The buildX methods hand the
 * widget values, originalOptions and the loaded name to the sql builders, which produce the
 * script. canClose treats a non-empty script as unsaved changes, and reject closes the dialog only
 * when canClose allows it.
 */
#include "tabledesigner/TableOptionsEditor.h"

#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "sql/TableOptionStatements.h"

#include "ui_TableOptionsEditor.h"

#include <QRegularExpressionValidator>
#include <stdexcept>

TableOptionsEditor *activeTableOptionsEditor = nullptr;

namespace {

// The frame's ten caption keys, handed to buildFrame in the constructor.
const StructureEditorTexts kFrameTexts{languageKey("dtbop_1"), languageKey("dtbop_2"), languageKey("dtbop_3"),
                                       languageKey("dtbop_4"), languageKey("dtbop_5"), languageKey("dtbop_6"),
                                       languageKey("dtbop_7"), languageKey("dtbop_8"), languageKey("dtbop_9"),
                                       languageKey("dtbop_10")};

// Pairs of a widget's object name and its caption key, applied by applyInterfaceTexts in the
// constructor.
const InterfaceText kTexts[] = {
    caption("mysqlNameLabel", "dtbop_11"),
    caption("mysqlCommentLabel", "dtbop_12"),
    caption("collationLabel", "dtbop_13"),
    caption("convertCheck", "dtbop_14"),
    caption("engineLabel", "dtbop_15"),
    caption("unionLabel", "dtbop_16"),
    caption("insertMethodLabel", "dtbop_17"),
    caption("autoIncrementLabel", "dtbop_18"),
    caption("avgRowLengthLabel", "dtbop_19"),
    caption("maxRowsLabel", "dtbop_20"),
    caption("checksumCheck", "dtbop_21"),
    caption("rowFormatLabel", "dtbop_22"),
};

// Selects text in a drop-down list, adding it when the list lacks it (an engine or row
// format of a newer server), so that loading changes nothing.
void selectOrAdd(QComboBox *combo, const QString &text)
{
    // The match is exact and case-sensitive, so "innodb" does not select "InnoDB" and is appended
    // instead. Empty text is never added; it leaves the index at -1, which clears the selection.
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// The items of combo from the first column of statement, read through QueryAux.
void fillFromQuery(QComboBox *combo, const QString &statement)
{
    // The list is cleared first, so a failing query leaves it empty, and errors from QueryAux pass
    // to the caller. QueryAux is shared, so it is closed before use and again after.
    combo->clear();
    QueryAux->close();
    QueryAux->setSQL(statement);
    QueryAux->open();
    for (int row = 0; row < QueryAux->rowCount(); ++row)
        combo->addItem(QueryAux->text(row, 0));
    QueryAux->close();
}

} // namespace

TableOptionsEditor::TableOptionsEditor(QWidget *parent) : StructureEditorFrame(parent), ui(std::make_unique<Ui::TableOptionsEditor>())
{
    ui->setupUi(this);
    buildFrame(ui->pages, kFrameTexts);
    // Numbers only: what reaches the script is checked again by the builder.
    for (QLineEdit *numberEdit : {ui->autoIncrementEdit, ui->avgRowLengthEdit, ui->maxRowsEdit})
        numberEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numberEdit));
    applyInterfaceTexts(this, kTexts, *languageTexts);
    applyFrameTexts();
    ui->unionEdit->setToolTip(languageTexts->value("dtbop_24") + u'\n' + languageTexts->value("dtbop_25"));
    // Changing the engine enables or clears the MERGE controls through onEngineChanged.
    connectHandler(ui->engineCombo, &QComboBox::currentIndexChanged, this, [this] { onEngineChanged(); });
}

TableOptionsEditor::~TableOptionsEditor() = default;

QString TableOptionsEditor::column(const char *name) const
{
    // Returns empty text when there is no table list or the list lacks that field, so a list with
    // other columns loads blanks.
    return tableList && tableList->fieldIndex(QLatin1String(name)) >= 0 ? tableList->fieldText(QLatin1String(name)) : QString();
}

void TableOptionsEditor::prepare()
{
    // currentTable keeps the name as loaded; the builders use it as the table's current name even
    // after the name field is edited.
    currentTable = column("nome_tabela");
    setWindowTitle(languageTexts->value("dtbop_titulo") + u' ' + currentTable);
    loadData();
}

void TableOptionsEditor::keepPage(QWidget *page)
{
    // The SQL page is not in this list, so it stays. A page that was already removed has index -1,
    // which removeTab ignores, so a second call does no harm.
    for (QWidget *other : {ui->mysqlPage, ui->postgresPage, ui->firebirdPage, ui->sqlitePage})
        if (other != page)
            ui->pages->removeTab(ui->pages->indexOf(other));
    ui->pages->setTabText(ui->pages->indexOf(page), languageTexts->value("dtbop_0"));
    ui->pages->setCurrentWidget(page);
}

void TableOptionsEditor::loadMySql()
{
    originalOptions.clear();
    // create_options holds name=value pairs separated by spaces, and a token with no '=' or
    // starting with '=' is skipped. Example: "checksum=1 max_rows=100" gives checksum→1 and
    // max_rows→100.
    for (const QString &option : column("create_options").split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = option.indexOf(u'=');
        if (equals > 0)
            originalOptions.insert(option.left(equals), option.mid(equals + 1));
    }
    ui->collationCombo->clear();
    ui->collationCombo->addItems(collationNameList.split(u',', Qt::SkipEmptyParts));
    // The character set of each collation, as the server lists it.
    m_charsets.clear();
    QueryAux->close();
    QueryAux->setSQL(sql::collationCharsetsStatement());
    QueryAux->open();
    // Column 0 is the collation and column 1 is its character set; buildMySqlScript looks up the
    // charset for the chosen collation here.
    for (int row = 0; row < QueryAux->rowCount(); ++row)
        m_charsets.insert(QueryAux->text(row, 0), QueryAux->text(row, 1));
    QueryAux->close();

    ui->mysqlNameEdit->setText(column("nome_tabela"));
    // Each original value is read back from its widget after the widget is filled, so it matches
    // what the widget shows; for example, an unknown collation appended by selectOrAdd counts as
    // loaded.
    originalOptions.insert(QStringLiteral("name"), ui->mysqlNameEdit->text());
    ui->mysqlCommentEdit->setPlainText(column("table_comment"));
    originalOptions.insert(QStringLiteral("comment"), ui->mysqlCommentEdit->toPlainText());
    selectOrAdd(ui->collationCombo, column("table_collation"));
    originalOptions.insert(QStringLiteral("collation"), ui->collationCombo->currentText());
    ui->autoIncrementEdit->setText(column("auto_increment"));
    originalOptions.insert(QStringLiteral("auto_increment"), ui->autoIncrementEdit->text());

    // Only the exact value "1" checks the box.
    ui->checksumCheck->setChecked(originalOptions.value(QStringLiteral("checksum")) == QLatin1String("1"));
    ui->avgRowLengthEdit->setText(originalOptions.value(QStringLiteral("avg_row_length")));
    ui->maxRowsEdit->setText(originalOptions.value(QStringLiteral("max_rows")));
    const QString format = originalOptions.value(QStringLiteral("row_format")).trimmed();
    // An empty row format both shows and is recorded as DEFAULT, so leaving the field alone
    // produces no change.
    selectOrAdd(ui->rowFormatCombo, format.isEmpty() ? QStringLiteral("DEFAULT") : format);
    originalOptions.insert(QStringLiteral("row_format"), ui->rowFormatCombo->currentText());

    {
        // The blocker keeps onEngineChanged from running while the engine is set; it runs once
        // below, after keepPage.
        const QSignalBlocker blocker(ui->engineCombo);
        selectOrAdd(ui->engineCombo, column("engine"));
    }
    originalOptions.insert(QStringLiteral("engine"), ui->engineCombo->currentText());
    keepPage(ui->mysqlPage);
    onEngineChanged();
    // A MERGE table shows its insert method as loaded: opening it is no change.
    originalOptions.insert(QStringLiteral("union"), ui->unionEdit->toPlainText());
    originalOptions.insert(QStringLiteral("insert_method"), ui->insertMethodCombo->currentText());
}

void TableOptionsEditor::onEngineChanged()
{
    // Only the exact text MERGE enables the four controls.
    const bool merge = ui->engineCombo->currentText() == QLatin1String("MERGE");
    for (QWidget *w : std::initializer_list<QWidget *>{ui->unionLabel, ui->unionEdit, ui->insertMethodLabel, ui->insertMethodCombo})
        w->setEnabled(merge);
    if (merge) {
        // MERGE selects the first insert method. Any other engine empties the union list and
        // leaves no insert method selected, so both read as empty text.
        ui->insertMethodCombo->setCurrentIndex(0);
    } else {
        ui->unionEdit->clear();
        ui->insertMethodCombo->setCurrentIndex(-1);
    }
}

void TableOptionsEditor::loadPostgres()
{
    try {
        fillFromQuery(ui->ownerCombo, sql::postgresOwnersStatement());
        fillFromQuery(ui->tablespaceCombo, sql::postgresTablespacesStatement());
    } catch (const std::exception &e) {
        // If reading the lists fails, an error box shows and loading goes on with whatever the
        // lists hold.
        restoreDefaultCursor();
        showError(systemFailureText(languageTexts->value("dtbop_26"), QString::fromUtf8(e.what())));
    }
    originalOptions.clear();
    ui->postgresNameEdit->setText(column("nome_tabela"));
    originalOptions.insert(QStringLiteral("name"), ui->postgresNameEdit->text());
    ui->postgresCommentEdit->setPlainText(column("table_comment"));
    originalOptions.insert(QStringLiteral("comment"), ui->postgresCommentEdit->toPlainText());
    ui->ownerCombo->setCurrentText(column("proprietario"));
    originalOptions.insert(QStringLiteral("proprietario"), ui->ownerCombo->currentText());
    ui->tablespaceCombo->setCurrentText(column("espaco_tabela"));
    originalOptions.insert(QStringLiteral("espaco_tabela"), ui->tablespaceCombo->currentText());
    ui->fillFactorEdit->setText(column("fillfactor"));
    originalOptions.insert(QStringLiteral("fillfactor"), ui->fillFactorEdit->text());
    const QString oids = column("tem_oids");
    // The box is checked for "true" in any case or for "1". The original value records the raw
    // text, not the box's state.
    ui->oidsCheck->setChecked(oids.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || oids == QLatin1String("1"));
    originalOptions.insert(QStringLiteral("tem_oids"), oids);
    keepPage(ui->postgresPage);
}

void TableOptionsEditor::loadFirebird()
{
    originalOptions.clear();
    // The comment comes from the upper-case COMENTARIO field.
    ui->firebirdCommentEdit->setPlainText(column("COMENTARIO"));
    originalOptions.insert(QStringLiteral("comment"), ui->firebirdCommentEdit->toPlainText());
    keepPage(ui->firebirdPage);
}

void TableOptionsEditor::loadSqlite()
{
    originalOptions.clear();
    ui->sqliteNameEdit->setText(column("nome_tabela"));
    originalOptions.insert(QStringLiteral("name"), ui->sqliteNameEdit->text());
    keepPage(ui->sqlitePage);
}

QString TableOptionsEditor::buildSqliteScript()
{
    return sql::sqliteTableRenameStatement(currentTable, ui->sqliteNameEdit->text());
}

QString TableOptionsEditor::buildMySqlScript()
{
    sql::MySqlTableOptions o;
    o.table = currentTable;
    o.original = originalOptions;
    o.name = ui->mysqlNameEdit->text();
    o.comment = ui->mysqlCommentEdit->toPlainText();
    o.collation = ui->collationCombo->currentText();
    o.convert = ui->convertCheck->isChecked();
    // Empty when the chosen collation has no entry in m_charsets.
    o.convertCharset = m_charsets.value(o.collation);
    o.engine = ui->engineCombo->currentText();
    o.rowFormat = ui->rowFormatCombo->currentText();
    o.checksum = ui->checksumCheck->isChecked();
    o.autoIncrement = ui->autoIncrementEdit->text();
    o.avgRowLength = ui->avgRowLengthEdit->text();
    o.maxRows = ui->maxRowsEdit->text();
    o.unionTables = ui->unionEdit->toPlainText();
    o.insertMethod = ui->insertMethodCombo->currentText();
    return sql::mysqlTableOptionsStatement(o, mysqlLiteral);
}

QString TableOptionsEditor::buildFirebirdScript()
{
    return sql::firebirdTableCommentStatement(currentTable, ui->firebirdCommentEdit->toPlainText(),
                                              originalOptions.value(QStringLiteral("comment")));
}

bool TableOptionsEditor::canClose()
{
    // An accepted dialog closes without asking.
    if (result() == QDialog::Accepted)
        return true;
    // Starts as changed, so if the builder throws std::invalid_argument the question is still
    // asked. Other exceptions pass out of this method.
    bool changed = true;
    try {
        changed = !buildScript().isEmpty();
    } catch (const std::invalid_argument &) {
        // A number that is not one is a change too.
    }
    // An empty script closes at once; otherwise the dialog closes only when the user answers yes.
    return !changed || askYesNo(languageTexts->value("dtbop_23"));
}

void TableOptionsEditor::reject()
{
    // When canClose refuses, the dialog stays open and its result does not change.
    if (canClose())
        StructureEditorFrame::reject();
}

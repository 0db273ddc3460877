/*
 * Drives a column editor for a table designer, with one page each for MySQL/MariaDB, PostgreSQL,
 * SQLite and Firebird. A load function fills its server's page and then removes the other pages
 * from the tab widget. The values come from fieldData (key=value lines of the stored column) or,
 * for SQLite, from the current row of fieldList. Type-change handlers switch size, decimals,
 * collation and attribute widgets on or off for the chosen type, and the loaders run them before
 * filling those widgets, so only enabled widgets receive stored values. mysqlField and
 * firebirdField gather widget state plus stored values into structs that the sql functions turn
 * into DDL; the Firebird page also swaps between basic, domain and computed sub-pages, copying
 * values across.
 */
#include "tabledesigner/FieldEditor.h"

#include "core/ColumnDetails.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Dataset.h"
#include "sql/NameLists.h"
#include "tabledesigner/NewObjectName.h"

#include "ui_FieldEditor.h"

#include <QDateTime>
#include <stdexcept>

FieldEditor *activeFieldEditor = nullptr;

namespace {

// Captions for the frame built around the pages; the constructor hands them to buildFrame.
const StructureEditorTexts kFrameTexts{languageKey("dcamp_18"), languageKey("dcamp_19"), languageKey("dcamp_20"),
                                       languageKey("dcamp_21"), languageKey("dcamp_22"), languageKey("dcamp_23"),
                                       languageKey("dcamp_24"), languageKey("dcamp_27"), languageKey("dcamp_28"),
                                       languageKey("dcamp_29")};

// Only the MySQL page is translated.
const InterfaceText kTexts[] = {
    caption("mysqlNameLabel", "dcamp_1"),
    caption("mysqlPositionGroup", "dcamp_2"),
    caption("mysqlAtStartRadio", "dcamp_3"),
    caption("mysqlAfterRadio", "dcamp_4"),
    caption("mysqlTypeGroup", "dcamp_5"),
    caption("mysqlTypeLabel", "dcamp_6"),
    caption("mysqlSizeLabel", "dcamp_7"),
    caption("mysqlDecimalsLabel", "dcamp_8"),
    caption("mysqlValuesLabel", "dcamp_9"),
    tabTitle("mysqlOptionsPage", "dcamp_10"),
    tabTitle("mysqlCommentPage", "dcamp_11"),
    caption("mysqlCollationLabel", "dcamp_12"),
    caption("mysqlAttributesLabel", "dcamp_13"),
    caption("mysqlDefaultLabel", "dcamp_14"),
    caption("mysqlNullCheck", "dcamp_15"),
    caption("mysqlOnUpdateCheck", "dcamp_16"),
    caption("mysqlAutoIncrementCheck", "dcamp_17"),
};

// Exact, case-sensitive comparison with each item in turn; callers lower- or upper-case the type
// first, so for example "VARCHAR" lowered to "varchar" matches the MySQL list.
bool oneOf(const QString &value, std::initializer_list<const char *> list)
{
    for (const char *item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

// Selects the item of a drop-down list that equals text (ignoring case); a value the list
// lacks (a type or collation of a newer server) is added so that it is written back as it is.
void selectOrAdd(QComboBox *combo, const QString &text)
{
    // Qt::MatchFixedString compares without case, so "INT" selects an item "int".
    int index = combo->findText(text, Qt::MatchFixedString);
    // An empty text that is not found adds nothing and leaves index at -1, which clears the
    // selection.
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Replaces the items of an editable combo box and keeps the text typed in it.
void replaceItems(QComboBox *combo, const QStringList &items)
{
    // clear() also wipes the edit text, so it is saved first and put back after the new items go
    // in.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

void setEnabledAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

void enableOrClear(QLineEdit *edit, bool enabled)
{
    // A disabled edit is also emptied, so it shows no value left over from the previous type.
    edit->setEnabled(enabled);
    if (!enabled)
        edit->clear();
}

void enableOrClear(QComboBox *combo, bool enabled)
{
    combo->setEnabled(enabled);
    if (!enabled) {
        // An editable combo is cleared through its edit text; a fixed one by selecting no item.
        if (combo->isEditable())
            combo->setEditText(QString());
        else
            combo->setCurrentIndex(-1);
    }
}

QStringList mysqlTypes()
{
    // mySqlTypeNames is one comma-separated string; each call rebuilds the list in lower case, so
    // lookups must compare lower-cased type text.
    return mySqlTypeNames.toLower().split(QLatin1Char(','));
}

} // namespace

FieldEditor::FieldEditor(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::FieldEditor>())
{
    // setupUi must run before buildFrame and the connections, since both use the widgets it
    // creates.
    ui->setupUi(this);
    buildFrame(ui->pages, kFrameTexts);

    // Each handler is connected once here; the load functions and other handlers also call the
    // same methods directly when widgets must be resynced without a signal.
    connectHandler(ui->mysqlTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onMySqlTypeChanged(); });
    connectHandler(ui->postgresTypeCombo, &QComboBox::currentTextChanged, this, [this] { onPostgresTypeChanged(); });
    connectHandler(ui->sqliteTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onSqliteTypeChanged(); });
    connectHandler(ui->firebirdTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onFirebirdTypeChanged(); });
    connectHandler(ui->firebirdSubTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onFirebirdSubTypeChanged(); });
    connectHandler(ui->firebirdCharsetCombo, &QComboBox::currentIndexChanged, this, [this] { onFirebirdCharsetChanged(); });
    connectHandler(ui->domainCombo, &QComboBox::currentIndexChanged, this, [this] { onDomainChanged(); });
    // Each kind radio fires toggled both when turned on and when turned off; the handlers return
    // early for the unchecked one, so values are copied once per switch.
    connectHandler(ui->firebirdBasicRadio, &QRadioButton::toggled, this, &FieldEditor::onBasicKindChosen);
    connectHandler(ui->firebirdDomainRadio, &QRadioButton::toggled, this, &FieldEditor::onDomainKindChosen);
    connectHandler(ui->firebirdComputedRadio, &QRadioButton::toggled, this, &FieldEditor::onComputedKindChosen);
    connectHandler(ui->basicNewGeneratorRadio, &QRadioButton::toggled, this, &FieldEditor::onBasicGeneratorChoiceChanged);
    connectHandler(ui->domainNewGeneratorRadio, &QRadioButton::toggled, this, &FieldEditor::onDomainGeneratorChoiceChanged);
    connectHandler(ui->basicAutoIncrementCheck, &QCheckBox::toggled, this, &FieldEditor::onBasicAutoIncrementToggled);
    connectHandler(ui->basicTriggerCheck, &QCheckBox::toggled, this, &FieldEditor::onBasicTriggerToggled);
    connectHandler(ui->basicProcedureCheck, &QCheckBox::toggled, this, &FieldEditor::onBasicProcedureToggled);
    connectHandler(ui->domainAutoIncrementCheck, &QCheckBox::toggled, this, &FieldEditor::onDomainAutoIncrementToggled);
    connectHandler(ui->domainTriggerCheck, &QCheckBox::toggled, this, &FieldEditor::onDomainTriggerToggled);
    connectHandler(ui->domainProcedureCheck, &QCheckBox::toggled, this, &FieldEditor::onDomainProcedureToggled);
    // Default generator, trigger and procedure names are written each time the auto-increment tab
    // is opened, replacing whatever was typed there before.
    connectHandler(ui->basicTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->basicTabs->widget(index) == ui->basicAutoIncrementPage)
            onBasicAutoIncrementPageShown();
    });
    connectHandler(ui->domainTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->domainTabs->widget(index) == ui->domainAutoIncrementPage)
            onDomainAutoIncrementPageShown();
    });
    // The design-time state of the Firebird page.
    onBasicAutoIncrementToggled();
    onBasicTriggerToggled();
    onBasicProcedureToggled();
    onDomainAutoIncrementToggled();
    onDomainTriggerToggled();
    onDomainProcedureToggled();
    onBasicGeneratorChoiceChanged();
    onDomainGeneratorChoiceChanged();
    // Run last so that size, decimals, charset and the auto-increment tab match the type
    // preselected in the form, since no change signal has fired yet.
    onFirebirdTypeChanged();
}

FieldEditor::~FieldEditor() = default;

QString FieldEditor::dataValue(const QString &name) const
{
    // lineValue looks the name up among the key=value lines of fieldData, the same form
    // loadPostgres relies on when it rewrites the tipo_campo line.
    return lineValue(fieldData, name);
}

void FieldEditor::prepare()
{
    applyInterfaceTexts(this, kTexts, *languageTexts);
    applyFrameTexts();
    loadData();
}

QString FieldEditor::newFieldName() const
{
    const QString name = QStringLiteral("new_field");
    // "new_field" is used as it stands when fieldNameList lacks it; otherwise newObjectName gets
    // the prefix "new_field_" to derive another name.
    if (!fieldNameList.contains(name))
        return name;
    return newObjectName(name + QLatin1Char('_'));
}

void FieldEditor::loadMySql()
{
    // The page index is looked up once because the title is set twice: the generic title first
    // and, when editing, a title carrying the column name.
    const int page = ui->pages->indexOf(ui->mysqlPage);
    ui->pages->setTabText(page, languageTexts->value("dcamp_25"));
    // Operation "E" means an existing column is edited; any other value loads the page for a new
    // one.
    const bool editing = operation == QLatin1String("E");
    const QString name = dataValue(QStringLiteral("nome_campo"));
    // For a new column this placeholder is replaced by newFieldName() further down.
    ui->mysqlNameEdit->setText(editing ? name : QStringLiteral("novo_campo"));
    ui->mysqlAfterCombo->clear();
    // The after-list holds every column name of the table, split by sql::splitQuotedNames; when
    // editing, the column's own entry is removed below.
    ui->mysqlAfterCombo->addItems(sql::splitQuotedNames(fieldNameList));
    {
        // The blocker keeps clear() and addItems() from firing onMySqlTypeChanged for each passing
        // selection; the handler is called explicitly once the real type is chosen.
        const QSignalBlocker blocker(ui->mysqlTypeCombo);
        ui->mysqlTypeCombo->clear();
        ui->mysqlTypeCombo->addItems(mysqlTypes());
    }
    ui->mysqlCollationCombo->clear();
    // The leading empty item lets the column have no explicit collation.
    ui->mysqlCollationCombo->addItem(QString());
    ui->mysqlCollationCombo->addItems(collationNameList.split(QLatin1Char(','), Qt::SkipEmptyParts));

    if (editing) {
        ui->pages->setTabText(page, languageTexts->value("dcamp_26") + QStringLiteral(" `") + name + u'`');
        // Position is derived from the column's place in the list. Example: columns a, b, c,
        // editing b: ownIndex is 1, b is removed leaving a, c, and index 0 (a) is selected with
        // the After radio, so b stays after a. Editing a (ownIndex 0) or a name missing from the
        // list (-1) selects At start.
        const int ownIndex = ui->mysqlAfterCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (ownIndex >= 0)
            ui->mysqlAfterCombo->removeItem(ownIndex);
        if (ownIndex <= 0) {
            ui->mysqlAtStartRadio->setChecked(true);
            ui->mysqlAfterCombo->setCurrentIndex(-1);
        } else {
            ui->mysqlAfterCombo->setCurrentIndex(ownIndex - 1);
            ui->mysqlAfterRadio->setChecked(true);
        }

        // Server-side details that the field list lacks are kept in members; mysqlField passes
        // them on unchanged.
        const ColumnDetails details = readMariaDbColumnDetails(tableName, name);
        m_defaultExpression = details.defaultExpression;
        m_onUpdateFunction = details.onUpdateFunction;
        m_generatedExpression = details.generationExpression;
        m_generatedKind = details.generationKind;
        m_invisible = details.invisible;
        m_compressed = details.compressed;
        m_srid = details.srid;
        m_check = details.check;
        m_defaultIsLiteral = details.literalDefault;
        // The stored literal default is remembered so mysqlField can tell whether the default text
        // was left as loaded.
        m_literalDefault = dataValue(QStringLiteral("valor_padrao"));

        const QString type = dataValue(QStringLiteral("tipo_campo"));
        {
            const QSignalBlocker blocker(ui->mysqlTypeCombo);
            // selectOrAdd appends a type the list lacks, and onMySqlTypeChanged then treats it as
            // unknown and disables size, decimals and values.
            selectOrAdd(ui->mysqlTypeCombo, type);
        }
        // Must run after the type is set and before the widgets below are filled, since each
        // isEnabled check depends on the state it sets.
        onMySqlTypeChanged();
        const QString lowerType = type.toLower();
        // For enum and set the atributos value holds the value list; for other types the same key
        // feeds the attributes combo below.
        if (lowerType == QLatin1String("enum") || lowerType == QLatin1String("set"))
            ui->mysqlValuesEdit->setText(dataValue(QStringLiteral("atributos")));
        if (ui->mysqlSizeEdit->isEnabled()) {
            // Integers: the display width of the column type, not the numeric precision.
            const QString width = columndetails::displayWidth(details.columnType);
            QString size = width.isEmpty() ? dataValue(QStringLiteral("tamanho")) : width;
            if (details.found && width.isEmpty()
                && oneOf(lowerType, {"int", "tinyint", "smallint", "mediumint", "bigint"}))
                size.clear();
            ui->mysqlSizeEdit->setText(size == QLatin1String("0") ? QString() : size);
        }
        if (ui->mysqlDecimalsEdit->isEnabled())
            ui->mysqlDecimalsEdit->setText(dataValue(QStringLiteral("decimal")));
        if (ui->mysqlCollationCombo->isEnabled())
            selectOrAdd(ui->mysqlCollationCombo, dataValue(QStringLiteral("collation")));
        if (ui->mysqlAttributesCombo->isEnabled())
            ui->mysqlAttributesCombo->setCurrentIndex(ui->mysqlAttributesCombo->findText(dataValue(QStringLiteral("atributos")),
                                                                                         Qt::MatchFixedString));
        // A default the server holds as an expression is shown as that expression; otherwise the
        // stored valor_padrao text.
        ui->mysqlDefaultCombo->setEditText(m_defaultExpression.isEmpty() ? dataValue(QStringLiteral("valor_padrao"))
                                                                         : m_defaultExpression);
        // Only the exact text "YES" counts as nullable.
        ui->mysqlNullCheck->setChecked(dataValue(QStringLiteral("aceita_nulo")) == QLatin1String("YES"));
        const QString extra = dataValue(QStringLiteral("extra"));
        // Auto-increment and ON UPDATE are recognised as substrings of the extra text, without
        // case.
        ui->mysqlAutoIncrementCheck->setChecked(extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive));
        ui->mysqlOnUpdateCheck->setChecked(extra.contains(QLatin1String("on update"), Qt::CaseInsensitive));
        ui->mysqlCommentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
        // Built last, after every widget holds the stored state, so it describes the column as
        // loaded; buildMySqlScript passes it to sql::mysqlFieldStatement together with the current
        // field.
        referenceScript = sql::mysqlFieldClause(mysqlField(), mysqlLiteral);
    } else {
        // The explicit onMySqlTypeChanged call below covers the case where INT was already current
        // and no index change signal fires.
        selectOrAdd(ui->mysqlTypeCombo, QStringLiteral("INT"));
        // A new column goes after the last existing one; an empty table puts it at the start.
        if (ui->mysqlAfterCombo->count() > 0) {
            ui->mysqlAfterCombo->setCurrentIndex(ui->mysqlAfterCombo->count() - 1);
            ui->mysqlAfterRadio->setChecked(true);
        } else {
            ui->mysqlAtStartRadio->setChecked(true);
        }
        ui->mysqlNameEdit->setText(newFieldName());
        onMySqlTypeChanged();
    }
    // The MySQL page is expected first: removing index 1 three times drops the three pages after
    // it.
    for (int i = 0; i < 3; ++i)
        ui->pages->removeTab(1);
}

void FieldEditor::loadPostgres()
{
    ui->pages->setTabText(ui->pages->indexOf(ui->postgresPage), languageTexts->value("dcamp_25"));
    ui->postgresTypeCombo->clear();
    ui->postgresCollationCombo->clear();
    ui->postgresCollationCombo->addItem(QString());
    ui->postgresCollationCombo->addItems(collationNameList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    if (operation == QLatin1String("E")) {
        const QString name = dataValue(QStringLiteral("nome_campo"));
        ui->postgresNameEdit->setText(name);
        ui->pages->setTabText(ui->pages->indexOf(ui->postgresPage),
                              languageTexts->value("dcamp_26") + u' ' + name);
        QString type = dataValue(QStringLiteral("tipo_campo"));
        // A leading underscore marks a PostgreSQL array type such as _int4. It is stripped for
        // display, and the tipo_campo line in fieldData is rewritten so later reads of the stored
        // type give the element type as well.
        if (type.startsWith(QLatin1Char('_'))) {
            type.remove(0, 1);
            for (QString &line : fieldData)
                if (line.startsWith(QLatin1String("tipo_campo=")))
                    line = QStringLiteral("tipo_campo=") + type;
        }
        ui->postgresTypeCombo->setEditText(type);
        // Enables size, decimals and collation for the type before they are filled; a stored size
        // of "0" stands for none and leaves the edit empty.
        onPostgresTypeChanged();
        const QString size = dataValue(QStringLiteral("tamanho"));
        if (ui->postgresSizeEdit->isEnabled() && size != QLatin1String("0"))
            ui->postgresSizeEdit->setText(size);
        if (ui->postgresDecimalsEdit->isEnabled())
            ui->postgresDecimalsEdit->setText(dataValue(QStringLiteral("decimal")));
        if (ui->postgresCollationCombo->isEnabled())
            selectOrAdd(ui->postgresCollationCombo, dataValue(QStringLiteral("collation")));
        ui->postgresDefaultCombo->setEditText(dataValue(QStringLiteral("valor_padrao")));
        ui->postgresNullCheck->setChecked(dataValue(QStringLiteral("aceita_nulo")) == QLatin1String("YES"));
        // toInt() gives 0 for a missing or non-numeric value, which means no array dimensions.
        ui->postgresArraySpin->setValue(dataValue(QStringLiteral("n_dim_matriz")).toInt());
        ui->postgresCommentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
    } else {
        // A new column starts as NOT NULL: both the stored aceita_nulo line and the check say no.
        fieldData << QStringLiteral("aceita_nulo=no");
        ui->postgresNullCheck->setChecked(false);
        ui->postgresTypeCombo->setEditText(QStringLiteral("int4"));
        ui->postgresNameEdit->setText(newFieldName());
        onPostgresTypeChanged();
    }
    // The PostgreSQL page is expected second: removing index 0 drops the page before it, then
    // index 1 twice drops the two after it.
    ui->pages->removeTab(0);
    ui->pages->removeTab(1);
    ui->pages->removeTab(1);
}

void FieldEditor::loadSqlite()
{
    ui->pages->setTabText(ui->pages->indexOf(ui->sqlitePage), languageTexts->value("dcamp_25"));
    // SQLite values come from the current row of the fieldList dataset rather than from fieldData;
    // without a dataset the page loads as for a new column.
    if (operation == QLatin1String("E") && fieldList) {
        const int row = fieldList->recNo();
        // Asking for a column the dataset lacks throws std::runtime_error instead of reading some
        // other column.
        auto value = [&](const char *fieldName) {
            const int columnIndex = fieldList->fieldIndex(QLatin1String(fieldName));
            if (columnIndex < 0)
                throw std::runtime_error(std::string("the field list has no column ") + fieldName);
            return fieldList->text(row, columnIndex);
        };
        const QString name = value("nome_campo");
        ui->sqliteNameEdit->setText(name);
        ui->pages->setTabText(ui->pages->indexOf(ui->sqlitePage),
                              languageTexts->value("dcamp_26") + u' ' + name);
        QString type = value("tipo");
        // A leading underscore is stripped as on the PostgreSQL page, but nothing stored is
        // rewritten.
        if (type.startsWith(QLatin1Char('_')))
            type.remove(0, 1);
        // A type not in the fixed list gives index -1, leaving no type selected.
        ui->sqliteTypeCombo->setCurrentIndex(ui->sqliteTypeCombo->findText(type, Qt::MatchFixedString));
        onSqliteTypeChanged();
        const QString size = value("tamanho");
        if (ui->sqliteSizeEdit->isEnabled() && size != QLatin1String("0"))
            ui->sqliteSizeEdit->setText(size);
        if (ui->sqliteDecimalsEdit->isEnabled())
            ui->sqliteDecimalsEdit->setText(value("decimal"));
        if (ui->sqliteCollationCombo->isEnabled())
            ui->sqliteCollationCombo->setCurrentIndex(ui->sqliteCollationCombo->findText(value("collation"), Qt::MatchFixedString));
        ui->sqliteDefaultCombo->setEditText(value("valor_padrao"));
        // nao_nulo "1" means NOT NULL, and chave "PRI" marks the primary key.
        ui->sqliteNotNullCheck->setChecked(value("nao_nulo") == QLatin1String("1"));
        ui->sqlitePrimaryKeyCheck->setChecked(value("chave") == QLatin1String("PRI"));
    } else {
        ui->sqliteNotNullCheck->setChecked(false);
        ui->sqliteTypeCombo->setCurrentIndex(ui->sqliteTypeCombo->findText(QStringLiteral("INTEGER")));
        ui->sqliteNameEdit->setText(newFieldName());
        onSqliteTypeChanged();
    }
    // The SQLite page is expected fourth: removing index 0 three times drops every page ahead of
    // it.
    for (int i = 0; i < 3; ++i)
        ui->pages->removeTab(0);
}

// The Firebird page keeps its design-time state: its lists have no source on these servers.
void FieldEditor::loadFirebird() {}

void FieldEditor::onMySqlTypeChanged()
{
    // Each call starts from a reset: attributes, collation and auto-increment are turned off and
    // the default list rebuilt, then each is switched back on per type. Example: varchar turns on
    // collation and size and leaves decimals, attributes and auto-increment off.
    const QString type = ui->mysqlTypeCombo->currentText().toLower();
    setEnabledAll({ui->mysqlAttributesLabel, ui->mysqlAttributesCombo, ui->mysqlCollationLabel, ui->mysqlCollationCombo, ui->mysqlAutoIncrementCheck}, false);
    // Timestamp offers CURRENT_TIMESTAMP among its defaults; other types get numeric and NULL
    // choices, and replaceItems keeps whatever default text was typed.
    replaceItems(ui->mysqlDefaultCombo,
                 type == QLatin1String("timestamp")
                     ? QStringList{QString(), QStringLiteral("NULL"), QStringLiteral("CURRENT_TIMESTAMP")}
                     : QStringList{QString(), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("NULL")});
    if (oneOf(type, {"char", "varchar", "tinytext", "text", "mediumtext", "longtext", "enum", "set"}))
        setEnabledAll({ui->mysqlCollationLabel, ui->mysqlCollationCombo}, true);
    // The server takes ON UPDATE on these two types only.
    ui->mysqlOnUpdateCheck->setEnabled(oneOf(type, {"timestamp", "datetime"}));

    // A type missing from mysqlTypes(), such as one appended by selectOrAdd, is handled like the
    // listed types that take no size.
    const bool known = mysqlTypes().contains(type);
    if (!known
        || oneOf(type, {"date", "year", "tinyblob", "blob", "mediumblob", "longblob", "tinytext", "text", "mediumtext",
                        "longtext", "geometry", "point", "linestring", "polygon", "multipoint", "multilinestring",
                        "multipolygon", "geometrycollection", "boolean", "serial"})) {
        // A type outside the list is written as it is, without a size.
        setEnabledAll({ui->mysqlSizeEdit, ui->mysqlDecimalsEdit, ui->mysqlValuesEdit}, false);
    } else if (oneOf(type, {"set", "enum"})) {
        ui->mysqlValuesEdit->setEnabled(true);
        setEnabledAll({ui->mysqlSizeEdit, ui->mysqlDecimalsEdit}, false);
    } else {
        // time, datetime and timestamp take their fractional-second precision here.
        ui->mysqlValuesEdit->setEnabled(false);
        ui->mysqlSizeEdit->setEnabled(true);
    }

    // Numeric types get unsigned and zerofill attributes and may auto-increment; the text types
    // get only binary. The attributes combo is refilled only when enabled, so a disabled one keeps
    // its old items.
    if (oneOf(type, {"int", "tinyint", "smallint", "mediumint", "integer", "bigint", "real", "double", "float",
                     "decimal", "numeric"})) {
        setEnabledAll({ui->mysqlAttributesLabel, ui->mysqlAttributesCombo, ui->mysqlAutoIncrementCheck}, true);
        ui->mysqlAttributesCombo->clear();
        ui->mysqlAttributesCombo->addItems({QString(), QStringLiteral("unsigned"), QStringLiteral("unsigned zerofill")});
    } else if (oneOf(type, {"tinytext", "text", "mediumtext", "longtext"})) {
        setEnabledAll({ui->mysqlAttributesLabel, ui->mysqlAttributesCombo}, true);
        ui->mysqlAttributesCombo->clear();
        ui->mysqlAttributesCombo->addItems({QString(), QStringLiteral("binary")});
    }
    // Decimals are enabled for float, double and decimal only, and these three lose the
    // auto-increment check. Example: decimal leaves size, decimals and the unsigned attributes
    // enabled with auto-increment off.
    if (oneOf(type, {"float", "double", "decimal"})) {
        ui->mysqlDecimalsEdit->setEnabled(true);
        ui->mysqlAutoIncrementCheck->setEnabled(false);
    } else {
        ui->mysqlDecimalsEdit->setEnabled(false);
    }
}

void FieldEditor::onPostgresTypeChanged()
{
    // Collation and size are cleared as well as disabled when the type does not take them;
    // decimals apply to numeric only, so varchar gets a size but no decimals.
    const QString type = ui->postgresTypeCombo->currentText().toLower();
    enableOrClear(ui->postgresCollationCombo, oneOf(type, {"bpchar", "char", "character", "text", "varbit", "varchar"}));
    const bool size = oneOf(type, {"bit", "bpchar", "char", "interval", "numeric", "time", "timestamp", "timestamptz",
                                   "timetz", "varbit", "varchar", "character", "character varying"});
    enableOrClear(ui->postgresSizeEdit, size);
    enableOrClear(ui->postgresDecimalsEdit, size && type == QLatin1String("numeric"));
}

void FieldEditor::onSqliteTypeChanged()
{
    // Upper-cased to match the fixed type names. Unlike size and decimals, the collation combo is
    // only disabled here, not cleared.
    const QString type = ui->sqliteTypeCombo->currentText().toUpper();
    ui->sqliteCollationCombo->setEnabled(oneOf(type, {"TEXT", "CHAR", "VARCHAR", "BLOB"}));
    const bool size = oneOf(type, {"CHAR", "NUMERIC", "VARCHAR"});
    enableOrClear(ui->sqliteSizeEdit, size);
    enableOrClear(ui->sqliteDecimalsEdit, size && type == QLatin1String("NUMERIC"));
}

void FieldEditor::onFirebirdTypeChanged()
{
    // Charset, collation and subtype all start disabled. The auto-increment tab is shown only for
    // integer and exact-numeric types, and firebirdField reports that visibility.
    const QString type = ui->firebirdTypeCombo->currentText().toUpper();
    setEnabledAll({ui->firebirdCharsetCombo, ui->firebirdCollationCombo, ui->firebirdSubTypeCombo}, false);
    ui->basicTabs->setTabVisible(ui->basicTabs->indexOf(ui->basicAutoIncrementPage),
                                 oneOf(type, {"SMALLINT", "INTEGER", "BIGINT", "NUMERIC", "DECIMAL"}));
    if (type == QLatin1String("BLOB")) {
        ui->firebirdSubTypeCombo->setEnabled(true);
        // Blocked so that onFirebirdSubTypeChanged does not run; the blob branch below sets
        // charset and collation itself.
        const QSignalBlocker blocker(ui->firebirdSubTypeCombo);
        ui->firebirdSubTypeCombo->setCurrentIndex(ui->firebirdSubTypeCombo->findText(QStringLiteral("TEXT")));
    }
    if (oneOf(type, {"CHAR", "VARCHAR", "BLOB"})) {
        setEnabledAll({ui->firebirdCharsetCombo, ui->firebirdCollationCombo}, true);
        if (type == QLatin1String("BLOB")) {
            // A text blob keeps its charset enabled but has no collation; any other subtype has
            // neither.
            if (ui->firebirdSubTypeCombo->currentText() == QLatin1String("TEXT")) {
                enableOrClear(ui->firebirdCollationCombo, false);
            } else {
                enableOrClear(ui->firebirdCollationCombo, false);
                enableOrClear(ui->firebirdCharsetCombo, false);
            }
        }
    } else {
        enableOrClear(ui->firebirdCharsetCombo, false);
        enableOrClear(ui->firebirdCollationCombo, false);
    }
    // Size and decimals are cleared when disabled; decimals apply only to NUMERIC and DECIMAL.
    enableOrClear(ui->firebirdSizeEdit, oneOf(type, {"CHAR", "DECIMAL", "NUMERIC", "VARCHAR", "BLOB"}));
    enableOrClear(ui->firebirdDecimalsEdit, oneOf(type, {"NUMERIC", "DECIMAL"}));
}

void FieldEditor::onFirebirdSubTypeChanged()
{
    // Mirrors the blob branch of onFirebirdTypeChanged for a change of subtype alone.
    if (ui->firebirdSubTypeCombo->currentText() == QLatin1String("TEXT")) {
        ui->firebirdCharsetCombo->setEnabled(true);
        enableOrClear(ui->firebirdCollationCombo, false);
    } else {
        ui->firebirdCollationCombo->setEnabled(false);
        enableOrClear(ui->firebirdCharsetCombo, false);
    }
}

void FieldEditor::onFirebirdCharsetChanged()
{
    // Cleared first, so the list stays empty when the data module, its dataset or either column is
    // absent.
    ui->firebirdCollationCombo->clear();
    db::Dataset *collations = dataModule ? dataModule->charsetCollationRows : nullptr;
    if (!collations)
        return;
    const int charsetColumn = collations->fieldIndex(QStringLiteral("CHARSET_NAME"));
    const int collationColumn = collations->fieldIndex(QStringLiteral("COLLATION_NAME"));
    if (charsetColumn < 0 || collationColumn < 0)
        return;
    // Keeps only rows whose CHARSET_NAME equals the chosen charset text exactly.
    for (int row = 0; row < collations->rowCount(); ++row)
        if (collations->text(row, charsetColumn) == ui->firebirdCharsetCombo->currentText())
            ui->firebirdCollationCombo->addItem(collations->text(row, collationColumn));
}

void FieldEditor::onDomainChanged() {}

void FieldEditor::copyFirebirdValues(int target)
{
    // m_firebirdPage holds the page shown before this switch (0 basic, 1 domain, 2 computed); the
    // kind handlers update it only after this copy.
    const int source = m_firebirdPage;
    if (source == target)
        return;
    QPlainTextEdit *comments[] = {ui->firebirdCommentEdit, ui->domainCommentEdit, ui->computedCommentEdit};
    // The three comment edits are indexed by page number, so the comment moves between any two
    // pages.
    comments[target]->setPlainText(comments[source]->toPlainText());
    // A switch to or from the computed page copies the comment only; the default, check and
    // auto-increment values move only between basic and domain.
    if (source == 2 || target == 2)
        return;
    const bool fromBasic = source == 0;
    // pairOf orders each basic/domain widget pair as (from, to) for the direction of the switch.
    // Example: going from domain (1) to basic (0) gives fromBasic false, so each pair becomes
    // (domain widget, basic widget).
    auto pairOf = [fromBasic](auto *a, auto *b) { return fromBasic ? std::pair{a, b} : std::pair{b, a}; };
    auto [defaultFrom, defaultTo] = pairOf(ui->firebirdDefaultCombo, ui->domainDefaultCombo);
    defaultTo->setEditText(defaultFrom->currentText());
    for (auto [from, to] : {pairOf(ui->firebirdCheckEdit, ui->domainCheckEdit), pairOf(ui->basicGeneratorNameEdit, ui->domainGeneratorNameEdit),
                            pairOf(ui->basicTriggerNameEdit, ui->domainTriggerNameEdit), pairOf(ui->basicProcedureNameEdit, ui->domainProcedureNameEdit)})
        to->setText(from->text());
    for (auto [from, to] : {pairOf(ui->basicAutoIncrementCheck, ui->domainAutoIncrementCheck), pairOf(ui->basicTriggerCheck, ui->domainTriggerCheck),
                            pairOf(ui->basicProcedureCheck, ui->domainProcedureCheck)})
        to->setChecked(from->isChecked());
    // Both radios of the generator choice are copied so the target group ends in the same state
    // whichever one was checked.
    for (auto [from, to] : {pairOf(ui->basicNewGeneratorRadio, ui->domainNewGeneratorRadio), pairOf(ui->basicExistingGeneratorRadio, ui->domainExistingGeneratorRadio)})
        to->setChecked(from->isChecked());
    auto [spinFrom, spinTo] = pairOf(ui->basicStartValueSpin, ui->domainStartValueSpin);
    spinTo->setValue(spinFrom->value());
    auto [generatorFrom, generatorTo] = pairOf(ui->basicExistingGeneratorCombo, ui->domainExistingGeneratorCombo);
    generatorTo->setCurrentText(generatorFrom->currentText());
}

void FieldEditor::onBasicKindChosen()
{
    if (!ui->firebirdBasicRadio->isChecked())
        return;
    copyFirebirdValues(0);
    m_firebirdPage = 0;
    ui->firebirdKindPages->setCurrentIndex(0);
    // Basic and domain columns show the NOT NULL check; the computed handler hides it.
    ui->firebirdNotNullCheck->setVisible(true);
}

void FieldEditor::onDomainKindChosen()
{
    if (!ui->firebirdDomainRadio->isChecked())
        return;
    copyFirebirdValues(1);
    m_firebirdPage = 1;
    ui->firebirdKindPages->setCurrentIndex(1);
    ui->firebirdNotNullCheck->setVisible(true);
}

void FieldEditor::onComputedKindChosen()
{
    if (!ui->firebirdComputedRadio->isChecked())
        return;
    copyFirebirdValues(2);
    m_firebirdPage = 2;
    ui->firebirdKindPages->setCurrentIndex(2);
    ui->firebirdNotNullCheck->setVisible(false);
}

void FieldEditor::onBasicGeneratorChoiceChanged()
{
    // A new generator takes a name and a start value, an existing one is picked from the list; one
    // set of widgets is enabled and the other disabled.
    const bool newGenerator = ui->basicNewGeneratorRadio->isChecked();
    setEnabledAll({ui->basicGeneratorNameEdit, ui->basicStartValueSpin, ui->basicGeneratorNameLabel, ui->basicStartValueLabel}, newGenerator);
    setEnabledAll({ui->basicExistingGeneratorCombo, ui->basicExistingGeneratorLabel}, !newGenerator);
}

void FieldEditor::onDomainGeneratorChoiceChanged()
{
    const bool newGenerator = ui->domainNewGeneratorRadio->isChecked();
    setEnabledAll({ui->domainGeneratorNameEdit, ui->domainStartValueSpin, ui->domainGeneratorNameLabel, ui->domainStartValueLabel}, newGenerator);
    setEnabledAll({ui->domainExistingGeneratorCombo, ui->domainExistingGeneratorLabel}, !newGenerator);
}

void FieldEditor::onBasicAutoIncrementToggled()
{
    // The whole group of auto-increment tabs follows the check.
    ui->basicAutoIncrementTabs->setEnabled(ui->basicAutoIncrementCheck->isChecked());
}

void FieldEditor::onBasicTriggerToggled()
{
    setEnabledAll({ui->basicTriggerNameEdit, ui->basicTriggerNameLabel}, ui->basicTriggerCheck->isChecked());
}

void FieldEditor::onBasicProcedureToggled()
{
    setEnabledAll({ui->basicProcedureNameEdit, ui->basicProcedureNameLabel}, ui->basicProcedureCheck->isChecked());
}

void FieldEditor::onDomainAutoIncrementToggled()
{
    ui->domainAutoIncrementTabs->setEnabled(ui->domainAutoIncrementCheck->isChecked());
}

void FieldEditor::onDomainTriggerToggled()
{
    setEnabledAll({ui->domainTriggerNameEdit, ui->domainTriggerNameLabel}, ui->domainTriggerCheck->isChecked());
}

void FieldEditor::onDomainProcedureToggled()
{
    setEnabledAll({ui->domainProcedureNameEdit, ui->domainProcedureNameLabel}, ui->domainProcedureCheck->isChecked());
}

void FieldEditor::onBasicAutoIncrementPageShown()
{
    // Names derive from the table name. Example: table CLIENT gives GEN_CLIENT_ID, TG_CLIENT_BI
    // and SP_CLIENT_ID.
    ui->basicGeneratorNameEdit->setText(QStringLiteral("GEN_") + tableName + QStringLiteral("_ID"));
    ui->basicTriggerNameEdit->setText(QStringLiteral("TG_") + tableName + QStringLiteral("_BI"));
    ui->basicProcedureNameEdit->setText(QStringLiteral("SP_") + tableName + QStringLiteral("_ID"));
}

void FieldEditor::onDomainAutoIncrementPageShown()
{
    ui->domainGeneratorNameEdit->setText(QStringLiteral("GEN_") + tableName + QStringLiteral("_ID"));
    ui->domainTriggerNameEdit->setText(QStringLiteral("TG_") + tableName + QStringLiteral("_BI"));
    ui->domainProcedureNameEdit->setText(QStringLiteral("SP_") + tableName + QStringLiteral("_ID"));
}

sql::MySqlField FieldEditor::mysqlField() const
{
    sql::MySqlField f;
    // The stored values come from fieldData and describe the column as loaded; the rest are the
    // widgets' current state.
    f.edit = operation == QLatin1String("E");
    f.table = tableName;
    f.storedName = dataValue(QStringLiteral("nome_campo"));
    f.storedType = dataValue(QStringLiteral("tipo_campo"));
    f.storedComment = dataValue(QStringLiteral("comentario"));
    f.name = ui->mysqlNameEdit->text();
    f.type = ui->mysqlTypeCombo->currentText();
    // Enabled flags travel with the values, since the type handler disables widgets the type does
    // not take without always clearing them.
    f.sizeEnabled = ui->mysqlSizeEdit->isEnabled();
    f.size = ui->mysqlSizeEdit->text();
    f.decimalsEnabled = ui->mysqlDecimalsEdit->isEnabled();
    f.decimals = ui->mysqlDecimalsEdit->text();
    f.valuesEnabled = ui->mysqlValuesEdit->isEnabled();
    f.values = ui->mysqlValuesEdit->text();
    f.attributesEnabled = ui->mysqlAttributesCombo->isEnabled();
    f.attributes = ui->mysqlAttributesCombo->currentText();
    f.acceptsNull = ui->mysqlNullCheck->isChecked();
    f.autoIncrementEnabled = ui->mysqlAutoIncrementCheck->isEnabled();
    f.autoIncrement = ui->mysqlAutoIncrementCheck->isChecked();
    f.defaultText = ui->mysqlDefaultCombo->currentText();
    // A default the server holds as an expression stays one while its text is unchanged.
    f.defaultIsExpression = !m_defaultExpression.isEmpty() && f.defaultText == m_defaultExpression;
    // So does a text the server holds as a literal, even one that reads NULL or a number.
    f.defaultIsLiteral = m_defaultIsLiteral && f.defaultText == m_literalDefault;
    // ON UPDATE counts only while the type allows it, whatever the check shows.
    f.onUpdate = ui->mysqlOnUpdateCheck->isEnabled() && ui->mysqlOnUpdateCheck->isChecked();
    f.onUpdateFunction = m_onUpdateFunction;
    f.generatedExpression = m_generatedExpression;
    f.generatedKind = m_generatedKind;
    f.comment = ui->mysqlCommentEdit->toPlainText();
    // A disabled collation is passed empty even if the combo still shows one.
    f.collation = ui->mysqlCollationCombo->isEnabled() ? ui->mysqlCollationCombo->currentText() : QString();
    f.atStart = ui->mysqlAtStartRadio->isChecked();
    f.after = ui->mysqlAfterCombo->currentText();
    f.invisible = m_invisible;
    f.compressed = m_compressed;
    f.srid = m_srid;
    f.check = m_check;
    return f;
}

QString FieldEditor::buildMySqlScript()
{
    return sql::mysqlFieldStatement(mysqlField(), referenceScript, mysqlLiteral);
}

sql::FirebirdField FieldEditor::firebirdField() const
{
    sql::FirebirdField f;
    f.edit = operation == QLatin1String("E");
    f.table = tableName;
    f.name = ui->firebirdNameEdit->text();
    // Domain and computed radios are tested in turn; with neither checked the kind is Basic.
    f.kind = ui->firebirdDomainRadio->isChecked()     ? sql::FirebirdFieldKind::Domain
             : ui->firebirdComputedRadio->isChecked() ? sql::FirebirdFieldKind::Computed
                                                      : sql::FirebirdFieldKind::Basic;
    f.notNull = ui->firebirdNotNullCheck->isChecked();
    f.primaryKey = ui->firebirdPrimaryKeyCheck->isChecked();
    f.atStart = ui->firebirdAtStartRadio->isChecked();
    f.positionEntry = ui->firebirdAfterCombo->currentText();
    f.type = ui->firebirdTypeCombo->currentText();
    f.sizeEnabled = ui->firebirdSizeEdit->isEnabled();
    f.size = ui->firebirdSizeEdit->text();
    f.decimalsEnabled = ui->firebirdDecimalsEdit->isEnabled();
    f.decimals = ui->firebirdDecimalsEdit->text();
    f.subType = ui->firebirdSubTypeCombo->currentText();
    f.arrayBounds = ui->firebirdArrayEdit->text();
    f.characterSet = ui->firebirdCharsetCombo->currentText();
    f.defaultText = ui->firebirdDefaultCombo->currentText();
    f.check = ui->firebirdCheckEdit->text();
    f.collation = ui->firebirdCollationCombo->currentText();
    f.comment = ui->firebirdCommentEdit->toPlainText();
    // Builds the auto-increment settings for the basic or the domain page from matching widgets;
    // the first value is whether the page's auto-increment tab is visible, which
    // onFirebirdTypeChanged ties to the column type.
    auto autoIncrementOf = [](QTabWidget *tabs, QWidget *page, QCheckBox *useCheck, QRadioButton *newGenerator, QLineEdit *generator,
                              QSpinBox *startValue, QComboBox *existing, QCheckBox *trigger, QLineEdit *triggerName,
                              QCheckBox *procedure, QLineEdit *procedureName) {
        return sql::FirebirdAutoIncrement{tabs->isTabVisible(tabs->indexOf(page)),
                                          useCheck->isChecked(),
                                          newGenerator->isChecked(),
                                          generator->text(),
                                          startValue->value(),
                                          existing->currentText(),
                                          trigger->isChecked(),
                                          triggerName->text(),
                                          procedure->isChecked(),
                                          procedureName->text()};
    };
    f.basicAutoIncrement = autoIncrementOf(ui->basicTabs, ui->basicAutoIncrementPage, ui->basicAutoIncrementCheck, ui->basicNewGeneratorRadio, ui->basicGeneratorNameEdit,
                                           ui->basicStartValueSpin, ui->basicExistingGeneratorCombo, ui->basicTriggerCheck, ui->basicTriggerNameEdit, ui->basicProcedureCheck, ui->basicProcedureNameEdit);
    f.domain = ui->domainCombo->currentText();
    f.domainDefault = ui->domainDefaultCombo->currentText();
    f.domainCheck = ui->domainCheckEdit->text();
    f.domainComment = ui->domainCommentEdit->toPlainText();
    f.domainAutoIncrement = autoIncrementOf(ui->domainTabs, ui->domainAutoIncrementPage, ui->domainAutoIncrementCheck, ui->domainNewGeneratorRadio, ui->domainGeneratorNameEdit,
                                            ui->domainStartValueSpin, ui->domainExistingGeneratorCombo, ui->domainTriggerCheck, ui->domainTriggerNameEdit, ui->domainProcedureCheck, ui->domainProcedureNameEdit);
    f.computedSource = ui->computedSourceEdit->toPlainText();
    f.computedComment = ui->computedCommentEdit->toPlainText();
    // The stored values read from fieldData describe the column as loaded and travel alongside the
    // widget state.
    f.storedName = dataValue(QStringLiteral("nome_campo"));
    f.storedPosition = dataValue(QStringLiteral("posicao"));
    f.storedDescription = dataValue(QStringLiteral("field_description"));
    f.storedNotNull = dataValue(QStringLiteral("field_not_null_constraint"));
    f.storedDomain = dataValue(QStringLiteral("dominio_name"));
    f.storedDefault = dataValue(QStringLiteral("field_default_value"));
    f.storedType = dataValue(QStringLiteral("tipo_campo"));
    f.storedSubType = dataValue(QStringLiteral("subtype"));
    f.storedSize = dataValue(QStringLiteral("tamanho"));
    return f;
}

QString FieldEditor::buildFirebirdScript()
{
    return sql::firebirdFieldStatements(firebirdField());
}

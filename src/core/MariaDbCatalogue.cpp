/*
 * Reads the open connection's catalogue into in-memory datasets and rebuilds the program's name
 * lists. Most readers share one path. openCatalogue runs the statement on a query of its own,
 * DataModule::copyDataset copies the rows, and fields are then titled, hidden and aligned by
 * position. notifyFieldLayout and first() publish the layout, and bindGrid and sizeColumns fit the
 * grid. Table and view field lists pass through readFields, which on MariaDB 10.2.7+ reloads the
 * rows with valor_padrao rewritten. Indexes and foreign keys are not read from the server; they
 * are parsed from CREATE TABLE text into fields defined here.
 */
#include "core/MariaDbCatalogue.h"

#include "core/CreateTableKeys.h"
#include "core/InterfaceTexts.h"
#include "core/ServerWait.h"
#include "core/YesNoCheckDelegate.h"
#include "core/DataModule.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "sql/CatalogueStatements.h"
#include "sql/NameLists.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <memory>

namespace {

// Added to the first column's content width so the icon does not cover that column's text.
constexpr int kIconRoom = 24;      // the row icon the object grids paint in their first column
// Only comment columns wider than this are cut; narrower ones keep their content width.
constexpr int kCommentWidth = 400; // widest a comment column starts

QString languageText(const char *key)
{
    // Gives an empty string for every key while no language texts are loaded.
    return languageTexts ? languageTexts->value(QLatin1String(key)) : QString();
}

QString currentDatabase()
{
    return serverConnection->database();
}

// Each reader reads into a result of its own, so a reader that runs while another list is
// being read cannot close the result under it. The read is a server wait (core/ServerWait.h):
// the catalogue of thousands of tables takes seconds the first time.
std::unique_ptr<db::Query> openCatalogue(const QString &statement)
{
    auto query = std::make_unique<db::Query>(serverConnection);
    query->setReadOnly(true);
    query->setSQL(statement);
    // The lambda captures the pointer by reference and runs inside ServerWait::run before this
    // function returns, so the query is alive for the whole read.
    ServerWait::run(*serverConnection, [&query] { query->open(); });
    return query;
}

QStringList firstColumn(const db::Dataset &data)
{
    // Collects column 0 as text for every row, in order; an empty result gives an empty list.
    QStringList names;
    names.reserve(data.rowCount());
    for (int row = 0; row < data.rowCount(); ++row)
        names.append(data.text(row, 0));
    return names;
}

// The server's version as major * 10000 + minor * 100 + patch, and whether it is MariaDB.
struct ServerVersion {
    // Stays 0 when the version text does not start with digits, which makes the >= checks below
    // fail for any positive threshold.
    int number = 0;
    bool mariaDb = false;
};

ServerVersion serverVersion()
{
    QString text = serverConnection->serverVersion();
    ServerVersion version;
    version.mariaDb = text.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
    // Older MariaDB servers announce themselves as "5.5.5-10.x.y-MariaDB" to old clients.
    if (version.mariaDb && text.startsWith(QLatin1String("5.5.5-")))
        text = text.mid(6);
    // Major and minor are required and patch is optional; a missing patch captures an empty
    // string, which toInt turns into 0. "10.2-MariaDB" gives 100200, "8.0.34" gives 80034, and
    // "5.5.5-10.3.27-MariaDB" gives 100327 once the prefix is cut.
    static const QRegularExpression digits(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = digits.match(text);
    if (m.hasMatch())
        version.number = m.captured(1).toInt() * 10000 + m.captured(2).toInt() * 100
                         + m.captured(3).toInt();
    return version;
}

// --- field layout ------------------------------------------------------------------------

db::FieldDef *fieldNamed(db::Dataset *data, const QString &name)
{
    // Null when the dataset has no field of that name, so callers can skip columns the server did
    // not return.
    const int index = data->fieldIndex(name);
    return index < 0 ? nullptr : &data->field(index);
}

void setLabels(db::Dataset *data, int firstField, const QList<const char *> &keys)
{
    // Keys go to consecutive fields starting at firstField. A key past the last field is ignored,
    // but the index still advances.
    int index = firstField;
    for (const char *key : keys) {
        if (index < data->fieldCount())
            data->field(index).displayLabel = languageText(key);
        ++index;
    }
}

void hideFields(db::Dataset *data, const QList<int> &fields)
{
    // Indices at or past fieldCount are skipped, so a result with fewer fields than the layout
    // expects is not an error.
    for (int index : fields)
        if (index < data->fieldCount())
            data->field(index).visible = false;
}

void alignRight(db::Dataset *data, int index)
{
    if (index < data->fieldCount())
        data->field(index).alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// Fields defined by the reader itself, filled inside one load of the dataset so that its grids
// see one reset with the new columns, also when filling fails.
template <typename Fill>
void loadDefinedFields(db::Dataset *data, const QList<db::FieldDef> &fields, Fill fill)
{
    data->beginLoad();
    // The guard runs endLoad even if setFields or fill throws, so the dataset is never left inside
    // a load.
    const auto endLoad = qScopeGuard([data] { data->endLoad(); });
    data->setFields(fields);
    fill();
}

// --- grids -------------------------------------------------------------------------------

// The grid shows dataset through a DatasetModel; one is installed when it shows anything else.
db::DatasetModel *bindGrid(QTableView *grid, db::Dataset *data)
{
    auto *model = qobject_cast<db::DatasetModel *>(grid->model());
    // Reuses the grid's model when it is already a DatasetModel over this dataset. Repeated reads
    // then keep the grid's selection model and any connections made to it.
    if (model && model->dataset() == data)
        return model;
    model = new db::DatasetModel(data, grid);
    QItemSelectionModel *oldSelection = grid->selectionModel();
    grid->setModel(model);
    // setModel gives the grid a new selection model without deleting the old one, so the old one
    // is deleted here after the switch.
    delete oldSelection;
    return model;
}

// Column widths from the content, the first column widened for the row icon, and the comment
// column (a field index, -1 for none) cut to kCommentWidth.
void sizeColumns(QTableView *grid, db::DatasetModel *model, int commentField = -1)
{
    grid->resizeColumnsToContents();
    // columnOfField maps a field index to its grid column and is negative when the field has no
    // column, so each width change is guarded.
    const int first = model->columnOfField(0);
    if (first >= 0)
        grid->setColumnWidth(first, grid->columnWidth(first) + kIconRoom);
    if (commentField >= 0) {
        const int column = model->columnOfField(commentField);
        if (column >= 0 && grid->columnWidth(column) > kCommentWidth)
            grid->setColumnWidth(column, kCommentWidth);
    }
}

// The common path of the list readers: read the statement into dataset, rebuild the name list
// from the first column, lay out the fields, bind and size the grid.
struct ListLayout {
    QList<const char *> titleKeys; // on fields 0, 1, ...
    // Field indices made invisible after the copy.
    QList<int> hidden;
    // Field index aligned right; -1 for none.
    int rightAligned = -1;
    // Field index whose column sizeColumns caps at kCommentWidth; -1 for none.
    int commentField = -1;
};

void readList(const QString &statement, QTableView *grid, db::Dataset *data, QString *nameList,
              const ListLayout &layout)
{
    const std::unique_ptr<db::Query> query = openCatalogue(statement);
    // The name list is built from the query before its rows are copied; a null nameList rebuilds
    // no list.
    if (nameList) {
        nameList->clear();
        *nameList = sql::joinQuotedNames(firstColumn(*query));
    }
    DataModule::copyDataset(data, query.get(), true);
    setLabels(data, 0, layout.titleKeys);
    hideFields(data, layout.hidden);
    if (layout.rightAligned >= 0)
        alignRight(data, layout.rightAligned);
    // Called after titles, visibility and alignment are all set, so views read the final layout at
    // once.
    data->notifyFieldLayout();
    data->first();
    if (grid) {
        db::DatasetModel *model = bindGrid(grid, data);
        sizeColumns(grid, model, layout.commentField);
    }
}

// --- fields of tables and views ----------------------------------------------------------

// Servers that report fractional-second precision in information_schema.COLUMNS.
bool hasDatetimePrecision(const ServerVersion &v)
{
    // MariaDB from 10.0 (100000), MySQL from 5.6.4 (50604). A MySQL "5.6.3" gives 50603 and false.
    return v.mariaDb ? v.number >= 100000 : v.number >= 50604;
}

// From MariaDB 10.2.7 the column default is reported as SQL text (quoted literals, NULL,
// current_timestamp()).
bool reportsDefaultsAsSql(const ServerVersion &v)
{
    return v.mariaDb && v.number >= 100207;
}

QList<db::FieldDef> fieldDefinitions(const QList<QPair<QString, db::FieldType>> &definitions)
{
    QList<db::FieldDef> fields;
    for (const auto &[name, type] : definitions) {
        db::FieldDef field;
        field.name = name;
        field.type = type;
        // Text fields get a fixed size of 250; every other type gets size 0.
        field.size = type == db::FieldType::String ? 250 : 0;
        fields.append(field);
    }
    return fields;
}

// The field list of no table: its columns without rows.
void defineEmptyFieldList(db::Dataset *data, const QStringList &names)
{
    QList<QPair<QString, db::FieldType>> definitions;
    for (const QString &name : names)
        definitions.append({name, db::FieldType::String});
    // The fill is empty, so the load ends with the defined fields and no rows, and the grid shows
    // headers only.
    loadDefinedFields(data, fieldDefinitions(definitions), [] {});
}

// Reads the field list of a table or view into data, with the defaults of MariaDB 10.2.7+
// brought back to the form the field editor writes.
void readFields(const QString &statement, db::Dataset *data, QString *nameList)
{
    const std::unique_ptr<db::Query> query = openCatalogue(statement);
    if (nameList)
        *nameList = sql::joinQuotedNames(firstColumn(*query));
    DataModule::copyDataset(data, query.get(), true);
    // Servers before MariaDB 10.2.7, and MySQL, keep the rows as copied.
    if (!reportsDefaultsAsSql(serverVersion()))
        return;
    const int column = data->fieldIndex(QStringLiteral("valor_padrao"));
    // A result without a valor_padrao field also keeps its rows as copied.
    if (column < 0)
        return;
    // Every row is copied out in full. The reload below re-appends the rows under the same fields,
    // with only the valor_padrao value changed.
    QList<QList<QVariant>> rows;
    rows.reserve(data->rowCount());
    for (int row = 0; row < data->rowCount(); ++row) {
        QList<QVariant> values;
        for (int c = 0; c < data->fieldCount(); ++c)
            values.append(data->value(row, c));
        values[column] = normalizeMariaDbDefault(values[column]);
        rows.append(values);
    }
    // The field list is taken as a copy before setFields runs, and the single load gives the grids
    // a single reset.
    loadDefinedFields(data, QList<db::FieldDef>(data->fields()), [&] {
        for (const QList<QVariant> &values : rows)
            data->appendRow(values);
    });
}

} // namespace

bool serverReportsDefaultsAsSql()
{
    return reportsDefaultsAsSql(serverVersion());
}

bool serverIsMariaDbSince(int version)
{
    const ServerVersion v = serverVersion();
    // For example, serverIsMariaDbSince(100510) is true for "10.6.12-MariaDB" (100612) and false
    // for any MySQL server.
    return v.mariaDb && v.number >= version;
}

QVariant normalizeMariaDbDefault(const QVariant &columnDefault)
{
    // A null default means the column has no default, and it is passed back unchanged.
    if (columnDefault.isNull())
        return columnDefault;
    const QString text = columnDefault.toString();
    static const QRegularExpression now(QStringLiteral("^current_timestamp\\((\\d*)\\)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = now.match(text);
    // The whole text must match, in any case. An empty or 0 precision gives plain
    // CURRENT_TIMESTAMP, and "current_timestamp(6)" gives "CURRENT_TIMESTAMP(6)".
    if (m.hasMatch())
        return m.captured(1).isEmpty() || m.captured(1) == QLatin1String("0")
                   ? QStringLiteral("CURRENT_TIMESTAMP")
                   : QStringLiteral("CURRENT_TIMESTAMP(%1)").arg(m.captured(1));
    // Text that does not both start and end with a single quote is returned unchanged: numbers,
    // NULL and expressions. A lone "'" is shorter than 2 characters and is kept as well.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('\'')) || !text.endsWith(QLatin1Char('\'')))
        return text;
    // A string literal as the server writes it: '' and backslash escapes inside.
    QString value;
    value.reserve(text.size());
    // Walks only the characters between the outer quotes.
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        // A doubled quote yields one quote, so "'it''s'" gives "it's". Both quotes of the pair
        // must lie before the closing quote.
        if (c == QLatin1Char('\'') && i + 1 < text.size() - 1 && text.at(i + 1) == QLatin1Char('\'')) {
            value += c;
            ++i;
        } else if (c == QLatin1Char('\\') && i + 1 < text.size() - 1) {
            const QChar e = text.at(++i);
            // The known escapes map to their control characters. Any other escaped character
            // stands for itself, so "\%" gives "%".
            switch (e.unicode()) {
            case '0': value += QChar(0); break;
            case 'n': value += QLatin1Char('\n'); break;
            case 'r': value += QLatin1Char('\r'); break;
            case 't': value += QLatin1Char('\t'); break;
            case 'b': value += QLatin1Char('\b'); break;
            case 'Z': value += QChar(0x1A); break;
            default: value += e; break;
            }
        } else {
            value += c;
        }
    }
    // An empty literal is an empty default, not a missing one.
    return value.isNull() ? QStringLiteral("") : value;
}

void loadCollations()
{
    const std::unique_ptr<db::Query> query =
        openCatalogue(sql::collationsStatement());
    collationNameList.clear();
    // Falls back to column 0 when COLLATION_NAME is absent, because qMax lifts the negative index
    // to 0.
    const int column = qMax(0, query->fieldIndex(QStringLiteral("COLLATION_NAME")));
    QStringList names;
    names.reserve(query->rowCount());
    for (int row = 0; row < query->rowCount(); ++row)
        names.append(query->text(row, column));
    // The collation names are joined with plain commas and no quoting, unlike the lists built by
    // joinQuotedNames.
    collationNameList = names.join(QLatin1Char(','));
}

void loadDatabases(QTableView *grid, db::Dataset *dataset, const QString &currentDatabase)
{
    if (grid)
        grid->horizontalHeader()->setVisible(true);
    const std::unique_ptr<db::Query> query = openCatalogue(sql::databasesStatement());
    // Record number (1-based) of the current database, or of the first row when it is absent.
    int current = query->isEmpty() ? 0 : 1;
    // The first exact, case-sensitive match wins. With "shop" current and rows a, shop, z, the
    // result is 2.
    for (int row = 0; row < query->rowCount(); ++row) {
        if (query->text(row, 0) == currentDatabase) {
            current = row + 1;
            break;
        }
    }
    DataModule::copyDataset(dataset, query.get(), true);
    setLabels(dataset, 0, titleKeys({"bancos_de_dados"}));
    hideFields(dataset, {1});
    dataset->notifyFieldLayout();
    dataset->first();
    if (grid) {
        db::DatasetModel *model = bindGrid(grid, dataset);
        const int column = model->columnOfField(0);
        if (column >= 0)
            grid->setColumnWidth(column, 3000);
    }
    // Stays 0 for an empty result, and then no row is marked.
    currentDatabaseRow = current;
    if (current > 0) {
        // setRecNo is 0-based here, hence current - 1. The edit/post pair writes MARCADO = 1 into
        // that row of the dataset.
        dataset->setRecNo(current - 1);
        dataset->edit();
        dataset->setFieldValue(QStringLiteral("MARCADO"), 1);
        dataset->post();
    }
}

void loadTables(QTableView *grid, db::Dataset *dataset)
{
    const QString statement = sql::tablesStatement(currentDatabase(), mysqlLiteral);
    // Titles go on fields 0–9. Fields 10 and 11 are hidden, field 3 is right-aligned, and field 9
    // is the comment column capped in width.
    readList(statement, grid, dataset, &tableNameList,
             {titleKeys({"lmdb_t1", "lmdb_t2", "lmdb_t3", "lmdb_t4", "lmdb_t5", "lmdb_t6", "lmdb_t7",
                         "lmdb_t8", "lmdb_t9", "lmdb_t10"}),
              {10, 11},
              3,
              9});
}

void loadViews(QTableView *grid, db::Dataset *dataset)
{
    const QString statement = sql::viewsStatement(currentDatabase(), mysqlLiteral);
    // One title only; nothing is hidden or aligned, and no column is capped.
    readList(statement, grid, dataset, &viewNameList, {titleKeys({"lmdb_v1"}), {}, -1, -1});
}

void loadRoutines(QTableView *grid, db::Dataset *dataset)
{
    const QString statement = sql::routinesStatement(currentDatabase(), mysqlLiteral);
    // Read without readList because one result feeds two name lists.
    const std::unique_ptr<db::Query> query = openCatalogue(statement);
    functionNameList.clear();
    procedureNameList.clear();
    QStringList functions, procedures;
    const int type = query->fieldIndex(QStringLiteral("tipo"));
    for (int row = 0; row < query->rowCount(); ++row) {
        // Rows whose tipo reads FUNCTION after upper-casing and trimming become functions. Every
        // other row counts as a procedure, whatever its type says.
        if (query->text(row, type).toUpper().trimmed() == QLatin1String("FUNCTION"))
            functions.append(query->text(row, 0));
        else
            procedures.append(query->text(row, 0));
    }
    functionNameList = sql::joinQuotedNames(functions);
    procedureNameList = sql::joinQuotedNames(procedures);
    DataModule::copyDataset(dataset, query.get(), true);
    setLabels(dataset, 0, titleKeys({"lmdb_r1", "lmdb_r2", "lmdb_r3", "lmdb_r4"}));
    dataset->notifyFieldLayout();
    dataset->first();
    // Nothing is hidden or aligned here; field 3 is the comment column capped at kCommentWidth.
    if (grid)
        sizeColumns(grid, bindGrid(grid, dataset), 3);
}

void loadTriggers(QTableView *grid, db::Dataset *dataset)
{
    const QString statement = sql::triggersStatement(currentDatabase(), mysqlLiteral);
    // Five titles, with nothing hidden, aligned or capped.
    readList(statement, grid, dataset, &triggerNameList,
             {titleKeys({"lmdb_g1", "lmdb_g2", "lmdb_g3", "lmdb_g4", "lmdb_g5"}), {}, -1, -1});
}

void loadEvents(QTableView *grid, db::Dataset *dataset)
{
    const QString statement = sql::eventsStatement(currentDatabase(), mysqlLiteral);
    // Thirteen titles, and field 12 is the comment column.
    readList(statement, grid, dataset, &eventNameList,
             {titleKeys({"lmdb_e1", "lmdb_e2", "lmdb_e3", "lmdb_e4", "lmdb_e5", "lmdb_e6", "lmdb_e7",
                         "lmdb_e8", "lmdb_e9", "lmdb_e10", "lmdb_e11", "lmdb_e12", "lmdb_e13"}),
              {},
              -1,
              12});
}

void loadUserAccounts(QTableView *grid, db::Dataset *dataset)
{
    const std::unique_ptr<db::Query> query = openCatalogue(sql::usersStatement());
    DataModule::copyDataset(dataset, query.get(), true);
    {
        // Where the server's user table has the column.
        const ColumnTitle limits[] = {
            columnTitle("max_questions", "lmdb_u1"), columnTitle("max_updates", "lmdb_u2"),
            columnTitle("max_connections", "lmdb_u3"), columnTitle("max_user_connections", "lmdb_u4")};
        // Titles by column name are applied only when language texts are loaded.
        if (languageTexts)
            applyColumnTitles(dataset, limits, *languageTexts);
        // Each named column is hidden only if the result has it, so servers with fewer columns in
        // their user table pass.
        for (const char *name : {"plugin", "authentication_string", "password_expired", "ssl_type",
                                 "ssl_cipher", "x509_issuer", "x509_subject"})
            if (db::FieldDef *field = fieldNamed(dataset, QLatin1String(name)))
                field->visible = false;
        // Positional titles come after the named ones, so fields 0–2 take these even if a named
        // title matched one of them.
        setLabels(dataset, 0, titleKeys({"lmdb_u5", "lmdb_u6", "lmdb_u7"}));
        // User and Password repeat nome and senha; senha itself is a password hash, which the
        // program never shows.
        hideFields(dataset, {1, 3, 4});
    }
    dataset->notifyFieldLayout();
    dataset->first();
    if (grid)
        sizeColumns(grid, bindGrid(grid, dataset));
}

void loadTableFields(const QString &table, db::Dataset *dataset)
{
    // Cleared first, so a blank table name leaves fieldNameList empty.
    fieldNameList.clear();
    {
        if (!table.trimmed().isEmpty()) {
            const ServerVersion version = serverVersion();
            // The statement builder is told whether the server reports fractional-second
            // precision.
            readFields(sql::tableFieldsStatement(currentDatabase(), table, hasDatetimePrecision(version), mysqlLiteral),
                       dataset, &fieldNameList);
        } else {
            // Twelve String columns with no rows, laid out so the indices below land on known
            // names: 3 is decimal, and 10 and 11 are chave and privilegios.
            defineEmptyFieldList(dataset, {QStringLiteral("nome_campo"), QStringLiteral("tipo_campo"),
                                           QStringLiteral("tamanho"), QStringLiteral("decimal"),
                                           QStringLiteral("collation"), QStringLiteral("atributos"),
                                           QStringLiteral("aceita_nulo"), QStringLiteral("valor_padrao"),
                                           QStringLiteral("auto_incremento"), QStringLiteral("comentario"),
                                           QStringLiteral("chave"), QStringLiteral("privilegios")});
        }
        // There is no grid for the table field list, so only the dataset's layout is set.
        hideFields(dataset, {10, 11});
        setLabels(dataset, 0,
                  titleKeys({"lmdb_tc1", "lmdb_tc2", "lmdb_tc3", "lmdb_tc4", "lmdb_tc5", "lmdb_tc6",
                             "lmdb_tc7", "lmdb_tc8", "lmdb_tc9", "lmdb_tc10"}));
        alignRight(dataset, 3);
    }
    dataset->notifyFieldLayout();
    dataset->first();
}

void loadViewFields(const QString &view, QTableView *grid, db::Dataset *dataset)
{
    {
        if (!view.trimmed().isEmpty()) {
            const ServerVersion version = serverVersion();
            // View field lists rebuild no name list.
            readFields(sql::viewFieldsStatement(currentDatabase(), view, hasDatetimePrecision(version), mysqlLiteral),
                       dataset, nullptr);
        } else {
            // Eleven columns without auto_incremento, so the view's indices after valor_padrao are
            // one lower than the table's. Fields 9 and 10 are hidden, and 8 is the comment column.
            defineEmptyFieldList(dataset, {QStringLiteral("nome_campo"), QStringLiteral("tipo_campo"),
                                           QStringLiteral("tamanho"), QStringLiteral("decimal"),
                                           QStringLiteral("collation"), QStringLiteral("atributos"),
                                           QStringLiteral("aceita_nulo"), QStringLiteral("valor_padrao"),
                                           QStringLiteral("comentario"), QStringLiteral("chave"),
                                           QStringLiteral("privilegios")});
        }
        setLabels(dataset, 0,
                  titleKeys({"lmdb_vc1", "lmdb_vc2", "lmdb_vc3", "lmdb_vc4", "lmdb_vc5", "lmdb_vc6",
                             "lmdb_vc7", "lmdb_vc8", "lmdb_vc9"}));
        hideFields(dataset, {9, 10});
        alignRight(dataset, 3);
    }
    dataset->notifyFieldLayout();
    dataset->first();
    if (!grid)
        return;
    db::DatasetModel *model = bindGrid(grid, dataset);
    const int nullable = model->columnOfField(6);
    // The field at index 6 (aceita_nulo in the empty layout) gets a YesNoCheckDelegate. The
    // qobject_cast check keeps repeated loads from installing a new one each time.
    if (nullable >= 0 && !qobject_cast<YesNoCheckDelegate *>(grid->itemDelegateForColumn(nullable)))
        grid->setItemDelegateForColumn(nullable, new YesNoCheckDelegate(grid));
    sizeColumns(grid, model, 8);
}

void loadIndexes(const QString &DDL, db::Dataset *dataset)
{
    // The fields are defined here rather than read: indice_unico is Boolean, and campos is a Memo
    // that holds the key's column text.
    const QList<db::FieldDef> fields =
        fieldDefinitions({{QStringLiteral("nome"), db::FieldType::String},
                          {QStringLiteral("indice_unico"), db::FieldType::Boolean},
                          {QStringLiteral("campos"), db::FieldType::Memo},
                          {QStringLiteral("tipo_indice"), db::FieldType::String}});
    loadDefinedFields(dataset, fields, [&] {
        // Each parsed key becomes one row, in parse order; a PRIMARY or UNIQUE kind sets
        // indice_unico to true.
        for (const TableKey &key : keysOfCreateTable(DDL))
            // A primary key is unique as well.
            dataset->appendRow({key.name, key.kind == QLatin1String("UNIQUE") || key.kind == QLatin1String("PRIMARY"),
                                key.columns, key.indexType});
        // Titles are set inside the load, so the one reset the grids see already carries them.
        setLabels(dataset, 0, titleKeys({"lmdb_ch1", "lmdb_ch2", "lmdb_ch3", "lmdb_ch4"}));
    });
    dataset->first();
}

void loadForeignKeys(const QString &DDL, db::Dataset *dataset)
{
    const QList<db::FieldDef> fields =
        fieldDefinitions({{QStringLiteral("nome"), db::FieldType::String},
                          {QStringLiteral("campos"), db::FieldType::Memo},
                          {QStringLiteral("tabela_ref"), db::FieldType::String},
                          {QStringLiteral("campos_ref"), db::FieldType::Memo},
                          {QStringLiteral("update_tipo"), db::FieldType::String},
                          {QStringLiteral("delete_tipo"), db::FieldType::String}});
    loadDefinedFields(dataset, fields, [&] {
        // Each parsed foreign key becomes one row with its columns, referenced table and columns,
        // and its update and delete actions.
        for (const TableForeignKey &key : foreignKeysOfCreateTable(DDL))
            dataset->appendRow({key.name, key.columns, key.referencedTable, key.referencedColumns,
                                key.onUpdate, key.onDelete});
        setLabels(dataset, 0,
                  titleKeys({"lmdb_che1", "lmdb_che2", "lmdb_che3", "lmdb_che4", "lmdb_che5", "lmdb_che6"}));
    });
    dataset->first();
}

/*
 * Keeps a table of rows in memory for reading, navigation and editing. Each row lives in a
 * RowStore and is known by its storage number. A base order lists the live rows, and an optional
 * view holds the rows that pass the filter, in sort order; visible row numbers index that view.
 * One row at a time is edited in a cell buffer, and post() stores it. With an UpdateResolver and
 * no caching, post() and deleteCurrent() write straight through it; with cached updates they
 * record pending changes, which applyUpdates() writes in first-change order and cancelUpdates()
 * rolls back. Loading runs beginLoad, then addRow/appendRow/takeLoadedRows, then endLoad, with one
 * reset signal pair around it.
 */
#include "db/Dataset.h"

#include "db/CellCodec.h"
#include "db/FilterExpression.h"
#include "db/RowStore.h"
#include "db/SqlException.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace db {

namespace {

// column stays -1 until setSort or rebuildView finds the name among the fields.
struct SortKey {
    QString name;
    int column = -1;
    bool descending = false;
};

// Strips one pair of matching quotes: "`Name`", "\"Name\"" and "[Name]" all give Name; "`Name\""
// keeps its quotes.
QString unquoteName(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2) {
        const QChar a = name.front();
        const QChar b = name.back();
        if ((a == QLatin1Char('"') && b == QLatin1Char('"')) || (a == QLatin1Char('`') && b == QLatin1Char('`'))
            || (a == QLatin1Char('[') && b == QLatin1Char(']')))
            return name.mid(1, name.size() - 2);
    }
    return name;
}

// Splits on commas and reads an optional trailing " asc" or " desc" in any case: "a DESC, `b`"
// gives a descending, then b ascending. A bare "desc" with no leading space stays a field name.
QList<SortKey> parseSort(const QString &text)
{
    QList<SortKey> keys;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString term = part.trimmed();
        if (term.isEmpty())
            continue;
        SortKey key;
        const QString lower = term.toLower();
        if (lower.endsWith(QLatin1String(" desc"))) {
            key.descending = true;
            // The chop length includes the space; whitespace left before the suffix is trimmed by
            // unquoteName.
            term.chop(5);
        } else if (lower.endsWith(QLatin1String(" asc"))) {
            term.chop(4);
        }
        key.name = unquoteName(term);
        keys.append(key);
    }
    return keys;
}

// Seconds of a TIME text, which may be negative or above 24 hours ("-838:59:59").
std::optional<double> timeSeconds(const QByteArray &text)
{
    // Two or three colon parts. Only the first part's sign counts, and each part drops a leading
    // '-' before parsing.
    const QList<QByteArray> parts = text.trimmed().split(':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const bool negative = parts[0].startsWith('-');
    double total = 0;
    for (const QByteArray &part : parts) {
        bool ok = false;
        // An empty or non-numeric part gives nullopt, so compareCells falls back to comparing
        // text.
        const double v = (part.startsWith('-') ? part.mid(1) : part).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        // Base-60 accumulation: "-838:59:59" gives 838*3600 + 59*60 + 59 = 3017999, then negated.
        total = total * 60 + v;
    }
    // Two parts are hours and minutes: "12:30" accumulates to 750, times 60 is 45000 seconds.
    if (parts.size() == 2)
        total *= 60;
    return negative ? -total : total;
}

// Order of two non-NULL cells of one field.
int compareCells(const FieldDef &field, QByteArrayView a, QByteArrayView b)
{
    // No copies: x and y point into the views' bytes, which outlive this call.
    const QByteArray x = QByteArray::fromRawData(a.data(), a.size());
    const QByteArray y = QByteArray::fromRawData(b.data(), b.size());
    // These types compare as 64-bit integers first, which stays exact beyond a double's 53-bit
    // precision; if either side fails to parse, the next test is tried.
    if (field.type == FieldType::Integer || field.type == FieldType::LargeInt || field.type == FieldType::Boolean) {
        bool okA = false;
        bool okB = false;
        const qint64 m = x.toLongLong(&okA);
        const qint64 n = y.toLongLong(&okB);
        if (okA && okB)
            return m < n ? -1 : (m > n ? 1 : 0);
    }
    if (isNumericType(field.type)) {
        bool okA = false;
        bool okB = false;
        const double m = x.toDouble(&okA);
        const double n = y.toDouble(&okB);
        if (okA && okB)
            return m < n ? -1 : (m > n ? 1 : 0);
    }
    if (field.type == FieldType::Time) {
        const auto m = timeSeconds(x);
        const auto n = timeSeconds(y);
        if (m && n)
            return *m < *n ? -1 : (*m > *n ? 1 : 0);
    }
    // Byte order. For dates stored in fixed-width ISO form ("2024-01-31") this is also
    // chronological order.
    if (field.type == FieldType::Blob || field.type == FieldType::Date || field.type == FieldType::DateTime)
        return x < y ? -1 : (x > y ? 1 : 0);
    // Text compares case-insensitively, with a case-sensitive tie-break so that "abc" and "ABC"
    // still get a fixed order.
    const QString s = QString::fromUtf8(x);
    const QString t = QString::fromUtf8(y);
    const int c = s.compare(t, Qt::CaseInsensitive);
    return c != 0 ? c : s.compare(t, Qt::CaseSensitive);
}

} // namespace

// rows is indexed by storage number and only ever grows, so a storage number stays valid for the
// life of the rows. A slot is set to nullptr once its row is gone for good.
struct Dataset::Private {
    QList<FieldDef> fields;
    RowStore store;
    // Every row by its storage number; nullptr once a row is gone for good.
    std::vector<RowStore::Row> rows;
    // Storage numbers of the live rows in their base order (loading order plus inserts).
    std::vector<int> order;
    // Storage numbers of the visible rows, unless no filter or sort is set (viewIsOrder).
    std::vector<int> view;
    // While true, count() and idAt() read order directly and view stays empty.
    bool viewIsOrder = true;

    bool active = false;
    // While set, setFields, clearRows and appendRow emit no reset signals of their own; the caller
    // emits one pair.
    bool loading = false;
    State state = State::Inactive;
    // Visible row of the current record; -1 when there are no rows.
    int recNo = -1;
    bool eof = true;
    bool bof = true;

    QString filterText;
    FilterExpression filter;
    std::function<bool(const Dataset &, int)> filterFunction;
    QString sortText;
    QList<SortKey> sortKeys;

    // The row being edited or inserted.
    std::vector<CellBytes> buffer;
    // Storage number of the row held in buffer; -1 when nothing is being edited.
    int editId = -1;

    std::shared_ptr<UpdateResolver> resolver;
    std::function<void()> beforePost;
    // When set, post and deleteCurrent record pending changes instead of calling the resolver.
    bool cached = false;
    // One entry per changed row. It keeps the kind of the first change and the row as it was
    // before that change.
    struct Pending {
        UpdateResolver::Kind kind;
        RowStore::Row original; // the row as read (Update, Delete)
    };
    QHash<int, Pending> pending;
    std::vector<int> pendingOrder;             // storage numbers in the order first changed
    // Lets cancelUpdates bring back rows deleted under caching at their old places and drop cached
    // inserts.
    std::optional<std::vector<int>> orderAsRead; // base order before the first pending change

    int count() const { return static_cast<int>(viewIsOrder ? order.size() : view.size()); }
    // Maps a visible row to its storage number; returns -1 out of range, which callers treat as
    // "no row".
    int idAt(int row) const
    {
        if (row < 0 || row >= count())
            return -1;
        return viewIsOrder ? order[static_cast<std::size_t>(row)] : view[static_cast<std::size_t>(row)];
    }
    bool editing() const { return state == State::Edit || state == State::Insert; }
    // Reads of the row being edited come from the buffer, so filters, sorts and values see
    // unposted edits.
    bool buffered(int id) const { return editing() && id == editId; }

    bool cellNull(int id, int column) const
    {
        if (buffered(id))
            return !buffer[static_cast<std::size_t>(column)].has_value();
        return store.isNull(rows[static_cast<std::size_t>(id)], column);
    }
    QByteArrayView cell(int id, int column) const
    {
        if (buffered(id)) {
            const auto &c = buffer[static_cast<std::size_t>(column)];
            // A NULL buffer cell yields an empty view; callers check cellNull first when NULL
            // matters.
            return c ? QByteArrayView(*c) : QByteArrayView();
        }
        return store.cell(rows[static_cast<std::size_t>(id)], column);
    }
    QString cellText(int id, int column) const
    {
        const QByteArrayView b = cell(id, column);
        return QString::fromUtf8(b.data(), b.size());
    }
    // cells must hold at least one entry per field.
    QList<QVariant> bindValues(const std::vector<CellBytes> &cells) const
    {
        QList<QVariant> values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.append(bindValue(fields[i], cells[static_cast<std::size_t>(i)]));
        return values;
    }
    // Takes the snapshot only once, before the first change to order, so it holds the order as
    // loaded.
    void noteFirstPending()
    {
        if (!orderAsRead)
            orderAsRead = order;
    }
    void removePendingOrder(int id)
    {
        pendingOrder.erase(std::remove(pendingOrder.begin(), pendingOrder.end(), id), pendingOrder.end());
    }
    void checkColumn(int column) const
    {
        if (column < 0 || column >= fields.size())
            throw SqlException(QStringLiteral("Field index %1 out of range").arg(column));
    }
};

Dataset::Dataset(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
}

// Defined here, where Private is complete, as std::unique_ptr requires.
Dataset::~Dataset() = default;

// ---- structure

void Dataset::setFields(const QList<FieldDef> &fields)
{
    // Replaces the structure and drops every row, pending change and unposted edit. The filter and
    // sort settings stay and bind again on the next rebuildView.
    if (!d->loading)
        emit aboutToReset();
    const State oldState = d->state;
    // An open edit or insert is discarded without posting.
    if (d->editing())
        d->state = d->active ? State::Browse : State::Inactive;
    d->rows.clear();
    d->order.clear();
    d->view.clear();
    d->viewIsOrder = true;
    d->store.clear();
    d->pending.clear();
    d->pendingOrder.clear();
    d->orderAsRead.reset();
    d->buffer.clear();
    d->editId = -1;
    d->fields = fields;
    // The store is cleared before its column count changes, so no stored record has a different
    // width.
    d->store.setColumnCount(static_cast<int>(fields.size()));
    d->recNo = -1;
    d->eof = d->bof = true;
    if (!d->loading)
        emit wasReset();
    if (oldState != d->state)
        emit stateChanged(d->state);
}

const QList<FieldDef> &Dataset::fields() const
{
    return d->fields;
}

int Dataset::fieldCount() const
{
    return static_cast<int>(d->fields.size());
}

// Returns a modifiable reference; nothing is rebuilt when it changes, and notifyFieldLayout is the
// call that tells listeners.
FieldDef &Dataset::field(int index)
{
    d->checkColumn(index);
    return d->fields[index];
}

const FieldDef &Dataset::field(int index) const
{
    d->checkColumn(index);
    return d->fields[index];
}

void Dataset::notifyFieldLayout()
{
    emit fieldLayoutChanged();
}

// Linear, case-insensitive search; the first matching name wins; -1 when none matches.
int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Turning off drops the rows but keeps the fields. Turning on builds the view and makes the first
// visible row current.
void Dataset::setActive(bool active)
{
    if (active == d->active)
        return;
    if (!active) {
        clearRows();
        d->active = false;
        const State old = d->state;
        d->state = State::Inactive;
        if (old != d->state)
            emit stateChanged(d->state);
        return;
    }
    emit aboutToReset();
    d->active = true;
    d->state = State::Browse;
    rebuildView();
    d->recNo = d->count() > 0 ? 0 : -1;
    d->bof = true;
    d->eof = d->count() == 0;
    emit wasReset();
    emit stateChanged(d->state);
    emit currentRowChanged(d->recNo);
}

bool Dataset::active() const
{
    return d->active;
}

void Dataset::clear()
{
    emit aboutToReset();
    const bool wasLoading = d->loading;
    // setFields also emits nothing while loading, so listeners see only the pair around this whole
    // call.
    d->loading = true; // one reset for both steps
    setFields({});
    d->loading = wasLoading;
    d->active = false;
    const State old = d->state;
    d->state = State::Inactive;
    emit wasReset();
    if (old != d->state)
        emit stateChanged(d->state);
}

// Keeps the fields and drops all rows, pending changes and the edit buffer. It emits a reset pair
// only when no load is running.
void Dataset::clearRows()
{
    const bool wasLoading = d->loading;
    if (!wasLoading)
        emit aboutToReset();
    d->loading = true;
    setFields(QList<FieldDef>(d->fields));
    d->loading = wasLoading;
    if (!wasLoading)
        emit wasReset();
}

// ---- loading

void Dataset::beginLoad()
{
    // The matching wasReset comes from endLoad. loading stays true until then, so the row-adding
    // calls stay quiet.
    emit aboutToReset();
    d->loading = true;
    setFields(QList<FieldDef>(d->fields));
}

// Stores the cell pointers and lengths through RowStore::add. No view rebuild happens here, so
// this belongs between beginLoad and endLoad.
void Dataset::addRow(const char *const *cells, const unsigned long *lengths)
{
    d->rows.push_back(d->store.add(cells, lengths));
    d->order.push_back(static_cast<int>(d->rows.size()) - 1);
}

void Dataset::appendRow(const QList<QVariant> &values)
{
    // Fields without a value stay NULL, and values beyond the field count are ignored; encodeCell
    // may throw before anything is stored.
    std::vector<CellBytes> cells(static_cast<std::size_t>(d->fields.size()));
    for (int i = 0; i < d->fields.size() && i < values.size(); ++i)
        cells[static_cast<std::size_t>(i)] = encodeCell(d->fields[i], values[i]);
    const bool wasLoading = d->loading;
    if (!wasLoading)
        emit aboutToReset();
    d->rows.push_back(d->store.add(cells));
    d->order.push_back(static_cast<int>(d->rows.size()) - 1);
    if (wasLoading)
        return;
    // Outside a load, the view is rebuilt and the current row is kept by storage number.
    const int current = d->idAt(d->recNo);
    rebuildView();
    restoreCurrent(current);
    emit wasReset();
}

// Moves the structure and rows out of from. The filter, sort, pending changes and view of both
// objects are left as they are, and nothing is emitted until endLoad.
void Dataset::takeLoadedRows(Dataset &from)
{
    d->fields = std::move(from.d->fields);
    d->store = std::move(from.d->store); // records never move: the row pointers stay valid
    d->rows = std::move(from.d->rows);
    d->order = std::move(from.d->order);
}

// Ends a load: the dataset becomes active in Browse state, the view is built, and the first
// visible row becomes current.
void Dataset::endLoad()
{
    d->loading = false;
    d->active = true;
    const State old = d->state;
    d->state = State::Browse;
    rebuildView();
    d->recNo = d->count() > 0 ? 0 : -1;
    d->bof = true;
    d->eof = d->count() == 0;
    emit wasReset();
    if (old != d->state)
        emit stateChanged(d->state);
    emit currentRowChanged(d->recNo);
}

// ---- reading

int Dataset::rowCount() const
{
    return d->count();
}

bool Dataset::isEmpty() const
{
    return d->count() == 0;
}

// Null for an out-of-range row or column and for a NULL cell; otherwise the stored bytes are
// decoded for the field's type.
QVariant Dataset::value(int row, int column) const
{
    const int id = d->idAt(row);
    if (id < 0 || column < 0 || column >= d->fields.size() || d->cellNull(id, column))
        return {};
    return decodeCell(d->fields[column], d->cell(id, column));
}

bool Dataset::isNull(int row, int column) const
{
    const int id = d->idAt(row);
    if (id < 0 || column < 0 || column >= d->fields.size())
        return true;
    return d->cellNull(id, column);
}

// A NULL cell and an empty one both give an empty array; use isNull to tell them apart.
QByteArray Dataset::rawValue(int row, int column) const
{
    const int id = d->idAt(row);
    if (id < 0 || column < 0 || column >= d->fields.size())
        return {};
    return d->cell(id, column).toByteArray();
}

QString Dataset::text(int row, int column) const
{
    const int id = d->idAt(row);
    if (id < 0 || column < 0 || column >= d->fields.size())
        return {};
    return d->cellText(id, column);
}

// Addressed by storage number, so filter and sort are bypassed. A row that is gone for good reads
// as NULL.
QVariant Dataset::storageValue(int storageRow, int column) const
{
    if (storageRow < 0 || storageRow >= static_cast<int>(d->rows.size()) || !d->rows[static_cast<std::size_t>(storageRow)]
        || column < 0 || column >= d->fields.size() || d->cellNull(storageRow, column))
        return {};
    return decodeCell(d->fields[column], d->cell(storageRow, column));
}

bool Dataset::storageIsNull(int storageRow, int column) const
{
    if (storageRow < 0 || storageRow >= static_cast<int>(d->rows.size()) || !d->rows[static_cast<std::size_t>(storageRow)]
        || column < 0 || column >= d->fields.size())
        return true;
    return d->cellNull(storageRow, column);
}

QString Dataset::storageText(int storageRow, int column) const
{
    if (storageIsNull(storageRow, column))
        return {};
    return d->cellText(storageRow, column);
}

int Dataset::storageRowOf(int row) const
{
    return d->idAt(row);
}

// ---- current row

int Dataset::recNo() const
{
    return d->recNo;
}

// Returns false out of range. Staying on the same row only clears eof/bof and does not post an
// open edit.
bool Dataset::setRecNo(int row)
{
    if (row < 0 || row >= d->count())
        return false;
    if (row == d->recNo) {
        d->eof = d->bof = false;
        return true;
    }
    // Moving to another row posts an open edit first, so this may throw.
    checkBrowseMode();
    if (row >= d->count())
        return false;
    d->recNo = row;
    d->eof = d->bof = false;
    emit currentRowChanged(row);
    return true;
}

// bof is set, and eof is set only when there are no visible rows.
void Dataset::first()
{
    checkBrowseMode();
    moveTo(d->count() > 0 ? 0 : -1);
    d->bof = true;
    d->eof = d->count() == 0;
}

// After last(), eof() is already true while recNo points at the last row; bof() is true only when
// empty.
void Dataset::last()
{
    checkBrowseMode();
    moveTo(d->count() - 1);
    d->eof = true;
    d->bof = d->count() == 0;
}

// At the last row this sets eof without moving. With two rows, first() then next() twice visits
// rows 0 and 1 and ends with eof().
void Dataset::next()
{
    checkBrowseMode();
    if (d->recNo + 1 < d->count()) {
        moveTo(d->recNo + 1);
        d->bof = d->eof = false;
    } else {
        d->eof = true;
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    if (d->recNo > 0) {
        moveTo(d->recNo - 1);
        d->bof = d->eof = false;
    } else {
        d->bof = true;
    }
}

// Also true whenever no row is visible, whatever the flags say.
bool Dataset::eof() const
{
    return d->eof || d->count() == 0;
}

bool Dataset::bof() const
{
    return d->bof || d->count() == 0;
}

QVariant Dataset::fieldValue(const QString &name) const
{
    return fieldValue(requireField(name));
}

// With no current row (recNo -1), value() returns a null QVariant.
QVariant Dataset::fieldValue(int column) const
{
    d->checkColumn(column);
    return value(d->recNo, column);
}

QString Dataset::fieldText(const QString &name) const
{
    return text(d->recNo, requireField(name));
}

// ---- filter, sort, locate

void Dataset::setFilter(const QString &filter)
{
    // Parsing and binding run before any state changes, so a throw from either leaves the old
    // filter in place. With no fields yet, binding waits for rebuildView.
    FilterExpression parsed = FilterExpression::parse(filter);
    if (!d->fields.isEmpty())
        parsed.bind([this](const QString &name) { return fieldIndex(name); });
    checkBrowseMode();
    d->filterText = filter;
    d->filter = std::move(parsed);
    refilter();
}

QString Dataset::filter() const
{
    return d->filterText;
}

// The predicate receives a storage number, not a visible row, so it should read cells through
// storageValue or storageText.
void Dataset::setFilterFunction(std::function<bool(const Dataset &, int)> predicate)
{
    checkBrowseMode();
    d->filterFunction = std::move(predicate);
    refilter();
}

void Dataset::setSort(const QString &sort)
{
    QList<SortKey> keys = parseSort(sort);
    // Unknown names are reported only when fields are known; rebuildView sets the column indices
    // again anyway.
    if (!d->fields.isEmpty())
        for (SortKey &k : keys)
            if ((k.column = fieldIndex(k.name)) < 0)
                throw SqlException(QStringLiteral("Field %1 not found").arg(k.name));
    checkBrowseMode();
    d->sortText = sort;
    d->sortKeys = keys;
    refilter();
}

QString Dataset::sort() const
{
    return d->sortText;
}

// Keeps the current record by storage number; if it no longer shows, restoreCurrent clamps the old
// row number.
void Dataset::refilter()
{
    const int current = d->idAt(d->recNo);
    emit aboutToReset();
    rebuildView();
    restoreCurrent(current);
    emit wasReset();
    emit currentRowChanged(d->recNo);
}

void Dataset::rebuildView()
{
    // Without fields there are no rows; the filter and sort wait for the next structure.
    if (d->fields.isEmpty() || (d->filter.isEmpty() && !d->filterFunction && d->sortKeys.isEmpty())) {
        d->viewIsOrder = true;
        d->view.clear();
        d->view.shrink_to_fit();
        return;
    }
    // A filter or sort set before the fields were known may name a field the rows lack: then
    // no row shows (setFilter / setSort report such names when the fields are known).
    bool bound = true;
    try {
        // The filter binds again on every rebuild because the fields may have changed since
        // setFilter.
        d->filter.bind([this](const QString &name) { return fieldIndex(name); });
    } catch (const SqlException &) {
        bound = false;
    }
    for (SortKey &k : d->sortKeys)
        bound = (k.column = fieldIndex(k.name)) >= 0 && bound;
    // An empty view that is not the order makes count() 0.
    if (!bound) {
        d->view.clear();
        d->viewIsOrder = false;
        return;
    }

    std::vector<int> view;
    view.reserve(d->order.size());
    // A row must pass both the text filter and the function. Both see buffered edits through
    // cellText and cell.
    for (const int id : d->order) {
        if (!d->filter.isEmpty()
            && !d->filter.matches([this, id](int column) { return d->cellText(id, column); }))
            continue;
        if (d->filterFunction && !d->filterFunction(*this, id))
            continue;
        view.push_back(id);
    }
    if (!d->sortKeys.isEmpty()) {
        // Stable, so rows with equal keys keep their base order. NULL ranks below any value: first
        // when ascending, last when descending, because descending returns c > 0.
        std::stable_sort(view.begin(), view.end(), [this](int a, int b) {
            for (const SortKey &k : d->sortKeys) {
                const bool nullA = d->cellNull(a, k.column);
                const bool nullB = d->cellNull(b, k.column);
                int c = 0;
                if (nullA || nullB)
                    c = nullA == nullB ? 0 : (nullA ? -1 : 1);
                else
                    c = compareCells(d->fields[k.column], d->cell(a, k.column), d->cell(b, k.column));
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    d->view = std::move(view);
    d->viewIsOrder = false;
}

// Looks for the row that now shows storage id. If there is none, the old recNo is clamped: with
// recNo 7 and 5 rows left it becomes 4. eof and bof are both true only when empty.
void Dataset::restoreCurrent(int id)
{
    int row = -1;
    if (id >= 0) {
        for (int i = 0; i < d->count(); ++i)
            if (d->idAt(i) == id) {
                row = i;
                break;
            }
    }
    if (row < 0)
        row = d->count() > 0 ? std::clamp(d->recNo, 0, d->count() - 1) : -1;
    d->recNo = row;
    d->bof = d->eof = d->count() == 0;
}

bool Dataset::locate(const QStringList &fieldNames, const QList<QVariant> &values, LocateOptions options)
{
    QList<int> columns;
    for (const QString &name : fieldNames)
        columns.append(requireField(name));
    checkBrowseMode();
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;

    // The wanted values in stored form, so 5 finds "5" and a QDate finds "2024-01-31".
    QList<std::optional<QString>> wanted;
    for (int i = 0; i < columns.size(); ++i) {
        // A missing value counts as NULL and matches only NULL cells.
        const QVariant v = i < values.size() ? values[i] : QVariant();
        CellBytes bytes;
        try {
            bytes = encodeCell(d->fields[columns[i]], v);
        } catch (const SqlException &) {
            bytes = v.toString().toUtf8(); // matches no typed cell, but a text cell may hold it
        }
        // The encoded form is compared as text. No bytes means NULL.
        wanted.append(bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt);
    }

    for (int row = 0; row < d->count(); ++row) {
        const int id = d->idAt(row);
        bool all = true;
        for (int i = 0; i < columns.size() && all; ++i) {
            const int column = columns[i];
            if (!wanted[i]) {
                all = d->cellNull(id, column);
                continue;
            }
            if (d->cellNull(id, column)) {
                all = false;
                continue;
            }
            const QString cell = d->cellText(id, column);
            const QString &want = *wanted[i];
            // A prefix match on the stored text, also applied to numeric fields.
            if (options.partialKey) {
                all = cell.startsWith(want, cs);
            } else if (isNumericType(d->fields[column].type)) {
                bool a = false;
                bool b = false;
                const double x = cell.toDouble(&a);
                const double y = want.toDouble(&b);
                all = a && b ? x == y : cell.compare(want, cs) == 0;
            } else {
                all = cell.compare(want, cs) == 0;
            }
        }
        // The first match in visible order becomes the current row.
        if (all) {
            moveTo(row);
            d->bof = d->eof = false;
            return true;
        }
    }
    return false;
}

bool Dataset::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    return locate(QStringList{fieldName}, QList<QVariant>{value}, options);
}

// ---- editing

Dataset::State Dataset::state() const
{
    return d->state;
}

bool Dataset::isEditable() const
{
    return true;
}

// Does nothing while already editing. On an empty dataset it starts an append instead. The stored
// row stays untouched until post.
void Dataset::edit()
{
    if (d->editing())
        return;
    requireEditable();
    if (d->count() == 0) {
        append();
        return;
    }
    if (d->recNo < 0)
        moveTo(0);
    d->editId = d->idAt(d->recNo);
    d->buffer = d->store.cells(d->rows[static_cast<std::size_t>(d->editId)]);
    setState(State::Edit);
}

// Inserts before the current row, or at row 0 when there is none.
void Dataset::insert()
{
    startInsert(d->recNo < 0 ? 0 : d->recNo);
}

void Dataset::append()
{
    checkBrowseMode();
    startInsert(d->count());
}

void Dataset::startInsert(int row)
{
    checkBrowseMode();
    requireEditable();
    row = std::clamp(row, 0, d->count());
    // The snapshot must come before order changes below, so that cancelUpdates can remove this
    // row.
    if (d->cached)
        d->noteFirstPending();
    // -1 when inserting at the end, which then appends to the base order.
    const int beforeId = d->idAt(row);
    // A NULL placeholder makes the new storage number valid; the values live in buffer until post.
    d->rows.push_back(d->store.addNullRow());
    const int id = static_cast<int>(d->rows.size()) - 1;

    emit aboutToInsertRows(row, row);
    if (beforeId < 0) {
        d->order.push_back(id);
    } else {
        const auto at = std::find(d->order.begin(), d->order.end(), beforeId);
        d->order.insert(at, id);
    }
    // The new row shows at the requested visible position whatever the filter or sort says, until
    // the next rebuild.
    if (!d->viewIsOrder)
        d->view.insert(d->view.begin() + row, id);
    d->editId = id;
    d->buffer.assign(static_cast<std::size_t>(d->fields.size()), std::nullopt);
    d->recNo = row;
    d->bof = d->eof = false;
    d->state = State::Insert;
    emit rowsInserted(row, row);
    emit currentRowChanged(row);
    emit stateChanged(d->state);
}

void Dataset::setFieldValue(const QString &name, const QVariant &value)
{
    setFieldValue(requireField(name), value);
}

// Starts an edit when none is open, or an append on an empty dataset. If encodeCell throws, the
// buffer keeps its old value.
void Dataset::setFieldValue(int column, const QVariant &value)
{
    d->checkColumn(column);
    if (!d->editing())
        edit();
    d->buffer[static_cast<std::size_t>(column)] = encodeCell(d->fields[column], value);
    emit rowChanged(d->recNo);
}

void Dataset::setBeforePost(std::function<void()> hook)
{
    d->beforePost = std::move(hook);
}

void Dataset::post()
{
    if (!d->editing())
        return;
    // Runs before anything is written; if it throws, the row stays in edit.
    if (d->beforePost)
        d->beforePost();
    const int id = d->editId;
    auto &slot = d->rows[static_cast<std::size_t>(id)];
    const bool inserting = d->state == State::Insert;
    // With no resolver and no caching, the edit is kept in memory only.
    const bool writeNow = d->resolver && !d->cached;

    if (writeNow) {
        UpdateResolver::Change change{inserting ? UpdateResolver::Kind::Insert : UpdateResolver::Kind::Update, {}, {}};
        if (!inserting)
            change.oldValues = d->bindValues(d->store.cells(slot));
        change.newValues = d->bindValues(d->buffer);
        const QList<qint64> ids = d->resolver->apply({change}); // throws: the row stays in edit
        // The generated id fills the auto-increment columns left NULL in the buffer.
        if (inserting && !ids.isEmpty())
            fillGeneratedId(d->buffer, ids.front());
    } else if (d->cached) {
        // Only the first post of a row is recorded, with slot as it stood then: the row as read,
        // or the NULL placeholder for an insert. Later posts keep that kind and original.
        if (!d->pending.contains(id)) {
            d->noteFirstPending();
            d->pending.insert(id, {inserting ? UpdateResolver::Kind::Insert : UpdateResolver::Kind::Update, slot});
            d->pendingOrder.push_back(id);
        }
    }
    // The slot gets a new record; Pending may still hold the previous pointer and reads it later.
    // The view is not rebuilt, so the row stays in place even if it no longer fits the filter or
    // sort.
    slot = d->store.add(d->buffer);
    d->buffer.clear();
    d->editId = -1;
    setState(State::Browse);
    emit rowChanged(d->recNo);
}

void Dataset::cancel()
{
    // Discards unposted edits; the stored row was never changed.
    if (d->state == State::Edit) {
        d->buffer.clear();
        d->editId = -1;
        setState(State::Browse);
        emit rowChanged(d->recNo);
        return;
    }
    if (d->state != State::Insert)
        return;
    const int id = d->editId;
    const int row = d->recNo;
    d->buffer.clear();
    d->editId = -1;
    // Set directly, so that stateChanged comes after the removal signals.
    d->state = State::Browse;
    removeVisibleRow(row, id);
    d->rows[static_cast<std::size_t>(id)] = nullptr;
    // With nothing else pending, the current order already equals the snapshot.
    if (d->pending.isEmpty())
        d->orderAsRead.reset();
    emit stateChanged(d->state);
}

void Dataset::deleteCurrent()
{
    requireEditable();
    // An unposted insert has nothing stored, so deleting it is a cancel.
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    if (d->state == State::Edit)
        cancel();
    if (d->recNo < 0 || d->count() == 0)
        throw SqlException(QStringLiteral("Cannot delete from an empty dataset"));
    const int row = d->recNo;
    const int id = d->idAt(row);
    auto &slot = d->rows[static_cast<std::size_t>(id)];

    // Written at once when a resolver is set and caching is off.
    if (d->resolver && !d->cached) {
        UpdateResolver::Change change{UpdateResolver::Kind::Delete, d->bindValues(d->store.cells(slot)), {}};
        d->resolver->apply({change}); // throws: the row stays
    }
    // The slot is cleared unless a cached delete still needs the row as read.
    bool forget = !d->cached;
    if (d->cached) {
        d->noteFirstPending();
        const auto it = d->pending.find(id);
        if (it == d->pending.end()) {
            d->pending.insert(id, {UpdateResolver::Kind::Delete, slot});
            d->pendingOrder.push_back(id);
        } else if (it->kind == UpdateResolver::Kind::Insert) {
            d->pending.erase(it); // never written: nothing to delete
            d->removePendingOrder(id);
            forget = true;
        } else {
            // Update followed by delete: the resolver will get the old values from before the
            // first change.
            it->kind = UpdateResolver::Kind::Delete; // keeps the row as read
        }
    }
    removeVisibleRow(row, id);
    if (forget)
        slot = nullptr;
}

// Removes the row from the base order and the view. The current row becomes the one that moves
// into this position, or the previous one when the last row went: deleting row 2 of 3 leaves recNo
// 1; an empty dataset leaves -1.
void Dataset::removeVisibleRow(int row, int id)
{
    emit aboutToRemoveRows(row, row);
    d->order.erase(std::find(d->order.begin(), d->order.end(), id));
    if (!d->viewIsOrder)
        d->view.erase(d->view.begin() + row);
    emit rowsRemoved(row, row);
    d->recNo = std::min(row, d->count() - 1);
    d->bof = d->eof = d->count() == 0;
    emit currentRowChanged(d->recNo);
}

// An id of 0 or less means none was generated. Every auto-increment field still NULL gets it as
// text: 42 becomes "42".
void Dataset::fillGeneratedId(std::vector<CellBytes> &cells, qint64 id) const
{
    if (id <= 0)
        return;
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].autoIncrement && !cells[static_cast<std::size_t>(i)])
            cells[static_cast<std::size_t>(i)] = QByteArray::number(id);
}

void Dataset::setUpdateResolver(std::shared_ptr<UpdateResolver> resolver)
{
    d->resolver = std::move(resolver);
}

std::shared_ptr<UpdateResolver> Dataset::updateResolver() const
{
    return d->resolver;
}

// Only a flag: changes already pending stay pending when caching is switched off.
void Dataset::setCachedUpdates(bool on)
{
    d->cached = on;
}

bool Dataset::cachedUpdates() const
{
    return d->cached;
}

bool Dataset::updatesPending() const
{
    return !d->pending.isEmpty();
}

void Dataset::applyUpdates(const ServerStep &runServerStep)
{
    // An open edit is posted first, so it joins the pending changes.
    checkBrowseMode();
    if (d->pending.isEmpty())
        return;
    QList<int> ids;
    QList<UpdateResolver::Change> changes;
    for (const int id : d->pendingOrder) {
        const Private::Pending &p = d->pending[id];
        UpdateResolver::Change change{p.kind, {}, {}};
        if (p.kind != UpdateResolver::Kind::Insert)
            change.oldValues = d->bindValues(d->store.cells(p.original));
        if (p.kind != UpdateResolver::Kind::Delete) {
            const auto current = d->store.cells(d->rows[static_cast<std::size_t>(id)]);
            // Compares every cell with the row as read; an update with no net change is left out.
            if (p.kind == UpdateResolver::Kind::Update && current == d->store.cells(p.original))
                continue; // edited back to what it was
            change.newValues = d->bindValues(current);
        }
        ids.append(id);
        changes.append(change);
    }
    QList<qint64> generated;
    // Without a resolver, the pending changes are simply dropped below and stay in memory only.
    if (d->resolver && !changes.isEmpty()) {
        // Throws: everything stays pending.
        const auto write = [&generated, &changes, resolver = d->resolver] { generated = resolver->apply(changes); };
        // A caller-supplied runServerStep is handed the write; otherwise the write runs here.
        if (runServerStep)
            runServerStep(write);
        else
            write();
    }

    // generated runs parallel to changes, and ids maps each entry back to its storage number.
    for (int i = 0; i < changes.size() && i < generated.size(); ++i) {
        if (changes[i].kind != UpdateResolver::Kind::Insert || generated[i] <= 0)
            continue;
        auto &slot = d->rows[static_cast<std::size_t>(ids[i])];
        auto cells = d->store.cells(slot);
        fillGeneratedId(cells, generated[i]);
        slot = d->store.add(cells);
        for (int row = 0; row < d->count(); ++row)
            if (d->idAt(row) == ids[i]) {
                emit rowChanged(row);
                break;
            }
    }
    // Deleted rows are now written, so their slots can go for good.
    for (auto it = d->pending.cbegin(); it != d->pending.cend(); ++it)
        if (it->kind == UpdateResolver::Kind::Delete)
            d->rows[static_cast<std::size_t>(it.key())] = nullptr;
    d->pending.clear();
    d->pendingOrder.clear();
    d->orderAsRead.reset();
}

// An open edit is cancelled, not posted. Each pending row returns to its original, inserts vanish,
// and the snapshot brings back the base order as it was read.
void Dataset::cancelUpdates()
{
    if (d->editing())
        cancel();
    // The snapshot can remain with nothing pending, for example after a cached insert was deleted
    // again.
    if (d->pending.isEmpty() && !d->orderAsRead)
        return;
    const int current = d->idAt(d->recNo);
    emit aboutToReset();
    for (auto it = d->pending.cbegin(); it != d->pending.cend(); ++it)
        d->rows[static_cast<std::size_t>(it.key())] =
            it->kind == UpdateResolver::Kind::Insert ? nullptr : it->original;
    if (d->orderAsRead)
        d->order = std::move(*d->orderAsRead);
    d->pending.clear();
    d->pendingOrder.clear();
    d->orderAsRead.reset();
    rebuildView();
    restoreCurrent(current);
    emit wasReset();
    emit currentRowChanged(d->recNo);
}

// ---- helpers

void Dataset::checkBrowseMode()
{
    // Every navigation, filter or sort call goes through here, so each can post and therefore
    // throw.
    if (d->editing())
        post();
}

void Dataset::moveTo(int row)
{
    // currentRowChanged is emitted only on a real move.
    if (row == d->recNo)
        return;
    d->recNo = row;
    emit currentRowChanged(row);
}

void Dataset::setState(State state)
{
    if (d->state == state)
        return;
    d->state = state;
    emit stateChanged(state);
}

int Dataset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw SqlException(QStringLiteral("Field %1 not found").arg(name));
    return i;
}

void Dataset::requireEditable() const
{
    // The closed check comes first, so a closed dataset reports that rather than being read-only.
    if (!d->active)
        throw SqlException(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (!isEditable())
        throw SqlException(QStringLiteral("Cannot modify a read-only dataset"));
}

} // namespace db

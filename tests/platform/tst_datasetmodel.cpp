// The grid model over a dataset: what each cell shows, which cells are editable, and that every
// change of the dataset reaches the views with the right begin/end calls (QAbstractItemModelTester).
#include "db/DatasetModel.h"
#include "db/SqlException.h"
#include "formats/FormatSettings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using db::Dataset;
using db::DatasetModel;
using db::FieldDef;
using db::FieldType;

namespace {

// Sets only the name and type; every other member keeps the FieldDef default, which the tests
// below treat as visible, not read-only and with no display label.
FieldDef makeField(const QString &name, FieldType type)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    return f;
}

// Hides field 1, so the model shows three columns: column 0 is field 0, column 1 is field 2 and
// column 2 is field 3. Row 1 holds NULL in both the port and the blob, so each test can check how
// NULL is shown.
void fill(Dataset &d)
{
    FieldDef hidden = makeField("tipo", FieldType::String);
    hidden.visible = false;
    FieldDef number = makeField("porta", FieldType::Integer);
    number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    number.displayLabel = "Port";
    d.setFields({makeField("nome", FieldType::String), hidden, number, makeField("foto", FieldType::Blob)});
    d.beginLoad();
    d.appendRow({"a", "MySQL 5", 3306, QByteArray("\x89PNG")});
    d.appendRow({"b", "SQLite 3", QVariant(), QVariant()});
    d.appendRow({"c", "MySQL 4", 3307, QVariant()});
    d.endLoad();
}

// Every field is editable, but the dataset as a whole refuses edits; this checks that the model
// asks the dataset and not only each field.
class ReadOnlyDataset : public Dataset {
public:
    bool isEditable() const override { return false; }
};

} // namespace

class TestDatasetModel : public QObject {
    Q_OBJECT
private slots:
    void cellsShowTheDataset();
    void dateAndTimeCellsFollowTheRegionalFormats();
    void editableOnlyWhereTheDatasetIs();
    void setDataEditsTheDatasetRow();
    void everyDatasetChangeKeepsTheModelConsistent();
};

void TestDatasetModel::cellsShowTheDataset()
{
    Dataset d;
    fill(d);
    DatasetModel m(&d);
    // Column 1 shows field 2, and the hidden field 1 has no column, so columnOfField answers -1.
    QCOMPARE(m.columnCount(), 3); // "tipo" is hidden
    QCOMPARE(m.fieldOfColumn(1), 2);
    QCOMPARE(m.columnOfField(1), -1);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("nome"));
    // The header uses displayLabel when one is set and falls back to the field name otherwise.
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Port"));
    QCOMPARE(m.data(m.index(0, 1)), QVariant(3306));
    QCOMPARE(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!m.data(m.index(1, 1)).isValid()); // NULL shows nothing
    // NullRole tells a NULL apart from an empty value, since the display role gives an invalid
    // variant for both.
    QCOMPARE(m.data(m.index(1, 1), DatasetModel::NullRole), QVariant(true));
    // A non-NULL blob shows only a placeholder text, a NULL blob shows nothing, and EditRole still
    // gives the raw bytes.
    QCOMPARE(m.data(m.index(0, 2)).toString(), DatasetModel::blobPlaceholder());
    QVERIFY(!m.data(m.index(1, 2)).isValid());
    QCOMPARE(m.data(m.index(0, 2), Qt::EditRole).toByteArray(), QByteArray("\x89PNG"));

    // The model learns of these changes only through notifyFieldLayout. Afterwards the unhidden
    // field adds a fourth column.
    d.field(0).displayLabel = "Name";
    d.field(1).visible = true;
    d.notifyFieldLayout();
    QCOMPARE(m.columnCount(), 4);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("Name"));
}

void TestDatasetModel::dateAndTimeCellsFollowTheRegionalFormats()
{
    formats::FormatSettings &fs = formats::defaults();
    // formats::defaults() is shared by every test. The scope guard puts the saved copy back even
    // when a QCOMPARE returns early.
    const formats::FormatSettings saved = fs;
    const auto restore = qScopeGuard([&fs, saved] { fs = saved; });
    const QDateTime starts(QDate(2024, 3, 5), QTime(14, 7, 9));
    Dataset d;
    d.setFields({makeField("starts", FieldType::DateTime), makeField("dia", FieldType::Date),
                 makeField("hora", FieldType::Time), makeField("ends", FieldType::DateTime)});
    d.beginLoad();
    d.appendRow({starts, QDate(2024, 12, 31), QTime(8, 5, 0), QVariant()});
    d.endLoad();
    DatasetModel m(&d);

    // "mm" is the month and "nn" the minutes. The '/' in the pattern becomes dateSeparator, so
    // 2024-03-05 shows as "05.03.2024", and a DateTime joins that date and the long time with a
    // space.
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.dateSeparator = QLatin1Char('.');
    fs.longTimeFormat = QStringLiteral("hh:nn:ss");
    QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("05.03.2024 14:07:09"));
    QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("31.12.2024"));
    QCOMPARE(m.data(m.index(0, 2)).toString(), QStringLiteral("08:05:00"));
    QVERIFY(!m.data(m.index(0, 3)).isValid());

    // A later change of the formats shows at once; the stored value stays as it was.
    fs.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    fs.dateSeparator = QLatin1Char('-');
    QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("2024-03-05 14:07:09"));
    // Only the display role is formatted; EditRole gives back the stored QDateTime.
    QCOMPARE(m.data(m.index(0, 0), Qt::EditRole), QVariant(starts));
    QCOMPARE(d.value(0, 0), QVariant(starts));
}

void TestDatasetModel::editableOnlyWhereTheDatasetIs()
{
    Dataset d;
    fill(d);
    d.field(0).readOnly = true;
    DatasetModel m(&d);
    // A cell is editable only if its field is not read-only, is not a blob and its dataset is
    // editable.
    QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    QVERIFY(!(m.flags(m.index(0, 2)) & Qt::ItemIsEditable)); // blobs have their own editor

    ReadOnlyDataset r;
    fill(r);
    DatasetModel rm(&r);
    QVERIFY(!(rm.flags(rm.index(0, 1)) & Qt::ItemIsEditable));
    // setData fails without changing anything: column 1 is field 2, which still holds 3306.
    QVERIFY(!rm.setData(rm.index(0, 1), 1));
    QCOMPARE(r.value(0, 2), QVariant(3306));
}

void TestDatasetModel::setDataEditsTheDatasetRow()
{
    Dataset d;
    fill(d);
    DatasetModel m(&d);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // setData moves the dataset to row 2, puts it in Edit state and turns the text "8080" into the
    // integer field's value.
    QVERIFY(m.setData(m.index(2, 1), "8080"));
    QCOMPARE(d.recNo(), 2);
    QCOMPARE(d.state(), Dataset::State::Edit);
    QCOMPARE(m.data(m.index(2, 1)), QVariant(8080));
    QVERIFY(!changed.isEmpty());
    // Text that is not a number throws, and the row stays in Edit state.
    QVERIFY_THROWS_EXCEPTION(db::SqlException, m.setData(m.index(2, 1), "letters"));
    QCOMPARE(d.state(), Dataset::State::Edit);
    QVERIFY(m.setData(m.index(0, 1), QVariant())); // moving to another row posts the edit
    QCOMPARE(d.value(2, 2), QVariant(8080));
    QVERIFY(d.isNull(0, 2));
}

void TestDatasetModel::everyDatasetChangeKeepsTheModelConsistent()
{
    Dataset d;
    // The model exists before fill, so the tester also checks the signals of the initial load.
    DatasetModel m(&d);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(d);
    QCOMPARE(m.rowCount(), 3);
    d.setCachedUpdates(true);
    // The filter matches case-insensitively with '*' as a wildcard, so rows a and c ("MySQL 5",
    // "MySQL 4") remain.
    d.setFilter("tipo like 'mysql*'");
    QCOMPARE(m.rowCount(), 2);
    d.setSort("nome desc");
    QCOMPARE(m.data(m.index(0, 0)).toString(), QString("c"));
    d.insert();
    QCOMPARE(m.rowCount(), 3);
    d.cancel();
    QCOMPARE(m.rowCount(), 2);
    d.append();
    d.setFieldValue("nome", "z");
    d.post();
    // The posted row is at the end, index 2, and not sorted ahead of "c".
    QCOMPARE(m.data(m.index(2, 0)).toString(), QString("z"));
    d.setRecNo(0);
    d.deleteCurrent();
    QCOMPARE(m.rowCount(), 2);
    // With cached updates on, this undoes both the appended "z" and the deleted row, leaving c and
    // a.
    d.cancelUpdates();
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.data(m.index(0, 0)).toString(), QString("c"));
    d.setFilter(QString());
    QCOMPARE(m.rowCount(), 3);
    // clearRows keeps the fields, and clear removes them too, which is why the columns fall to
    // zero only after clear.
    d.clearRows();
    QCOMPARE(m.rowCount(), 0);
    d.clear();
    QCOMPARE(m.columnCount(), 0);
}

QTEST_MAIN(TestDatasetModel)
#include "tst_datasetmodel.moc"

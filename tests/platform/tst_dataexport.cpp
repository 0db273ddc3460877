// The data exporter's writers: each format written from a dataset holding NULLs, quotes,
// separators, line breaks, non-ASCII text, binary data, DECIMAL and DATE/DATETIME(6) values and
// read back by a standard parser where one exists; the escapes; cancelled and failed exports;
// and, against the test server, rows streamed from a query and an SQL export loaded back.
#include "support/ExportReaders.h"
#include "support/TestServer.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "export/Escaping.h"
#include "export/ExportFormats.h"
#include "export/ExportJob.h"
#include "sql/InsertStatements.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <optional>

using dataexport::ExportFormat;
using dataexport::ExportOutcome;
using dataexport::ExportSettings;
using db::FieldDef;
using db::FieldType;

namespace {

using Cell = std::optional<QByteArray>; // nullopt: NULL

// Fills only name, type, size and decimals; every other FieldDef member, such as nullable and
// visible, keeps its default, so fixtureFields sets those by index afterwards.
FieldDef makeField(const QString &name, FieldType type, int size = 0, int decimals = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    return f;
}

// The formats an export sets for its duration.
formats::FormatSettings exportFormats()
{
    // Starts from a default-constructed FormatSettings rather than formats::defaults(), so the
    // formats a test expects do not depend on whatever regional settings another test has put in
    // force.
    return dataexport::exportFormatSettings(formats::FormatSettings());
}

const QList<FieldDef> &fixtureFields()
{
    // Built once by an immediately invoked lambda into a function-local static, so every caller
    // gets a reference to the same ten fields. Their order is the cell order of each row in
    // fixtureRows, and index 9 is the column the readers leave out.
    static const QList<FieldDef> fields = [] {
        QList<FieldDef> f{
            makeField("id", FieldType::Integer, 11),
            makeField("nome", FieldType::String, 60),
            makeField("notes text", FieldType::Memo, 16383),
            makeField("valor", FieldType::Decimal, 20, 6),
            makeField("ratio", FieldType::Float, 22),
            makeField("dia", FieldType::Date, 10),
            makeField("momento", FieldType::DateTime, 26, 6),
            makeField("hora", FieldType::Time, 10),
            makeField("dados", FieldType::Blob, 100),
            makeField("segredo", FieldType::String, 10),
        };
        // Only id is declared NOT NULL, matching the fixture, where id is the one column with a
        // value in every row.
        f[0].nullable = false;
        f[9].visible = false; // hidden in the grid: not exported
        return f;
    }();
    return fields;
}

// Cells as the server sends them.
QList<QList<Cell>> fixtureRows()
{
    // QByteArray(const char *) stops at the first zero byte, so this helper suits text cells only;
    // binary cells with embedded zeros are built with an explicit length, as in the six-byte first
    // row.
    const auto c = [](const char *text) { return Cell(QByteArray(text)); };
    // A default-constructed optional is nullopt, which addRawRows passes on as a null pointer,
    // that is, SQL NULL.
    const Cell null;
    // Six rows of ten cells. Rows 5 and 6 pair an empty string with a NULL in a String column
    // (nome) and in a Memo column (notes text), so each format must keep the two apart. Row 2
    // holds an empty but non-NULL blob.
    return {
        {c("1"), c("plain"), c("simple"), c("12.500000"), c("0.30000000000000004"), c("2024-02-29"),
         c("2024-03-05 10:11:12.123456"), c("23:59:58"), Cell(QByteArray("\x00\xff'\"\\\n", 6)), c("s1")},
        {c("2"), c("He said \"hi\", then; left|tab\there"), c("a<b>&c'd\"e"), c("-12345678901234.123456"), c("1e20"),
         c("1999-12-31"), c("1999-12-31 23:59:59.000001"), c("00:00:00"), Cell(QByteArray("")), c("s2")},
        {c("3"), c("line1\r\nline2\nline3\r"), c("C:\\dir\\file"), c("0.000000"), c("-1.5e-7"), c("2000-01-01"),
         c("2000-01-01 00:00:00.000000"), c("12:00:00"), Cell(QByteArray("\x01\x02", 2)), c("s3")},
        {c("4"), c("ção 日本語 Ωμέγα 😀"), c("$&#_%^~{}\\[*<>|"), c("1.000001"), c("-0.5"), c("2024-12-31"),
         c("2024-12-31 23:59:59.999999"), c("01:02:03"), Cell(QByteArray("ab")), c("s4")},
        {c("5"), c(""), null, null, null, null, null, null, null, null},
        {c("6"), null, c(""), null, null, null, null, null, null, null},
    };
}

// Rows stored as the server would send their cells.
void addRawRows(db::Dataset &d, const QList<QList<Cell>> &rows)
{
    // Rows are added between beginLoad and endLoad, and the dataset is marked active only after
    // loading ends.
    d.beginLoad();
    for (const QList<Cell> &row : rows) {
        std::vector<const char *> cells;
        std::vector<unsigned long> lengths;
        for (const Cell &cell : row) {
            // NULL gets a null pointer and an empty string gets a non-null pointer with length 0.
            // QByteArray::constData never returns null, so it is the pointer, not the length, that
            // tells NULL from empty.
            cells.push_back(cell ? cell->constData() : nullptr);
            // The length travels separately from the pointer so that blob cells holding zero bytes
            // keep their full size.
            lengths.push_back(cell ? static_cast<unsigned long>(cell->size()) : 0);
        }
        d.addRow(cells.data(), lengths.data());
    }
    d.endLoad();
    d.setActive(true);
}

void fillFixture(db::Dataset &d)
{
    // The field list is set before any row is added, so each row's cells line up with these ten
    // fields by position.
    d.setFields(fixtureFields());
    addRawRows(d, fixtureRows());
}

// The text each visible cell must read back as under the export formats: the server's text,
// binary as upper-case hexadecimal, NULL as nullopt.
QList<TextRow> expectedTexts()
{
    QList<TextRow> out;
    for (const QList<Cell> &row : fixtureRows()) {
        TextRow texts;
        // Stops at index 8, so the tenth field, the one that is not visible, never appears in the
        // expected rows.
        for (int i = 0; i < 9; ++i) {
            if (!row[i])
                texts.append(std::nullopt);
            else if (i == 8)
                texts.append(QString::fromLatin1(row[i]->toHex().toUpper()));
            else
                texts.append(QString::fromUtf8(*row[i]));
        }
        out.append(texts);
    }
    return out;
}

QStringList visibleNames()
{
    // Yields the nine visible names in field order. JSON keys and the CSV header use them as they
    // are, while XML passes them through xmlName first.
    QStringList names;
    for (const FieldDef &f : fixtureFields()) {
        if (f.visible)
            names.append(f.name);
    }
    return names;
}

// Builds a fresh dataset on every call, so one test can export several times with different
// settings. Exceptions from ExportJob::run propagate to the caller unchanged.
ExportOutcome exportFixture(const ExportSettings &settings, const formats::FormatSettings &fs = exportFormats())
{
    db::Dataset d;
    fillFixture(d);
    dataexport::DatasetRowSource source(d);
    dataexport::ExportJob job(settings, fs);
    return job.run(source);
}

// A file that cannot be opened reads as an empty array, so a missing export shows up as a failed
// comparison in the calling test.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// RFC 4180 records; an unquoted empty field is NULL.
QList<TextRow> readCsv(const QString &text, QChar separator)
{
    // Parser state: quoted records whether the current field had a quoted part, and inQuotes
    // whether the cursor is inside one.
    QList<TextRow> records;
    TextRow record;
    QString field;
    bool quoted = false;
    bool inQuotes = false;
    const auto endField = [&] {
        // Tells NULL from empty: with a comma separator, ",," yields nullopt but ",""," yields an
        // empty string, because the quotes set quoted even when nothing lies between them.
        record.append(quoted || !field.isEmpty() ? std::optional<QString>(field) : std::nullopt);
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            // Inside quotes, a doubled quote stands for one literal quote. "say ""x""" reads as
            // say "x", and the index skips the second quote.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote outside quotes opens a quoted section; anything already in the field is kept
            // in front of it.
            inQuotes = quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            endField();
            records.append(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// Rows that throw part way, as a server failing mid-result does.
class FailingSource : public dataexport::RowSource {
public:
    // Declares one Integer field and delivers ten rows before throwing, so the writer has already
    // started on the output when the failure arrives. Code 2013 is what
    // failingSourceLeavesNoFileAndPropagates checks for.
    void read(db::RowSink &sink) override
    {
        sink.setFields({makeField("n", FieldType::Integer)});
        const char *cells[] = {"1"};
        const unsigned long lengths[] = {1};
        for (int i = 0; i < 10; ++i)
            sink.addRow(cells, lengths);
        throw db::SqlException(2013, "HY000", "Lost connection to server during query");
    }
};

} // namespace

// QtTest runs the private slots in the order declared here; each slot with a _data partner runs
// once per row that partner adds. The slots run in groups: the escaping helpers, each format
// written from the fixture, failed or cancelled exports, then the server-backed tests, which skip
// themselves when no server is reachable.
class TestDataExport : public QObject {
    Q_OBJECT
private slots:
    void csvFieldQuotesWhereNeeded_data();
    void csvFieldQuotesWhereNeeded();
    void xmlEscapes_data();
    void xmlEscapes();
    void texEscapesItsSpecials_data();
    void texEscapesItsSpecials();
    void jsonStringEscapesControls();

    void csvReadsBackExactly_data();
    void csvReadsBackExactly();
    void valuesFollowTheFormatSettings();
    void fixedLengthSlicesEveryLineAtTheHeaderWidths();
    void xmlReadsBackWithNullApartFromEmpty_data();
    void xmlReadsBackWithNullApartFromEmpty();
    void xmlSchemaValidatesTheExport();
    void xmlSchemaValidatesWhateverTheServerHolds();
    void jsonReadsBackWithTypes();
    void sqlQuotesNamesAndEscapesValues();
    void texWritesOneLinePerRecord();
    void texDocumentCompilesWithLuaLatex();

    void cancelledExportLeavesNoFile();
    void failingSourceLeavesNoFileAndPropagates();
    void unwritableFileIsAFileError();
    void exportFormatsHoldOnlyWhileTheExportRuns();

    void queryRowsStreamLikeTheDataset();
    void sqlExportLoadsBackIdentically();
    void sqlExportReadsTheSameInEveryMode_data();
    void sqlExportReadsTheSameInEveryMode();

private:
    // One temporary directory for every slot. Files from earlier slots stay until the test object
    // is destroyed, so each slot uses its own file names or subfolder, and the cancelled* and
    // failed* listings only hold if no other slot creates such names first.
    QTemporaryDir m_dir;
    // Joins a name, which may include a subfolder, under the temporary directory; the subfolder
    // itself is not created here.
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestDataExport::csvFieldQuotesWhereNeeded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "abc"
                           << ","
                           << "abc";
    // An empty value must be quoted so it reads back as an empty string; an unquoted empty field
    // reads as NULL in readCsv.
    QTest::newRow("empty is quoted") << ""
                                     << ","
                                     << "\"\"";
    QTest::newRow("separator") << "a,b"
                               << ","
                               << "\"a,b\"";
    // Quoting is triggered by the separator passed in. Here the semicolon in the value forces the
    // quotes.
    QTest::newRow("other separator") << "a,b;c"
                                     << ";"
                                     << "\"a,b;c\"";
    QTest::newRow("quote doubled") << "say \"x\""
                                   << ","
                                   << "\"say \"\"x\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << ","
                               << "\"a\nb\"";
    // A lone CR triggers quoting just as LF does.
    QTest::newRow("carriage return") << "a\rb"
                                     << ","
                                     << "\"a\rb\"";
    QTest::newRow("tab separator") << "a\tb"
                                   << "\t"
                                   << "\"a\tb\"";
    // Leading and trailing spaces alone do not trigger quoting and are written unchanged, since
    // CSV treats them as data.
    QTest::newRow("spaces kept") << " a "
                                 << ","
                                 << " a ";
}

void TestDataExport::csvFieldQuotesWhereNeeded()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    // Only the first character of the separator column is used, and the quote character is passed
    // explicitly as the double quote.
    QCOMPARE(dataexport::csvField(text, separator.at(0), QLatin1Char('"')), expected);
}

void TestDataExport::xmlEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("attribute");
    // Content escaping turns <, > and & into entities and leaves double quotes alone; attribute
    // escaping also turns " into &quot;. An existing &amp; is escaped again, becoming &amp;amp;.
    QTest::newRow("markup") << "<a href=\"x\">&amp;</a>"
                            << "&lt;a href=\"x\"&gt;&amp;amp;&lt;/a&gt;"
                            << "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;";
    // In content a CR becomes &#13; while LF and tab stay literal. In attributes all three become
    // character references, because XML parsers turn literal whitespace in attribute values into
    // spaces and fold CRLF into LF.
    QTest::newRow("line breaks") << "a\r\nb\tc"
                                 << "a&#13;\nb\tc"
                                 << "a&#13;&#10;b&#9;c";
    // XML 1.0 cannot carry control characters below 0x20 other than tab, LF and CR, not even as
    // references, so each becomes U+FFFD in both forms.
    QTest::newRow("controls XML cannot hold") << QString::fromUtf8("a\x01\x1f") << QString::fromUtf8("a\uFFFD\uFFFD")
                                              << QString::fromUtf8("a\uFFFD\uFFFD");
    // An unpaired high surrogate is not a character, so it too becomes U+FFFD, and the text after
    // it is kept.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << QString(QChar(0xFFFD)) + "x"
                                    << QString(QChar(0xFFFD)) + "x";
    QTest::newRow("non-ASCII kept") << QString::fromUtf8("ção 😀") << QString::fromUtf8("ção 😀")
                                    << QString::fromUtf8("ção 😀");
}

void TestDataExport::xmlEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, content);
    QFETCH(QString, attribute);
    // The second argument set to true selects attribute escaping; without it, content escaping
    // applies.
    QCOMPARE(dataexport::xmlEscaped(text), content);
    QCOMPARE(dataexport::xmlEscaped(text, true), attribute);
    // Names of fields as element names.
    QCOMPARE(dataexport::xmlName("nome"), QStringLiteral("nome"));
    // Characters not allowed in an XML name become _xHHHH_ with upper-case hex, so a space gives
    // _x0020_.
    QCOMPARE(dataexport::xmlName("notes text"), QStringLiteral("notes_x0020_text"));
    // A digit is allowed inside a name but not at its start, so only the leading 1 is escaped.
    QCOMPARE(dataexport::xmlName("1st"), QStringLiteral("_x0031_st"));
    QCOMPARE(dataexport::xmlName("a:b<c"), QStringLiteral("a_x003A_b_x003C_c"));
    // Names beginning with xml in any letter case are reserved, so the first letter is escaped.
    QCOMPARE(dataexport::xmlName("XmlData"), QStringLiteral("_x0058_mlData"));
    // An underscore that would begin something shaped like an escape is itself escaped as _x005F_,
    // so the name cannot be mistaken for an escaped one.
    QCOMPARE(dataexport::xmlName("a_x1"), QStringLiteral("a_x005F_x1"));
    // The emoji is a valid name character and stays; # is not and becomes _x0023_.
    QCOMPARE(dataexport::xmlName(QString::fromUtf8("preço😀#")), QString::fromUtf8("preço😀_x0023_"));
    // U+F0000 lies outside the XML 1.0 name-character ranges, and code points above U+FFFF are
    // written with six hex digits.
    QCOMPARE(dataexport::xmlName(QString::fromUcs4(U"a\U000F0000")), QStringLiteral("a_x0F0000_"));
    // An element name cannot be empty, so an empty field name becomes a lone underscore.
    QCOMPARE(dataexport::xmlName(""), QStringLiteral("_"));
}

void TestDataExport::texEscapesItsSpecials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "abc 123"
                           << "abc 123";
    // These seven characters take a backslash in front of them.
    QTest::newRow("specials") << "$&#_%{}"
                              << "\\$\\&\\#\\_\\%\\{\\}";
    QTest::newRow("commands") << "\\^~"
                              << "\\textbackslash{}\\textasciicircum{}\\textasciitilde{}";
    QTest::newRow("signs") << "<>|"
                           << "\\textless{}\\textgreater{}\\textbar{}";
    // Each line break becomes a single space, CRLF counting as one break, and a tab becomes a
    // space too, keeping every record on one source line.
    QTest::newRow("line breaks") << "a\r\nb\nc\rd\te"
                                 << "a b c d e";
    QTest::newRow("non-ASCII") << QString::fromUtf8("ção") << QString::fromUtf8("ção");
}

void TestDataExport::texEscapesItsSpecials()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(dataexport::texEscaped(text), expected);
}

void TestDataExport::jsonStringEscapesControls()
{
    const QString text = QString::fromUtf8("q\" b\\ n\n r\r t\t \x01 ção");
    const QString json = dataexport::jsonString(text);
    QCOMPARE(json, QString::fromUtf8("\"q\\\" b\\\\ n\\n r\\r t\\t \\u0001 ção\""));
    // The string is wrapped in an array so it parses as a whole document with Qt's parser, which
    // then must give back the original text exactly.
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + json + "]").toUtf8());
    QCOMPARE(doc.array().at(0).toString(), text);
}

void TestDataExport::csvReadsBackExactly_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("comma") << ",";
    QTest::newRow("semicolon") << ";";
    // Each separator also occurs inside the fixture's data: row 2's nome holds a comma, a
    // semicolon and a tab, so each run checks that the separator in force is quoted.
    QTest::newRow("tab") << "\t";
}

void TestDataExport::csvReadsBackExactly()
{
    QFETCH(QString, separator);
    ExportSettings s;
    s.format = ExportFormat::Csv;
    s.fileName = path("data.csv");
    s.csvSeparator = separator.at(0);
    QCOMPARE(exportFixture(s), ExportOutcome::Written);

    const QList<TextRow> records = readCsv(QString::fromUtf8(readFile(s.fileName)), s.csvSeparator);
    // Seven records: the header plus the six fixture rows.
    QCOMPARE(records.size(), 7);
    TextRow header;
    // The header holds the raw field names, "notes text" with its space included, and only the
    // visible ones.
    for (const QString &name : visibleNames())
        header.append(name);
    QCOMPARE(records[0], header);
    QCOMPARE(records.mid(1), expectedTexts());
}

// Decimal separator and date formats of the settings in force reach the file; digits never
// pass through a double.
void TestDataExport::valuesFollowTheFormatSettings()
{
    formats::FormatSettings fs = exportFormats();
    // A comma decimal separator plus a day-first short date with '.' as date separator. The '/' in
    // the format stands for whatever the date separator is, so 2024-02-29 must be written as
    // 29.02.2024.
    fs.decimalSeparator = QLatin1Char(',');
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.dateSeparator = QLatin1Char('.');
    fs.shortTimeFormat = QStringLiteral("hh:nn");
    ExportSettings s;
    s.format = ExportFormat::Csv;
    s.fileName = path("regional.csv");
    s.csvSeparator = QLatin1Char(';');
    QCOMPARE(exportFixture(s, fs), ExportOutcome::Written);
    const QList<TextRow> records = readCsv(QString::fromUtf8(readFile(s.fileName)), s.csvSeparator);
    // Record 2 is fixture row 2. Its DECIMAL has 20 significant digits, more than a double holds,
    // so getting every digit back with only the separator changed shows the value went through as
    // text.
    QCOMPARE(records[2][3], QStringLiteral("-12345678901234,123456"));
    // The FLOAT column keeps the server's 17 digits and only has its separator swapped.
    QCOMPARE(records[1][4], QStringLiteral("0,30000000000000004"));
    QCOMPARE(records[1][5], QStringLiteral("29.02.2024"));
    // No seconds in the format: no fraction either.
    QCOMPARE(records[1][6], QStringLiteral("05.03.2024 10:11"));
}

// Every line is cut at the same places, in characters: each column as wide as its longest
// value or its name, however long (a 300-character text, a 24-character DOUBLE) or wide in
// UTF-16 (an emoji) the value is; slicing a line at those widths gives each value back.
void TestDataExport::fixedLengthSlicesEveryLineAtTheHeaderWidths()
{
    // A table of its own, built so that each column's width comes from something different: the id
    // value, a 301-character text, a 24-character DOUBLE, a DATETIME and the blob column's name.
    db::Dataset d;
    d.setFields({makeField("id", FieldType::Integer, 11), makeField("texto", FieldType::Memo, 65535),
                 makeField("ratio", FieldType::Float, 22), makeField("quando", FieldType::DateTime, 19),
                 makeField("dados", FieldType::Blob, 4)});
    const auto c = [](const QString &text) { return Cell(text.toUtf8()); };
    const Cell null;
    // 300 ASCII characters plus one accented letter, which is one UTF-16 unit, so longText.size()
    // is 301.
    const QString longText = QString(300, QLatin1Char('x')) + QString::fromUtf8("é");
    addRawRows(d, {
                      {c("1"), c(longText), c("-1.2345678901234567e-100"), c("2024-03-05 10:11:12"), Cell(QByteArray("\xff", 1))},
                      {c("22"), c(QString::fromUtf8("😀 a\r\nb")), c("0.5"), null, null},
                      {c("333"), null, null, c("2000-01-01 00:00:00"), Cell(QByteArray("ab"))},
                  });
    ExportSettings s;
    s.format = ExportFormat::FixedLength;
    s.fileName = path("sliced.txt");
    dataexport::DatasetRowSource source(d);
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(source), ExportOutcome::Written);

    // Lines are split on LF with empty parts dropped. Since each line must then be exactly the
    // summed width, no line may keep a trailing CR.
    const QStringList lines = QString::fromUtf8(readFile(s.fileName)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    // Widths: id 3 from "333", texto 301, ratio 24 from the longest value, quando 19, dados 5 from
    // its name, which is longer than "FF" or "6162".
    const QList<qsizetype> widths{3, longText.size(), 24, 19, 5};
    const QList<QStringList> expected{
        {"id", "texto", "ratio", "quando", "dados"},
        {"1", longText, "-1.2345678901234567e-100", "2024-03-05 10:11:12", "FF"},
        {"22", QString::fromUtf8("😀 a  b"), "0.5", "", ""},
        {"333", "", "", "2000-01-01 00:00:00", "6162"},
    };
    for (int l = 0; l < lines.size(); ++l) {
        const QList<uint> points = lines[l].toUcs4();
        // Counted in code points, so the emoji in row 2 counts once even though it takes two
        // UTF-16 units. 3 + 301 + 24 + 19 + 5 gives 352 on every line, which means short values
        // and the last column are padded out to full width.
        QCOMPARE(points.size(), 3 + longText.size() + 24 + 19 + 5);
        qsizetype at = 0;
        for (int column = 0; column < widths.size(); ++column) {
            // uint and char32_t have the same size here, so the UCS-4 list can be read as char32_t
            // to cut exactly widths[column] code points.
            const QString field = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()) + at, widths[column]);
            QCOMPARE(field.trimmed(), expected[l][column]);
            at += widths[column];
        }
    }
    // Numbers to the right, everything else to the left.
    QVERIFY(lines[1].startsWith(QStringLiteral("  1x")));
    // Header names follow their column's alignment too: "id" is padded on the left to width 3.
    QVERIFY(lines[0].startsWith(QStringLiteral(" idtexto")));
}

void TestDataExport::xmlReadsBackWithNullApartFromEmpty_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("simple") << int(ExportFormat::SimpleXml);
    QTest::newRow("with schema") << int(ExportFormat::XmlWithXsd);
}

void TestDataExport::xmlReadsBackWithNullApartFromEmpty()
{
    QFETCH(int, format);
    ExportSettings s;
    s.format = ExportFormat(format);
    s.fileName = path("data.xml");
    // A table name with & and < checks that the name is escaped on writing and comes back
    // unchanged.
    s.tableName = QStringLiteral("clientes & <co>");
    QCOMPARE(exportFixture(s), ExportOutcome::Written);

    const XmlTable t = readXmlExport(readFile(s.fileName));
    QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
    QCOMPARE(t.tableName, s.tableName);
    QStringList names;
    for (const QString &name : visibleNames())
        names.append(dataexport::xmlName(name));
    QCOMPARE(t.names, names);
    QList<TextRow> expected = expectedTexts();
    if (s.format == ExportFormat::XmlWithXsd) {
        // Date-times in the schema's form.
        for (TextRow &row : expected) {
            if (row[6])
                row[6]->replace(10, 1, QLatin1Char('T'));
        }
    }
    QCOMPARE(t.rows, expected);
}

void TestDataExport::xmlSchemaValidatesTheExport()
{
    ExportSettings s;
    s.format = ExportFormat::XmlWithXsd;
    // A subfolder of its own, because the schema is written beside the data file under the same
    // base name.
    s.fileName = path("schema/data.xml");
    QVERIFY(QDir().mkpath(path("schema")));
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    QVERIFY(QFile::exists(path("schema/data.xsd")));
    // The XML names its schema by a relative file name, so the pair stays valid when moved
    // together.
    QVERIFY(readFile(s.fileName).contains("xsi:noNamespaceSchemaLocation=\"data.xsd\""));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
    QProcess p;
    // xmllint exits with 0 only when the document validates against the schema.
    p.start(xmllint, {"--noout", "--schema", path("schema/data.xsd"), s.fileName});
    QVERIFY(p.waitForFinished());
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    // The schema holds the types: a text where a date belongs is refused.
    QByteArray broken = readFile(s.fileName);
    // Turns row 1's DATE into day-first text. If the element were not found, replace would change
    // nothing and the later nonzero-exit check would fail.
    broken.replace("<dia>2024-02-29</dia>", "<dia>29/02/2024</dia>");
    QFile out(path("schema/broken.xml"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(broken);
    out.close();
    p.start(xmllint, {"--noout", "--schema", path("schema/data.xsd"), out.fileName()});
    QVERIFY(p.waitForFinished());
    QVERIFY(p.exitCode() != 0);
}

void TestDataExport::jsonReadsBackWithTypes()
{
    ExportSettings s;
    s.format = ExportFormat::SimpleJson;
    s.fileName = path("data.json");
    QCOMPARE(exportFixture(s), ExportOutcome::Written);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(readFile(s.fileName), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // The document is a top-level array with one object per row, keyed by the raw field names.
    const QJsonArray rows = doc.array();
    const QList<TextRow> expected = expectedTexts();
    QCOMPARE(rows.size(), expected.size());
    const QStringList names = visibleNames();
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonObject o = rows[r].toObject();
        // Exactly nine keys per object, so the column that is not visible is absent rather than
        // null.
        QCOMPARE(o.keys().size(), names.size());
        for (int c = 0; c < names.size(); ++c) {
            const QJsonValue v = o.value(names[c]);
            if (!expected[r][c]) {
                QVERIFY2(v.isNull(), qPrintable(names[c]));
            } else if (c == 0 || c == 4) { // integers and floats are numbers
                QVERIFY(v.isDouble());
                QCOMPARE(v.toDouble(), expected[r][c]->toDouble());
            } else {
                QVERIFY2(v.isString(), qPrintable(names[c]));
                QCOMPARE(v.toString(), *expected[r][c]);
            }
        }
    }
    // Reads id as an integer as well as a double.
    QCOMPARE(rows[0].toObject().value("id").toInteger(), 1);
}

void TestDataExport::sqlQuotesNamesAndEscapesValues()
{
    db::Dataset d;
    // A backtick in a field name and in the table name checks identifier quoting. The DECIMAL,
    // BLOB and DATETIME columns check how each kind of literal is written.
    d.setFields({makeField("a`b", FieldType::String), makeField("n", FieldType::Integer),
                 makeField("d", FieldType::Decimal), makeField("bin", FieldType::Blob),
                 makeField("when", FieldType::DateTime)});
    const auto c = [](const char *text) { return Cell(QByteArray(text)); };
    const Cell null;
    addRawRows(d, {
                      {c("O'Brien\\\n"), c("7"), c("-1.50"), Cell(QByteArray("\x00\xff", 2)), null},
                      {null, null, null, c(""), c("2024-03-05 10:11:12.5")},
                      // SQLite keeps anything in any column: a "number" that is not one becomes a string.
                      {c(""), c("1); DROP TABLE x; --"), null, null, null},
                  });

    ExportSettings s;
    s.format = ExportFormat::Sql;
    s.fileName = path("data.sql");
    // In the MySQL family a backtick in a name is doubled inside backticks: t`x becomes `t``x`.
    s.tableName = QStringLiteral("t`x");
    dataexport::DatasetRowSource source(d);
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(source), ExportOutcome::Written);
    // Backslash escapes whatever the exporting session's mode, under the mode the script pins.
    QCOMPARE(QString::fromUtf8(readFile(s.fileName)),
             sql::mysqlInsertScriptBegin()
                 + QStringLiteral("INSERT INTO `t``x` (`a``b`, `n`, `d`, `bin`, `when`) VALUES ('O\\'Brien\\\\\\n', 7, -1.50, 0x00FF, NULL);\n"
                                  "INSERT INTO `t``x` (`a``b`, `n`, `d`, `bin`, `when`) VALUES (NULL, NULL, NULL, X'', '2024-03-05 10:11:12.5');\n"
                                  "INSERT INTO `t``x` (`a``b`, `n`, `d`, `bin`, `when`) VALUES ('', '1); DROP TABLE x; --', NULL, NULL, NULL);\n")
                 + sql::mysqlInsertScriptEnd());
    QVERIFY(sql::mysqlInsertScriptBegin().contains(QStringLiteral("SET NAMES utf8mb4;")));
    QVERIFY(!sql::mysqlInsertScriptBegin().contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));

    // Another family: its quoting, standard literals, nothing pinned.
    s.sqlFamily = sql::Family::SQLite;
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(source), ExportOutcome::Written);
    // Standard literals: names in double quotes with the backtick kept as it is, the apostrophe
    // doubled, the backslash and LF written raw, and the blob as X'00FF'. The file starts directly
    // with the first INSERT, so nothing is written in front of it.
    QVERIFY(readFile(s.fileName).startsWith("INSERT INTO \"t`x\" (\"a`b\", \"n\", \"d\", \"bin\", \"when\") VALUES ('O''Brien\\\n', 7, -1.50, X'00FF', NULL);\n"));
}

void TestDataExport::texWritesOneLinePerRecord()
{
    ExportSettings s;
    s.format = ExportFormat::Tex;
    s.fileName = path("data.tex");
    s.tableName = QStringLiteral("notas_2024");
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    const QString tex = QString::fromUtf8(readFile(s.fileName));
    // The full document begins with a comment line naming its engine before the preamble.
    QVERIFY(tex.startsWith(QStringLiteral("% For LuaLaTeX")));
    QVERIFY(tex.contains(QStringLiteral("\\documentclass{article}\n")));
    // The table name is escaped like any value, so the underscore becomes \_.
    QVERIFY(tex.contains(QStringLiteral("\\section*{notas\\_2024}\n")));
    // Nine columns, the hidden one left out. id, valor and ratio are right-aligned; text, dates,
    // time and blob are left-aligned.
    QVERIFY(tex.contains(QStringLiteral("\\begin{longtable}{|r|l|l|r|r|l|l|l|l|}\n")));
    QVERIFY(tex.contains(QStringLiteral("{\\textbf{id}} & {\\textbf{nome}} & {\\textbf{notes text}}")));
    QVERIFY(tex.endsWith(QStringLiteral("\\hline\n\\end{longtable}\n\\end{document}\n")));
    // Keeps only the body: what follows the repeated header's \endhead and precedes the closing
    // \hline and \end{longtable}.
    const QString body = tex.section(QStringLiteral("\\endhead\n"), 1).section(QStringLiteral("\\hline\n\\end{longtable}"), 0, 0);
    const QStringList lines = body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One source line per record, which holds because line breaks inside values become spaces.
    QCOMPARE(lines.size(), 6);
    // lines[3] is fixture row 4. Every cell is braced and separated by &, the TeX specials are
    // escaped as texEscaped does, and the line ends with \\.
    QCOMPARE(lines[3], QString::fromUtf8("{4} & {ção 日本語 Ωμέγα 😀} & {\\$\\&\\#\\_\\%\\textasciicircum{}\\textasciitilde{}\\{\\}"
                                         "\\textbackslash{}[*\\textless{}\\textgreater{}\\textbar{}} & {1.000001} & {-0.5} & "
                                         "{2024-12-31} & {2024-12-31 23:59:59.999999} & {01:02:03} & {6162} \\\\"));
    // Row 5: TeX has no NULL, so the empty string and the NULLs alike print as {}.
    QCOMPARE(lines[4], QStringLiteral("{5} & {} & {} & {} & {} & {} & {} & {} & {} \\\\"));

    // With texDocument off, only the table is written, opening with a comment line and without
    // preamble or document environment.
    s.texDocument = false;
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    const QByteArray table = readFile(s.fileName);
    QVERIFY(table.startsWith("% A longtable"));
    QVERIFY(table.contains("\n\\begin{longtable}"));
    QVERIFY(!table.contains("\\documentclass"));
}

// The document compiles with the engine it names, the one Debian ships (LuaLaTeX), and the
// PDF holds every character of the values: accents, CJK, Greek, an emoji, the TeX specials.
void TestDataExport::texDocumentCompilesWithLuaLatex()
{
    const QString lualatex = QStandardPaths::findExecutable(QStringLiteral("lualatex"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (lualatex.isEmpty() || pdftotext.isEmpty())
        QSKIP("lualatex or pdftotext is not installed (scripts/install-deps installs them)");
    ExportSettings s;
    s.format = ExportFormat::Tex;
    QVERIFY(QDir().mkpath(path("tex")));
    s.fileName = path("tex/notas.tex");
    // A CJK table name checks that the section title prints as well as the cells.
    s.tableName = QString::fromUtf8("notas 日本");
    QCOMPARE(exportFixture(s), ExportOutcome::Written);

    QProcess tex;
    tex.setWorkingDirectory(path("tex"));
    // The working directory puts notas.pdf beside the source. nonstopmode with halt-on-error makes
    // an error end the run instead of waiting for input.
    tex.start(lualatex, {"-interaction=nonstopmode", "-halt-on-error", "notas.tex"});
    // Waits up to 180 seconds, since the first LuaLaTeX run may take time to load fonts.
    QVERIFY(tex.waitForFinished(180000));
    QVERIFY2(tex.exitStatus() == QProcess::NormalExit && tex.exitCode() == 0,
             tex.readAllStandardOutput().right(3000).constData());
    QProcess text;
    // The argument "-" makes pdftotext write the text to standard output.
    text.start(pdftotext, {path("tex/notas.pdf"), "-"});
    QVERIFY(text.waitForFinished());
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(pdf.contains(QString::fromUtf8("ção 日本語 Ωμέγα 😀")), qPrintable(pdf));
    QVERIFY2(pdf.contains(QString::fromUtf8("notas 日本")), qPrintable(pdf));
    // The TeX specials must print literally, which proves texEscaped produced commands that render
    // each one.
    QVERIFY2(pdf.contains(QStringLiteral("$&#_%^~{}\\[*<>|")), qPrintable(pdf));
}

void TestDataExport::cancelledExportLeavesNoFile()
{
    db::Dataset d;
    d.setFields({makeField("n", FieldType::Integer)});
    d.beginLoad();
    // 5000 rows, far more than are read before the cancel, so the export is stopped part way.
    for (int i = 0; i < 5000; ++i)
        d.appendRow({i});
    d.endLoad();
    dataexport::DatasetRowSource source(d);

    ExportSettings s;
    s.format = ExportFormat::XmlWithXsd;
    s.fileName = path("cancelled.xml");
    dataexport::ExportJob job(s, exportFormats());
    QList<qint64> calls;
    // The callback runs every 500 rows and continues while it returns true. At 500 it returns
    // true; at 1000, 1000 < 1000 is false, so the job stops and reports Cancelled.
    job.setProgress([&](qint64 rows) { calls.append(rows); return rows < 1000; }, 500);
    QCOMPARE(job.run(source), ExportOutcome::Cancelled);
    // Exactly two calls, so no more rows are read and the callback is not called again after it
    // asked to stop.
    QCOMPARE(calls, (QList<qint64>{500, 1000}));
    QVERIFY(!QFile::exists(s.fileName));
    QVERIFY(!QFile::exists(path("cancelled.xsd")));
    // Hidden files are listed too, so no leftover of any kind named cancelled*, data or schema,
    // may remain.
    QCOMPARE(QDir(m_dir.path()).entryList({"cancelled*"}, QDir::Files | QDir::Hidden), QStringList());

    // A file already there stays as it was.
    QFile old(s.fileName);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // The same job is run again with a file already at the target; a cancelled run must leave that
    // file's bytes as they were.
    QCOMPARE(job.run(source), ExportOutcome::Cancelled);
    QCOMPARE(readFile(s.fileName), QByteArray("old content"));
}

void TestDataExport::failingSourceLeavesNoFileAndPropagates()
{
    ExportSettings s;
    // No format is set here, so the default format in ExportSettings applies.
    s.fileName = path("failed.csv");
    FailingSource source;
    dataexport::ExportJob job(s, exportFormats());
    try {
        job.run(source);
        QFAIL("the source's failure must reach the caller");
    } catch (const db::SqlException &e) {
        // The source's own exception reaches the caller with its error code, rather than being
        // wrapped or swallowed by the job.
        QCOMPARE(e.errorCode(), 2013);
    }
    QVERIFY(!QFile::exists(s.fileName));
    // No partial output or leftover file named failed* remains after the exception.
    QCOMPARE(QDir(m_dir.path()).entryList({"failed*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestDataExport::unwritableFileIsAFileError()
{
    db::Dataset d;
    fillFixture(d);
    dataexport::DatasetRowSource source(d);
    ExportSettings s;
    // The folder does not exist and the job is not expected to create it, so opening the output
    // fails before any row is written.
    s.fileName = path("missing-folder/data.csv");
    dataexport::ExportJob job(s, exportFormats());
    try {
        job.run(source);
        QFAIL("a file that cannot be created is a file error");
    } catch (const dataexport::ExportFileError &e) {
        // The error carries the file name exactly as given and a non-empty reason.
        QCOMPARE(e.fileName(), s.fileName);
        QVERIFY(!e.reason().isEmpty());
    }
}

// Regional settings with "," decimals and day-first dates: the export's formats are in force
// while it runs and the user's are back afterwards, also after a failing export.
void TestDataExport::exportFormatsHoldOnlyWhileTheExportRuns()
{
    const formats::FormatSettings saved = formats::defaults();
    // QCOMPARE and QVERIFY return from the slot on failure; the scope guard still puts the global
    // defaults back, so later slots see the same settings as before.
    const auto restoreDefaults = qScopeGuard([&] { formats::defaults() = saved; });
    formats::FormatSettings &fs = formats::defaults();
    fs.thousandSeparator = QLatin1Char('.');
    fs.decimalSeparator = QLatin1Char(',');
    fs.currencyDecimals = 3;
    fs.dateSeparator = QLatin1Char('/');
    fs.timeSeparator = QLatin1Char('h');
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.shortTimeFormat = QStringLiteral("hh:nn");
    // A month name is changed too, so the test can see which settings the scope replaces and which
    // it keeps.
    fs.longMonthNames[2] = QStringLiteral("março");
    const formats::FormatSettings regional = fs;

    ExportSettings s;
    s.fileName = path("scoped.csv");
    {
        // While this object lives, formats::defaults() holds the export formats: no thousand
        // separator (QChar(0)), a '.' decimal, two currency decimals, and ISO date and time with
        // '-' and ':' whatever the regional separators are.
        dataexport::ExportFormatsScope fixed;
        const formats::FormatSettings &now = formats::defaults();
        QCOMPARE(now.thousandSeparator, QChar(0));
        QCOMPARE(now.decimalSeparator, QLatin1Char('.'));
        QCOMPARE(now.currencyDecimals, 2);
        QCOMPARE(formats::formatDateTime(now.shortDateFormat + QLatin1Char(' ') + now.shortTimeFormat,
                                         QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
                 QStringLiteral("2024-03-05 07:08:09"));
        // Month names are not among the settings the scope replaces and keep the regional value.
        QCOMPARE(now.longMonthNames[2], QStringLiteral("março"));
        // The export here takes its formats from the global defaults that are in force inside the
        // scope.
        QCOMPARE(exportFixture(s, formats::defaults()), ExportOutcome::Written);
    }
    // Once the scope's block ends, every regional setting is back.
    QVERIFY(sameFormatSettings(formats::defaults(), regional));
    // The file written inside the scope holds a '.' decimal although regional settings use ','.
    QCOMPARE(readCsv(QString::fromUtf8(readFile(s.fileName)), s.csvSeparator)[2][3],
             QStringLiteral("-12345678901234.123456"));

    try {
        // Declared inside the try block, the scope is destroyed during unwinding before the catch
        // runs, so the regional settings must be back even after an exception.
        dataexport::ExportFormatsScope fixed;
        FailingSource source;
        dataexport::ExportJob(s, formats::defaults()).run(source);
        QFAIL("the source's failure must reach the caller");
    } catch (const db::SqlException &) {
    }
    QVERIFY(sameFormatSettings(formats::defaults(), regional));
}

// The same table exported from a streaming query and from the whole result in a dataset gives
// the same bytes in every format; the XSD validates real column types.
void TestDataExport::queryRowsStreamLikeTheDataset()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_export");
    // Every statement on this connection then runs in the scratch database.
    conn->executeDirect("USE `" + scratch.name() + "`");
    conn->executeDirect(
        "CREATE TABLE t (id INT PRIMARY KEY, nome VARCHAR(60), notes TEXT, valor DECIMAL(20,6), ratio DOUBLE, "
        "dia DATE, momento DATETIME(6), hora TIME, dados BLOB, `odd ``name`` col` VARCHAR(10)) DEFAULT CHARSET=utf8mb4");
    conn->executeDirect(QString::fromUtf8(
        "INSERT INTO t VALUES "
        "(1, 'He said \"hi\", then; left', 'a<b>&c''d', -12345678901234.123456, 0.30000000000000004, '2024-02-29', "
        "'2024-03-05 10:11:12.123456', '23:59:58', X'00FF27225C0A', 'x'),"
        "(2, 'line1\\r\\nline2', 'ção 日本語 😀', 0, 1e20, '1999-12-31', '1999-12-31 23:59:59.000001', '00:00:00', X'', ''),"
        "(3, '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));

    const formats::FormatSettings fs = exportFormats();
    QVERIFY(QDir().mkpath(path("streamed")) && QDir().mkpath(path("whole")));
    // Each format is written twice: once from the rows as the query streams them, once from a
    // dataset holding the whole opened result. The two files must match byte for byte.
    for (ExportFormat format : dataexport::AllFormats) {
        ExportSettings s;
        s.format = format;
        s.tableName = QStringLiteral("t");
        // Same file names in two folders: the XML names its schema file.
        s.fileName = path("streamed/out");
        dataexport::QueryRowSource streamed(*conn, "SELECT * FROM t ORDER BY id");
        QCOMPARE(dataexport::ExportJob(s, fs).run(streamed), ExportOutcome::Written);
        const QByteArray fromStream = readFile(s.fileName);

        // A new Query is opened for each format so every whole-result run reads from the start.
        db::Query q(conn.get());
        q.setSQL("SELECT * FROM t ORDER BY id");
        q.open();
        dataexport::DatasetRowSource whole(q);
        s.fileName = path("whole/out");
        QCOMPARE(dataexport::ExportJob(s, fs).run(whole), ExportOutcome::Written);
        QCOMPARE(fromStream, readFile(s.fileName));
        if (format == ExportFormat::SimpleJson)
            QVERIFY(QJsonDocument::fromJson(fromStream).isArray());
    }

    // The connection is free again after a cancelled stream.
    ExportSettings s;
    s.fileName = path("cancelled.csv");
    dataexport::ExportJob job(s, fs);
    // A callback after every row that always returns false stops the export at the first call.
    job.setProgress([](qint64) { return false; }, 1);
    dataexport::QueryRowSource streamed(*conn, "SELECT * FROM t");
    QCOMPARE(job.run(streamed), ExportOutcome::Cancelled);
    QVERIFY(!QFile::exists(s.fileName));
    db::Query after(conn.get());
    after.setSQL("SELECT COUNT(*) FROM t");
    after.open();
    // A new query on the same connection succeeds after the cancelled stream and counts all three
    // rows.
    QCOMPARE(after.text(0, 0), QStringLiteral("3"));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
    s.format = ExportFormat::XmlWithXsd;
    s.fileName = path("server.xml");
    dataexport::QueryRowSource again(*conn, "SELECT * FROM t ORDER BY id");
    QCOMPARE(dataexport::ExportJob(s, fs).run(again), ExportOutcome::Written);
    QProcess p;
    // The schema sits beside server.xml under the same base name.
    p.start(xmllint, {"--noout", "--schema", path("server.xsd"), s.fileName});
    QVERIFY(p.waitForFinished());
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
}

// Values no XML Schema type has (TIME beyond a day or negative, zero and invalid dates) still
// give a file that validates against its own schema: their columns are typed xs:string, the
// others keep their types, and the values read back as the server holds them.
void TestDataExport::xmlSchemaValidatesWhateverTheServerHolds()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_export_xsd");
    conn->executeDirect("USE `" + scratch.name() + "`");
    // This session mode lets the INSERT below store the zero dates and 2024-02-30.
    conn->executeDirect("SET SESSION sql_mode = 'ALLOW_INVALID_DATES'");
    conn->executeDirect("CREATE TABLE t (id INT PRIMARY KEY, t TIME, d DATE, dt DATETIME, ok_d DATE, ok_t TIME(3), "
                        "big BIGINT UNSIGNED, f DOUBLE)");
    conn->executeDirect("INSERT INTO t VALUES "
                        "(1, '838:59:59', '0000-00-00', '0000-00-00 00:00:00', '2024-02-29', '10:11:12.5', 18446744073709551615, 1e308), "
                        "(2, '-12:30:00', '2024-02-30', '2024-02-30 10:00:00', '0001-01-01', '00:00:00', 0, -0.5), "
                        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");

    ExportSettings s;
    s.format = ExportFormat::XmlWithXsd;
    QVERIFY(QDir().mkpath(path("odd")));
    s.fileName = path("odd/values.xml");
    dataexport::QueryRowSource rows(*conn, "SELECT * FROM t ORDER BY id");
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(rows), ExportOutcome::Written);

    QProcess p;
    p.start(xmllint, {"--noout", "--schema", path("odd/values.xsd"), s.fileName});
    QVERIFY(p.waitForFinished());
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    const QString xsd = QString::fromUtf8(readFile(path("odd/values.xsd")));
    const QStringList types{"id xs:long", "t xs:string", "d xs:string", "dt xs:string", "ok_d xs:date",
                            "ok_t xs:time", "big xs:unsignedLong", "f xs:double"};
    for (const QString &type : types) {
        // Splits each "name type" pair at the space and builds the element declaration the schema
        // must contain, for example <xs:element name="t" type="xs:string".
        const QString element = QStringLiteral("<xs:element name=\"%1\" type=\"%2\"").arg(type.section(' ', 0, 0), type.section(' ', 1));
        QVERIFY2(xsd.contains(element), qPrintable(element));
    }
    const XmlTable t = readXmlExport(readFile(s.fileName));
    QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
    QCOMPARE(t.rows.size(), 3);
    // Values go out as the server holds them. The DATETIME column keeps its T separator even when
    // typed xs:string, and TIME(3) values carry three fraction digits, as in 10:11:12.500.
    QCOMPARE(t.rows[0], (TextRow{"1", "838:59:59", "0000-00-00", "0000-00-00T00:00:00", "2024-02-29", "10:11:12.500",
                                 "18446744073709551615", "1e308"}));
    QCOMPARE(t.rows[1], (TextRow{"2", "-12:30:00", "2024-02-30", "2024-02-30T10:00:00", "0001-01-01", "00:00:00.000", "0", "-0.5"}));
}

void TestDataExport::sqlExportLoadsBackIdentically()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_export_sql");
    conn->executeDirect("USE `" + scratch.name() + "`");
    conn->executeDirect(
        "CREATE TABLE t (id INT PRIMARY KEY, nome VARCHAR(60), notes TEXT, valor DECIMAL(20,6), ratio DOUBLE, "
        "dia DATE, momento DATETIME(6), hora TIME, dados BLOB, flag BIT(3), `odd ``name`` col` VARCHAR(10)) "
        "DEFAULT CHARSET=utf8mb4");
    // The data covers characters a naive escape would lose: NUL and Ctrl-Z inside text and blob, a
    // backslash, both quotes, the lowest TIME value, a BIT value and an empty blob. Every column
    // is NULL in row 3.
    conn->executeDirect(QString::fromUtf8(
        "INSERT INTO t VALUES "
        "(1, 'O''Brien \\\\ \"q\"', 'a\\nb\\r\\nc\\0d', -12345678901234.123456, 0.30000000000000004, '2024-02-29', "
        "'2024-03-05 10:11:12.123456', '-838:59:59', X'00FF27225C0A1A', b'101', 'x'),"
        "(2, 'ção 日本語 😀', '', 0.000001, -1.5e-7, '1999-12-31', '1999-12-31 23:59:59.000001', '00:00:00', X'', b'0', ''),"
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    // t2 gets the same structure, so the exported INSERTs, aimed at t2 through tableName, rebuild
    // t's rows there.
    conn->executeDirect("CREATE TABLE t2 LIKE t");

    ExportSettings s;
    s.format = ExportFormat::Sql;
    s.fileName = path("load.sql");
    s.tableName = QStringLiteral("t2");
    dataexport::QueryRowSource rows(*conn, "SELECT * FROM t");
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(rows), ExportOutcome::Written);

    // The file is split on LF and each line runs as one statement. This only works if every
    // statement is on one line, so line breaks inside values must come out escaped.
    const QStringList statements = QString::fromUtf8(readFile(s.fileName)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly three INSERT lines, one per row. The other lines, from the script's start and end,
    // run too.
    QCOMPARE(statements.filter(QRegularExpression(QStringLiteral("^INSERT INTO `t2` "))).size(), 3);
    for (const QString &statement : statements)
        conn->executeDirect(statement);

    db::Query sums(conn.get());
    // CHECKSUM TABLE returns one row per table, with the checksum in column 1; equal checksums
    // mean t2's rows match t's.
    sums.setSQL("CHECKSUM TABLE t, t2");
    sums.open();
    QCOMPARE(sums.rowCount(), 2);
    // A non-empty checksum keeps the test from passing on two empty results.
    QVERIFY(!sums.text(0, 1).isEmpty());
    QCOMPARE(sums.text(1, 1), sums.text(0, 1));
}

// The file reads the same in every SQL mode: exported from a session with or without
// NO_BACKSLASH_ESCAPES and loaded by the mariadb client in a session with or without it, a cell
// stays a cell (the canary table is still there) and the rows come back identical.
void TestDataExport::sqlExportReadsTheSameInEveryMode_data()
{
    QTest::addColumn<QString>("exportMode");
    QTest::addColumn<QString>("loadMode");
    // The four rows pair an export mode with a load mode, each with and without
    // NO_BACKSLASH_ESCAPES.
    const QString plain = QStringLiteral("STRICT_TRANS_TABLES");
    const QString noBackslash = QStringLiteral("STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES");
    QTest::newRow("exported plain, loaded plain") << plain << plain;
    QTest::newRow("exported plain, loaded without backslash escapes") << plain << noBackslash;
    QTest::newRow("exported without backslash escapes, loaded plain") << noBackslash << plain;
    QTest::newRow("both without backslash escapes") << noBackslash << noBackslash;
}

void TestDataExport::sqlExportReadsTheSameInEveryMode()
{
    QOVA_REQUIRE_SERVER_OR_SKIP();
    QFETCH(QString, exportMode);
    QFETCH(QString, loadMode);
    const QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty())
        QSKIP("the mariadb client is not installed (scripts/install-deps installs mariadb-client)");
    auto conn = testserver::connect(testserver::admin());
    testserver::ScratchDatabase scratch(*conn, "tst_export_mode");
    conn->executeDirect("USE `" + scratch.name() + "`");
    // The canary table exists only to show that no cell was read as SQL. Were a value to end its
    // string literal early, the DROP TABLE hidden in it would remove the canary.
    conn->executeDirect("CREATE TABLE canary (id INT)");
    conn->executeDirect("CREATE TABLE t (id INT PRIMARY KEY, v TEXT, b BLOB) DEFAULT CHARSET=utf8mb4");
    conn->executeDirect("CREATE TABLE t2 LIKE t");
    // The rows are inserted with backslash escapes active, so the literal 'x\\''); DROP…' stores
    // x\'); DROP TABLE canary; --, and 'C:\\' stores C:\.
    conn->executeDirect("SET SESSION sql_mode = 'STRICT_TRANS_TABLES'");
    conn->executeDirect(QString::fromUtf8(
        "INSERT INTO t VALUES (1, 'x\\\\''); DROP TABLE canary; -- ', X'5C27'), (2, 'x''); DROP TABLE canary; -- ', NULL), "
        "(3, 'C:\\\\', X'00'), (4, 'a\\nb\\r\\0c\\Z\"\\t', X''), (5, 'ção 😀 \\\\\\\\', NULL)"));
    // The export then runs in the mode under test, so the writer meets both session modes.
    conn->executeDirect("SET SESSION sql_mode = '" + exportMode + "'");

    ExportSettings s;
    s.format = ExportFormat::Sql;
    s.fileName = path("mode.sql");
    s.tableName = QStringLiteral("t2");
    dataexport::QueryRowSource rows(*conn, "SELECT * FROM t ORDER BY id");
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(rows), ExportOutcome::Written);

    const testserver::Account admin = testserver::admin();
    QProcess load;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password goes through the MYSQL_PWD environment variable rather than the command line.
    // --no-defaults keeps local option files from changing the client's settings.
    environment.insert(QStringLiteral("MYSQL_PWD"), admin.password);
    load.setProcessEnvironment(environment);
    load.setStandardInputFile(s.fileName);
    load.start(client, {"--no-defaults", "-h", admin.host, "-P", QString::number(admin.port), "-u", admin.user,
                        "-D", scratch.name(), "--init-command=SET SESSION sql_mode='" + loadMode + "'"});
    QVERIFY(load.waitForFinished(60000));
    QVERIFY2(load.exitCode() == 0, load.readAllStandardError().constData());

    // A fixed mode for the checks, whatever mode the export left on this connection.
    conn->executeDirect("SET SESSION sql_mode = 'STRICT_TRANS_TABLES'");
    db::Query check(conn.get());
    check.setSQL("SELECT (SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                 "AND table_name = 'canary'), (SELECT COUNT(*) FROM t2), "
                 "(SELECT COUNT(*) FROM t JOIN t2 USING (id) WHERE t.v <=> t2.v AND t.b <=> t2.b)");
    check.open();
    // Three counts: the canary must still exist, t2 must hold five rows, and all five must equal
    // t's rows by <=>, which also counts a NULL matching a NULL.
    QCOMPARE(check.text(0, 0), QStringLiteral("1"));
    QCOMPARE(check.text(0, 1), QStringLiteral("5"));
    QCOMPARE(check.text(0, 2), QStringLiteral("5"));
    // The loading session's own mode is back at the end of the file.
    QVERIFY(readFile(s.fileName).endsWith(sql::mysqlInsertScriptEnd().toUtf8()));
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDataExport)
#include "tst_dataexport.moc"

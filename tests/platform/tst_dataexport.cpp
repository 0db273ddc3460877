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

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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
    return dataexport::exportFormatSettings(formats::FormatSettings());
}

const QList<FieldDef> &fixtureFields()
{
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
        f[0].nullable = false;
        f[9].visible = false; // hidden in the grid: not exported
        return f;
    }();
    return fields;
}

// Cells as the server sends them.
QList<QList<Cell>> fixtureRows()
{
    const auto c = [](const char *text) { return Cell(QByteArray(text)); };
    const Cell null;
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
    d.beginLoad();
    for (const QList<Cell> &row : rows) {
        std::vector<const char *> cells;
        std::vector<unsigned long> lengths;
        for (const Cell &cell : row) {
            cells.push_back(cell ? cell->constData() : nullptr);
            lengths.push_back(cell ? static_cast<unsigned long>(cell->size()) : 0);
        }
        d.addRow(cells.data(), lengths.data());
    }
    d.endLoad();
    d.setActive(true);
}

void fillFixture(db::Dataset &d)
{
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
    QStringList names;
    for (const FieldDef &f : fixtureFields()) {
        if (f.visible)
            names.append(f.name);
    }
    return names;
}

ExportOutcome exportFixture(const ExportSettings &settings, const formats::FormatSettings &fs = exportFormats())
{
    db::Dataset d;
    fillFixture(d);
    dataexport::DatasetRowSource source(d);
    dataexport::ExportJob job(settings, fs);
    return job.run(source);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// RFC 4180 records; an unquoted empty field is NULL.
QList<TextRow> readCsv(const QString &text, QChar separator)
{
    QList<TextRow> records;
    TextRow record;
    QString field;
    bool quoted = false;
    bool inQuotes = false;
    const auto endField = [&] {
        record.append(quoted || !field.isEmpty() ? std::optional<QString>(field) : std::nullopt);
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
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
    void fixedLengthKeepsColumnsAligned();
    void xmlReadsBackWithNullApartFromEmpty_data();
    void xmlReadsBackWithNullApartFromEmpty();
    void xmlSchemaValidatesTheExport();
    void jsonReadsBackWithTypes();
    void sqlQuotesNamesAndEscapesValues();
    void texWritesOneLinePerRecord();

    void cancelledExportLeavesNoFile();
    void failingSourceLeavesNoFileAndPropagates();
    void unwritableFileIsAFileError();
    void exportFormatsHoldOnlyWhileTheExportRuns();

    void queryRowsStreamLikeTheDataset();
    void sqlExportLoadsBackIdentically();

private:
    QTemporaryDir m_dir;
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
    QTest::newRow("empty is quoted") << ""
                                     << ","
                                     << "\"\"";
    QTest::newRow("separator") << "a,b"
                               << ","
                               << "\"a,b\"";
    QTest::newRow("other separator") << "a,b;c"
                                     << ";"
                                     << "\"a,b;c\"";
    QTest::newRow("quote doubled") << "say \"x\""
                                   << ","
                                   << "\"say \"\"x\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << ","
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << ","
                                     << "\"a\rb\"";
    QTest::newRow("tab separator") << "a\tb"
                                   << "\t"
                                   << "\"a\tb\"";
    QTest::newRow("spaces kept") << " a "
                                 << ","
                                 << " a ";
}

void TestDataExport::csvFieldQuotesWhereNeeded()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(dataexport::csvField(text, separator.at(0), QLatin1Char('"')), expected);
}

void TestDataExport::xmlEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("markup") << "<a href=\"x\">&amp;</a>"
                            << "&lt;a href=\"x\"&gt;&amp;amp;&lt;/a&gt;"
                            << "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;";
    QTest::newRow("line breaks") << "a\r\nb\tc"
                                 << "a&#13;\nb\tc"
                                 << "a&#13;&#10;b&#9;c";
    QTest::newRow("controls XML cannot hold") << QString::fromUtf8("a\x01\x1f") << QString::fromUtf8("a\uFFFD\uFFFD")
                                              << QString::fromUtf8("a\uFFFD\uFFFD");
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
    QCOMPARE(dataexport::xmlEscaped(text), content);
    QCOMPARE(dataexport::xmlEscaped(text, true), attribute);
    // Names of fields as element names.
    QCOMPARE(dataexport::xmlName("nome"), QStringLiteral("nome"));
    QCOMPARE(dataexport::xmlName("notes text"), QStringLiteral("notes_x0020_text"));
    QCOMPARE(dataexport::xmlName("1st"), QStringLiteral("_x0031_st"));
    QCOMPARE(dataexport::xmlName("a:b<c"), QStringLiteral("a_x003A_b_x003C_c"));
    QCOMPARE(dataexport::xmlName("XmlData"), QStringLiteral("_x0058_mlData"));
    QCOMPARE(dataexport::xmlName("a_x1"), QStringLiteral("a_x005F_x1"));
    QCOMPARE(dataexport::xmlName(QString::fromUtf8("preço😀#")), QString::fromUtf8("preço😀_x0023_"));
    QCOMPARE(dataexport::xmlName(QString::fromUcs4(U"a\U000F0000")), QStringLiteral("a_x0F0000_"));
    QCOMPARE(dataexport::xmlName(""), QStringLiteral("_"));
}

void TestDataExport::texEscapesItsSpecials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "abc 123"
                           << "abc 123";
    QTest::newRow("specials") << "$&#_%{}"
                              << "\\$\\&\\#\\_\\%\\{\\}";
    QTest::newRow("commands") << "\\^~"
                              << "\\textbackslash{}\\textasciicircum{}\\textasciitilde{}";
    QTest::newRow("signs") << "<>|"
                           << "\\textless{}\\textgreater{}\\textbar{}";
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
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + json + "]").toUtf8());
    QCOMPARE(doc.array().at(0).toString(), text);
}

void TestDataExport::csvReadsBackExactly_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("comma") << ",";
    QTest::newRow("semicolon") << ";";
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
    QCOMPARE(records.size(), 7);
    TextRow header;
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
    QCOMPARE(records[2][3], QStringLiteral("-12345678901234,123456"));
    QCOMPARE(records[1][4], QStringLiteral("0,30000000000000004"));
    QCOMPARE(records[1][5], QStringLiteral("29.02.2024"));
    // No seconds in the format: no fraction either.
    QCOMPARE(records[1][6], QStringLiteral("05.03.2024 10:11"));
}

void TestDataExport::fixedLengthKeepsColumnsAligned()
{
    ExportSettings s;
    s.format = ExportFormat::FixedLength;
    s.fileName = path("data.txt");
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    const QStringList lines = QString::fromUtf8(readFile(s.fileName)).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8); // header, six records, the empty rest after the last line feed
    QVERIFY(lines.last().isEmpty());
    // id 11, nome 60, notes (capped) 255, valor 22, ratio 22, dia 10, momento 26, hora 8, dados 200
    const int width = 11 + 60 + 255 + 22 + 22 + 10 + 26 + 8 + 200;
    for (int i = 0; i < 7; ++i)
        QCOMPARE(lines[i].size(), width);
    // Titles sit like their columns: numbers to the right.
    QCOMPARE(lines[0].left(15), QStringLiteral("id").rightJustified(11) + QStringLiteral("nome"));
    QCOMPARE(lines[1].left(11), QStringLiteral("          1"));
    // Line breaks inside a value become spaces; the record stays one line.
    QCOMPARE(lines[3].mid(11, 18), QStringLiteral("line1  line2 line3"));
    QCOMPARE(lines[1].mid(11 + 60 + 255, 22), QStringLiteral("12.500000").rightJustified(22));
    QCOMPARE(lines[1].mid(11 + 60 + 255 + 44, 36), QStringLiteral("2024-02-292024-03-05 10:11:12.123456"));
    QVERIFY(lines[5].mid(11 + 60).trimmed().isEmpty()); // NULLs are blanks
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
    s.fileName = path("schema/data.xml");
    QVERIFY(QDir().mkpath(path("schema")));
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    QVERIFY(QFile::exists(path("schema/data.xsd")));
    QVERIFY(readFile(s.fileName).contains("xsi:noNamespaceSchemaLocation=\"data.xsd\""));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
    QProcess p;
    p.start(xmllint, {"--noout", "--schema", path("schema/data.xsd"), s.fileName});
    QVERIFY(p.waitForFinished());
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    // The schema holds the types: a text where a date belongs is refused.
    QByteArray broken = readFile(s.fileName);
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
    const QJsonArray rows = doc.array();
    const QList<TextRow> expected = expectedTexts();
    QCOMPARE(rows.size(), expected.size());
    const QStringList names = visibleNames();
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonObject o = rows[r].toObject();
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
    QCOMPARE(rows[0].toObject().value("id").toInteger(), 1);
}

void TestDataExport::sqlQuotesNamesAndEscapesValues()
{
    db::Dataset d;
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
    s.tableName = QStringLiteral("t`x");
    dataexport::DatasetRowSource source(d);
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(source), ExportOutcome::Written);
    QCOMPARE(QString::fromUtf8(readFile(s.fileName)),
             QStringLiteral("INSERT INTO `t``x` (`a``b`, `n`, `d`, `bin`, `when`) VALUES ('O\\'Brien\\\\\\n', 7, -1.50, X'00FF', NULL);\n"
                            "INSERT INTO `t``x` (`a``b`, `n`, `d`, `bin`, `when`) VALUES (NULL, NULL, NULL, X'', '2024-03-05 10:11:12.5');\n"
                            "INSERT INTO `t``x` (`a``b`, `n`, `d`, `bin`, `when`) VALUES ('', '1); DROP TABLE x; --', NULL, NULL, NULL);\n"));

    // The caller's escape (the live connection's) and another family's quoting.
    s.sqlFamily = sql::Family::SQLite;
    s.sqlLiteral = [](const QString &v) { return "<" + v + ">"; };
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(source), ExportOutcome::Written);
    QVERIFY(readFile(s.fileName).startsWith("INSERT INTO \"t`x\" (\"a`b\", \"n\", \"d\", \"bin\", \"when\") VALUES (<O'Brien\\\n>, 7,"));
}

void TestDataExport::texWritesOneLinePerRecord()
{
    ExportSettings s;
    s.format = ExportFormat::Tex;
    s.fileName = path("data.tex");
    s.tableName = QStringLiteral("notas_2024");
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    const QString tex = QString::fromUtf8(readFile(s.fileName));
    QVERIFY(tex.startsWith(QStringLiteral("\\documentclass{article}\n")));
    QVERIFY(tex.contains(QStringLiteral("\\section*{notas\\_2024}\n")));
    QVERIFY(tex.contains(QStringLiteral("\\begin{longtable}{|r|l|l|r|r|l|l|l|l|}\n")));
    QVERIFY(tex.contains(QStringLiteral("{\\textbf{id}} & {\\textbf{nome}} & {\\textbf{notes text}}")));
    QVERIFY(tex.endsWith(QStringLiteral("\\hline\n\\end{longtable}\n\\end{document}\n")));
    const QString body = tex.section(QStringLiteral("\\endhead\n"), 1).section(QStringLiteral("\\hline\n\\end{longtable}"), 0, 0);
    const QStringList lines = body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[3], QString::fromUtf8("{4} & {ção 日本語 Ωμέγα 😀} & {\\$\\&\\#\\_\\%\\textasciicircum{}\\textasciitilde{}\\{\\}"
                                         "\\textbackslash{}[*\\textless{}\\textgreater{}\\textbar{}} & {1.000001} & {-0.5} & "
                                         "{2024-12-31} & {2024-12-31 23:59:59.999999} & {01:02:03} & {6162} \\\\"));
    QCOMPARE(lines[4], QStringLiteral("{5} & {} & {} & {} & {} & {} & {} & {} & {} \\\\"));

    s.texDocument = false;
    QCOMPARE(exportFixture(s), ExportOutcome::Written);
    QVERIFY(readFile(s.fileName).startsWith("\\begin{longtable}"));
}

void TestDataExport::cancelledExportLeavesNoFile()
{
    db::Dataset d;
    d.setFields({makeField("n", FieldType::Integer)});
    d.beginLoad();
    for (int i = 0; i < 5000; ++i)
        d.appendRow({i});
    d.endLoad();
    dataexport::DatasetRowSource source(d);

    ExportSettings s;
    s.format = ExportFormat::XmlWithXsd;
    s.fileName = path("cancelled.xml");
    dataexport::ExportJob job(s, exportFormats());
    QList<qint64> calls;
    job.setProgress([&](qint64 rows) { calls.append(rows); return rows < 1000; }, 500);
    QCOMPARE(job.run(source), ExportOutcome::Cancelled);
    QCOMPARE(calls, (QList<qint64>{500, 1000}));
    QVERIFY(!QFile::exists(s.fileName));
    QVERIFY(!QFile::exists(path("cancelled.xsd")));
    QCOMPARE(QDir(m_dir.path()).entryList({"cancelled*"}, QDir::Files | QDir::Hidden), QStringList());

    // A file already there stays as it was.
    QFile old(s.fileName);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    QCOMPARE(job.run(source), ExportOutcome::Cancelled);
    QCOMPARE(readFile(s.fileName), QByteArray("old content"));
}

void TestDataExport::failingSourceLeavesNoFileAndPropagates()
{
    ExportSettings s;
    s.fileName = path("failed.csv");
    FailingSource source;
    dataexport::ExportJob job(s, exportFormats());
    try {
        job.run(source);
        QFAIL("the source's failure must reach the caller");
    } catch (const db::SqlException &e) {
        QCOMPARE(e.errorCode(), 2013);
    }
    QVERIFY(!QFile::exists(s.fileName));
    QCOMPARE(QDir(m_dir.path()).entryList({"failed*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestDataExport::unwritableFileIsAFileError()
{
    db::Dataset d;
    fillFixture(d);
    dataexport::DatasetRowSource source(d);
    ExportSettings s;
    s.fileName = path("missing-folder/data.csv");
    dataexport::ExportJob job(s, exportFormats());
    try {
        job.run(source);
        QFAIL("a file that cannot be created is a file error");
    } catch (const dataexport::ExportFileError &e) {
        QCOMPARE(e.fileName(), s.fileName);
        QVERIFY(!e.reason().isEmpty());
    }
}

// Regional settings with "," decimals and day-first dates: the export's formats are in force
// while it runs and the user's are back afterwards, also after a failing export.
void TestDataExport::exportFormatsHoldOnlyWhileTheExportRuns()
{
    const formats::FormatSettings saved = formats::defaults();
    const auto restoreDefaults = qScopeGuard([&] { formats::defaults() = saved; });
    formats::FormatSettings &fs = formats::defaults();
    fs.thousandSeparator = QLatin1Char('.');
    fs.decimalSeparator = QLatin1Char(',');
    fs.currencyDecimals = 3;
    fs.dateSeparator = QLatin1Char('/');
    fs.timeSeparator = QLatin1Char('h');
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.shortTimeFormat = QStringLiteral("hh:nn");
    fs.longMonthNames[2] = QStringLiteral("março");
    const formats::FormatSettings regional = fs;

    ExportSettings s;
    s.fileName = path("scoped.csv");
    {
        dataexport::ExportFormatsScope fixed;
        const formats::FormatSettings &now = formats::defaults();
        QCOMPARE(now.thousandSeparator, QChar(0));
        QCOMPARE(now.decimalSeparator, QLatin1Char('.'));
        QCOMPARE(now.currencyDecimals, 2);
        QCOMPARE(formats::formatDateTime(now.shortDateFormat + QLatin1Char(' ') + now.shortTimeFormat,
                                         QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
                 QStringLiteral("2024-03-05 07:08:09"));
        QCOMPARE(now.longMonthNames[2], QStringLiteral("março"));
        QCOMPARE(exportFixture(s, formats::defaults()), ExportOutcome::Written);
    }
    QVERIFY(sameFormatSettings(formats::defaults(), regional));
    QCOMPARE(readCsv(QString::fromUtf8(readFile(s.fileName)), s.csvSeparator)[2][3],
             QStringLiteral("-12345678901234.123456"));

    try {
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
    for (ExportFormat format : dataexport::AllFormats) {
        ExportSettings s;
        s.format = format;
        s.tableName = QStringLiteral("t");
        // Same file names in two folders: the XML names its schema file.
        s.fileName = path("streamed/out");
        dataexport::QueryRowSource streamed(*conn, "SELECT * FROM t ORDER BY id");
        QCOMPARE(dataexport::ExportJob(s, fs).run(streamed), ExportOutcome::Written);
        const QByteArray fromStream = readFile(s.fileName);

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
    job.setProgress([](qint64) { return false; }, 1);
    dataexport::QueryRowSource streamed(*conn, "SELECT * FROM t");
    QCOMPARE(job.run(streamed), ExportOutcome::Cancelled);
    QVERIFY(!QFile::exists(s.fileName));
    db::Query after(conn.get());
    after.setSQL("SELECT COUNT(*) FROM t");
    after.open();
    QCOMPARE(after.text(0, 0), QStringLiteral("3"));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
    s.format = ExportFormat::XmlWithXsd;
    s.fileName = path("server.xml");
    dataexport::QueryRowSource again(*conn, "SELECT * FROM t ORDER BY id");
    QCOMPARE(dataexport::ExportJob(s, fs).run(again), ExportOutcome::Written);
    QProcess p;
    p.start(xmllint, {"--noout", "--schema", path("server.xsd"), s.fileName});
    QVERIFY(p.waitForFinished());
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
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
    conn->executeDirect(QString::fromUtf8(
        "INSERT INTO t VALUES "
        "(1, 'O''Brien \\\\ \"q\"', 'a\\nb\\r\\nc\\0d', -12345678901234.123456, 0.30000000000000004, '2024-02-29', "
        "'2024-03-05 10:11:12.123456', '-838:59:59', X'00FF27225C0A1A', b'101', 'x'),"
        "(2, 'ção 日本語 😀', '', 0.000001, -1.5e-7, '1999-12-31', '1999-12-31 23:59:59.000001', '00:00:00', X'', b'0', ''),"
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    conn->executeDirect("CREATE TABLE t2 LIKE t");

    ExportSettings s;
    s.format = ExportFormat::Sql;
    s.fileName = path("load.sql");
    s.tableName = QStringLiteral("t2");
    db::Connection *live = conn.get();
    s.sqlLiteral = [live](const QString &v) { return "'" + live->escapeString(v) + "'"; };
    dataexport::QueryRowSource rows(*conn, "SELECT * FROM t");
    QCOMPARE(dataexport::ExportJob(s, exportFormats()).run(rows), ExportOutcome::Written);

    const QStringList statements = QString::fromUtf8(readFile(s.fileName)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(statements.size(), 3);
    for (const QString &statement : statements)
        conn->executeDirect(statement);

    db::Query sums(conn.get());
    sums.setSQL("CHECKSUM TABLE t, t2");
    sums.open();
    QCOMPARE(sums.rowCount(), 2);
    QVERIFY(!sums.text(0, 1).isEmpty());
    QCOMPARE(sums.text(1, 1), sums.text(0, 1));
}

QTEST_GUILESS_MAIN(TestDataExport)
#include "tst_dataexport.moc"

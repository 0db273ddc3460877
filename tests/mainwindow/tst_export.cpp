// Export and print from the main window against the test server: a table holding NULLs, quotes,
// separators, line breaks, non-ASCII text, binary data, DECIMAL and DATE/DATETIME(6) exported
// whole in each of the seven formats and read back by standard readers (Python's csv module,
// xmllint against the XSD, Qt's XML and JSON readers), the SQL export loaded back into an equal
// table; the data tab's rows exported after a file error; the regional settings the same after
// every export, also a failing one; the file offered named after the chosen table and the
// finished export saying where its file went; the tables list and the data grid printed to PDF.
#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "export/Escaping.h"
#include "export/ExportSettings.h"
#include "formats/FormatSettings.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowUi.h"
#include "support/ExportReaders.h"
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/TablesPageChildren.h"
#include "support/ModalDriver.h"
#include "support/RecordingDesktop.h"
#include "support/ServerWaitDriver.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

using dataexport::ExportFormat;

namespace {

using Value = std::optional<QString>; // nullopt: NULL
using Row = TextRow;

const QStringList &columnNames()
{
    static const QStringList names{"id", "nome", "notas", "valor", "dia", "momento", "dados", "odd `name` col"};
    return names;
}

// The rows of the fixture table as every export must give them back: the server's digits with
// "." decimals, dates yyyy-mm-dd, binary as upper-case hexadecimal.
QList<Row> expectedRows()
{
    const auto v = [](const char *text) { return Value(QString::fromUtf8(text)); };
    const Value null;
    return {
        {v("1"), v("He said \"hi\", then; left|tab\there"), v("line1\r\nline2\nline3"), v("-12345678901234.123456"),
         v("2024-02-29"), v("2024-03-05 10:11:12.123456"), v("00FF27225C0A"), v("x")},
        {v("2"), v("ção 日本語 😀"), v("<a href=\"x\">&amp;</a>"), v("0.000001"), v("1999-12-31"),
         v("1999-12-31 23:59:59.000001"), v(""), v("")},
        {v("3"), v(""), null, null, null, null, null, null},
        {v("4"), null, v(""), v("1.500000"), v("2000-01-01"), v("2000-01-01 00:00:00.000000"), v("01"), null},
    };
}

// Regional settings far from the export's: "," decimals, "." thousands, day-first dates.
formats::FormatSettings regionalSettings()
{
    formats::FormatSettings fs;
    fs.thousandSeparator = QLatin1Char('.');
    fs.decimalSeparator = QLatin1Char(',');
    fs.currencyDecimals = 3;
    fs.dateSeparator = QLatin1Char('/');
    fs.timeSeparator = QLatin1Char('h');
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.shortTimeFormat = QStringLiteral("hh:nn");
    return fs;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Standard output of a program that must succeed; empty when it failed.
QString run(const QString &program, const QStringList &args, QString *errors = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (errors)
            *errors = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The answers a test gives the exporter's dialogs: the format, then for each offer of the
// options dialog the next file name (and the table name, when set).
struct ExportAnswers {
    ExportFormat format = ExportFormat::Csv;
    QStringList files;
    QString tableName;
    std::function<void()> beforeOk; // runs in the options dialog, before OK
    int formatDialogs = 0;
    QStringList offered; // the file name each options dialog started with
};

bool answerExportDialog(ExportAnswers &a)
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || w->property("answered").toBool())
        return false;
    auto *ok = w->findChild<QDialogButtonBox *>();
    if (auto *list = w->findChild<QListWidget *>(QStringLiteral("formatList"))) {
        w->setProperty("answered", true);
        ++a.formatDialogs;
        list->setCurrentRow(int(a.format));
        ok->button(QDialogButtonBox::Ok)->click();
        return true;
    }
    if (auto *file = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        w->setProperty("answered", true);
        a.offered << file->text();
        file->setText(a.files.value(a.offered.size() - 1));
        if (!a.tableName.isEmpty())
            w->findChild<QLineEdit *>(QStringLiteral("tableNameEdit"))->setText(a.tableName);
        if (a.beforeOk)
            a.beforeOk();
        ok->button(QDialogButtonBox::Ok)->click();
        return true;
    }
    return false;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;
    std::unique_ptr<db::Connection> m_admin;
    std::unique_ptr<testserver::ScratchDatabase> m_scratch;

    DataTab &tab() const { return *mainWindow->dataTab(); }
    QTemporaryDir m_dir;

    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The fixture database with the table "amostra" and the empty table "vazia"; the main
    // window connected to it, the regional settings far from the export's.
    void startConnected()
    {
        m_admin = testserver::connect(testserver::admin());
        m_scratch = std::make_unique<testserver::ScratchDatabase>(*m_admin, QStringLiteral("tst_export"));
        m_admin->executeDirect(QStringLiteral("USE ") + m_admin->quoteIdentifier(m_scratch->name()));
        for (const char *sql : {
                 "CREATE TABLE amostra (id INT PRIMARY KEY, nome VARCHAR(60), notas TEXT, valor DECIMAL(20,6), "
                 "dia DATE, momento DATETIME(6), dados BLOB, `odd ``name`` col` VARCHAR(10)) DEFAULT CHARSET=utf8mb4",
                 "INSERT INTO amostra VALUES "
                 "(1, 'He said \"hi\", then; left|tab\\there', 'line1\\r\\nline2\\nline3', -12345678901234.123456, "
                 "'2024-02-29', '2024-03-05 10:11:12.123456', X'00FF27225C0A', 'x'),"
                 "(2, 'ção 日本語 😀', '<a href=\"x\">&amp;</a>', 0.000001, '1999-12-31', '1999-12-31 23:59:59.000001', "
                 "X'', ''),"
                 "(3, '', NULL, NULL, NULL, NULL, NULL, NULL),"
                 "(4, NULL, '', 1.5, '2000-01-01', '2000-01-01 00:00:00', X'01', NULL)",
                 "CREATE TABLE vazia (id INT PRIMARY KEY)",
                 "CREATE TABLE outra (id INT PRIMARY KEY)",
                 "INSERT INTO outra VALUES (1), (2)",
             })
            m_admin->executeDirect(QString::fromUtf8(sql));
        m_window.start();
        QVERIFY(m_window.connectToTestServer(QStringLiteral("exportar"), m_scratch->name()));
        formats::defaults() = regionalSettings();
    }

    void chooseTable(const QString &table)
    {
        QVERIFY2(mainWindow->tablesPage()->tables()->locate(QStringLiteral("nome_tabela"), table), qPrintable(table));
    }

    void showData(const QString &table)
    {
        const int index = child<QComboBox>(tab(), "tableChooser")->findText(table);
        QVERIFY2(index >= 0, qPrintable(table));
        child<QComboBox>(tab(), "tableChooser")->setCurrentIndex(index);
        tab().openChosenTable();
        QCOMPARE(tab().rows()->rowCount(), 4);
    }

    // Runs an action that shows the print preview; the preview's pages go to a PDF file.
    QString printToPdf(const std::function<void()> &action, const QString &name)
    {
        // QOVA_PRINT_DIR keeps the PDF files, to look at them.
        const QString dir = qEnvironmentVariable("QOVA_PRINT_DIR", m_dir.path());
        const QString file = QDir(dir).filePath(name);
        int previews = 0;
        ModalDriver driver([&] {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return false;
            ++previews;
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(file);
            emit preview->paintRequested(preview->printer());
            preview->reject();
            return true;
        });
        action();
        return previews == 1 ? file : QString();
    }

    // pdftotext's text of a PDF file, pages split by form feeds; empty without poppler-utils.
    static QString pdfText(const QString &file)
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        return pdftotext.isEmpty() ? QString() : run(pdftotext, {"-layout", file, "-"});
    }

    void checkCsv(const QString &file)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed (scripts/install-deps installs it)");
        const QString reader = qEnvironmentVariable("QOVA_SOURCE_DIR") + QStringLiteral("/tests/support/read_csv.py");
        QString errors;
        const QJsonArray records = QJsonDocument::fromJson(run(python, {reader, file, ","}, &errors).toUtf8()).array();
        QVERIFY2(!records.isEmpty(), qPrintable(errors));
        QCOMPARE(records.size(), 5);
        QCOMPARE(records[0].toVariant().toStringList(), columnNames());
        const QList<Row> expected = expectedRows();
        for (int r = 0; r < expected.size(); ++r) {
            QStringList texts;
            for (const Value &v : expected[r])
                texts << v.value_or(QString());
            QCOMPARE(records[r + 1].toVariant().toStringList(), texts);
        }
        // The csv module reads NULL and "" alike; in the file, NULL is the unquoted empty field.
        const QString text = QString::fromUtf8(readFile(file));
        QVERIFY(text.contains(QStringLiteral("\r\n3,\"\",,,,,,\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\n4,,\"\",1.500000,")));
    }

    void checkXml(const QString &file, bool withSchema)
    {
        const XmlTable t = readXmlExport(readFile(file));
        QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
        QStringList names;
        for (const QString &name : columnNames())
            names << dataexport::xmlName(name);
        QCOMPARE(t.names, names);
        QList<Row> expected = expectedRows();
        if (withSchema) {
            // Date-times in the schema's lexical form.
            for (Row &row : expected) {
                if (row[5])
                    row[5]->replace(10, 1, QLatin1Char('T'));
            }
        }
        QCOMPARE(t.rows, expected);
        if (!withSchema)
            return;
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
        QString errors;
        run(xmllint, {"--noout", "--schema", dataexport::schemaFileName(file), file}, &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    void checkJson(const QString &file)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(readFile(file), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonArray rows = doc.array();
        const QList<Row> expected = expectedRows();
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonObject o = rows[r].toObject();
            QCOMPARE(o.keys().size(), columnNames().size());
            for (int c = 0; c < columnNames().size(); ++c) {
                const QJsonValue v = o.value(columnNames()[c]);
                if (!expected[r][c])
                    QVERIFY2(v.isNull(), qPrintable(columnNames()[c]));
                else if (c == 0)
                    QCOMPARE(v.toInteger(), expected[r][c]->toLongLong());
                else
                    QCOMPARE(v.toString(), *expected[r][c]);
            }
        }
    }

    void checkSqlLoadsBack(const QString &file)
    {
        m_admin->executeDirect(QStringLiteral("CREATE TABLE copia LIKE amostra"));
        const QStringList statements = QString::fromUtf8(readFile(file)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList inserts = statements.filter(QRegularExpression(QStringLiteral("^INSERT ")));
        QCOMPARE(inserts.size(), 4);
        for (const QString &statement : inserts) {
            QVERIFY2(statement.startsWith(QStringLiteral("INSERT INTO `copia` (`id`, `nome`, `notas`, `valor`, `dia`, "
                                                         "`momento`, `dados`, `odd ``name`` col`) VALUES (")),
                     qPrintable(statement));
        }
        for (const QString &statement : statements)
            m_admin->executeDirect(statement);
        db::Query sums(m_admin.get());
        sums.setSQL(QStringLiteral("CHECKSUM TABLE amostra, copia"));
        sums.open();
        QCOMPARE(sums.rowCount(), 2);
        QVERIFY(!sums.text(0, 1).isEmpty());
        QCOMPARE(sums.text(1, 1), sums.text(0, 1));
    }

    // Fixed length and TeX have no standard reader: one line per record, nothing cut.
    void checkLines(const QString &file, ExportFormat format)
    {
        const QString text = QString::fromUtf8(readFile(file));
        if (format == ExportFormat::FixedLength) {
            const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 5);
            for (const QString &line : lines)
                QCOMPARE(line.toUcs4().size(), lines[0].toUcs4().size()); // in characters
            QVERIFY(lines[1].contains(QStringLiteral("line1  line2 line3")));
            QVERIFY(lines[1].contains(QStringLiteral("-12345678901234.123456")));
            return;
        }
        const QString body = text.section(QStringLiteral("\\endhead\n"), 1).section(QStringLiteral("\\hline\n\\end{longtable}"), 0, 0);
        const QStringList lines = body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(QStringLiteral("{1} & {He said \"hi\", then; left\\textbar{}tab here} & "
                                                    "{line1 line2 line3} & {-12345678901234.123456} & {2024-02-29}")),
                 qPrintable(lines[0]));
        QVERIFY(text.contains(QStringLiteral("\\section*{amostra}")));
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
    }

    void cleanup()
    {
        m_window.tearDown();
        m_scratch.reset();
        m_admin.reset();
        formats::defaults() = formats::FormatSettings();
    }

    void testExportsWholeTableReadBack_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("csv") << int(ExportFormat::Csv);
        QTest::newRow("fixed length") << int(ExportFormat::FixedLength);
        QTest::newRow("simple xml") << int(ExportFormat::SimpleXml);
        QTest::newRow("xml with xsd") << int(ExportFormat::XmlWithXsd);
        QTest::newRow("json") << int(ExportFormat::SimpleJson);
        QTest::newRow("sql") << int(ExportFormat::Sql);
        QTest::newRow("tex") << int(ExportFormat::Tex);
    }

    void testExportsWholeTableReadBack()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        QFETCH(int, format);
        RecordingDesktop desk;
        startConnected();
        chooseTable(QStringLiteral("amostra"));

        ExportAnswers answers;
        answers.format = ExportFormat(format);
        answers.files = {path(QStringLiteral("amostra%1.%2").arg(format).arg(dataexport::defaultSuffix(answers.format)))};
        if (answers.format == ExportFormat::Sql)
            answers.tableName = QStringLiteral("copia");
        {
            ModalDriver driver([&] { return answerExportDialog(answers); });
            mainWindow->onExportTable();
        }
        QCOMPARE(answers.formatDialogs, 1);
        QCOMPARE(answers.offered.size(), 1);
        QVERIFY(sameFormatSettings(formats::defaults(), regionalSettings()));
        const QString file = answers.files[0];
        QVERIFY(QFile::exists(file));
        // The export says that it finished and where the file went.
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
        QString done = formatPercentS(languageTexts->value("dexp_concluido"), {"4", file});
        if (answers.format == ExportFormat::XmlWithXsd)
            done += "\r\n" + formatPercentS(languageTexts->value("dexp_esquema"), {dataexport::schemaFileName(file)});
        QCOMPARE(desk.boxes[0].text, done);

        switch (answers.format) {
        case ExportFormat::Csv: checkCsv(file); break;
        case ExportFormat::SimpleXml: checkXml(file, false); break;
        case ExportFormat::XmlWithXsd: checkXml(file, true); break;
        case ExportFormat::SimpleJson: checkJson(file); break;
        case ExportFormat::Sql: checkSqlLoadsBack(file); break;
        case ExportFormat::FixedLength:
        case ExportFormat::Tex: checkLines(file, answers.format); break;
        }
    }

    // A file that cannot be written says so and offers the dialogs again, starting from the
    // failed choices; the regional settings are the user's after both attempts.
    void testDataTabExportOffersTheFileAgainAfterAFileError()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        showData(QStringLiteral("amostra"));

        ExportAnswers answers;
        answers.format = ExportFormat::Csv;
        const QString bad = path(QStringLiteral("no-such-folder/amostra.csv"));
        const QString good = path(QStringLiteral("grade.csv"));
        answers.files = {bad, good};
        {
            ModalDriver driver([&] { return answerExportDialog(answers); });
            child<QToolButton>(tab(), "exportButton")->click();
        }
        QCOMPARE(answers.formatDialogs, 2);
        // The chosen table's name is offered first, the failed choice after the failure.
        QCOMPARE(answers.offered, (QStringList{QDir::home().filePath(QStringLiteral("amostra.csv")), bad}));
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Information);
        QCOMPARE(desk.boxes[0].caption, languageTexts->value("mensagem"));
        QVERIFY2(desk.boxes[0].text.startsWith(formatPercentS(languageTexts->value("nome_arquivo"), {bad}) + "\r\n\r\n"),
                 qPrintable(desk.boxes[0].text));
        QVERIFY(sameFormatSettings(formats::defaults(), regionalSettings()));
        checkCsv(good);
    }

    // Each table is offered a file of its own name, in the folder of the last export; the same
    // table again gets the last choice.
    void testOffersTheChosenTablesFileName()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        ExportAnswers answers;
        answers.format = ExportFormat::SimpleJson;
        answers.files = {path(QStringLiteral("primeira.json")), path(QStringLiteral("outra.json")),
                         path(QStringLiteral("outra-2.json"))};
        {
            ModalDriver driver([&] { return answerExportDialog(answers); });
            for (const QString &table : {QStringLiteral("amostra"), QStringLiteral("outra"), QStringLiteral("outra")}) {
                chooseTable(table);
                mainWindow->onExportTable();
            }
        }
        QCOMPARE(answers.offered, (QStringList{QDir::home().filePath(QStringLiteral("amostra.json")),
                                               path(QStringLiteral("outra.json")), path(QStringLiteral("outra.json"))}));
        QCOMPARE(desk.boxes.size(), 3);
        QCOMPARE(desk.boxes[1].text, formatPercentS(languageTexts->value("dexp_concluido"), {"2", path(QStringLiteral("outra.json"))}));
    }

    // Any failure other than the file's ends the export as it is: no second offer, no file,
    // the regional settings back.
    void testServerFailureEndsTheExportWithSettingsRestored()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        chooseTable(QStringLiteral("amostra"));

        ExportAnswers answers;
        answers.files = {path(QStringLiteral("perdida.csv"))};
        // The table goes away while the user chooses the file.
        answers.beforeOk = [this] { m_admin->executeDirect(QStringLiteral("DROP TABLE amostra")); };
        {
            ModalDriver driver([&] { return answerExportDialog(answers); });
            QVERIFY_THROWS_EXCEPTION(db::SqlException, mainWindow->onExportTable());
        }
        QCOMPARE(answers.formatDialogs, 1);
        QCOMPARE(answers.offered.size(), 1);
        QVERIFY(desk.boxes.isEmpty());
        QVERIFY(!QFile::exists(answers.files[0]));
        QVERIFY(sameFormatSettings(formats::defaults(), regionalSettings()));
        // The connection is usable again.
        db::Query q(serverConnection);
        q.setSQL(QStringLiteral("SELECT 1"));
        q.open();
        QCOMPARE(q.text(0, 0), QStringLiteral("1"));
    }

    // Cancel while the rows' read waits on the server (the table locked by another session)
    // ends the export at once: no file, no box, the connection usable.
    void testCancelEndsAReadThatWaitsOnTheServer()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        chooseTable(QStringLiteral("amostra"));

        ExportAnswers answers;
        answers.files = {path(QStringLiteral("esperando.csv"))};
        answers.beforeOk = [this] { m_admin->executeDirect(QStringLiteral("LOCK TABLES amostra WRITE")); };
        {
            ModalDriver driver([&] { return answerExportDialog(answers); });
            PressAfter cancel(std::chrono::milliseconds(2000), [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *progress = qobject_cast<QProgressDialog *>(w))
                        progress->findChild<QPushButton *>()->click();
            });
            mainWindow->onExportTable();
            QVERIFY(cancel.pressed());
            QVERIFY2(cancel.sincePress() < 1000, qPrintable(QString::number(cancel.sincePress())));
        }
        m_admin->executeDirect(QStringLiteral("UNLOCK TABLES"));
        QVERIFY(desk.boxes.isEmpty());
        QVERIFY(!QFile::exists(answers.files[0]));
        db::Query q(serverConnection);
        q.setSQL(QStringLiteral("SELECT 1"));
        q.open();
        QCOMPARE(q.text(0, 0), QStringLiteral("1"));
    }

    void testNothingToExportDoesNothing()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();
        ExportAnswers answers;
        ModalDriver driver([&] { return answerExportDialog(answers); });
        // No table shown in the data tab yet.
        child<QToolButton>(tab(), "exportButton")->click();
        child<QToolButton>(tab(), "printButton")->click();
        chooseTable(QStringLiteral("vazia"));
        tablesAction("exportTableAction")->trigger();
        QTest::qWait(50);
        QCOMPARE(answers.formatDialogs, 0);
        QVERIFY(desk.boxes.isEmpty());
    }

    void testPrintsTablesListAndDataGrid()
    {
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        startConnected();

        const QString list = printToPdf([] { tablesAction("printTablesAction")->trigger(); }, QStringLiteral("tabelas.pdf"));
        QVERIFY(!list.isEmpty());
        const QString caption = m_scratch->name() + QStringLiteral(" ::: ") + ui()->statusServerLabel->text();
        QVERIFY(!ui()->statusServerLabel->text().isEmpty());
        const QString listText = pdfText(list);
        if (listText.isEmpty())
            QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
        QVERIFY2(listText.contains(caption), qPrintable(listText));
        const QStringList listLines = listText.split(QLatin1Char('\n'));
        for (const QString &table : {QStringLiteral("amostra"), QStringLiteral("vazia")})
            QCOMPARE(listLines.filter(QRegularExpression(QStringLiteral("\\b%1\\b").arg(table))).size(), 1);

        showData(QStringLiteral("amostra"));
        const QString grid = printToPdf([this] { child<QToolButton>(tab(), "printButton")->click(); }, QStringLiteral("amostra.pdf"));
        QVERIFY(!grid.isEmpty());
        const QString gridText = pdfText(grid);
        QVERIFY(gridText.contains(QStringLiteral("amostra")));
        const QStringList gridLines = gridText.split(QLatin1Char('\n'));
        // One line per row, its id first (the page number "1 / 1" aside); the row's values on
        // it as the grid shows them.
        for (int id = 1; id <= 4; ++id)
            QCOMPARE(gridLines.filter(QRegularExpression(QStringLiteral("^\\s*%1(\\s|$)(?!\\s*/)").arg(id))).size(), 1);
        const QString first = gridLines.filter(QStringLiteral("He said")).first();
        QVERIFY2(first.contains(QStringLiteral("line1 line2 line3")), qPrintable(first));
        // Dates as the grid shows them, in the regional format.
        QVERIFY2(first.contains(QStringLiteral("29/02/2024")), qPrintable(first));
        QVERIFY(desk.boxes.isEmpty());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"

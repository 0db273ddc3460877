// The grid printer: a dataset's shown columns printed to a PDF file, one line per record, the
// caption on every page, landscape; columns that keep their titles and a readable width beside a
// very long value or when there are more than a page holds; and the print preview showing the
// same pages.
#include "db/Dataset.h"
#include "desktop/GridPrinter.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// 120 records are enough that the first and last tests below need at least three pages (pages >=
// 3). They also make lines.filter find each record among many lines.
constexpr int Rows = 120;

// Fills five fields that cover each case the printer checks test. The third field is hidden and
// must never appear, the fourth has a display label that differs from its name, row 7's comment is
// null, and every row carries a short byte array in a Blob field that prints as "(BLOB)".
void fillTables(db::Dataset &d)
{
    // The visible flag defaults to true, so only "Segredo" is passed false. Integer fields get
    // right alignment, which makes the count column a right-aligned one.
    const auto field = [](const char *name, db::FieldType type, bool visible = true) {
        db::FieldDef f;
        f.name = QLatin1String(name);
        f.type = type;
        f.visible = visible;
        if (type == db::FieldType::Integer)
            f.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return f;
    };
    d.setFields({field("Tabela", db::FieldType::String), field("Linhas", db::FieldType::Integer),
                 field("Segredo", db::FieldType::String, false), field("Comentário", db::FieldType::String),
                 field("Imagem", db::FieldType::Blob)});
    // Index 3 is "Comentário". The printed title must be this label, and
    // printsOneLinePerRecordToPdf looks for it on every page.
    d.field(3).displayLabel = QStringLiteral("Comentário da tabela");
    d.beginLoad();
    for (int i = 1; i <= Rows; ++i) {
        // Names are zero-padded to three digits, so i = 7 gives "tabela_007" and i = 70 gives
        // "tabela_070". No name is contained in another, so a filter on a name matches one line
        // only. The comment holds a line break that the printout must turn into a space, and row 7
        // gets a null QVariant instead.
        d.appendRow({QStringLiteral("tabela_%1").arg(i, 3, 10, QLatin1Char('0')), i * 10, QStringLiteral("hidden%1").arg(i),
                     i == 7 ? QVariant() : QVariant(QStringLiteral("linha\num ção %1").arg(i)), QByteArray("\x89PNG")});
    }
    d.endLoad();
    d.setActive(true);
}

// pdftotext's text of the printout of d (pages split by form feeds); empty without poppler-utils.
QString printedText(db::Dataset &d, const QString &file, int *pages = nullptr)
{
    // Caption "amostra" and default fonts. Only the dataset's own shape varies between the
    // callers.
    desktop::GridPrinter printer;
    printer.setDataset(&d);
    printer.setCaption(QStringLiteral("amostra"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(file);
    // print returns the number of pages it produced. The count is stored before the pdftotext
    // check, so callers can compare pages even when the text is empty and they skip.
    const int printed = printer.print(pdf);
    if (pages)
        *pages = printed;
    // findExecutable returns an empty string when pdftotext is not on the PATH. The empty return
    // is the callers' signal to QSKIP.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess p;
    if (pdftotext.isEmpty())
        return {};
    // "-layout" keeps the printed columns side by side, so each record stays on one text line. "-"
    // sends the text to standard output.
    p.start(pdftotext, {"-layout", file, "-"});
    // The exit code is not checked here, unlike in run, so a failing pdftotext also yields an
    // empty or partial text.
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Plain field definition: visible by the FieldDef default, with no alignment or label.
db::FieldDef field(const QString &name, db::FieldType type)
{
    db::FieldDef f;
    f.name = name;
    f.type = type;
    return f;
}

// Returns an empty string when the program does not finish within QProcess's default wait or exits
// non-zero. Callers then get no match rather than a stale output.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished() || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestGridPrinter : public QObject {
    Q_OBJECT
private slots:
    void printsOneLinePerRecordToPdf();
    void longValueLeavesTheOtherColumnsReadable();
    void columnsBeyondThePageGoOnTheNextPages();
    void previewShowsThePages();

private:
    // Holds the PDFs the tests write. The QTemporaryDir removes it with the test object.
    QTemporaryDir m_dir;
};

void TestGridPrinter::printsOneLinePerRecordToPdf()
{
    db::Dataset d;
    fillTables(d);
    desktop::GridPrinter printer;
    printer.setDataset(&d);
    printer.setCaption(QStringLiteral("loja ::: 127.0.0.1"));
    // The regular font is set before setBold, so only the copy passed to setTitleFont is bold.
    QFont font(QStringLiteral("Arial"), 8);
    printer.setFont(font);
    font.setBold(true);
    printer.setTitleFont(font);

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    const QString file = m_dir.filePath("grid.pdf");
    pdf.setOutputFileName(file);
    const int pages = printer.print(pdf);
    QVERIFY(pages >= 3);
    QVERIFY(QFileInfo(file).size() > 0);

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
    // pdfinfo's "Pages:" must equal the count print returned, so the returned number is the pages
    // actually in the file.
    const QString info = run(pdfinfo, {file});
    QCOMPARE(QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt(), pages);
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    // A page width larger than its height means landscape, e.g. A4 as about 842 x 595 points.
    QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(info)); // landscape

    const QString text = run(pdftotext, {"-layout", file, "-"});
    // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after the
    // last one, so the list has one entry per page.
    const QStringList pagesText = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pagesText.size(), pages);
    for (const QString &page : pagesText) {
        QVERIFY(page.contains(QStringLiteral("loja ::: 127.0.0.1")));
        QVERIFY(page.contains(QStringLiteral("Comentário da tabela")));
    }
    QVERIFY(!text.contains(QStringLiteral("Segredo")));
    QVERIFY(!text.contains(QStringLiteral("hidden")));
    // Spaces are removed so that a footer laid out as "3 / 3" still matches "3/3" when there are
    // three pages.
    QVERIFY(QString(pagesText.last()).remove(QLatin1Char(' ')).contains(QStringLiteral("%1/%1").arg(pages)));
    // Each record is one line: its name, its count and its comment (line break as a space).
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i <= Rows; ++i) {
        const QString name = QStringLiteral("tabela_%1").arg(i, 3, 10, QLatin1Char('0'));
        const QStringList matching = lines.filter(name);
        QCOMPARE(matching.size(), 1);
        // simplified collapses the column padding that -layout adds, so "tabela_010     100"
        // becomes "tabela_010 100".
        const QString line = matching.first().simplified();
        QVERIFY2(line.startsWith(name + QStringLiteral(" %1").arg(i * 10)), qPrintable(line));
        // Row 7 has no comment, so its line goes straight from the count to the Blob column's
        // "(BLOB)".
        if (i != 7)
            QVERIFY2(line.contains(QStringLiteral("linha um ção %1 (BLOB)").arg(i)), qPrintable(line));
        else
            QVERIFY2(line.endsWith(QStringLiteral("(BLOB)")), qPrintable(line));
    }
}

// One 65,000-character value: the narrow columns keep their titles and values whole, the long
// value is cut with a mark on its own line.
void TestGridPrinter::longValueLeavesTheOtherColumnsReadable()
{
    db::Dataset d;
    d.setFields({field("id", db::FieldType::Integer), field("nome", db::FieldType::String),
                 field("texto", db::FieldType::Memo), field("criado", db::FieldType::String)});
    d.beginLoad();
    d.appendRow({1, QStringLiteral("primeiro nome"), QString(65000, QLatin1Char('a')), QStringLiteral("2024-03-05 10:11:12")});
    d.appendRow({2, QStringLiteral("segundo"), QStringLiteral("curto"), QStringLiteral("1999-12-31 23:59:59")});
    d.endLoad();
    d.setActive(true);
    int pages = 0;
    const QString text = printedText(d, m_dir.filePath("long.pdf"), &pages);
    // The long value is cut, not wrapped onto further pages, so two rows fit on one page.
    QCOMPARE(pages, 1);
    if (text.isEmpty())
        QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Exactly one title line, with all four titles whole and in order, shows that the wide column
    // did not push the others off their titles.
    const QStringList titles = lines.filter(QRegularExpression(QStringLiteral("^\\s*id\\s+nome\\s+texto\\s+criado\\s*$")));
    QVERIFY2(titles.size() == 1, qPrintable(text.left(2000)));
    const QStringList first = lines.filter(QStringLiteral("primeiro nome"));
    QCOMPARE(first.size(), 1);
    // At least 20 'a's then the ellipsis mark, with the date still whole after it on the same
    // line.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\s*1\\s+primeiro nome\\s+a{20,}…\\s+2024-03-05 10:11:12\\s*$")).match(first[0]).hasMatch(),
             qPrintable(first[0]));
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^\\s*2\\s+segundo\\s+curto\\s+1999-12-31 23:59:59\\s*$"))).size() == 1);
}

// More columns than a page holds: every title and value whole, the columns that do not fit on
// pages of their own beside the same rows.
void TestGridPrinter::columnsBeyondThePageGoOnTheNextPages()
{
    db::Dataset d;
    QList<db::FieldDef> fields;
    // Thirty string columns are more than one landscape A4 page holds, which is why at least two
    // pages are expected.
    constexpr int Columns = 30;
    for (int c = 1; c <= Columns; ++c)
        fields.append(field(QStringLiteral("coluna_%1").arg(c, 2, 10, QLatin1Char('0')), db::FieldType::String));
    d.setFields(fields);
    d.beginLoad();
    for (int r = 1; r <= 3; ++r) {
        QVariantList row;
        for (int c = 1; c <= Columns; ++c)
            row.append(QStringLiteral("v%1_%2").arg(c).arg(r));
        d.appendRow(row);
    }
    d.endLoad();
    d.setActive(true);
    int pages = 0;
    const QString text = printedText(d, m_dir.filePath("wide.pdf"), &pages);
    QVERIFY(pages >= 2);
    if (text.isEmpty())
        QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
    for (int c = 1; c <= Columns; ++c) {
        const QString title = QStringLiteral("coluna_%1").arg(c, 2, 10, QLatin1Char('0'));
        // The word boundaries make a title or value that was cut or run together with its
        // neighbour fail. For example "v1_1v2_1" has no boundary after "v1_1".
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(title))), qPrintable(title));
        for (int r = 1; r <= 3; ++r) {
            const QString value = QStringLiteral("v%1_%2").arg(c).arg(r);
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(value))), qPrintable(value));
        }
    }
    // No ellipsis anywhere: columns that do not fit move to other pages instead of being
    // shortened.
    QVERIFY(!text.contains(QStringLiteral("…")));
}

void TestGridPrinter::previewShowsThePages()
{
    db::Dataset d;
    fillTables(d);
    desktop::GridPrinter printer;
    printer.setDataset(&d);
    printer.setCaption(QStringLiteral("tabelas"));
    int shownPages = -1;
    bool landscape = false;
    // preview blocks in the dialog's own event loop. This zero-time timer fires inside that loop,
    // reads the preview's page count and the printer's orientation, and then closes the dialog so
    // preview returns. Without a modal widget nothing is read and shownPages stays -1, which fails
    // the check below.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(modal)) {
            if (auto *widget = dialog->findChild<QPrintPreviewWidget *>())
                shownPages = widget->pageCount();
            landscape = dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        }
        if (modal)
            modal->close();
    });
    printer.preview(nullptr);
    QVERIFY(shownPages >= 3);
    QVERIFY(landscape);
}

// QTEST_MAIN rather than the GUI-less form, because the preview test opens a widget dialog.
QTEST_MAIN(TestGridPrinter)
#include "tst_gridprinter.moc"

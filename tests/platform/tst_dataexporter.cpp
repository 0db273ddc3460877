// The data exporter as the user meets it: the format dialog, the options dialog with the file
// choice, the progress dialog that cancels; every failure ends the run and reaches the caller,
// and the next run starts from the choices that failed.
#include "support/RecordingDesktop.h"
#include "db/Dataset.h"
#include "db/SqlException.h"
#include "desktop/DataExporter.h"
#include "desktop/ExportDialogs.h"
#include "export/ExportJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using dataexport::ExportFormat;

namespace {

// Hands each modal dialog, once, to the test's handler while the code under test waits in it.
class ModalDriver {
public:
    // Polls every 5 ms for the active modal widget. The timer keeps firing inside the nested event
    // loop that a modal dialog's exec runs, so the handler is reached while the code under test is
    // still blocked in that dialog.
    explicit ModalDriver(std::function<void(QWidget *)> handler) : m_handler(std::move(handler))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget *w = QApplication::activeModalWidget();
            // The "driven" property marks a dialog that has already been handled. Without it, the
            // handler would run again on every tick for as long as the same dialog stays open.
            if (!w || w->property("driven").toBool())
                return;
            w->setProperty("driven", true);
            m_handler(w);
        });
        m_timer.start();
    }

private:
    // The handler captures the test's locals by reference. It is valid only because the driver is
    // a local in the same test scope and its timer stops when the driver is destroyed.
    std::function<void(QWidget *)> m_handler;
    QTimer m_timer;
};

// Serves as the text lookup for the exporter and its dialogs. It returns each key unchanged, so
// titles and messages appear as their keys (for example "dexp_titulo"), and the tests compare
// against those keys.
QString key(const QString &k)
{
    return k;
}

// Builds two columns, an integer "n" and a string "texto". Row i holds (i, "row i"), so 10 rows
// end with (9, "row 9"), which the JSON check reads back. The appends sit between beginLoad and
// endLoad, and the dataset is activated last.
void fillNumbers(db::Dataset &d, int rows)
{
    db::FieldDef n;
    n.name = QStringLiteral("n");
    n.type = db::FieldType::Integer;
    db::FieldDef t;
    t.name = QStringLiteral("texto");
    t.type = db::FieldType::String;
    d.setFields({n, t});
    d.beginLoad();
    for (int i = 0; i < rows; ++i)
        d.appendRow({i, QStringLiteral("row %1").arg(i)});
    d.endLoad();
    d.setActive(true);
}

void chooseFormat(QWidget *dialog, ExportFormat format)
{
    // Selects the row whose index is the enum value, so this relies on the list showing formats in
    // ExportFormat order. If the list is missing, QVERIFY returns from this helper only, but the
    // failure is still recorded for the test.
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("formatList"));
    QVERIFY(list);
    list->setCurrentRow(int(format));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

void chooseFile(QWidget *dialog, const QString &fileName)
{
    // Clicking OK does anything only once the dialog allows it. A file name is always required,
    // and SQL also needs a table name, so this helper by itself is enough only for formats without
    // that second requirement.
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(fileName);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

bool isOptionsDialog(QWidget *w)
{
    // Only the options dialog has a file name edit. This is how the handlers tell it apart from
    // the format dialog and the progress dialog.
    return w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) != nullptr;
}

// Rows without end, slowly enough for the progress dialog to show: only cancelling stops them.
class EndlessSource : public dataexport::RowSource {
public:
    // Declares a single integer field, then keeps adding the same one-cell row "42" with length 2.
    // It sleeps 1 ms every 1000 rows so that the run lasts long enough for the progress dialog to
    // be shown. The loop has a bound but no cancel check of its own.
    void read(db::RowSink &sink) override
    {
        db::FieldDef f;
        f.name = QStringLiteral("n");
        f.type = db::FieldType::Integer;
        sink.setFields({f});
        const char *cells[] = {"42"};
        const unsigned long lengths[] = {2};
        for (qint64 i = 0; i < 100000000; ++i) {
            if (i % 1000 == 0)
                QTest::qSleep(1);
            sink.addRow(cells, lengths);
        }
    }
};

class FailingSource : public dataexport::RowSource {
public:
    // Throws before declaring any fields. It stands for a read failure that is not a file error,
    // so the test can check that such an exception passes through execute unchanged.
    void read(db::RowSink &) override { throw db::SqlException(1146, "42S02", "Table 'x.t' doesn't exist"); }
};

} // namespace

class TestDataExporter : public QObject {
    Q_OBJECT
private slots:
    void exportsInTheChosenFormat();
    void optionsShowWhatTheFormatUses();
    void cancellingTheFormatChoiceWritesNothing();
    void fileErrorReachesTheCallerWithTheChoicesKept();
    void otherFailureEndsTheExport();
    void cancelInProgressLeavesNoFile();

private:
    // One temporary directory serves all the tests of this object. Each test uses its own file
    // names in it, and the directory is removed with the object.
    QTemporaryDir m_dir;
};

void TestDataExporter::exportsInTheChosenFormat()
{
    RecordingDesktop desk;
    desk.answers = {desktop::Answer::Yes}; // replace the file that is there
    // The empty file is created beforehand so the exporter finds an existing file and asks whether
    // to replace it. The recorded Yes answer lets the export continue.
    const QString file = m_dir.filePath("rows.json");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    db::Dataset d;
    fillNumbers(d, 10);
    dataexport::DatasetRowSource rows(d);
    desktop::DataExporter exporter(key);
    // The hint is expected to appear as the text of tableNameEdit even for JSON, a format whose
    // options leave that edit hidden.
    exporter.setTableNameHint(QStringLiteral("numeros"));
    QStringList seen;
    ModalDriver driver([&](QWidget *w) {
        seen << w->windowTitle();
        if (isOptionsDialog(w)) {
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("tableNameEdit"))->text(), QStringLiteral("numeros"));
            chooseFile(w, file);
        } else {
            chooseFormat(w, ExportFormat::SimpleJson);
        }
    });
    QCOMPARE(exporter.execute(rows), desktop::DataExporter::Result::Exported);
    // The options dialog title joins the options key and the chosen format's key. The list holds
    // only these two titles, so no modal progress dialog was handled for this short ten-row run.
    QCOMPARE(seen, (QStringList{"dexp_titulo", "dexp_opcoes - dexp_json"}));
    // The single box is the overwrite question. Its text starts with its key, and the file name
    // may follow after it.
    QCOMPARE(desk.boxes.size(), 1);
    QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
    QVERIFY(desk.boxes[0].text.startsWith("dexp_sobrescrever"));

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QJsonArray array = QJsonDocument::fromJson(written.readAll()).array();
    QCOMPARE(array.size(), 10);
    QCOMPARE(array[9].toObject().value("texto").toString(), QStringLiteral("row 9"));
    // The exporter keeps the choices from the finished run in settings(): the chosen format and
    // the file that was written.
    QCOMPARE(exporter.settings().format, ExportFormat::SimpleJson);
    QCOMPARE(exporter.settings().fileName, file);
}

void TestDataExporter::optionsShowWhatTheFormatUses()
{
    // Builds a fresh options dialog for the given format and lists which of five named controls
    // are visible. show() is needed because isVisible is false for every child while its window is
    // hidden. Each of the five names must exist for every format, because the lookup result is
    // used without a null check.
    const auto visible = [](ExportFormat format) {
        dataexport::ExportSettings s;
        s.format = format;
        desktop::ExportOptionsDialog dialog(key, s);
        dialog.show();
        QStringList shown;
        for (const char *name : {"tableNameEdit", "headerCheck", "separatorCombo", "quoteCombo", "texDocumentCheck"}) {
            if (dialog.findChild<QWidget *>(QLatin1String(name))->isVisible())
                shown << QLatin1String(name);
        }
        return shown;
    };
    QCOMPARE(visible(ExportFormat::Csv), (QStringList{"headerCheck", "separatorCombo", "quoteCombo"}));
    QCOMPARE(visible(ExportFormat::FixedLength), (QStringList{"headerCheck"}));
    QCOMPARE(visible(ExportFormat::SimpleJson), QStringList());
    QCOMPARE(visible(ExportFormat::Sql), (QStringList{"tableNameEdit"}));
    QCOMPARE(visible(ExportFormat::Tex), (QStringList{"tableNameEdit", "texDocumentCheck"}));

    // SQL needs a table name and every format a file before OK is possible.
    dataexport::ExportSettings s;
    s.format = ExportFormat::Sql;
    desktop::ExportOptionsDialog dialog(key, s);
    // OK goes from disabled with nothing filled in, to still disabled with only a file, to enabled
    // once the table name is also set.
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(m_dir.filePath("x.sql"));
    QVERIFY(!ok->isEnabled());
    dialog.findChild<QLineEdit *>(QStringLiteral("tableNameEdit"))->setText(QStringLiteral("t"));
    QVERIFY(ok->isEnabled());
    // The separator combo is hidden for SQL but still feeds settings(): choosing the item with
    // text "dexp_tab" yields a tab character as csvSeparator.
    auto *separator = dialog.findChild<QComboBox *>(QStringLiteral("separatorCombo"));
    separator->setCurrentIndex(separator->findText(QStringLiteral("dexp_tab")));
    QCOMPARE(dialog.settings().csvSeparator, QLatin1Char('\t'));
    QCOMPARE(dialog.settings().tableName, QStringLiteral("t"));
}

// Rejecting the first dialog ends the run as Cancelled. A count of one shows that the options
// dialog never opened.
void TestDataExporter::cancellingTheFormatChoiceWritesNothing()
{
    db::Dataset d;
    fillNumbers(d, 3);
    dataexport::DatasetRowSource rows(d);
    desktop::DataExporter exporter(key);
    int dialogs = 0;
    ModalDriver driver([&](QWidget *w) {
        ++dialogs;
        qobject_cast<QDialog *>(w)->reject();
    });
    QCOMPARE(exporter.execute(rows), desktop::DataExporter::Result::Cancelled);
    QCOMPARE(dialogs, 1);
}

void TestDataExporter::fileErrorReachesTheCallerWithTheChoicesKept()
{
    RecordingDesktop desk;
    db::Dataset d;
    fillNumbers(d, 5);
    dataexport::DatasetRowSource rows(d);
    desktop::DataExporter exporter(key);
    const QString bad = m_dir.filePath("no-such-folder/rows.csv");
    const QString good = m_dir.filePath("rows.csv");
    QStringList offered;
    QList<ExportFormat> formats;
    // The first options dialog gets the path in a missing folder and the second gets the good
    // path. A format dialog always gets JSON, and the format it offered on arrival is recorded
    // first.
    ModalDriver driver([&](QWidget *w) {
        if (!isOptionsDialog(w)) {
            formats << qobject_cast<desktop::ExportFormatDialog *>(w)->format();
            return chooseFormat(w, ExportFormat::SimpleJson);
        }
        offered << w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        chooseFile(w, offered.size() == 1 ? bad : good);
    });
    // The ExportFileError carries the path that failed. Any other exception type would escape this
    // catch and fail the test.
    try {
        exporter.execute(rows);
        QFAIL("a file that cannot be written must reach the caller");
    } catch (const dataexport::ExportFileError &e) {
        QCOMPARE(e.fileName(), bad);
    }
    // The exporter shows no box of its own; the caller decides what to say.
    QVERIFY(desk.boxes.isEmpty());
    // The next run starts from the choices that failed, for the user to correct.
    QCOMPARE(exporter.execute(rows), desktop::DataExporter::Result::Exported);
    // Traced over the two runs. The first options dialog starts with no file name and the second
    // starts with the failed path. The first format dialog offers Csv on a new exporter, and the
    // second offers the JSON that was chosen in the failed run.
    QCOMPARE(offered, (QStringList{QString(), bad}));
    QCOMPARE(formats, (QList<ExportFormat>{ExportFormat::Csv, ExportFormat::SimpleJson}));
    // The ".csv" in the good path's name does not change the format. The file is written as JSON
    // because that is the format chosen.
    QVERIFY(QFile::exists(good));
}

// A SQL error from the source comes out of execute as the same exception type. No box is shown,
// and no file is left at the chosen path even though the options dialog was completed once.
void TestDataExporter::otherFailureEndsTheExport()
{
    RecordingDesktop desk;
    FailingSource rows;
    desktop::DataExporter exporter(key);
    const QString file = m_dir.filePath("never.csv");
    int options = 0;
    ModalDriver driver([&](QWidget *w) {
        if (!isOptionsDialog(w))
            return chooseFormat(w, ExportFormat::Csv);
        ++options;
        chooseFile(w, file);
    });
    QVERIFY_THROWS_EXCEPTION(db::SqlException, exporter.execute(rows));
    QCOMPARE(options, 1);
    QVERIFY(desk.boxes.isEmpty());
    QVERIFY(!QFile::exists(file));
}

void TestDataExporter::cancelInProgressLeavesNoFile()
{
    EndlessSource rows;
    desktop::DataExporter exporter(key);
    const QString file = m_dir.filePath("endless.csv");
    bool progressShown = false;
    ModalDriver driver([&](QWidget *w) {
        // The progress dialog shows the general title key and not the options title. Cancelling it
        // must make execute return Cancelled.
        if (auto *progress = qobject_cast<QProgressDialog *>(w)) {
            progressShown = true;
            QCOMPARE(progress->windowTitle(), QStringLiteral("dexp_titulo"));
            progress->cancel();
        } else if (isOptionsDialog(w)) {
            chooseFile(w, file);
        } else {
            chooseFormat(w, ExportFormat::Csv);
        }
    });
    QCOMPARE(exporter.execute(rows), desktop::DataExporter::Result::Cancelled);
    QVERIFY(progressShown);
    QVERIFY(!QFile::exists(file));
    // The pattern with QDir::Hidden also catches dot-files, so no partial or temporary file whose
    // name starts with "endless" may be left behind.
    QCOMPARE(QDir(m_dir.path()).entryList({"endless*"}, QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestDataExporter)
#include "tst_dataexporter.moc"

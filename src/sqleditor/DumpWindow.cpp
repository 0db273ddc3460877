/*
 * Drives the dump dialog. The constructor fills the texts and lists from languageTexts, and the
 * buttons lead to onDump, which checks the destination and the file. dumpDatabase then reads the
 * options from the widgets, runs the dump under runDumpWithProgress into a buffer or an
 * AtomicFile, and reports the outcome. m_confirmedFile holds the one path the user has already
 * agreed to overwrite, set by the file dialog, by a Yes in mayWrite or by a finished run, so a
 * repeated dump to it asks nothing. The global dumpWindow names the newest instance and is cleared
 * only by that instance's destructor.
 */
#include "sqleditor/DumpWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "files/AtomicFile.h"
#include "formats/FormatSettings.h"
#include "sqleditor/DumpProgressDialog.h"
#include "ui_DumpWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>

// Set by each constructor, so with two dialogs alive it names the later one.
DumpWindow *dumpWindow = nullptr;

namespace {

// "Written: 3 tables with 1200 rows, 1 views, ..." in the chosen language.
QString summaryText(const DumpSummary &written)
{
    // The six counts go in this order: tables, rows, views, routines, triggers, events. The text
    // under ddump_c6 must take them in the same order.
    return formatPercentS(languageTexts->value("ddump_c6"),
                          {QString::number(written.tables), QString::number(written.rows), QString::number(written.views),
                           QString::number(written.routines), QString::number(written.triggers),
                           QString::number(written.events)});
}

} // namespace

// The dialog registers itself in dumpWindow right after setupUi. setUpWindow runs last, once the
// widgets it fills exist.
DumpWindow::DumpWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DumpWindow>())
{
    ui->setupUi(this);
    dumpWindow = this;
    connectHandler(ui->dumpButton, &QPushButton::clicked, this, &DumpWindow::onDump);
    connectHandler(ui->closeButton, &QPushButton::clicked, this, &DumpWindow::onClose);
    connectHandler(ui->browseFileButton, &QToolButton::clicked, this, &DumpWindow::onBrowseFile);
    setUpWindow();
}

// The global is cleared only when it still names this dialog, so destroying an older dialog leaves
// a newer one reachable.
DumpWindow::~DumpWindow()
{
    if (dumpWindow == this)
        dumpWindow = nullptr;
}

void DumpWindow::setUpWindow()
{
    setWindowTitle(languageTexts->value("ddump_titulo"));
    ui->titleLabel->setText(languageTexts->value("ddump_l1"));
    ui->subtitleLabel->setText(languageTexts->value("ddump_l2"));
    ui->introLabel->setText(languageTexts->value("ddump_l3") + QStringLiteral("\n\n") + languageTexts->value("ddump_l4"));
    ui->objectsGroup->setTitle(languageTexts->value("ddump_l5"));
    ui->tablesCheck->setText(languageTexts->value("ddump_l6"));
    ui->viewsCheck->setText(languageTexts->value("ddump_l7"));
    ui->triggersCheck->setText(languageTexts->value("ddump_l8"));
    ui->proceduresCheck->setText(languageTexts->value("ddump_l9"));
    ui->functionsCheck->setText(languageTexts->value("ddump_l10"));
    ui->eventsCheck->setText(languageTexts->value("ddump_l11"));
    ui->createDatabaseCheck->setText(languageTexts->value("ddump_l12"));
    ui->dataCheck->setText(languageTexts->value("ddump_l13"));
    ui->insertKindLabel->setText(languageTexts->value("ddump_l14"));
    ui->destinationLabel->setText(languageTexts->value("ddump_l15"));
    ui->fileLabel->setText(languageTexts->value("ddump_l16"));
    ui->dumpButton->setText(languageTexts->value("ddump_b1"));
    ui->closeButton->setText(languageTexts->value("ddump_b2"));

    // The combo order matters elsewhere. readOptions turns insertKindCombo's index into the insert
    // kind, and onDump and dumpDatabase treat destinationCombo index 1 as the clipboard and
    // anything else as the file.
    const QStringList kinds = {languageTexts->value("ddump_i1"), languageTexts->value("ddump_i2"), languageTexts->value("ddump_i3"),
                               languageTexts->value("ddump_i4")};
    ui->insertKindCombo->addItems(kinds);
    // The tooltip lists every choice, one per line, so a text cut off in the closed combo can
    // still be read.
    ui->insertKindCombo->setToolTip(kinds.join(u'\n'));
    ui->insertKindCombo->setCurrentIndex(0);
    const QStringList destinations = {languageTexts->value("ddump_i5"), languageTexts->value("ddump_i6")};
    ui->destinationCombo->addItems(destinations);
    ui->destinationCombo->setToolTip(destinations.join(u'\n'));
    ui->destinationCombo->setCurrentIndex(0);

    // Without a data module the banner stays as the form left it.
    if (dataModule)
        ui->bannerImage->setPixmap(dataModule->bannerPicture);
}

// Each time the dialog is shown, after QDialog has handled the event, it returns to the options
// page.
void DumpWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    onShown();
}

void DumpWindow::onShown()
{
    ui->pages->setCurrentWidget(ui->optionsPage);
    onOptionsPageShow();
}

// The dump button gets its ddump_b1 text back whenever the options page comes up.
void DumpWindow::onOptionsPageShow() { ui->dumpButton->setText(languageTexts->value("ddump_b1")); }

void DumpWindow::keyPressEvent(QKeyEvent *event) { onKeyDown(event); }

void DumpWindow::onKeyDown(QKeyEvent *event)
{
    // Escape closes the dialog through close() instead of going on to QDialog's own key handling.
    // Every other key does go on to QDialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DumpWindow::onClose() { close(); }

void DumpWindow::onBrowseFile()
{
    const QString filter = QStringLiteral("SQL (*.sql);;") + languageTexts->value("todos") + QStringLiteral(" (*)");
    // An empty name means the save dialog was cancelled, and the field and the confirmed path stay
    // as they were.
    const QString file = desktop::seam().saveFileName(this, languageTexts->value("ddump_l16"), ui->fileEdit->text(), filter);
    if (file.isEmpty())
        return;
    // The file dialog has asked about overwriting it already.
    ui->fileEdit->setText(file);
    // Remembered so that mayWrite does not ask a second time about this path.
    m_confirmedFile = file;
}

bool DumpWindow::mayWrite(const QString &file)
{
    // No question is asked when the path is the confirmed one or nothing exists there yet. The
    // comparison is on the exact string, so another spelling of the same path asks again.
    if (file == m_confirmedFile || !QFileInfo::exists(file))
        return true;
    // On No nothing is written. On Yes the path becomes the confirmed one, so later runs to it ask
    // nothing.
    if (!askYesNo(formatPercentS(languageTexts->value("ddump_c4"), {file})))
        return false;
    m_confirmedFile = file;
    return true;
}

void DumpWindow::onDump()
{
    // Index 1 is the clipboard, so no file name is needed or checked.
    if (ui->destinationCombo->currentIndex() == 1) {
        dumpDatabase();
        return;
    }
    // Surrounding blanks are dropped, and dumpDatabase trims the same way, so both see the same
    // path.
    const QString file = ui->fileEdit->text().trimmed();
    if (file.isEmpty()) {
        showInformation(languageTexts->value("ddump_c3"));
        return;
    }
    if (mayWrite(file))
        dumpDatabase();
}

DumpOptions DumpWindow::readOptions() const
{
    DumpOptions o;
    o.tables = ui->tablesCheck->isChecked();
    o.views = ui->viewsCheck->isChecked();
    o.procedures = ui->proceduresCheck->isChecked();
    o.functions = ui->functionsCheck->isChecked();
    o.triggers = ui->triggersCheck->isChecked();
    o.events = ui->eventsCheck->isChecked();
    o.data = ui->dataCheck->isChecked();
    o.createDatabase = ui->createDatabaseCheck->isChecked();
    // The combo's index, not its text, picks the insert kind, so the item order set in setUpWindow
    // must match sql::insertKindFromIndex.
    o.insertKind = sql::insertKindFromIndex(ui->insertKindCombo->currentIndex());
    // These are whatever the caller assigned to the public fields; left unset, they go in as empty
    // strings.
    o.charset = defaultCharset;
    o.collation = defaultCollation;
    o.header.software = QCoreApplication::applicationName();
    o.header.serverVersion = serverVersionText;
    // Without a connection, the header's database and host keep DumpOptions' own values.
    if (serverConnection) {
        o.header.database = serverConnection->database();
        o.header.host = serverConnection->hostName();
    }
    // The header time is taken when the options are read, just before the dump starts.
    o.header.dateTime = formats::dateTimeToText(QDateTime::currentDateTime());
    return o;
}

void DumpWindow::dumpDatabase()
{
    // Everything the dump needs is read from the widgets here. The lambdas passed to
    // runDumpWithProgress use only these locals, the buffer or file, and `written`.
    const DumpOptions options = readOptions();
    const bool toClipboard = ui->destinationCombo->currentIndex() == 1;
    const QString file = ui->fileEdit->text().trimmed();
    // Busy, but the progress window's Cancel button stays a button to click.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Each handled outcome below calls this before its message box, so the box appears with the
    // normal cursor.
    const auto restoreCursor = [] { QApplication::restoreOverrideCursor(); };
    DumpSummary written;
    try {
        if (toClipboard) {
            // The whole script is built in memory and reaches the clipboard only after the dump
            // has returned. A cancel or a failure throws past setClipboardText and leaves the
            // clipboard untouched.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            runDumpWithProgress(this, [&](const DumpProgressHook &hook) { written = writeDatabaseDump(options, buffer, hook); });
            // The buffer's bytes are read as UTF-8.
            desktop::seam().setClipboardText(QString::fromUtf8(buffer.data()));
        } else {
            // Written under a temporary name and renamed at the end: a failure leaves the file
            // that was there before, and never a part of a script.
            files::AtomicFile out(file);
            // A file that cannot be opened is reported like a failed write, through the
            // DumpWriteError handler below, with the file's error text.
            if (!out.open(QIODevice::WriteOnly))
                throw DumpWriteError(out.errorString());
            runDumpWithProgress(this, [&](const DumpProgressHook &hook) { written = writeDatabaseDump(options, out, hook); });
            // A failed commit goes to the same handler as a failed open.
            if (!out.commit())
                throw DumpWriteError(out.errorString());
            // Once the file is written, the path needs no overwrite question on the next run.
            m_confirmedFile = file;
        }
    } catch (const DumpCancelled &) {
        restoreCursor();
        showInformation(languageTexts->value("ddump_c5"));
        return;
    } catch (const WaitCancelled &) {
        restoreCursor();
        showInformation(languageTexts->value("ddump_c5"));
        return;
    } catch (const DumpWriteError &e) {
        restoreCursor();
        showError(failureText("erro_salvar_arquivo", e.message()));
        return;
    } catch (const db::SqlException &e) {
        restoreCursor();
        showError(failureText("ddump_c2", e.message()));
        return;
    } catch (const std::exception &e) {
        restoreCursor();
        // what() is read as local 8-bit text.
        showError(failureText("ddump_c2", QString::fromLocal8Bit(e.what())));
        return;
    }
    restoreCursor();
    // This is reached only when the dump returned normally, with `written` holding the counts that
    // writeDatabaseDump gave back.
    showInformation(languageTexts->value("ddump_c1") + u'\n' + summaryText(written));
}

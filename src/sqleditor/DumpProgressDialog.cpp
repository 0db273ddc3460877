#include "sqleditor/DumpProgressDialog.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ServerWait.h"
#include "core/WorkerHandoff.h"
#include "core/DataModule.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DumpProgressDialog::DumpProgressDialog(QWidget *parent)
    : QDialog(parent), m_object(new QLabel(this)), m_rows(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancelButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("DumpProgressDialog"));
    setWindowTitle(languageTexts->value("ddump_titulo"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(420);
    m_object->setObjectName(QStringLiteral("objectLabel"));
    m_object->setTextFormat(Qt::PlainText);
    m_object->setWordWrap(true);
    m_rows->setObjectName(QStringLiteral("rowsLabel"));
    m_bar->setObjectName(QStringLiteral("dumpProgressBar"));
    m_bar->setRange(0, 0);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setText(languageTexts->value("ddump_b3"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_object);
    layout->addWidget(m_rows);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancelButton, 0, Qt::AlignRight);
    connectHandler(m_cancelButton, &QPushButton::clicked, this, &DumpProgressDialog::requestCancel);
}

void DumpProgressDialog::showProgress(const DumpProgress &progress)
{
    if (m_cancel)
        return;
    // Each object is a hundred steps; a table's rows move through its steps by the server's
    // estimate, stopping short of the next object where the estimate was too low.
    m_bar->setRange(0, progress.total * 100);
    const qint64 part = progress.expectedRows > 0 ? qMin<qint64>(99, progress.rows * 100 / progress.expectedRows) : 0;
    m_bar->setValue(progress.done * 100 + int(part));
    if (!progress.object.isEmpty())
        m_object->setText(formatPercentS(languageTexts->value("ddump_p1"), {progress.object}));
    m_rows->setText(progress.rows > 0
                        ? formatPercentS(languageTexts->value("ddump_p2"), {QLocale().toString(progress.rows)})
                        : QString());
}

void DumpProgressDialog::requestCancel()
{
    if (m_cancel.exchange(true))
        return;
    m_cancelButton->setEnabled(false);
    m_rows->setText(languageTexts->value("ddump_p3"));
    if (m_onCancel)
        m_onCancel();
}

void DumpProgressDialog::reject() { requestCancel(); }

void DumpProgressDialog::closeEvent(QCloseEvent *event)
{
    // The window goes when the dump has ended; closing it asks the dump to stop.
    event->ignore();
    requestCancel();
}

void runDumpWithProgress(QWidget *parent, const std::function<void(const DumpProgressHook &)> &dump)
{
    DumpProgressDialog window(parent);
    QElapsedTimer sinceShown;
    sinceShown.start();
    // Worker thread: a new object shows at once, rows about ten times a second.
    const DumpProgressHook hook = [&window, &sinceShown](const DumpProgress &progress) {
        if (window.cancelRequested())
            return false;
        if (progress.rows == 0 || sinceShown.elapsed() >= 100) {
            sinceShown.restart();
            WorkerHandoff::runOnMainThread([&] { window.showProgress(progress); });
        }
        return !window.cancelRequested();
    };

    // A read that waits on the server ends at once on Cancel, not only between rows.
    ServerWait wait(*serverConnection);
    wait.setWindow(&window);
    window.setCancelAction([&wait] { wait.cancel(); });
    wait.run([&] { dump(hook); });
}

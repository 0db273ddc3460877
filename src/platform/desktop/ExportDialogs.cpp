/*
 * Builds the two export dialogs: a list to pick the format and a form for the file name and the
 * chosen format's options. The format list stores each format's enum value in its item and is
 * selected by row. The options dialog starts from a copy of the ExportSettings, and settings()
 * returns that copy with the form's values laid over it, so fields the form never shows pass
 * through unchanged. It shows only the rows that apply to the format, keeps OK disabled until a
 * file name (and for SQL a table name) is given, and asks before overwriting an existing file
 * unless that same name was just picked in the save dialog.
 */
#include "desktop/ExportDialogs.h"

#include "desktop/Desktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// language keys: dexp_titulo dexp_formato dexp_csv dexp_fixo dexp_xml dexp_xml_xsd dexp_json
// language keys: dexp_sql dexp_tex dexp_opcoes dexp_arquivo dexp_procurar dexp_tabela
// language keys: dexp_cabecalho dexp_separador dexp_aspas dexp_tab dexp_documento
// language keys: dexp_todos_arquivos dexp_sobrescrever confirmacao

namespace desktop {

using dataexport::ExportFormat;

QString exportFormatName(const TextLookup &texts, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Csv: return texts(QStringLiteral("dexp_csv"));
    case ExportFormat::FixedLength: return texts(QStringLiteral("dexp_fixo"));
    case ExportFormat::SimpleXml: return texts(QStringLiteral("dexp_xml"));
    case ExportFormat::XmlWithXsd: return texts(QStringLiteral("dexp_xml_xsd"));
    case ExportFormat::SimpleJson: return texts(QStringLiteral("dexp_json"));
    case ExportFormat::Sql: return texts(QStringLiteral("dexp_sql"));
    case ExportFormat::Tex: return texts(QStringLiteral("dexp_tex"));
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

ExportFormatDialog::ExportFormatDialog(const TextLookup &texts, QWidget *parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setWindowTitle(texts(QStringLiteral("dexp_titulo")));
    m_list->setObjectName(QStringLiteral("formatList"));
    // setFormat selects by row number, so row i must hold the format whose value is i; this
    // follows from AllFormats listing formats in enum order.
    for (ExportFormat format : dataexport::AllFormats) {
        auto *item = new QListWidgetItem(exportFormatName(texts, format), m_list);
        item->setData(Qt::UserRole, static_cast<int>(format));
    }
    // Ensures format() finds a current item even when setFormat is never called.
    m_list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts(QStringLiteral("dexp_formato")), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void ExportFormatDialog::setFormat(ExportFormat format)
{
    // The enum value is used directly as the row, as the item order from the constructor allows.
    m_list->setCurrentRow(static_cast<int>(format));
}

ExportFormat ExportFormatDialog::format() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // Csv is the answer only when nothing is selected.
    return item ? static_cast<ExportFormat>(item->data(Qt::UserRole).toInt()) : ExportFormat::Csv;
}

ExportOptionsDialog::ExportOptionsDialog(const TextLookup &texts, const dataexport::ExportSettings &settings,
                                         QWidget *parent)
    : QDialog(parent), m_texts(texts), m_settings(settings), m_fileName(new QLineEdit(this)),
      m_tableName(new QLineEdit(this)), m_header(new QCheckBox(texts(QStringLiteral("dexp_cabecalho")), this)),
      m_separator(new QComboBox(this)), m_quote(new QComboBox(this)),
      m_texDocument(new QCheckBox(texts(QStringLiteral("dexp_documento")), this))
{
    // Title reads "<options text> - <format name>".
    setWindowTitle(texts(QStringLiteral("dexp_opcoes")) + QStringLiteral(" - ")
                   + exportFormatName(texts, settings.format));
    m_fileName->setObjectName(QStringLiteral("fileNameEdit"));
    m_tableName->setObjectName(QStringLiteral("tableNameEdit"));
    m_header->setObjectName(QStringLiteral("headerCheck"));
    m_separator->setObjectName(QStringLiteral("separatorCombo"));
    m_quote->setObjectName(QStringLiteral("quoteCombo"));
    m_texDocument->setObjectName(QStringLiteral("texDocumentCheck"));

    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("browseButton"));
    browse->setText(texts(QStringLiteral("dexp_procurar")));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(browse);

    // Every widget is filled even when its row is hidden later, so settings() returns the incoming
    // values for options the format does not use.
    m_fileName->setText(settings.fileName);
    m_tableName->setText(settings.tableName);
    m_header->setChecked(settings.headerLine);
    m_texDocument->setChecked(settings.texDocument);
    const QList<std::pair<QString, QChar>> separators{
        {QStringLiteral(","), QLatin1Char(',')},
        {QStringLiteral(";"), QLatin1Char(';')},
        {texts(QStringLiteral("dexp_tab")), QLatin1Char('\t')},
        {QStringLiteral("|"), QLatin1Char('|')},
    };
    for (const auto &[label, separator] : separators)
        m_separator->addItem(label, QVariant::fromValue(separator));
    // findData gives -1 for a separator that is none of the four, and max turns that into row 0; a
    // stored ':' therefore shows as "," and comes back from settings() as ','.
    m_separator->setCurrentIndex(std::max(0, m_separator->findData(QVariant::fromValue(settings.csvSeparator))));
    m_quote->addItem(QStringLiteral("\""), QVariant::fromValue(QChar(QLatin1Char('"'))));
    m_quote->addItem(QStringLiteral("'"), QVariant::fromValue(QChar(QLatin1Char('\''))));
    // Same fallback for the quote: an unknown quote character becomes the double quote.
    m_quote->setCurrentIndex(std::max(0, m_quote->findData(QVariant::fromValue(settings.csvQuote))));

    auto *form = new QFormLayout;
    form->addRow(texts(QStringLiteral("dexp_arquivo")), fileRow);
    form->addRow(texts(QStringLiteral("dexp_tabela")), m_tableName);
    form->addRow(m_header);
    form->addRow(texts(QStringLiteral("dexp_separador")), m_separator);
    form->addRow(texts(QStringLiteral("dexp_aspas")), m_quote);
    form->addRow(m_texDocument);
    const ExportFormat format = settings.format;
    const bool csv = format == ExportFormat::Csv;
    const bool named = format == ExportFormat::Sql || format == ExportFormat::SimpleXml
                       || format == ExportFormat::XmlWithXsd || format == ExportFormat::Tex;
    // Only these formats write a table name, so the row is hidden for Csv, FixedLength and
    // SimpleJson.
    form->setRowVisible(m_tableName, named);
    form->setRowVisible(m_header, csv || format == ExportFormat::FixedLength);
    form->setRowVisible(m_separator, csv);
    form->setRowVisible(m_quote, csv);
    form->setRowVisible(m_texDocument, format == ExportFormat::Tex);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(480);

    // Goes to this class's accept(), which repeats the OK rule and asks about overwriting before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QToolButton::clicked, this, &ExportOptionsDialog::browse);
    connect(m_fileName, &QLineEdit::textChanged, this, &ExportOptionsDialog::updateOkButton);
    connect(m_tableName, &QLineEdit::textChanged, this, &ExportOptionsDialog::updateOkButton);
    // Needed because the texts were set before the textChanged connections existed, so no signal
    // has run the check yet.
    updateOkButton();
}

dataexport::ExportSettings ExportOptionsDialog::settings() const
{
    dataexport::ExportSettings s = m_settings;
    s.fileName = m_fileName->text().trimmed();
    s.tableName = m_tableName->text();
    s.headerLine = m_header->isChecked();
    s.csvSeparator = m_separator->currentData().value<QChar>();
    s.csvQuote = m_quote->currentData().value<QChar>();
    s.texDocument = m_texDocument->isChecked();
    return s;
}

void ExportOptionsDialog::browse()
{
    const ExportFormat format = m_settings.format;
    const QString suffix = dataexport::defaultSuffix(format);
    // With suffix "csv" the filter is "<format name> (*.csv);;<all files text> (*)".
    const QString filter = QStringLiteral("%1 (*.%2);;%3 (*)")
                               .arg(exportFormatName(m_texts, format), suffix,
                                    m_texts(QStringLiteral("dexp_todos_arquivos")));
    QString name = m_fileName->text().trimmed();
    // An empty file name with a table name starts the save dialog at "<home>/<table>.<suffix>".
    if (name.isEmpty() && !m_tableName->text().isEmpty())
        name = QDir::home().filePath(m_tableName->text() + QLatin1Char('.') + suffix);
    name = desktop::seam().saveFileName(this, m_texts(QStringLiteral("dexp_titulo")), name, filter);
    // An empty answer means the dialog was cancelled; the field keeps its text.
    if (name.isEmpty())
        return;
    // Recorded before the suffix is added: picking "/tmp/orders" stores "/tmp/orders" but fills
    // "/tmp/orders.csv", so accept() still asks if that file already exists.
    m_confirmedFile = name;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + suffix;
    m_fileName->setText(name);
}

void ExportOptionsDialog::updateOkButton()
{
    const bool needsTable = m_settings.format == ExportFormat::Sql;
    // The file name is trimmed before the test, so spaces alone do not enable OK; the table name
    // is tested as typed.
    m_ok->setEnabled(!m_fileName->text().trimmed().isEmpty() && (!needsTable || !m_tableName->text().isEmpty()));
}

void ExportOptionsDialog::accept()
{
    // Keeps the dialog open while the OK rule fails, whatever path reached accept().
    if (!m_ok->isEnabled())
        return;
    const QString name = m_fileName->text().trimmed();
    // Asks only for an existing regular file whose name differs from the one picked in the save
    // dialog; "%s" in the question becomes the name, and any answer but Yes keeps the dialog open.
    if (name != m_confirmedFile && QFileInfo(name).isFile()) {
        const QString question = m_texts(QStringLiteral("dexp_sobrescrever")).replace(QLatin1String("%s"), name);
        if (desktop::messageBox(question, m_texts(QStringLiteral("confirmacao")), BoxKind::Question) != Answer::Yes)
            return;
    }
    QDialog::accept();
}

} // namespace desktop

#pragma once
// The data exporter's dialogs: the choice of format, and the file with the options of the
// chosen format. Texts come from the language keys with the prefix "dexp_".
#include "desktop/TextLookup.h"
#include "export/ExportSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace desktop {

// The name of a format in the current language.
QString exportFormatName(const TextLookup &texts, dataexport::ExportFormat format);

class ExportFormatDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportFormatDialog(const TextLookup &texts, QWidget *parent = nullptr);
    void setFormat(dataexport::ExportFormat format);
    dataexport::ExportFormat format() const;

private:
    QListWidget *m_list;
};

class ExportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ExportOptionsDialog(const TextLookup &texts, const dataexport::ExportSettings &settings,
                        QWidget *parent = nullptr);
    dataexport::ExportSettings settings() const;

    // Asks before replacing a file that the file dialog has not already confirmed.
    void accept() override;

private:
    void browse();
    void updateOkButton();

    TextLookup m_texts;
    dataexport::ExportSettings m_settings;
    QString m_confirmedFile;
    QLineEdit *m_fileName;
    QLineEdit *m_tableName;
    QCheckBox *m_header;
    QComboBox *m_separator;
    QComboBox *m_quote;
    QCheckBox *m_texDocument;
    QPushButton *m_ok = nullptr;
};

} // namespace desktop

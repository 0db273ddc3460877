#pragma once
// The field editor: adds a field (column) to a table or changes one, on a page per database
// family, and shows the DDL on the SQL page of the structure-editor frame.
//
//   FieldEditor dialog;
//   dialog.tableName = "clientes";
//   dialog.operation = "E";
//   dialog.fieldData = {"nome_campo=id", "tipo_campo=int", ...};   // the field list's row
//   if (dialog.exec() == QDialog::Accepted) { /* reload the fields and the DDL */ }
//
// The loader of the current family (`serverFamily`) runs when the dialog is shown; in edit mode
// the MySQL loader also reads what the field list lacks (ColumnDetails.h) so that an edit of
// one property writes every other one back unchanged. Main thread only.
#include "sql/FieldStatements.h"
#include "tabledesigner/StructureEditorFrame.h"

#include <QStringList>
#include <memory>

namespace Ui {
class FieldEditor;
}
namespace db {
class Dataset;
}

class FieldEditor : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit FieldEditor(QWidget *parent = nullptr);
    ~FieldEditor() override;

    std::unique_ptr<Ui::FieldEditor> ui;

    // "I" new field, "E" edit an existing field.
    QString operation = QStringLiteral("I");
    // The field list's current row as name=value lines (empty for a new field).
    QStringList fieldData;
    QString tableName;
    // SQLite, edit only: the main window's field list, its current row the field edited.
    db::Dataset *fieldList = nullptr;
    // The MySQL clause of the field as loaded (edit only): Execute without a change runs nothing.
    QString referenceScript;

    QString buildMySqlScript() override;
    QString buildFirebirdScript() override;

    void prepare() override;
    void loadMySql() override;
    void loadPostgres() override;
    void loadSqlite() override;
    void loadFirebird() override;

    void onMySqlTypeChanged();
    void onPostgresTypeChanged();
    void onSqliteTypeChanged();
    void onFirebirdTypeChanged();
    void onFirebirdSubTypeChanged();
    void onFirebirdCharsetChanged();
    void onDomainChanged();
    void onBasicKindChosen();
    void onDomainKindChosen();
    void onComputedKindChosen();
    void onBasicGeneratorChoiceChanged();
    void onDomainGeneratorChoiceChanged();
    void onBasicAutoIncrementToggled();
    void onBasicTriggerToggled();
    void onBasicProcedureToggled();
    void onDomainAutoIncrementToggled();
    void onDomainTriggerToggled();
    void onDomainProcedureToggled();
    void onBasicAutoIncrementPageShown();
    void onDomainAutoIncrementPageShown();

    // The value of a fieldData line ("" when there is none).
    QString dataValue(const QString &name) const;

private:
    sql::MySqlField mysqlField() const;
    sql::FirebirdField firebirdField() const;
    // The name of a new field: "new_field", or with a date-time suffix when the table has one.
    QString newFieldName() const;
    // Copies the values the Firebird kinds share from the notebook page being left.
    void copyFirebirdValues(int target);

    int m_firebirdPage = 0;
    // Edit, MySQL: what the field list lacks, read from the server.
    QString m_defaultExpression;
    // The default as loaded when the server holds it as a string literal.
    QString m_literalDefault;
    bool m_defaultIsLiteral = false;
    QString m_onUpdateFunction;
    QString m_generatedExpression;
    QString m_generatedKind;
    bool m_invisible = false;
    bool m_compressed = false;
    QString m_srid;
    QString m_check;
};

// The dialog while it is open.
extern FieldEditor *activeFieldEditor;

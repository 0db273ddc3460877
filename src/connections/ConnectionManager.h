#pragma once
// The connection manager: a modal dialog over the settings table "hosts" (`dataModule->hostsTable`) in
// which the user registers, tests and deletes connections and opens the shared connection.
// Every change is written to the settings database at once, through the "hosts" store
// (HostStore.h); connecting and testing go through the connect sequence (ConnectSequence.h).
//
//   ConnectionManager dialog(this);
//   if (dialog.exec() == QDialog::Accepted) loadConnection();   // `serverConnection` is open
#include "connections/ConnectionKinds.h"
#include "connections/HostStore.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class ConnectionManager;
}
namespace db {
class DatasetModel;
}

class ConnectionManager : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionManager(QWidget *parent = nullptr);
    ~ConnectionManager() override;

    // "I" while a new row is being entered, "E" otherwise.
    QString operation;

    void onShown();
    void showCurrentRow();
    void onKindChanged();
    void onDatabaseInputEntered();
    void onNew();
    void onDelete();
    void onSave();
    void onTest();
    void onConnect();
    void onCreateDatabase();
    void onCancel();
    void onGridDoubleClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    // Titles and visible columns of connectionsGrid; the query's fields are replaced on every open.
    void applyGridLayout();
    void followCurrentRow();
    // Puts the grid's selection on the query's current row, leaving the inputs as they are.
    void selectCurrentGridRow();
    void gridRowSelected(int row);
    // Reads the list again (its order may change).
    void reopenList();
    // Drops the row started with New and not saved.
    void abandonPendingRow();
    // What the inputs show, to tell whether the user changed them since they were filled.
    QStringList inputSnapshot() const;
    void rememberShownInputs();
    // Before the inputs are filled anew: when they hold changes, asks whether to save them.
    // False when the user keeps editing (Cancel) or the save was refused.
    bool settleChangedInputs();
    // A blank or duplicate name or a bad port: a warning, the focus on the input; false.
    bool checkNameInput();
    bool checkPortInput();
    // Save's work; false when an input was refused.
    bool saveInputs();
    void onBrowseDatabaseFile();
    bool handleKey(QKeyEvent *event);
    bool queryEditing() const;
    // The text of the database input that is shown: the file path or the combo's text.
    QString shownDatabaseText() const;
    ConnectionValues inputValues() const;
    // The row the inputs describe, as Save stores it ("senha" protected or empty, "porta" parsed).
    HostRow inputRow() const;
    // A plain password of the current row is stored again in protected form.
    void protectPlainStoredPassword();
    void goToRow(int row);

    std::unique_ptr<Ui::ConnectionManager> ui;
    db::DatasetModel *m_model = nullptr;
    QString m_databaseFileFilter;
    QStringList m_shownInputs;
    bool m_syncingGrid = false;
};

// The dialog while it exists (the application-wide error handling cancels it).
extern ConnectionManager *activeConnectionManager;

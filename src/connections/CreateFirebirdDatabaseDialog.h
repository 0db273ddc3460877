#pragma once
// The create-database dialog of Firebird and InterBase, `CreateFirebirdDatabaseDialog`. It creates the
// database file through the server on `temporaryConnection` (prepared by its opener) or, for the
// protocols other than "firebird-2.5" / "firebirdd-2.5", on a connection of its own, and can
// register it in "hosts". Its texts are fixed, not language texts. Modal result: Accepted once
// a database was created.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class CreateFirebirdDatabaseDialog;
}
namespace sql {
struct FirebirdDatabaseOptions;
}

class CreateFirebirdDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateFirebirdDatabaseDialog(QWidget *parent = nullptr);
    ~CreateFirebirdDatabaseDialog() override;

    void setUpWindow();
    void onCharsetChanged();
    void onRegisterToggled();
    void onBrowse();
    void onCreate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    sql::FirebirdDatabaseOptions databaseOptions() const;
    // The two ways of creating the file; false (the error box shown) on a failure.
    bool createOnTemporaryConnection(int port);
    bool createOnOwnConnection(int port);
    void registerConnection(int port);

    std::unique_ptr<Ui::CreateFirebirdDatabaseDialog> ui;
    QStringList m_pairs;
};

// The setting (group "opcoes_gerais") whose value fills the dialog's password input; empty
// unless the user sets it.
inline constexpr char kFirebirdPasswordSetting[] = "senha_admin_firebird";

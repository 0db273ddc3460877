#pragma once
// The create-database dialog of the MySQL family, `CreateMySqlDatabaseDialog`. It creates the database
// on `temporaryConnection` (which its opener creates, gives a protocol and frees) and can register
// it as a connection in "hosts". Modal result: Accepted once a database was created, Rejected
// otherwise.
//
//   TemporaryConnection temporary;
//   temporary->setProtocol("mysql-5");
//   CreateMySqlDatabaseDialog dialog(parent);
//   dialog.fillServerInputs(host, user, password, port);   // optional, from an open connection
//   dialog.selectCharset("latin1", "latin1_swedish_ci");
//   dialog.exec();
//
// A failure to connect or to create goes to the application-wide handler; the dialog stays open.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class CreateMySqlDatabaseDialog;
}

class CreateMySqlDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateMySqlDatabaseDialog(QWidget *parent = nullptr);
    ~CreateMySqlDatabaseDialog() override;

    // The server inputs, from an open connection.
    void fillServerInputs(const QString &host, const QString &user, const QString &password, int port);
    // Chooses a character set and then a collation of its list; a character set the list lacks
    // chooses "default", a collation the list lacks the empty item.
    void selectCharset(const QString &charset, const QString &collation);

    void setUpWindow();
    void onCharsetChanged();
    void onRegisterToggled();
    void onCreate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Stores the new database as a connection in "hosts"; port is the written-back port.
    void registerConnection(int port);

    std::unique_ptr<Ui::CreateMySqlDatabaseDialog> ui;
    QStringList m_pairs;
};

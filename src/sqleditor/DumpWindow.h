#pragma once
// The database dump dialog: the user picks the object kinds, the data, CREATE DATABASE, the
// kind of insert and the destination (a file or the clipboard), and runs the dump of the
// current database of `serverConnection` as often as wanted; the dialog stays open after each run.
//
//   DumpWindow dialog(this);
//   dialog.defaultCharset = "utf8mb4"; dialog.defaultCollation = "utf8mb4_general_ci";
//   dialog.exec();
#include "sqleditor/DatabaseDump.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class DumpWindow;
}

class DumpWindow : public QDialog {
    Q_OBJECT
public:
    explicit DumpWindow(QWidget *parent = nullptr);
    ~DumpWindow() override;

    // The database's default character set and collation, for CREATE DATABASE.
    QString defaultCharset;
    QString defaultCollation;

    void onShown();
    void onOptionsPageShow();
    void onDump();
    void onClose();
    // Builds the script from the options as they stand and delivers it, then says so.
    void dumpDatabase();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUpWindow();
    void onKeyDown(QKeyEvent *event);
    void onBrowseFile();
    DumpOptions readOptions() const;
    // False when the file exists, the user did not pick it in the file dialog or write it in
    // this dialog before, and answers No to overwriting it.
    bool mayWrite(const QString &file);

    std::unique_ptr<Ui::DumpWindow> ui;
    QString m_confirmedFile;
};

// The dialog while it exists.
extern DumpWindow *dumpWindow;

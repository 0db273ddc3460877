#pragma once
// The routines page: the procedures and functions of the current database, their DDL panel,
// and what the list offers: a new procedure from the template, editing, dropping, renaming
// (created again under the new name from the server's own text, then the old one dropped),
// the comment, the CREATE and DROP scripts, the vendor's reference page.
#include "mainwindow/ObjectListPage.h"

#include <memory>

namespace Ui {
class RoutinesPage;
}

class RoutinesPage : public ObjectListPage {
    Q_OBJECT
public:
    RoutinesPage(const Links &links, QWidget *parent = nullptr);
    ~RoutinesPage() override;

    void newObject() override;

protected:
    QString readDdl() const override;
    void editObject() override;
    void dropObjects() override;
    void renameObject() override;
    void editComment() override;
    QString createText() const override;
    QString dropText() const override;

private:
    std::unique_ptr<Ui::RoutinesPage> ui;
};

#pragma once
// The triggers page: the triggers of the current database, their DDL panel, and what the
// list offers: a new trigger from the template, editing, dropping, renaming (created again
// under the new name, then the old one dropped), the CREATE and DROP scripts. No family keeps
// a comment on a trigger: the comment item edits a text that goes nowhere.
#include "mainwindow/ObjectListPage.h"

#include <memory>

namespace Ui {
class TriggersPage;
}

class TriggersPage : public ObjectListPage {
    Q_OBJECT
public:
    TriggersPage(const Links &links, QWidget *parent = nullptr);
    ~TriggersPage() override;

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
    std::unique_ptr<Ui::TriggersPage> ui;
};

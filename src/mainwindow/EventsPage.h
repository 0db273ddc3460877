#pragma once
// The events page: the scheduled events of the current database (a server without events
// hides the page and reads none), their DDL panel, and what the list offers: a new event from
// the template, editing, dropping, renaming in place, the comment, the CREATE and DROP
// scripts.
#include "mainwindow/ObjectListPage.h"

#include <memory>

namespace Ui {
class EventsPage;
}

class EventsPage : public ObjectListPage {
    Q_OBJECT
public:
    EventsPage(const Links &links, QWidget *parent = nullptr);
    ~EventsPage() override;

    // A server without events reads none.
    void reload() override;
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
    std::unique_ptr<Ui::EventsPage> ui;
};

#pragma once
// The views page: the views of the current database, their properties panel (the view's
// fields and its DDL), and what the list offers: a new view from the template, editing,
// dropping, renaming, the comment (Firebird), showing the view's rows in the data tab, the
// CREATE, DROP and SELECT scripts, the vendor's reference page. The views are choices of the
// data tab too: a reload asks the data tab first and starts it afresh.
#include "mainwindow/ObjectListPage.h"

#include <memory>

namespace Ui {
class ViewsPage;
}

class ViewsPage : public ObjectListPage {
    Q_OBJECT
public:
    ViewsPage(const Links &links, QWidget *parent = nullptr);
    ~ViewsPage() override;

    void newObject() override;
    // The current view's fields, read while the properties panel is shown.
    db::Dataset *fieldsList() const { return m_fields; }
    // The SELECT of the current view, its columns named (read for this once while the
    // properties panel is hidden).
    QString selectScript();

protected:
    QString readDdl() const override;
    void loadPanel() override;
    void emptyPanel() override;
    void editObject() override;
    void dropObjects() override;
    void renameObject() override;
    void editComment() override;
    QString createText() const override;
    QString dropText() const override;
    void addItems(QMenu *popup) override;
    void addScriptItems(QMenu *toEditor, QMenu *toClipboard) override;

private:
    void loadFields();
    void showData();

    std::unique_ptr<Ui::ViewsPage> ui;
    db::Dataset *m_fields = nullptr;
};

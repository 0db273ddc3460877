/*
 * Creates the always-on-top notes window centred on its parent and keeps notesWindow pointing at
 * the latest one. Closing clears that pointer before the window deletes itself.
 */
#include "sqleditor/NotesWindow.h"

#include "ui_NotesWindow.h"

#include <QCloseEvent>

NotesWindow *notesWindow = nullptr;

NotesWindow::NotesWindow(QWidget *centreOn)
    : QWidget(centreOn, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::NotesWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(320, 240);
    // Centres the 320 by 240 frame on the parent's frame; without a parent, the window keeps its
    // default place.
    if (centreOn) {
        QRect area = geometry();
        area.moveCenter(centreOn->frameGeometry().center());
        move(area.topLeft());
    }
    notesWindow = this;
}

NotesWindow::~NotesWindow()
{
    if (notesWindow == this)
        notesWindow = nullptr;
}

void NotesWindow::closeEvent(QCloseEvent *event)
{
    // Clears the global before the close goes through, so nothing reaches the closing window
    // through notesWindow.
    onClosing();
    QWidget::closeEvent(event);
}

void NotesWindow::onClosing()
{
    // Freed by WA_DeleteOnClose once the close has gone through.
    if (notesWindow == this)
        notesWindow = nullptr;
}

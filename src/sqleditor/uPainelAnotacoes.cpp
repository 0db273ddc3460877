/*
 * Stay-on-top notes window that frees itself when closed. The global fPainelAnotacoes tracks the
 * most recently built window. FormClose and the destructor clear it only while it still points
 * here, so an older window that closes leaves a newer one registered.
 */
#include "sqleditor/uPainelAnotacoes.h"

#include "ui_uPainelAnotacoes.h"

#include <QCloseEvent>

TfPainelAnotacoes *fPainelAnotacoes = nullptr;

TfPainelAnotacoes::TfPainelAnotacoes(QWidget *centro)
    : QWidget(centro, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfPainelAnotacoes>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(320, 240);
    if (centro) {
        // Read after the resize, so the 320x240 box is the one that gets centred on the parent's
        // frame.
        QRect area = geometry();
        area.moveCenter(centro->frameGeometry().center());
        move(area.topLeft());
    }
    fPainelAnotacoes = this;
}

TfPainelAnotacoes::~TfPainelAnotacoes()
{
    if (fPainelAnotacoes == this)
        fPainelAnotacoes = nullptr;
}

void TfPainelAnotacoes::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfPainelAnotacoes::FormClose()
{
    // Freed by WA_DeleteOnClose once the close has gone through.
    if (fPainelAnotacoes == this)
        fPainelAnotacoes = nullptr;
}

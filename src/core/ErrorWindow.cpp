#include "core/ErrorWindow.h"

#include "core/Handlers.h"
#include "ui_ErrorWindow.h"

#include <QApplication>
#include <QStyle>

ErrorWindow *fErros = nullptr;

namespace {

constexpr QSize kSmallest(500, 134);
constexpr QSize kLargest(700, 500);

// The width the label needs to show its longest line unwrapped.
int unwrappedWidth(const QLabel *label)
{
    int width = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        width = qMax(width, label->fontMetrics().horizontalAdvance(line));
    return width;
}

} // namespace

ErrorWindow::ErrorWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::ErrorWindow>())
{
    ui->setupUi(this);
    fErros = this;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui->Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    QFont titulo = ui->Label1->font();
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->BitBtn2->hide();

    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &ErrorWindow::BitBtn1Click);
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &ErrorWindow::BitBtn2Click);
    FormCreate();
}

ErrorWindow::~ErrorWindow()
{
    if (fErros == this)
        fErros = nullptr;
}

void ErrorWindow::FormCreate()
{
    setWindowTitle(QCoreApplication::applicationName());
}

void ErrorWindow::BitBtn1Click()
{
    accept();
}

void ErrorWindow::BitBtn2Click()
{
    QCoreApplication::processEvents();
    done(Leave);
}

void ErrorWindow::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QDialog::setVisible(visible);
        return;
    }
    ensurePolished();
    const QMargins margens = layout()->contentsMargins();
    const int extra = margens.left() + margens.right() + ui->Image2->sizeHint().width() + layout()->spacing();
    const int texto = qMax(unwrappedWidth(ui->Label1), unwrappedWidth(ui->Label2));
    const int largura = qBound(kSmallest.width(), texto + extra + 8, kLargest.width());
    const int altura = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(largura) : sizeHint().height();
    resize(largura, qBound(kSmallest.height(), altura, kLargest.height()));
    QDialog::setVisible(true);
}

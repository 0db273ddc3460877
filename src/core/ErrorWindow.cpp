/*
 * Builds the unexpected-error dialog. The constructor sets its warning icon, bold title and
 * buttons, hides Leave, and registers the window as activeErrorWindow until it is destroyed.
 * Continue accepts the dialog; Leave ends it with the Leave code. The first show sizes the window
 * to the widest unwrapped line of its title and message, bounded by kSmallest and kLargest.
 */
#include "core/ErrorWindow.h"

#include "core/Handlers.h"
#include "ui_ErrorWindow.h"

#include <QApplication>
#include <QStyle>

ErrorWindow *activeErrorWindow = nullptr;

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
    activeErrorWindow = this;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    QFont titleFont = ui->titleLabel->font();
    titleFont.setBold(true);
    ui->titleLabel->setFont(titleFont);
    ui->leaveButton->hide();

    connectHandler(ui->continueButton, &QPushButton::clicked, this, &ErrorWindow::onContinue);
    connectHandler(ui->leaveButton, &QPushButton::clicked, this, &ErrorWindow::onLeave);
    setUpWindow();
}

ErrorWindow::~ErrorWindow()
{
    // The global is cleared only while it still points here, so a window that registered later
    // stays registered.
    if (activeErrorWindow == this)
        activeErrorWindow = nullptr;
}

void ErrorWindow::setUpWindow()
{
    setWindowTitle(QCoreApplication::applicationName());
}

void ErrorWindow::onContinue()
{
    accept();
}

void ErrorWindow::onLeave()
{
    QCoreApplication::processEvents();
    done(Leave);
}

void ErrorWindow::setVisible(bool visible)
{
    // Hiding, or showing a window that is already visible, passes straight through; only a show
    // from hidden resizes.
    if (!visible || isVisible()) {
        QDialog::setVisible(visible);
        return;
    }
    // Polishing first applies the style, so the fonts, margins and spacing measured below are the
    // final ones.
    ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    const int extra = margins.left() + margins.right() + ui->iconLabel->sizeHint().width() + layout()->spacing();
    const int textWidth = qMax(unwrappedWidth(ui->titleLabel), unwrappedWidth(ui->messageLabel));
    // For example, texts 300 wide with 80 of margins, icon and spacing give 388, raised to 500;
    // texts 700 wide give 788, cut to 700.
    const int windowWidth = qBound(kSmallest.width(), textWidth + extra + 8, kLargest.width());
    // When the height depends on the width, as with wrapping labels, it is taken at the width just
    // chosen; otherwise the size hint's height is used.
    const int windowHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(windowWidth) : sizeHint().height();
    resize(windowWidth, qBound(kSmallest.height(), windowHeight, kLargest.height()));
    QDialog::setVisible(true);
}

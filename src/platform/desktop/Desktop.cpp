/*
 * Implements the real desktop behind Seam with Qt: message and input boxes, file dialogs, opening
 * web pages or documents, the clipboard, a beep, and a restart through pkexec. seam() hands out
 * the installed object when setSeam has stored one, and otherwise a function-local static Seam, so
 * every call routes through whichever is in force at the time. Boxes that take no parent attach to
 * the active window.
 */
#include "desktop/Desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {

namespace {

// Installed seam, not owned here; while it is null, seam() answers with the real desktop.
Seam *g_installed = nullptr;

// May be null when no window of the program has focus, and the box then opens without a parent.
QWidget *activeParent()
{
    return QApplication::activeWindow();
}

} // namespace

Answer Seam::messageBox(const QString &text, const QString &caption, BoxKind kind)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    // Error, Warning and Information keep the single Ok button and Ok default; only the two
    // question kinds change the buttons and default to Yes.
    switch (kind) {
    case BoxKind::Error:
        icon = QMessageBox::Critical;
        break;
    case BoxKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case BoxKind::Information:
        icon = QMessageBox::Information;
        break;
    case BoxKind::Question:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        defaultButton = QMessageBox::Yes;
        break;
    case BoxKind::QuestionCancel:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
        break;
    }
    QMessageBox box(icon, caption, text, buttons, activeParent());
    box.setDefaultButton(defaultButton);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Also reached when Ok closes a one-button box, which maps to Answer::Ok.
    default:
        // Escape on a Yes/No box counts as No.
        return kind == BoxKind::Question ? Answer::No
             : kind == BoxKind::QuestionCancel ? Answer::Cancel
                                               : Answer::Ok;
    }
}

bool Seam::inputBox(const QString &caption, const QString &prompt, QString &value, bool masked)
{
    bool ok = false;
    const QString text = QInputDialog::getText(activeParent(), caption, prompt,
                                               masked ? QLineEdit::Password : QLineEdit::Normal,
                                               value, &ok);
    // On cancel, value keeps the default the caller passed in.
    if (ok)
        value = text;
    return ok;
}

QString Seam::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Seam::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

bool Seam::openUrl(const QString &url)
{
    const QUrl parsed(url);
    // A bare path is a document to open with its application.
    if (parsed.scheme().size() <= 1)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(url));
    return QDesktopServices::openUrl(parsed);
}

void Seam::setClipboardText(const QString &text)
{
    // With no clipboard available the text is dropped and nothing is reported.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString Seam::clipboardText()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->text();
    return {};
}

void Seam::playSuccessSound()
{
    QApplication::beep();
}

bool Seam::restartAsAdministrator()
{
    // Without pkexec on the search path, nothing is started and the call reports failure.
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty())
        return false;
    // pkexec clears the environment; the display variables are passed on so the program can
    // open its window again.
    QStringList args{QStringLiteral("env")};
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the variables set in this process are passed, each as a NAME=value argument to env,
    // which pkexec runs.
    for (const char *name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        const QString key = QString::fromLatin1(name);
        if (env.contains(key))
            args << key + QLatin1Char('=') + env.value(key);
    }
    args << QCoreApplication::applicationFilePath();
    // True means only that pkexec was started; a refused authentication is not seen here.
    return QProcess::startDetached(pkexec, args);
}

Seam &seam()
{
    // Built on the first call and kept until the program ends; an installed seam takes precedence.
    static Seam realDesktop;
    return g_installed ? *g_installed : realDesktop;
}

void setSeam(Seam *seam)
{
    // Only the pointer is stored, so the object must outlive its use until setSeam(nullptr).
    g_installed = seam;
}

} // namespace desktop

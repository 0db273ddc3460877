/*
 * Installs itself as the desktop seam while it lives, records each call in its public lists, and
 * answers from the queued lists in order.
 */
#include "RecordingDesktop.h"

RecordingDesktop::RecordingDesktop()
{
    desktop::setSeam(this);
}

RecordingDesktop::~RecordingDesktop()
{
    // Clears the seam only when no later object has replaced it meanwhile.
    if (&desktop::seam() == this)
        desktop::setSeam(nullptr);
}

desktop::Answer RecordingDesktop::messageBox(const QString &text, const QString &caption,
                                             desktop::BoxKind kind)
{
    boxes.append({text, caption, kind});
    // A queued answer is used whatever the box kind: with answers {Yes} and two question boxes,
    // the first gets Yes and the second No.
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (kind) {
    case desktop::BoxKind::Question:
    case desktop::BoxKind::QuestionCancel:
        return desktop::Answer::No;
    default:
        return desktop::Answer::Ok;
    }
}

bool RecordingDesktop::inputBox(const QString &caption, const QString &prompt, QString &value,
                                bool masked)
{
    inputBoxes.append({caption, prompt, masked});
    // Recorded before the check, so a cancelled box still shows in inputBoxes.
    if (inputs.isEmpty())
        return false;
    value = inputs.takeFirst();
    return true;
}

QString RecordingDesktop::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    // Open and save dialogs share the fileNames queue and take from it in call order.
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString RecordingDesktop::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

bool RecordingDesktop::openUrl(const QString &url)
{
    openedUrls.append(url);
    return true;
}

void RecordingDesktop::setClipboardText(const QString &text)
{
    clipboard = text;
}

QString RecordingDesktop::clipboardText()
{
    return clipboard;
}

void RecordingDesktop::playSuccessSound()
{
    ++sounds;
}

bool RecordingDesktop::restartAsAdministrator()
{
    ++restarts;
    return true;
}

#pragma once
// The program's calls into the desktop, behind one replaceable object so that tests answer
// message and input boxes with scripted answers instead of blocking on a modal box.
//
//   desktop::messageBox(text, caption, desktop::BoxKind::Error);
//   if (desktop::messageBox(q, c, desktop::BoxKind::Question) == desktop::Answer::Yes) ...
//
// Tests: desktop::setSeam(&recorder) with a subclass of desktop::Seam (tests/support).
#include <QString>
#include <QStringList>

class QWidget;

namespace desktop {

enum class BoxKind {
    Error,          // error icon, OK
    Warning,        // warning icon, OK
    Information,    // information icon, OK
    Question,       // Yes, No
    QuestionCancel, // Yes, No, Cancel
};

enum class Answer { Ok, Yes, No, Cancel };

class Seam {
public:
    virtual ~Seam() = default;
    virtual Answer messageBox(const QString &text, const QString &caption, BoxKind kind);
    // Returns false when the user cancelled; value holds the default on entry.
    virtual bool inputBox(const QString &caption, const QString &prompt, QString &value, bool masked);
    // Empty text when the user cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    virtual bool openUrl(const QString &url);      // a web page or a document
    virtual void setClipboardText(const QString &text);
    virtual QString clipboardText();
    virtual void playSuccessSound();
    // Starts the program again with administrator rights; false when that failed.
    virtual bool restartAsAdministrator();
};

// The seam in force (the real desktop unless a test installed another).
Seam &seam();
// Installs a seam; nullptr restores the real desktop. The caller keeps ownership.
void setSeam(Seam *seam);

inline Answer messageBox(const QString &text, const QString &caption, BoxKind kind)
{
    return seam().messageBox(text, caption, kind);
}
inline bool inputBox(const QString &caption, const QString &prompt, QString &value, bool masked = false)
{
    return seam().inputBox(caption, prompt, value, masked);
}

} // namespace desktop

#pragma once
// A desktop seam for tests: records every message and input box and answers from a script.
//
//   RecordingDesktop desk;            // installs itself, restores the real desktop at scope end
//   desk.answers = {desktop::Answer::Yes};
//   desk.inputs = {"secret"};
//   ... run the code ...
//   QCOMPARE(desk.boxes.size(), 1);
//   QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Error);
#include "desktop/Desktop.h"

#include <QList>
#include <QStringList>

class RecordingDesktop : public desktop::Seam {
public:
    struct Box {
        QString text;
        QString caption;
        desktop::BoxKind kind;
    };
    struct Input {
        QString caption;
        QString prompt;
        bool masked;
    };

    RecordingDesktop();
    ~RecordingDesktop() override;

    // Answers given in order; when they run out: Ok for OK boxes, No for questions.
    QList<desktop::Answer> answers;
    // Texts given to input boxes in order; when they run out the box is cancelled.
    QStringList inputs;
    QStringList fileNames;   // answers to open/save dialogs, "" when they run out
    QList<Box> boxes;
    QList<Input> inputBoxes;
    QStringList openedUrls;
    QString clipboard;
    int sounds = 0;
    int restarts = 0;

    desktop::Answer messageBox(const QString &text, const QString &caption, desktop::BoxKind kind) override;
    bool inputBox(const QString &caption, const QString &prompt, QString &value, bool masked) override;
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override;
    bool openUrl(const QString &url) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;
    void playSuccessSound() override;
    bool restartAsAdministrator() override;
};

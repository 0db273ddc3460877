/*
 * Implements the memo dialog. On the first show, memoText goes into a plain text editor with its
 * line breaks made plain. On OK it is written back, converted to the line ending checked in a
 * three-item menu. checkLineEnding keeps the menu items exclusive and copies the chosen picture
 * and text onto the drop-down button; lineEnding() reads the choice back as 0, 1 or 2 for
 * DataModule's conversions. Toolbar buttons change the case of the selection, toggle wrapping and
 * load or save a file, while Cancel and Escape close without touching memoText.
 */
#include "sqleditor/MemoEditor.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/DataModule.h"
#include "desktop/Desktop.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/ScriptFile.h"
#include "ui_MemoEditor.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

// Each constructor sets this; it is cleared only by the destructor of the instance it still points
// at.
MemoEditor *memoEditorWindow = nullptr;

namespace {

// The file dialog filter shared by open and save: .txt first, then all files.
const QString kTextFileFilter = QStringLiteral("*.txt (*.txt);;*.* (*)");

// The picture of a line ending on the drop-down button: its control characters written out.
QIcon lineEndingPicture(const QString &name)
{
    // 32 by 16 pixels, the icon size the constructor gives the button, so the label is not scaled.
    QPixmap glyphImage(32, 16);
    glyphImage.fill(Qt::transparent);
    QPainter p(&glyphImage);
    QFont glyphFont = p.font();
    glyphFont.setPixelSize(9);
    glyphFont.setBold(true);
    p.setFont(glyphFont);
    p.setPen(QColor(0x20, 0x4A, 0x87));
    p.drawText(glyphImage.rect(), Qt::AlignCenter, name);
    return QIcon(glyphImage);
}

// Shifts only 'a'..'z' or 'A'..'Z' by 32 (for example 'b', 98, becomes 'B', 66); every other
// character, accented letters included, stays as it is.
QString mapAscii(const QString &memoValue, bool toUpperCase)
{
    QString output = memoValue;
    for (QChar &c : output) {
        const char16_t u = c.unicode();
        if (toUpperCase && u >= u'a' && u <= u'z')
            c = QChar(u - 32);
        else if (!toUpperCase && u >= u'A' && u <= u'Z')
            c = QChar(u + 32);
    }
    return output;
}

} // namespace

QString toAsciiUpper(const QString &memoValue)
{
    return mapAscii(memoValue, true);
}

QString toAsciiLower(const QString &memoValue)
{
    return mapAscii(memoValue, false);
}

QString swapLetterCase(const QString &memoValue)
{
    QString output;
    DataModule::toggleCase(memoValue, output);
    return output;
}

MemoEditor::MemoEditor(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::MemoEditor>())
{
    ui->setupUi(this);
    memoEditorWindow = this;

    lineEndingMenu = new QMenu(this);
    lineEndingMenu->setObjectName(QStringLiteral("lineEndingMenu"));
    crLfAction = lineEndingMenu->addAction(lineEndingPicture(QStringLiteral("CR LF")), QString());
    lfAction = lineEndingMenu->addAction(lineEndingPicture(QStringLiteral("LF")), QString());
    crAction = lineEndingMenu->addAction(lineEndingPicture(QStringLiteral("CR")), QString());
    // Object names in the same order as the actions in the loop below.
    const char *names[] = {"crLfAction", "lfAction", "crAction"};
    int n = 0;
    for (QAction *item : {crLfAction, lfAction, crAction}) {
        item->setObjectName(QString::fromLatin1(names[n++]));
        item->setCheckable(true);
    }
    // CR LF stays checked until onShown checks the detected ending.
    crLfAction->setChecked(true);
    ui->lineEndingButton->setMenu(lineEndingMenu);
    ui->lineEndingButton->setIconSize(QSize(32, 16));
    ui->openFileButton->setIcon(editorGlyph(EditorGlyph::Open));
    ui->saveFileButton->setIcon(editorGlyph(EditorGlyph::Save));
    ui->wordWrapButton->setIcon(editorGlyph(EditorGlyph::Wrap));
    ui->upperCaseButton->setIcon(editorGlyph(EditorGlyph::UpperCase));
    ui->lowerCaseButton->setIcon(editorGlyph(EditorGlyph::LowerCase));
    ui->swapCaseButton->setIcon(editorGlyph(EditorGlyph::SwapCase));

    connectHandler(crLfAction, &QAction::triggered, this, &MemoEditor::onCrLf);
    connectHandler(lfAction, &QAction::triggered, this, &MemoEditor::onLf);
    connectHandler(crAction, &QAction::triggered, this, &MemoEditor::onCr);
    connectHandler(ui->lineEndingButton, &QToolButton::clicked, this, &MemoEditor::onLineEndingButton);
    connectHandler(ui->openFileButton, &QToolButton::clicked, this, &MemoEditor::onOpenFile);
    connectHandler(ui->saveFileButton, &QToolButton::clicked, this, &MemoEditor::onSaveFile);
    connectHandler(ui->wordWrapButton, &QToolButton::clicked, this, &MemoEditor::onWordWrap);
    connectHandler(ui->upperCaseButton, &QToolButton::clicked, this, &MemoEditor::onUpperCase);
    connectHandler(ui->lowerCaseButton, &QToolButton::clicked, this, &MemoEditor::onLowerCase);
    connectHandler(ui->swapCaseButton, &QToolButton::clicked, this, &MemoEditor::onSwapCase);
    connectHandler(ui->okButton, &QPushButton::clicked, this, &MemoEditor::onOk);
    connectHandler(ui->cancelButton, &QPushButton::clicked, this, &MemoEditor::onCancel);
    setUpWindow();
}

MemoEditor::~MemoEditor()
{
    if (memoEditorWindow == this)
        memoEditorWindow = nullptr;
}

void MemoEditor::setUpWindow()
{
    // Each line-ending item is a fixed system name followed by the shared line-break word.
    ui->cancelButton->setText(languageTexts->value("dmemo_0"));
    const QString lineBreaks = languageTexts->value("dmemo_1");
    crLfAction->setText(QStringLiteral("Windows\u00AE ") + lineBreaks);
    lfAction->setText(QStringLiteral("Linux (Unix) ") + lineBreaks);
    crAction->setText(QStringLiteral("Mac OS ") + lineBreaks);
}

void MemoEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads memoText, so hiding and showing again keeps the edits and does not
    // append the detected marker a second time.
    if (m_shown)
        return;
    m_shown = true;
    onShown();
}

void MemoEditor::onShown()
{
    ui->openFileButton->setToolTip(languageTexts->value("dmemo_3"));
    ui->saveFileButton->setToolTip(languageTexts->value("dmemo_4"));
    ui->wordWrapButton->setToolTip(languageTexts->value("dmemo_5"));
    ui->upperCaseButton->setToolTip(languageTexts->value("dmemo_6"));
    ui->lowerCaseButton->setToolTip(languageTexts->value("dmemo_7"));
    ui->swapCaseButton->setToolTip(languageTexts->value("dmemo_8"));
    // Shown with plain line breaks whatever the text holds; the ending chosen applies on OK.
    QString shown;
    // 1 stands for LF, the same code that lineEnding() uses.
    DataModule::convertLineBreaks(memoText, 1, shown);
    ui->textEdit->setPlainText(shown);
    QAction *detected = crLfAction;
    // 1 picks LF and 2 picks CR; any other result leaves CR LF as the detected ending.
    switch (DataModule::detectLineBreaks(memoText)) {
    case 1: detected = lfAction; break;
    case 2: detected = crAction; break;
    default: break;
    }
    // The detected item gets an extra marker text, which checkLineEnding then also puts into the
    // button's tooltip.
    detected->setText(detected->text() + QLatin1Char(' ') + languageTexts->value("dmemo_9"));
    checkLineEnding(detected);
    ui->textEdit->setFocus();
}

int MemoEditor::lineEnding() const
{
    if (lfAction->isChecked())
        return 1;
    if (crAction->isChecked())
        return 2;
    return 0;
}

void MemoEditor::checkLineEnding(QAction *item)
{
    // Unchecks the other two items, because the actions are checkable but are not in an exclusive
    // group.
    for (QAction *other : {crLfAction, lfAction, crAction})
        other->setChecked(other == item);
    ui->lineEndingButton->setIcon(item->icon());
    ui->lineEndingButton->setToolTip(languageTexts->value("dmemo_2") + QStringLiteral("\r\n\r\n") + item->text());
}

void MemoEditor::onCrLf()
{
    checkLineEnding(crLfAction);
}

void MemoEditor::onLf()
{
    checkLineEnding(lfAction);
}

void MemoEditor::onCr()
{
    checkLineEnding(crAction);
}

void MemoEditor::onLineEndingButton()
{
    // A plain click on the button also opens its menu.
    ui->lineEndingButton->showMenu();
}

void MemoEditor::onOpenFile()
{
    const QString path = desktop::seam().openFileName(this, ui->openFileButton->toolTip(), QString(), kTextFileFilter);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    try {
        // The file's text replaces the whole editor content; a read error arrives as runtime_error
        // and is shown, leaving the text unchanged.
        ui->textEdit->setPlainText(readScriptFile(path).text);
    } catch (const std::runtime_error &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void MemoEditor::onSaveFile()
{
    const QString path = desktop::seam().saveFileName(this, ui->saveFileButton->toolTip(), QStringLiteral("memo.txt"),
                                                      kTextFileFilter);
    if (path.isEmpty())
        return;
    // The lines as the dialog would hand them back: with the line ending chosen.
    QString memoValue;
    DataModule::convertLineBreaks(ui->textEdit->toPlainText(), lineEnding(), memoValue);
    try {
        // Always written with the UTF-8 setting, whatever file the text came from.
        writeScriptFile(path, memoValue, ScriptEncoding::Utf8);
    } catch (const std::runtime_error &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void MemoEditor::onWordWrap()
{
    // True when wrapping is off now, so each click switches between no wrap and wrap at the widget
    // width, and the button's check state follows.
    const bool lineBreak = ui->textEdit->lineWrapMode() == QPlainTextEdit::NoWrap;
    ui->textEdit->setLineWrapMode(lineBreak ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    ui->wordWrapButton->setChecked(lineBreak);
}

void MemoEditor::convertSelection(QString (*convert)(const QString &))
{
    QTextCursor cursor = ui->textEdit->textCursor();
    // QTextCursor hands line breaks of a selection back as U+2029.
    const QString selectedPart = cursor.selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    // An empty or blanks-only selection is left alone.
    if (selectedPart.trimmed().isEmpty())
        return;
    // insertText replaces the selection with the converted text; setting the cursor back puts the
    // editor's caret at its end.
    cursor.insertText(convert(selectedPart));
    ui->textEdit->setTextCursor(cursor);
}

void MemoEditor::onUpperCase()
{
    convertSelection(&toAsciiUpper);
}

void MemoEditor::onLowerCase()
{
    convertSelection(&toAsciiLower);
}

void MemoEditor::onSwapCase()
{
    convertSelection(&swapLetterCase);
}

void MemoEditor::onOk()
{
    accept();
}

void MemoEditor::onCancel()
{
    reject();
}

void MemoEditor::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here as a reject, so memoText keeps the caller's value.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MemoEditor::done(int result)
{
    // On accept, the text is converted inside done, so memoText holds the result by the time
    // exec() returns to the caller.
    QDialog::done(result);
    if (result == QDialog::Accepted)
        onClosing();
}

void MemoEditor::onClosing()
{
    // Every line break of the edited text becomes the checked ending; with CR checked, for
    // example, each line ends in a lone CR.
    DataModule::convertLineBreaks(ui->textEdit->toPlainText(), lineEnding(), memoText);
}

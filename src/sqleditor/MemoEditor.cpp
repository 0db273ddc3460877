#include "sqleditor/MemoEditor.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/uDados.h"
#include "desktop/Desktop.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/ScriptFile.h"
#include "ui_MemoEditor.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

MemoEditor *fMemoEditorDBGrid = nullptr;

namespace {

const QString kFiltroTexto = QStringLiteral("*.txt (*.txt);;*.* (*)");

// The picture of a line ending on the drop-down button: its control characters written out.
QIcon figuraQuebraLinha(const QString &nome)
{
    QPixmap figura(32, 16);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    QFont fonte = p.font();
    fonte.setPixelSize(9);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(QColor(0x20, 0x4A, 0x87));
    p.drawText(figura.rect(), Qt::AlignCenter, nome);
    return QIcon(figura);
}

QString mapeiaAscii(const QString &texto, bool maiusculas)
{
    QString saida = texto;
    for (QChar &c : saida) {
        const char16_t u = c.unicode();
        if (maiusculas && u >= u'a' && u <= u'z')
            c = QChar(u - 32);
        else if (!maiusculas && u >= u'A' && u <= u'Z')
            c = QChar(u + 32);
    }
    return saida;
}

} // namespace

QString maiusculasAscii(const QString &texto)
{
    return mapeiaAscii(texto, true);
}

QString minusculasAscii(const QString &texto)
{
    return mapeiaAscii(texto, false);
}

QString alternaCaixa(const QString &texto)
{
    QString saida;
    Tdm::AlternaCaixa(texto, saida);
    return saida;
}

MemoEditor::MemoEditor(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::MemoEditor>())
{
    ui->setupUi(this);
    fMemoEditorDBGrid = this;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuItem1 = PopupMenu1->addAction(figuraQuebraLinha(QStringLiteral("CR LF")), QString());
    MenuItem2 = PopupMenu1->addAction(figuraQuebraLinha(QStringLiteral("LF")), QString());
    MenuItem3 = PopupMenu1->addAction(figuraQuebraLinha(QStringLiteral("CR")), QString());
    const char *nomes[] = {"MenuItem1", "MenuItem2", "MenuItem3"};
    int n = 0;
    for (QAction *item : {MenuItem1, MenuItem2, MenuItem3}) {
        item->setObjectName(QString::fromLatin1(nomes[n++]));
        item->setCheckable(true);
    }
    MenuItem1->setChecked(true);
    ui->ToolButton1->setMenu(PopupMenu1);
    ui->ToolButton1->setIconSize(QSize(32, 16));
    ui->ToolButton3->setIcon(editorGlyph(EditorGlyph::Open));
    ui->ToolButton4->setIcon(editorGlyph(EditorGlyph::Save));
    ui->ToolButton6->setIcon(editorGlyph(EditorGlyph::Wrap));
    ui->ToolButton8->setIcon(editorGlyph(EditorGlyph::UpperCase));
    ui->ToolButton9->setIcon(editorGlyph(EditorGlyph::LowerCase));
    ui->ToolButton10->setIcon(editorGlyph(EditorGlyph::SwapCase));

    connectHandler(MenuItem1, &QAction::triggered, this, &MemoEditor::MenuItem1Click);
    connectHandler(MenuItem2, &QAction::triggered, this, &MemoEditor::MenuItem2Click);
    connectHandler(MenuItem3, &QAction::triggered, this, &MemoEditor::MenuItem3Click);
    connectHandler(ui->ToolButton1, &QToolButton::clicked, this, &MemoEditor::ToolButton1Click);
    connectHandler(ui->ToolButton3, &QToolButton::clicked, this, &MemoEditor::ToolButton3Click);
    connectHandler(ui->ToolButton4, &QToolButton::clicked, this, &MemoEditor::ToolButton4Click);
    connectHandler(ui->ToolButton6, &QToolButton::clicked, this, &MemoEditor::ToolButton6Click);
    connectHandler(ui->ToolButton8, &QToolButton::clicked, this, &MemoEditor::ToolButton8Click);
    connectHandler(ui->ToolButton9, &QToolButton::clicked, this, &MemoEditor::ToolButton9Click);
    connectHandler(ui->ToolButton10, &QToolButton::clicked, this, &MemoEditor::ToolButton10Click);
    connectHandler(ui->btSalvar, &QPushButton::clicked, this, &MemoEditor::btSalvarClick);
    connectHandler(ui->btCancelar, &QPushButton::clicked, this, &MemoEditor::btCancelarClick);
    FormCreate();
}

MemoEditor::~MemoEditor()
{
    if (fMemoEditorDBGrid == this)
        fMemoEditorDBGrid = nullptr;
}

void MemoEditor::FormCreate()
{
    ui->btCancelar->setText(Idioma->value("dmemo_0"));
    const QString quebras = Idioma->value("dmemo_1");
    MenuItem1->setText(QStringLiteral("Windows\u00AE ") + quebras);
    MenuItem2->setText(QStringLiteral("Linux (Unix) ") + quebras);
    MenuItem3->setText(QStringLiteral("Mac OS ") + quebras);
}

void MemoEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

void MemoEditor::FormShow()
{
    ui->ToolButton3->setToolTip(Idioma->value("dmemo_3"));
    ui->ToolButton4->setToolTip(Idioma->value("dmemo_4"));
    ui->ToolButton6->setToolTip(Idioma->value("dmemo_5"));
    ui->ToolButton8->setToolTip(Idioma->value("dmemo_6"));
    ui->ToolButton9->setToolTip(Idioma->value("dmemo_7"));
    ui->ToolButton10->setToolTip(Idioma->value("dmemo_8"));
    // Shown with plain line breaks whatever the text holds; the ending chosen applies on OK.
    QString mostrado;
    Tdm::ConverteQuebraLinha(Texto, 1, mostrado);
    ui->CampoMemo->setPlainText(mostrado);
    QAction *detectado = MenuItem1;
    switch (Tdm::DetectaQuebraLinha(Texto)) {
    case 1: detectado = MenuItem2; break;
    case 2: detectado = MenuItem3; break;
    default: break;
    }
    detectado->setText(detectado->text() + QLatin1Char(' ') + Idioma->value("dmemo_9"));
    marcaQuebraLinha(detectado);
    ui->CampoMemo->setFocus();
}

int MemoEditor::quebraLinha() const
{
    if (MenuItem2->isChecked())
        return 1;
    if (MenuItem3->isChecked())
        return 2;
    return 0;
}

void MemoEditor::marcaQuebraLinha(QAction *item)
{
    for (QAction *outro : {MenuItem1, MenuItem2, MenuItem3})
        outro->setChecked(outro == item);
    ui->ToolButton1->setIcon(item->icon());
    ui->ToolButton1->setToolTip(Idioma->value("dmemo_2") + QStringLiteral("\r\n\r\n") + item->text());
}

void MemoEditor::MenuItem1Click()
{
    marcaQuebraLinha(MenuItem1);
}

void MemoEditor::MenuItem2Click()
{
    marcaQuebraLinha(MenuItem2);
}

void MemoEditor::MenuItem3Click()
{
    marcaQuebraLinha(MenuItem3);
}

void MemoEditor::ToolButton1Click()
{
    ui->ToolButton1->showMenu();
}

void MemoEditor::ToolButton3Click()
{
    const QString arquivo = desktop::seam().openFileName(this, ui->ToolButton3->toolTip(), QString(), kFiltroTexto);
    if (arquivo.isEmpty())
        return;
    try {
        ui->CampoMemo->setPlainText(readScriptFile(arquivo).text);
    } catch (const std::runtime_error &erro) {
        showError(QString::fromUtf8(erro.what()));
    }
}

void MemoEditor::ToolButton4Click()
{
    const QString arquivo = desktop::seam().saveFileName(this, ui->ToolButton4->toolTip(), QStringLiteral("memo.txt"),
                                                         kFiltroTexto);
    if (arquivo.isEmpty())
        return;
    // The lines as the dialog would hand them back: with the line ending chosen.
    QString texto;
    Tdm::ConverteQuebraLinha(ui->CampoMemo->toPlainText(), quebraLinha(), texto);
    try {
        writeScriptFile(arquivo, texto, ScriptEncoding::Utf8);
    } catch (const std::runtime_error &erro) {
        showError(QString::fromUtf8(erro.what()));
    }
}

void MemoEditor::ToolButton6Click()
{
    const bool quebra = ui->CampoMemo->lineWrapMode() == QPlainTextEdit::NoWrap;
    ui->CampoMemo->setLineWrapMode(quebra ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    ui->ToolButton6->setChecked(quebra);
}

void MemoEditor::trocaSelecao(QString (*converte)(const QString &))
{
    QTextCursor cursor = ui->CampoMemo->textCursor();
    // QTextCursor hands line breaks of a selection back as U+2029.
    const QString selecao = cursor.selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    if (selecao.trimmed().isEmpty())
        return;
    cursor.insertText(converte(selecao));
    ui->CampoMemo->setTextCursor(cursor);
}

void MemoEditor::ToolButton8Click()
{
    trocaSelecao(&maiusculasAscii);
}

void MemoEditor::ToolButton9Click()
{
    trocaSelecao(&minusculasAscii);
}

void MemoEditor::ToolButton10Click()
{
    trocaSelecao(&alternaCaixa);
}

void MemoEditor::btSalvarClick()
{
    accept();
}

void MemoEditor::btCancelarClick()
{
    reject();
}

void MemoEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MemoEditor::done(int result)
{
    QDialog::done(result);
    if (result == QDialog::Accepted)
        FormClose();
}

void MemoEditor::FormClose()
{
    Tdm::ConverteQuebraLinha(ui->CampoMemo->toPlainText(), quebraLinha(), Texto);
}

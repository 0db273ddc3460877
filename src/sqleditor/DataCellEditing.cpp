#include "sqleditor/DataCellEditing.h"

#include "core/Messages.h"
#include "core/DataModule.h"
#include "db/Dataset.h"
#include "desktop/Desktop.h"
#include "sqleditor/MemoEditor.h"

#include <QFile>
#include <stdexcept>

namespace {

std::optional<QString> dialogoMemo(QWidget *parent, const QString &texto)
{
    MemoEditor editor(parent);
    editor.memoText = texto;
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.memoText;
}

CellMemoEditor &editorAtual()
{
    static CellMemoEditor editor = dialogoMemo;
    return editor;
}

} // namespace

void setMemoEditor(CellMemoEditor editor)
{
    editorAtual() = editor ? std::move(editor) : CellMemoEditor(dialogoMemo);
}

std::optional<QString> editaMemo(QWidget *parent, const QString &texto)
{
    return editorAtual()(parent, texto);
}

bool editaCelulaMemo(QWidget *parent, db::Dataset &dados, int campo)
{
    const int linha = dados.recNo();
    const QString antes = linha >= 0 ? dados.text(linha, campo) : QString();
    const std::optional<QString> texto = editaMemo(parent, antes);
    if (!texto || *texto == antes)
        return false;
    dados.edit();
    dados.setFieldValue(campo, *texto);
    return true;
}

bool carregaArquivoCelula(QWidget *parent, db::Dataset &dados, int campo, const QString &titulo)
{
    const QString caminho = desktop::seam().openFileName(parent, titulo, QString(), QString());
    if (caminho.isEmpty())
        return false;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(arquivo.errorString().toStdString());
    const QByteArray bytes = arquivo.readAll();
    dados.edit();
    dados.setFieldValue(campo, bytes);
    return true;
}

bool campoAceitaValor(const db::Dataset &dados, int campo)
{
    if (!dados.field(campo).readOnly)
        return true;
    showError(formatPercentS(Idioma->value("dados_coluna_somente_leitura"), {dados.field(campo).name}));
    return false;
}

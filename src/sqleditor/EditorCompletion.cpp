#include "sqleditor/EditorCompletion.h"

#include "core/Handlers.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Query.h"
#include "sql/CatalogueStatements.h"
#include "sqleditor/CompletionPopup.h"

#include <Qsci/qsciscintilla.h>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The tables and views of the database `name` (MySQL); empty when it names none, or none that
// can be read.
QStringList tablesOfDatabase(const QString &name)
{
    QStringList tabelas;
    if (!Conexao || !Conexao->connected() || Conexao->family() != db::Family::MySQL)
        return tabelas;
    try {
        db::Query consulta(Conexao);
        consulta.setReadOnly(true);
        consulta.setSQL(sql::completionTablesStatement(name, mysqlLiteral));
        consulta.open();
        for (int linha = 0; linha < consulta.rowCount(); ++linha)
            tabelas << consulta.text(linha, 0);
    } catch (const std::exception &) {
        // The list simply stays the full one.
    }
    return tabelas;
}

} // namespace

EditorCompletion::EditorCompletion(QsciScintilla *editor)
    : QObject(editor), m_editor(editor), m_popup(new CompletionPopup(editor)), m_timer(new QTimer(this))
{
    m_popup->setKindOf([this](const QString &value) { return completionKind(m_lists, value); });
    m_popup->setNarrowsToTypedWord(true);
    connectHandler(m_popup, &CompletionPopup::accepted, this, &EditorCompletion::accept);
    m_timer->setSingleShot(true);
    m_timer->setInterval(1);
    connectHandler(m_timer, &QTimer::timeout, this, &EditorCompletion::execute);
    editor->installEventFilter(this);
    connect(editor, &QsciScintilla::SCN_CHARADDED, this, [this](int character) {
        if (character == '.')
            m_timer->start();
    });
}

void EditorCompletion::load()
{
    m_lists = CompletionLists{};
    DataModule::CarregaTabelasVisoes(m_lists.tables);
    if (TipoBanco == u"mysql") {
        m_lists.keywords = PalavrasChaveMySQL.split(QLatin1Char(','), Qt::SkipEmptyParts);
        m_lists.types = TiposMySQL.split(QLatin1Char(','), Qt::SkipEmptyParts);
        m_lists.functions = FuncoesMySQL.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    m_fullList = fullCompletionList(m_lists);
    m_popup->setItems(m_fullList);
}

void EditorCompletion::execute()
{
    m_timer->stop();
    int linha = 0, coluna = 0;
    m_editor->getCursorPosition(&linha, &coluna);
    const QString texto = m_editor->text(linha);
    const int inicio = wordStartColumn(texto, coluna);
    if (inicio > 0 && !texto.trimmed().isEmpty()) {
        const QString nome = texto.at(inicio - 1) == u'.' ? nameBeforeDot(texto, inicio - 1) : QString();
        const QString tabela = tableNamed(m_lists, nome);
        m_lists.fields.clear();
        m_lists.otherTables.clear();
        if (!tabela.isEmpty()) {
            DataModule::ListaCamposTabela(m_lists.fields, tabela, true);
            m_popup->setItems(m_lists.fields);
        } else {
            if (!nome.isEmpty())
                m_lists.otherTables = tablesOfDatabase(nome);
            m_popup->setItems(m_lists.otherTables.isEmpty() ? m_fullList : m_lists.otherTables);
        }
    }
    m_popup->popUp();
}

void EditorCompletion::accept(const QString &value, QChar key)
{
    bool reabre = false;
    m_popup->replaceTypedWord(acceptedText(m_lists, value, key, TipoBanco, &reabre));
    if (reabre)
        m_timer->start();
}

bool EditorCompletion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
            try {
                execute();
            } catch (...) {
                handleUnhandledException(std::current_exception());
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

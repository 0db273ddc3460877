#pragma once
// What the main window's openers of the structure editors share: the dialog in its global
// (`activeFieldEditor`, `activeKeyEditor` ...) for one modal run, freed and reset
// whatever happens, and a list's current row handed over as name=value lines.
//
//   DialogWhileOpen<KeyEditor> chave(activeKeyEditor);
//   chave.dialogo->DadosChave = linhaComoDados(mChaves);
#include "db/Dataset.h"

#include <QStringList>

template <class Dialogo>
struct DialogWhileOpen {
    explicit DialogWhileOpen(Dialogo *&global) : global(global)
    {
        dialogo = new Dialogo();
        global = dialogo;
    }
    ~DialogWhileOpen()
    {
        global = nullptr;
        delete dialogo;
    }
    DialogWhileOpen(const DialogWhileOpen &) = delete;
    DialogWhileOpen &operator=(const DialogWhileOpen &) = delete;
    Dialogo *&global;
    Dialogo *dialogo;
};

// The current row of a list as name=value lines, in column order.
inline QStringList linhaComoDados(const db::Dataset *lista)
{
    QStringList dados;
    const int linha = lista->recNo();
    for (int coluna = 0; coluna < lista->fieldCount(); ++coluna)
        dados << lista->fields().at(coluna).name + QLatin1Char('=') + lista->text(linha, coluna);
    return dados;
}

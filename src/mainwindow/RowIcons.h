#pragma once
// The 16 x 16 pictures the object grids draw at the start of a row (resource ":/rowicons").
#include <QPixmap>

enum class RowIcon {
    Tabela,
    Visao,
    Rotina,
    Gatilho,
    Evento,
    Usuario,
    Campo,
    ChavePrimaria, // also a field that belongs to the primary key
    ChaveUnica,
    ChaveIndice,
    ChaveEstrangeira,
    Indice,
    Validador,
};

QPixmap rowIcon(RowIcon icon);

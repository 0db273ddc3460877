// The table's property tabs.
#include "mainwindow/uPrincipal.h"

// Placeholder until the property tabs lay out their grids.
void TfrmInicial::ConfGridsTabela() {}

#pragma once
// Qt's own translations (standard buttons and dialogs, and the editor component's where
// present) from the "linguagens" folder beside the executable.
#include <QString>

// codigoIdioma: "pt_BR", "en", "es", "de", "ru", "fr", "it", "zh_CN". A file that is missing
// leaves the translation loaded before in place; "en" removes them (Qt's own texts are English).
void CarregaTraducoesBibliotecas(const QString &codigoIdioma);

#include "mainwindow/RowIcons.h"

#include <QHash>

QPixmap rowIcon(RowIcon icon)
{
    static const char *const files[] = {"tabela", "visao", "rotina", "gatilho", "evento", "usuario", "campo",
                                        "chave_primaria", "chave_unica", "chave_indice", "chave_estrangeira",
                                        "indice", "validador"};
    static QHash<int, QPixmap> loaded;
    const int index = static_cast<int>(icon);
    auto it = loaded.find(index);
    if (it == loaded.end())
        it = loaded.insert(index, QPixmap(QStringLiteral(":/rowicons/%1.png").arg(QLatin1String(files[index]))));
    return *it;
}

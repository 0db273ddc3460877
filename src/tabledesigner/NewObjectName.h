#pragma once
// The name a structure editor proposes for a new object: a prefix followed by the current
// date-time as a day count since 1899-12-30 with its fraction, digits only
// ("new_key_46372512345678").
#include <QString>

QString newObjectName(const QString &prefix);

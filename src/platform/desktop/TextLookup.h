#pragma once
// The language texts of the program, as the dialogs of this layer read them: a key in, the text
// of the current language out ("" for a key the language lacks).
//
//   desktop::TextLookup texts = [](const QString &key) { return languageTexts->value(key); };
#include <QString>
#include <functional>

namespace desktop {

using TextLookup = std::function<QString(const QString &key)>;

} // namespace desktop

#pragma once
// Qt's own translations (standard buttons and dialogs, and the editor component's where
// present) from the "linguagens" folder beside the executable.
#include <QString>

// languageCode: a Qt code of kLanguages (core/Languages.h). A file that is missing
// leaves the translation loaded before in place; "en" removes them (Qt's own texts are English).
void loadLibraryTranslations(const QString &languageCode);

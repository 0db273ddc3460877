#pragma once
// Pop-up menu items built in code, found by their object names (the language tables give them
// their captions by those names, the tests find them by them).
//
//   connectHandler(addNamedItem(popup, "refreshAction"), &QAction::triggered, this, &X::refresh);
//   addNamedItem(toEditor, "createToEditorAction", QStringLiteral("CREATE")); // a fixed caption
//   QMenu *scripts = addNamedSubMenu(popup, "scriptsToEditor", "scriptsToEditorMenu");
#include <QString>

class QAction;
class QMenu;

// Appends an item named `name` to `menu`, with the caption `text` (usually empty until the
// language table fills it).
QAction *addNamedItem(QMenu *menu, const char *name, const QString &text = {});

// Appends a sub-menu named `menuName` whose own item in `menu` is named `itemName`.
QMenu *addNamedSubMenu(QMenu *menu, const char *itemName, const char *menuName);

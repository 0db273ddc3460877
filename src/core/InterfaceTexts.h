#pragma once
// The language texts of a window, written as tables of widget -> language key instead of one
// setText call per widget. A window keeps one table per form and walks them when it is
// created or its language changes:
//
//   const InterfaceText kTexts[] = {
//       caption("databaseInfoLabel", "info_bd"),  // QLabel, buttons, QAction: setText;
//                                                  // QMenu, QGroupBox: setTitle
//       hint("connectionsButton", "gerenciar_hint"),      // setToolTip
//       tabTitle("StartPage", "inicial"),         // the page's title in its QTabWidget
//       itemText("kindFilterBox", 0, "todos"),    // a combo box item
//       hintPart("btNavPrimeiro", 0, "bd_navegador"), // one entry of a comma-separated text
//   };
//   applyInterfaceTexts(this, kTexts, *languageTexts);
//
// Column titles of a dataset's fields, by field name (applied again after every open, since
// an open makes the fields anew):
//
//   const ColumnTitle kColumns[] = {columnTitle("nome", "gcon_nome")};
//   applyColumnTitles(dataset, kColumns, *languageTexts);
//
// The language-file check (tests/core/tst_languagefiles.cpp) reads the keys of these tables
// from the source: write every entry with one of the builders below and its key as a string
// literal (other tables of keys: languageKey and titleKeys in LanguageTexts.h).
#include "core/LanguageTexts.h"

#include <QStringList>
#include <span>

class QObject;
namespace db {
class Dataset;
}

enum class TextRole {
    Caption,  // text of labels, buttons, check boxes and actions; title of menus and group boxes
    Hint,     // tool tip
    TabTitle, // title of a page in the QTabWidget that holds it
    ItemText, // text of item `index` of a combo box
    HintPart, // tool tip: entry `index` of the comma-separated text of the key
};

struct InterfaceText {
    const char *widget; // object name, searched among the descendants of the window
    TextRole role;
    const char *key;
    int index = 0;
};

constexpr InterfaceText caption(const char *widget, const char *key)
{
    return {widget, TextRole::Caption, key};
}
constexpr InterfaceText hint(const char *widget, const char *key)
{
    return {widget, TextRole::Hint, key};
}
constexpr InterfaceText tabTitle(const char *page, const char *key)
{
    return {page, TextRole::TabTitle, key};
}
constexpr InterfaceText itemText(const char *widget, int item, const char *key)
{
    return {widget, TextRole::ItemText, key, item};
}
constexpr InterfaceText hintPart(const char *widget, int part, const char *key)
{
    return {widget, TextRole::HintPart, key, part};
}

// Sets every text of the table on the objects below root (root included). Returns the
// entries it could not apply: no object of that name, or one that has no such text (a
// tab title of a widget that is no page, an item the combo box lacks), as "name (key)".
QStringList applyInterfaceTexts(QObject *root, std::span<const InterfaceText> table, const LanguageTexts &texts);

struct ColumnTitle {
    const char *field; // field name, compared without regard to case
    const char *key;
};

constexpr ColumnTitle columnTitle(const char *field, const char *key)
{
    return {field, key};
}

// Sets the display label of every field of the table that the dataset has.
void applyColumnTitles(db::Dataset *dataset, std::span<const ColumnTitle> table, const LanguageTexts &texts);

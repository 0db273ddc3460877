/*
 * Applies tables of widget-name and key entries to a window. Each entry's object is found by name
 * at or below the root, its text is looked up in the language list, and the setter for its role
 * writes it. applyInterfaceTexts goes on past failures, collecting them as "name (key)";
 * applyColumnTitles sets dataset field labels by field name.
 */
#include "core/InterfaceTexts.h"

#include "db/Dataset.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

QObject *findNamed(QObject *root, const QString &name)
{
    // The root itself is checked first, since findChild searches only its descendants.
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject *>(name);
}

bool setCaption(QObject *object, const QString &text)
{
    // An object of none of these types returns false, so its entry is listed as missed.
    if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(text);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(text);
    else
        return false;
    return true;
}

bool setHint(QObject *object, const QString &text)
{
    // A QAction is not a QWidget, so it needs its own branch.
    if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setToolTip(text);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setToolTip(text);
    else
        return false;
    return true;
}

// A page's parent is the tab widget's stack, whose parent is the tab widget.
bool setTabTitle(QObject *object, const QString &text)
{
    auto *page = qobject_cast<QWidget *>(object);
    // Walks up to the first QTabWidget among the ancestors; indexOf then rejects a widget that is
    // not one of its pages, such as a widget nested inside a page.
    for (QObject *up = page ? page->parent() : nullptr; up; up = up->parent()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(up)) {
            const int index = tabs->indexOf(page);
            if (index < 0)
                return false;
            tabs->setTabText(index, text);
            return true;
        }
    }
    return false;
}

bool setItemText(QObject *object, int item, const QString &text)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    // An index outside 0 to count minus 1 is reported as missed instead of being passed to the
    // combo box.
    if (!combo || item < 0 || item >= combo->count())
        return false;
    combo->setItemText(item, text);
    return true;
}

bool apply(QObject *object, const InterfaceText &entry, const LanguageTexts &texts)
{
    // A key missing from the language list gives an empty text, which is still applied and not
    // reported as missed.
    const QString text = texts.value(QLatin1String(entry.key));
    switch (entry.role) {
    case TextRole::Caption:
        return setCaption(object, text);
    case TextRole::Hint:
        return setHint(object, text);
    case TextRole::TabTitle:
        return setTabTitle(object, text);
    case TextRole::ItemText:
        return setItemText(object, entry.index, text);
    case TextRole::HintPart: {
        // For example, with the text "First, Previous ,Next" and index 1 the hint is "Previous";
        // an index past the last part sets an empty hint and still counts as applied.
        const QStringList parts = text.split(QLatin1Char(','));
        return setHint(object, entry.index < parts.size() ? parts[entry.index].trimmed() : QString());
    }
    }
    // Reached only for a role value outside the enumerators.
    return false;
}

} // namespace

QStringList applyInterfaceTexts(QObject *root, std::span<const InterfaceText> table, const LanguageTexts &texts)
{
    QStringList missed;
    for (const InterfaceText &entry : table) {
        QObject *object = findNamed(root, QLatin1String(entry.widget));
        if (!object || !apply(object, entry, texts))
            missed << QStringLiteral("%1 (%2)").arg(QLatin1String(entry.widget), QLatin1String(entry.key));
    }
    return missed;
}

void applyColumnTitles(db::Dataset *dataset, std::span<const ColumnTitle> table, const LanguageTexts &texts)
{
    for (const ColumnTitle &entry : table) {
        // A field the dataset lacks gives a negative index, and its entry is skipped without being
        // reported.
        const int field = dataset->fieldIndex(QLatin1String(entry.field));
        if (field >= 0)
            dataset->field(field).displayLabel = texts.value(QLatin1String(entry.key));
    }
}

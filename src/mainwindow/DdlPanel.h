#pragma once
// The panel under an object list that shows the current object's properties or DDL: its
// show/hide button (checkable) and the pop-up item that does the same. A hidden panel costs
// no query: it is loaded for the current object when shown and emptied when hidden.
//
//   togglePanel(ui->ddlPanel, ui->panelButton, popup, panelAction, 152,
//               [this] { loadDdl(); }, [this] { ui->ddlView->clear(); });
#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

// Shows a hidden panel or hides a shown one. Shown: the button down, the pop-up's item the
// default one, then `load` for the current object; a server error is reported and the panel
// shown with what was loaded. The first time, the list keeps `listHeight` and the panel takes
// the rest of their splitter; afterwards the division the user chose stays. Hidden: `empty`,
// and the splitter gives the room to the list. The button is disabled while this works.
void togglePanel(QWidget *panel, QToolButton *button, QMenu *popup, QAction *item, int listHeight,
                 const std::function<void()> &load, const std::function<void()> &empty);

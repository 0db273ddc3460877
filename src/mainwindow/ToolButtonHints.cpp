#include "mainwindow/ToolButtonHints.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kHintOff = "qovaHintOff";

// Swallows the tool-tip event of a widget whose hint is switched off.
class HintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::ToolTip && watched->property(kHintOff).toBool();
    }
};

} // namespace

void setShowHint(QWidget *widget, bool show)
{
    // The first switch installs the filter; the property's presence marks that it is there.
    if (!widget->property(kHintOff).isValid())
        widget->installEventFilter(new HintFilter(widget));
    widget->setProperty(kHintOff, !show);
}

bool showsHint(const QWidget *widget)
{
    return !widget->property(kHintOff).toBool();
}

#pragma once
// Records what a label shows each time it is painted, with the number of statements the shared
// connection had sent by then (its log must be enabled).
//
//   PaintRecorder recorder(ui()->loadLabel);
//   serverConnection->log().setEnabled(true);
//   ... load ...
//   for (const PaintRecorder::Paint &p : recorder.paints) ...
#include "core/DataModule.h"
#include "db/Connection.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QList>

class PaintRecorder : public QObject {
public:
    struct Paint {
        QString text;
        qsizetype statementsSent;
        qint64 at; // ms on the recorder's clock
    };
    explicit PaintRecorder(QLabel *label) : m_label(label)
    {
        m_clock.start();
        label->installEventFilter(this);
    }
    QList<Paint> paints;
    qint64 now() const { return m_clock.elapsed(); }

    // The text last painted before the statement with this index was sent; empty when none was.
    QString shownBeforeStatement(qsizetype statement) const
    {
        QString shown;
        for (const Paint &paint : paints)
            if (paint.statementsSent <= statement)
                shown = paint.text;
        return shown;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            paints.append({m_label->text(), serverConnection ? serverConnection->log().statements().size() : 0, m_clock.elapsed()});
        return false;
    }

private:
    QLabel *m_label;
    QElapsedTimer m_clock;
};

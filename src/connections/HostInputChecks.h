#pragma once
// What the connection manager refuses before it stores or uses its inputs: a port that is not
// a number from 1 to 65535, and a name that is blank or that another registered connection has.
//
//   if (!isAcceptablePortText(portEdit->text())) refuse("dcon_c2");
//   if (nameTakenByAnotherRow(hosts::all(), nameEdit->text(), &current)) refuse("dcon_c4");
#include "connections/HostStore.h"

#include <QList>
#include <QString>

// A blank text (the kind's default port) or a whole number from 1 to 65535, blanks around it
// allowed.
bool isAcceptablePortText(const QString &text);

// The port text to show for a stored or parsed port: "0" (none given) shows as blank.
QString shownPortText(const QString &stored);

// True when a row other than `self` (nullptr: a new row) has this name, both trimmed and
// compared exactly. `self` stands for one row only, so of two identical stored rows the other
// one still counts.
bool nameTakenByAnotherRow(const QList<HostRow> &rows, const QString &name, const HostRow *self);

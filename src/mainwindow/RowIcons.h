#pragma once
// The 16 x 16 pictures the object grids draw at the start of a row (resource ":/rowicons").
#include <QPixmap>

enum class RowIcon {
    Table,
    View,
    Routine,
    Trigger,
    Event,
    User,
    Field,
    PrimaryKey, // also a field that belongs to the primary key
    UniqueKey,
    IndexKey,
    ForeignKey,
    Index,
    Validator,
};

QPixmap rowIcon(RowIcon icon);

/*
 * Presents an InvitationGrid to Qt's item views as a flat table. The grid counts its header row
 * and a narrow first column, the model neither, so positions shift by one in each direction.
 * Nothing here edits the grid: whoever changes it must then call cellChanged for one cell or
 * reload for everything, or the views go on showing old contents.
 */
#include "InvitationGridModel.h"
#include "InvitationGrid.h"

#include <QPainter>
#include <QPixmap>

namespace tavrin {

namespace {

// The 16 by 15 check box of a guest cell, ticked in green when the guest is invited.
QIcon checkBoxPicture(bool ticked)
{
    QPixmap picture(16, 15);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 12, 12);
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(3.5, 7), QPointF(6, 10), QPointF(11.5, 3.5)});
    }
    return QIcon(picture);
}

} // namespace

// Both pictures are painted once here and reused, since views ask for decorations at every
// repaint. Pixmaps need the GUI application object to exist first.
InvitationGridModel::InvitationGridModel(const InvitationGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), invited_(checkBoxPicture(true)), notInvited_(checkBoxPicture(false))
{
}

void InvitationGridModel::reload()
{
    // The empty reset makes the views drop their indexes and selection and ask for the row and
    // column counts again.
    beginResetModel();
    endResetModel();
}

void InvitationGridModel::cellChanged(int row, int column)
{
    // Takes grid numbers: row 3, column 2 is model index (2, 1). Change the grid first, because
    // views read the cell again on this signal.
    const QModelIndex i = index(row - 1, column - 1);
    emit dataChanged(i, i);
}

int InvitationGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : grid_.householdCount();
}

int InvitationGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.columnCount() - 1;
}

QVariant InvitationGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = gridRow(index);
    const int column = gridColumn(index);
    switch (role) {
    case Qt::DisplayRole:
        return grid_.text(row, column);
    case Qt::DecorationRole:
        if (!grid_.isGuestCell(row, column)) return {};
        return grid_.isInvited(row, column) ? invited_ : notInvited_;
    case InvitedRole:
        // An empty variant means that no guest is here, which differs from false, a guest who is
        // not invited.
        if (!grid_.isGuestCell(row, column)) return {};
        return grid_.isInvited(row, column);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant InvitationGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return InvitationGrid::header(section + 1);
    // An empty string keeps the row headers blank where the base class would number them.
    return QString();
}

} // namespace tavrin

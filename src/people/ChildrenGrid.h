#pragma once
#include <QLabel>
#include <QWidget>
#include <functional>

class QModelIndex;
class QTableWidget;

namespace tavrin {

class CDBConnection;
class DateField;

// A bold, underlined caption that acts as a button.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& caption, QWidget* parent);
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The children of the household shown, one row each: names edited in the cells, the birthday
// in a date field laid over its cell, "Add" and "Delete" above. Every committed cell is
// stored at once; a changed birthday also rewrites the child's yearly birthday rows.
class ChildrenGrid : public QWidget {
    Q_OBJECT
public:
    enum Column { GroupID, GuestID, Type, Title, FirstName, LastName, Suffix, Birthday, Age, ColumnCount };

    ChildrenGrid(CDBConnection& cnn, QWidget* parent);

    // The household whose children are added, and the primary person's last name as shown.
    void setHousehold(std::function<long()> groupId, std::function<QString()> primaryLastName);
    void load(long groupId);
    void hideEditor();
    // Writes a birthday still being typed in the date field (leaving the tab, closing, Add).
    void commitPendingBirthday();

    QTableWidget* table() const { return vsfChildren_; }
    DateField* dateEditor() const { return dtmCBDay_; }

    // Saves one cell of one child; false when it was refused or failed (after a message).
    bool commitCheck(int row, int column, const QString& text);

    void addChild();
    void deleteChild();

signals:
    // Something that can change the household's name texts was committed.
    void namesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellEntered(int row, int column, int oldRow, int oldColumn);
    void showEditorAt(int row);
    bool openDateEditor(const QModelIndex& index, QEvent* event);   // true when it opened over a Birthday cell
    bool leaveDateEditor();   // writes the date field's value into its cell and stores it
    QString editorValueText() const;
    long guestIdAt(int row) const;
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    void placeEditor();
    void sizeColumns();

    CDBConnection& cnn_;
    std::function<long()> groupId_;
    std::function<QString()> primaryLastName_;
    long loadedGroup_ = 0;
    QTableWidget* vsfChildren_ = nullptr;
    DateField* dtmCBDay_ = nullptr;
    QString savedText_;   // the cell's text when the date field was laid over it
    bool editorOpen_ = false;
    bool loading_ = false;
    LinkLabel* lblAdd_ = nullptr;
    LinkLabel* lblDelete_ = nullptr;
};

} // namespace tavrin

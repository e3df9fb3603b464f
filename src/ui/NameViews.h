#pragma once
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

class QLayout;
class QRegularExpression;
class QSplitter;

namespace tavrin {

// Views of names, one to a row. Each asks its layout for the width of its widest name of ordinary
// length (a longer one is shortened), and given less shortens a name in its middle ("…") rather
// than hiding its end behind a horizontal scroll bar, and shows a shortened name whole as its
// tooltip.
class NameList : public QListWidget {
    Q_OBJECT
public:
    explicit NameList(QWidget* parent = nullptr);
    ~NameList() override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable int names_ = -1;   // the widest ordinary name's width as last filled; -1 to measure
};

class NameTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit NameTree(QWidget* parent = nullptr);
    // The label each node's text may begin with (a seat's number): kept whole, and names are told
    // apart and measured without it.
    void setNameLabel(const QRegularExpression& label);
    // The width of the widest name of ordinary length in the tree, its label aside.
    int widestOrdinaryName() const;
    // The width a name `names` pixels wide takes in the tree at its deepest level: with its label,
    // indentation, icon and margins, the frame, and the vertical scroll bar when one shows.
    int widthFor(int names) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QList<QTreeWidgetItem*> everyItem() const;
    static constexpr int kSqueezedNameChars = 20;
};

// A drop-down list of names. It asks for the width of its widest name and, given less, shows the
// chosen name shortened in its middle ("…") with the name whole as its tooltip; its pop-up shows
// every name whole.
class NameCombo : public QComboBox {
    Q_OBJECT
public:
    explicit NameCombo(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
    bool event(QEvent* event) override;

private:
    bool shortened() const;
    static constexpr int kLeastNameChars = 20;
};

// Puts a pane of names beside the panes it leads to: the names get the width they ask for as far
// as the others' least widths allow (of tabs, the page on show), and the user can widen them
// against their neighbour.
QSplitter* namesBeside(QWidget* names, QWidget* rest, QWidget* parent);
// The same for two panes each laid out by a layout of the caller's.
QSplitter* namesBeside(QLayout* names, QLayout* rest, QWidget* parent);

} // namespace tavrin

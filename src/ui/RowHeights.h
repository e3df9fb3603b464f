#pragma once
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <vector>

class QAbstractItemModel;
class QModelIndex;
class QTableView;

namespace tavrin {

// Gives a grid's rows the height of their text in one column, wrapped at a given width, as the
// texts and fonts are at the time of the call. Measuring wrapped text is most of the time a list
// of thousands takes to open, so a long list scrolled by whole rows has each row measured only
// when it can come into view: the rows on show, a page above and two below them and the current
// row, the first and the last page. Until measured a row is one line high, never more than it
// will be, so a scroll made on that estimate falls short and is made again once measured.
class RowHeights : public QObject {
    Q_OBJECT

public:
    struct Rule {
        int textColumn = 0;
        int textWidth = 0;        // the width the text wraps at
        bool onlyFirstLine = false;
        int extra = 0;            // pixels added to every row's text height
    };
    static void apply(QTableView& view, const Rule& rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowHeights(QTableView& view, const Rule& rule);
    void measure(int row);
    void measureFrom(int visual, int step, int span);
    void measureNearView();
    void measureAll();
    void followCurrent(const QModelIndex& current);
    void finish();

    QTableView& view_;
    const QAbstractItemModel* model_;
    const Rule rule_;
    QList<QString> texts_;
    QList<QFont> fonts_;
    std::vector<bool> measured_;
    int left_ = 0;
    bool done_ = false;
};

} // namespace tavrin

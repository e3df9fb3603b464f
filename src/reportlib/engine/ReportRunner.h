#pragma once
#include "ActiveReport.h"
#include "Currency.h"

#include <QPoint>
#include <map>
#include <optional>
#include <vector>

namespace tavrin::reports {

// Lays a report's rows out into pages: group breaks, summaries, columns, page breaks.
class ReportRunner {
public:
    ReportRunner(ActiveReport& report, bool embedded, int embeddedWidth);
    void layout();

private:
    enum class Flow { FullWidth, Columns };
    struct BandLayout {
        int height = 0;
        std::map<const Control*, int> heights;
        std::map<const Control*, int> shifts;   // moved down by controls above that grew
        std::map<const Control*, ActiveReport::Embedded> subs;
        std::map<const Control*, QFont> fonts;     // texts printed smaller to fit their box
        struct Laid {
            QString text;
            QList<TextLine> lines;
            bool wrap = true;   // not a date, which is read whole
        };
        std::map<const Control*, Laid> laid;       // level texts' lines as measured, printed as they are
    };

    void computeBreaks();
    bool keysDiffer(int row, int group) const;
    bool stopping() const { return r_.stopped_ || r_.cancelled_; }

    void bind(Section& s);
    QVariant summary(const Field& f, const Section& s);
    // The sum of the field over the rows; each row's amount as printed when `printed`.
    Currency rangeSum(const QString& dataField, bool printed, int first, int last);
    int groupIndexOf(const Section& s) const;

    int fitTextControl(TextControl& t, bool growable, double minimumPoints, BandLayout& b);
    BandLayout measure(Section& s);
    QList<PageItem> compose(const Section& s, int width, const BandLayout& b) const;
    void printBand(Section& s, Flow flow);
    void printGroupBand(Section& s, Flow columnFlow);
    void printDetail();
    void addOutline(const Section& header, int group);

    QPoint place(int height, Flow flow);
    int columnLeft() const;
    void nextColumn();
    bool columnFull(int height) const;
    void nextPage(Flow flow);
    void repeatHeadings(Flow flow);
    void keepWithHeadings(int rowHeight, Flow flow);
    std::optional<QPoint> flushHeld();
    void carryLastRow(int footerHeight, Flow flow);
    int bandWidth(Flow flow) const;
    void put(const QList<PageItem>& items, QPoint at);
    void beginPage();
    void endPage();
    void printPageBand(Section* s, int top);
    void fillPageCounts();

    ActiveReport& r_;
    const bool embedded_;
    const int embeddedWidth_;
    bool columns_ = false;

    std::vector<int> breakLevel_;
    std::vector<std::vector<int>> groupStart_, groupEnd_;
    std::map<QString, std::vector<Currency>> prefix_;

    int y_ = 0, pageMaxY_ = 0, bodyBottom_ = 0, headerSlot_ = 0;
    int column_ = 0, columnTop_ = -1;
    int columnRows_ = 0;   // detail positions taken in the current column
    // A band that does not fit moves on only from below this line (the page's or column's
    // first band stays even when too tall).
    int freshTop_ = 0;

    // Group headings printed for a row wait here until the row is placed, so they go with it.
    struct Held {
        Section* section = nullptr;
        QList<PageItem> items;
        int height = 0;
        Flow flow = Flow::FullWidth;
    };
    std::vector<Held> held_;
    // Each group's heading as last printed, repeated where a page or column goes on with it.
    struct Heading {
        QList<PageItem> items;
        int height = 0;
        Flow flow = Flow::FullWidth;
        bool repeats = false;
    };
    std::vector<Heading> headings_;
    int repeatBelow_ = 0;   // the groups before this one go on across a break

    // The last detail row placed, with the headings that went with it: a group footer that
    // would open the next page or column alone takes it along.
    struct LastRow {
        bool movable = false;       // below the top of its page or column, and its group's last
        qsizetype page = 0, item = 0, outline = 0;   // where its items and outline entries begin
        QPoint at;                  // its top left
        Flow flow = Flow::FullWidth;
        int repeatBelow = 0;        // the groups it goes on with, whose headings repeat above it
    };
    LastRow lastRow_;
};

// Value text in a named format or pattern; plain text when none is given.
QString formatValue(const QVariant& value, const QString& format);


} // namespace tavrin::reports

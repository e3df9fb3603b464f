#pragma once
#include "ReportPage.h"

#include <QList>
#include <QString>

namespace tavrin::reports {

// A page as the flowing exports (RTF, HTML) write it: text that a word processor or a browser
// lays out in reading order, top to bottom, yet with every item in the column the page has it in.

// One thing on a line: a text (its laid-out lines joined by '\n'), a check box's mark, or a picture.
struct FlowPiece {
    const PageItem* item = nullptr;   // font, colours, picture bytes
    QString text;
    int left = 0, right = 0;          // twips from the paper's left
    HAlign align = HAlign::Left;
    bool picture = false;
    bool multiLine() const { return text.contains(QLatin1Char('\n')); }
};

// Pieces that share a top, by their left edges.
struct FlowLine {
    int top = 0, bottom = 0;
    QList<FlowPiece> pieces;
    bool multiLine() const;
};

// Pieces whose boxes overlap across: one column of a band, its lines top to bottom.
struct FlowColumn {
    int left = 0, right = 0;
    QList<FlowLine> lines;
};

// Items whose boxes overlap down the page, and the columns they stand in; or a rule.
struct FlowBand {
    int top = 0, bottom = 0;
    QList<FlowColumn> columns;
    const PageItem* rule = nullptr;   // a horizontal line
    // Every column a single line of text, whatever their tops within the band: written as one
    // line of text.
    bool oneLine() const;
    FlowLine asOneLine() const;
};

struct FlowPage {
    int width = 0, height = 0;
    QList<FlowBand> bands;   // top to bottom
};

// The frame every page of a document is written in: the text area's edges on the paper.
struct FlowMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

QList<FlowPage> flowPages(const QList<ReportPage>& pages);
// Where an image item's picture is drawn: its box, or its own size or shape within the box.
QRect pictureRect(const PageItem& item);
FlowMargins flowMargins(const QList<FlowPage>& pages);

} // namespace tavrin::reports

#pragma once
#include <QString>
#include <QVariantList>

namespace tavrin {

class CDBConnection;

// The paper this desktop prints on and the unit it measures in, decided once for each setup when
// it is made and stored with it: every reader then takes the stored row as it is.
namespace DesktopPaper {

constexpr int kInches = 0, kMillimetres = 1;

struct Paper {
    long code = 0;               // Windows paper code
    float width = 0, height = 0; // twips, upright
    bool iso = false;            // an ISO size, whose envelope is the DL
    int units = kInches;         // the desktop's unit of length (UnitsOfMeasure)
};

// The locale's paper (LC_ALL, LC_PAPER or LANG, as the C library reads them), else the default
// printer's paper when it is a standard size, else the country of the program's locale. The C
// locale names no paper: there the shipped Letter stands. The unit is the locale's measurement
// (LC_ALL, LC_MEASUREMENT or LANG), which may differ from its paper (Canada: Letter, measured in
// millimetres); where the locale names none, the paper's own (ISO sizes in millimetres).
Paper page();

// Rows just made start on the desktop's paper and in its unit: pages of StationerySetup or
// StationeryTemplates (`where` picks them), those printed several to a sheet on a stock of the
// paper, in the stock's sheet and unit; and envelopes of EnvelopeSetup, which start as a DL laid
// wide where the paper is an ISO size and stay the shipped #10 elsewhere, in the unit.
void startPages(CDBConnection& cnn, const QString& table, const QString& where, const QVariantList& values);
// Items just copied from their templates (`where` picks them) start on the desktop's paper when
// their template is still as shipped; a template the user sized gives its items its own page.
void startItemsOfShippedTemplates(CDBConnection& cnn, const QString& where, const QVariantList& values);
void startEnvelopes(CDBConnection& cnn, const QString& where, const QVariantList& values);
// Label sets of LabelSetup whose stock is on other paper start on the stock of the desktop's
// paper most like it: the same maker and kind, the same count across and down where there is one.
void startLabels(CDBConnection& cnn, const QString& where, const QVariantList& values);

// The first start of a database on a desktop sets the rows no one set (no printer, the shipped
// paper in inches, envelopes whose addresses were not placed by hand) on its paper and unit,
// once: a new database's shipped templates, and an older database's templates, items and
// envelopes, which earlier builds showed on the desktop's paper without storing it, or marked
// as set without setting them. The shipped label and card stocks of its paper that no one set
// are shown in its unit.
void settleShippedRows(CDBConnection& cnn);

} // namespace DesktopPaper

} // namespace tavrin

#pragma once
#include <QString>
#include <QVariantList>

namespace tavrin {

class CDBConnection;

// The paper this desktop prints on, decided once for each setup when it is made and stored
// with it: every reader then takes the stored row as it is.
namespace DesktopPaper {

struct Paper {
    long code = 0;               // Windows paper code
    float width = 0, height = 0; // twips, upright
    bool metric = false;         // an ISO size, measured in millimetres
};

// The locale's paper (LC_ALL, LC_PAPER or LANG, as the C library reads them), else the default
// printer's paper when it is a standard size, else the country of the program's locale. The C
// locale names no paper: there the shipped Letter stands.
Paper page();

// Rows just made start on the desktop's paper and in its unit: pages of StationerySetup or
// StationeryTemplates (`where` picks them), and envelopes of EnvelopeSetup, which start as a
// DL laid wide in millimetres where the paper is metric and stay the shipped #10 elsewhere.
void startPages(CDBConnection& cnn, const QString& table, const QString& where, const QVariantList& values);
void startEnvelopes(CDBConnection& cnn, const QString& where, const QVariantList& values);

// The first start of a database on a desktop sets the shipped templates on its paper, once. An
// older database, which has no mark, keeps every row as stored.
void settleShippedRows(CDBConnection& cnn);

} // namespace DesktopPaper

} // namespace tavrin

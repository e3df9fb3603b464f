/*
 * Puts a party, an invited household and label or envelope setups with their merge rows into a
 * test database, and builds a label document over them. Constructing the fixture creates the party
 * and the household record. A setup method then returns the id that the matching row method and
 * labelDocument take, so a setup has to come before its rows. labelDocument fills in members and
 * leaves calling Run to the test, and printedTexts reads a page back for checking.
 */
#pragma once
#include "CDBConnection.h"
#include "ReportApi.h"
#include "ReportClass.h"
#include "ReportFixtures.h"

#include <QSqlRecord>

namespace tavrin::reports::test {

// Label, envelope and stationery setups with their merge rows, stored as the names engine
// stores them, and the members the label, envelope and stationery screens put.
class SheetFixtures {
public:
    explicit SheetFixtures(CDBConnection& db) : db_(db), people_(db)
    {
        party = people_.party(QStringLiteral("Harvest Dinner"));
        householdRecord = people_.invite(party, people_.household(), QStringLiteral("The Lees"));
    }

    qint64 labelSetup(int labelId = 1)
    {
        // Max without GROUP BY yields one row even when the party has no setup yet, and Coalesce
        // turns its null into 0. The first setup therefore gets LabelTypeID 1, and a party whose
        // highest is 3 gets 4. The party is bound twice, for the new row and for the WHERE.
        return db_.insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID) "
                                         "SELECT ?, Coalesce(Max(LabelTypeID), 0) + 1, ? FROM LabelSetup WHERE PartyID = ?"),
                          {party, labelId, party});
    }
    void labelRow(qint64 setup, const QString& lookup, const QVariant& label, bool print = true)
    {
        db_.execute(QStringLiteral("INSERT INTO LabelText (LabelSetupID, PartyGroupID, Lookup, Label, Print) VALUES (?, ?, ?, ?, ?)"),
                    {setup, householdRecord, lookup, label, print ? 1 : 0});
    }
    qint64 envelopeSetup()
    {
        return db_.insert(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 1)"), {party});
    }
    void envelopeRow(qint64 setup, const QString& lookup, const QVariant& label, bool print = true)
    {
        db_.execute(QStringLiteral("INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID, Lookup, Label, Print) VALUES (?, ?, ?, ?, ?)"),
                    {setup, householdRecord, lookup, label, print ? 1 : 0});
    }

    // A label document with the members the label screen puts for a stock, in its order.
    std::unique_ptr<IReportDocument> labelDocument(const QString& databaseFile, qint64 setup, int labelId, int startRow = 1,
                                                   int startCol = 1)
    {
        return labelDocument(db_, databaseFile, setup, labelId, startRow, startCol);
    }
    // Static and handed its connection, so that a test with a database of its own can build the
    // same document without constructing the fixture, which would insert another party and
    // household.
    static std::unique_ptr<IReportDocument> labelDocument(CDBConnection& db, const QString& databaseFile, qint64 setup, int labelId,
                                                          int startRow, int startCol)
    {
        // The row is dereferenced at once, so labelId has to name a stock present in
        // LabelDefinitions.
        const QSqlRecord stock = *db.selectOne(QStringLiteral("SELECT * FROM LabelDefinitions WHERE LabelID = ?"), {labelId});
        auto doc = Report().GetNewReport(QStringLiteral("rptLabels"));
        doc->setMember(QStringLiteral("Envelopes"), false);
        doc->setMember(QStringLiteral("StartRow"), startRow);
        doc->setMember(QStringLiteral("StartCol"), startCol);
        doc->setMember(QStringLiteral("PaperSetupID"), setup);
        doc->setMember(QStringLiteral("ConnectionString"), databaseFile);
        // These become PaperWidth and PaperHeight. The two margins below are renamed as well,
        // while the six grid members keep their column names.
        for (const char* m : {"Width", "Height"})
            doc->setMember(QStringLiteral("Paper") + QLatin1String(m), stock.value(QLatin1String(m)));
        doc->setMember(QStringLiteral("TMargin"), stock.value(QStringLiteral("TopMargin")));
        doc->setMember(QStringLiteral("LMargin"), stock.value(QStringLiteral("LeftMargin")));
        for (const char* m : {"NumberAcross", "NumberDown", "LabelWidth", "LabelHeight", "HPitch", "VPitch"})
            doc->setMember(QLatin1String(m), stock.value(QLatin1String(m)));
        doc->setMember(QStringLiteral("LAlignment"), 0);
        doc->setMember(QStringLiteral("FontName"), QStringLiteral("Liberation Sans"));
        doc->setMember(QStringLiteral("FontBold"), false);
        doc->setMember(QStringLiteral("FontItalic"), false);
        doc->setMember(QStringLiteral("FontSize"), 10.0);
        doc->setMember(QStringLiteral("FontColor"), 0);
        return doc;
    }

    qint64 party = 0;
    qint64 householdRecord = 0;

private:
    CDBConnection& db_;
    ReportFixtures people_;
};

// The text items of a page that print something.
inline QList<PageItem> printedTexts(const IReportDocument& doc, int page)
{
    // Keeps the page's item order. Rich text is a kind of its own and is left out.
    QList<PageItem> out;
    for (const PageItem& it : doc.page(page).items)
        if (it.kind == PageItem::Kind::Text && !it.text.isEmpty()) out << it;
    return out;
}

} // namespace tavrin::reports::test

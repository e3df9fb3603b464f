#pragma once
#include "CDBConnection.h"
#include "ReportDocument.h"
#include "StationerySheetMerge.h"

#include <optional>

namespace tavrin::reports {

// The stationery merge sheet: one copy of a stationery item per marked recipient, its merge
// fields filled with the recipient's names and the tables, seats and meals of its guests at
// the item's party, laid several to a sheet of card or label stock.
class rptStationery : public ReportDocument {
public:
    rptStationery();
    void Run() override;

    RichText& rtfDocument;

protected:
    QString printTitle() const override { return jobTitle_; }

private:
    void addTwipsMember(const QString& name, double& target);
    void reportStart();
    void formatCopy();

    QString timeFormat_, dateFormat_, text_, printerName_, sql_, jobTitle_;
    long stationeryId_ = 0, numberAcross_ = 1, numberDown_ = 0, paperBin_ = 0;
    bool multiplePerPage_ = false;
    bool tentCard_ = false;   // the stock is folded cards (LabelDefinitions.TentCard)
    double paperWidth_ = 0, paperHeight_ = 0, topMargin_ = 0, leftMargin_ = 0, bottomMargin_ = 0, rightMargin_ = 0;
    double labelWidth_ = 0, labelHeight_ = 0, hPitch_ = 0, vPitch_ = 0;

    qint64 partyId_ = 0;
    MergeFields fields_;
    std::optional<CDBConnection> own_;
};

} // namespace tavrin::reports

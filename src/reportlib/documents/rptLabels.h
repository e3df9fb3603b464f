#pragma once
#include "ReportDocument.h"

#include <QSize>
#include <QStringList>

namespace tavrin::reports {

// The label and envelope sheet: one label per marked label row of a label setup, filled down
// then across a sheet of stock from a chosen start position; or one envelope per page for
// each marked envelope row, the address centred or placed, turned where the envelope feeds
// so, with a return address.
class rptLabels : public ReportDocument {
public:
    rptLabels();
    void Run() override;

    Label& txtLabel;
    Label& txtReturn;

protected:
    QString printTitle() const override { return jobTitle_; }

private:
    struct Font {
        QString name;
        double size = 10;
        bool bold = false, italic = false;
        long colour = 0;
    };
    void addFontMembers(const QString& prefix, Font& font);
    void addTwipsMember(const QString& name, double& target);
    void reportStart();
    void startLabels();
    void startEnvelopes();
    void formatLabel();
    void formatEnvelope();
    void placeReturn();
    void placeAddress(const QString& address);
    void keepOnEnvelope(Label& box) const;
    void tellShortenedLabels() const;
    bool rotated() const { return textAngle_ != 0; }
    QFont addressFont() const;
    QFont returnFont() const;

    QString timeFormat_, dateFormat_, returnAddress_, printerName_, jobTitle_;
    bool envelopes_ = false, autoContent_ = false, autoReturn_ = false, displayBorder_ = false;
    bool tentCard_ = false;   // the stock is folded cards (LabelDefinitions.TentCard)
    long paperSetupId_ = 0, startRow_ = 1, startCol_ = 1, numberAcross_ = 1, numberDown_ = 0, alignment_ = 0;
    long orientation_ = 0, paperSize_ = 0, ignoredSize_ = 0;
    qint64 textAngle_ = 0;   // tenths of a degree
    double paperWidth_ = 0, paperHeight_ = 0, topMargin_ = 0, leftMargin_ = 0;
    double labelWidth_ = 0, labelHeight_ = 0, hPitch_ = 0, vPitch_ = 0;
    double contentTop_ = 0, contentLeft_ = 0, returnTop_ = 0, returnLeft_ = 0;
    Font font_, returnFont_;

    int toSkip_ = 0;
    QStringList shortened_;   // the first lines of the labels printed shortened
    int lineHeight_ = 0;
    QSize envelope_;   // the envelope's page as laid out, twips
    static constexpr int kEnvelopeEdge = 180;   // no text nearer an envelope's edge, twips
};

} // namespace tavrin::reports

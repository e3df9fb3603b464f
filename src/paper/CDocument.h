#pragma once
#include <QString>

namespace tavrin {

// The paper record of page setup: everything the "Page Setup" dialog edits about one piece of
// paper (an envelope, a label or tent-card stock, or a stationery page). It holds values only:
// no checks, no conversions, no database. Lengths are twips; codes are those of the tables:
// UnitsOfMeasure 0 inches / 1 millimetres, Orientation 1 portrait / 2 landscape, PaperSize the
// printer's code (256 "Custom"), PaperBin the printer's bin code, LabelID 0 none / -1 a typed
// tent-card stock that OK is to add, TextAngle 0 or 90. A new record reads 0, "" and false.
// Copying is plain value copying (the dialog keeps a backup this way).
class CDocument {
public:
    long DocID() const { return m_DocID; }
    void setDocID(long value) { m_DocID = value; }
    long DocTypeID() const { return m_DocTypeID; }
    void setDocTypeID(long value) { m_DocTypeID = value; }
    long UnitsOfMeasure() const { return m_UnitsOfMeasure; }
    void setUnitsOfMeasure(long value) { m_UnitsOfMeasure = value; }
    float TopMargin() const { return m_TopMargin; }
    void setTopMargin(float value) { m_TopMargin = value; }
    float BottomMargin() const { return m_BottomMargin; }
    void setBottomMargin(float value) { m_BottomMargin = value; }
    float LeftMargin() const { return m_LeftMargin; }
    void setLeftMargin(float value) { m_LeftMargin = value; }
    float RightMargin() const { return m_RightMargin; }
    void setRightMargin(float value) { m_RightMargin = value; }
    float Height() const { return m_Height; }
    void setHeight(float value) { m_Height = value; }
    float Width() const { return m_Width; }
    void setWidth(float value) { m_Width = value; }
    QString PrinterName() const { return m_PrinterName; }
    void setPrinterName(const QString& value) { m_PrinterName = value; }
    long PaperBin() const { return m_PaperBin; }
    void setPaperBin(long value) { m_PaperBin = value; }
    long PaperSize() const { return m_PaperSize; }
    void setPaperSize(long value) { m_PaperSize = value; }
    long Orientation() const { return m_Orientation; }
    void setOrientation(long value) { m_Orientation = value; }
    QString Manufacturer() const { return m_Manufacturer; }
    void setManufacturer(const QString& value) { m_Manufacturer = value; }
    long ManufacturerID() const { return m_ManufacturerID; }
    void setManufacturerID(long value) { m_ManufacturerID = value; }
    long LabelID() const { return m_LabelID; }
    void setLabelID(long value) { m_LabelID = value; }
    QString PartNumber() const { return m_PartNumber; }
    void setPartNumber(const QString& value) { m_PartNumber = value; }
    QString Description() const { return m_Description; }
    void setDescription(const QString& value) { m_Description = value; }
    long NumberAcross() const { return m_NumberAcross; }
    void setNumberAcross(long value) { m_NumberAcross = value; }
    long NumberDown() const { return m_NumberDown; }
    void setNumberDown(long value) { m_NumberDown = value; }
    float LabelHeight() const { return m_LabelHeight; }
    void setLabelHeight(float value) { m_LabelHeight = value; }
    float LabelWidth() const { return m_LabelWidth; }
    void setLabelWidth(float value) { m_LabelWidth = value; }
    float HPitch() const { return m_HPitch; }
    void setHPitch(float value) { m_HPitch = value; }
    float VPitch() const { return m_VPitch; }
    void setVPitch(float value) { m_VPitch = value; }
    bool MultiplePerPage() const { return m_MultiplePerPage; }
    void setMultiplePerPage(bool value) { m_MultiplePerPage = value; }
    long TextAngle() const { return m_TextAngle; }
    void setTextAngle(long value) { m_TextAngle = value; }

    bool operator==(const CDocument&) const = default;

private:
    long m_DocID = 0;
    long m_DocTypeID = 0;
    long m_UnitsOfMeasure = 0;
    float m_TopMargin = 0;
    float m_BottomMargin = 0;
    float m_LeftMargin = 0;
    float m_RightMargin = 0;
    float m_Height = 0;
    float m_Width = 0;
    QString m_PrinterName;
    long m_PaperBin = 0;
    long m_PaperSize = 0;
    long m_Orientation = 0;
    QString m_Manufacturer;
    long m_ManufacturerID = 0;
    long m_LabelID = 0;
    QString m_PartNumber;
    QString m_Description;
    long m_NumberAcross = 0;
    long m_NumberDown = 0;
    float m_LabelHeight = 0;
    float m_LabelWidth = 0;
    float m_HPitch = 0;
    float m_VPitch = 0;
    bool m_MultiplePerPage = false;
    long m_TextAngle = 0;
};

} // namespace tavrin

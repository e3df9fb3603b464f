#pragma once
#include "CDBConnection.h"
#include "ReportDocument.h"
#include "SqlStatement.h"

#include <optional>

namespace tavrin::reports {

// The frame every catalogue report shares: title and criteria lines, the footer with its rule,
// print date, page n of m and logo, the standard members, and the shared report start (logo,
// paper size from the printer, right margin, the data statement, an own connection on demand).
class FramedReport : public ReportDocument {
    Section* titleBand_;
    Section* pageHeader_;
    Section* pageFooter_;
    Line* footerRule_ = nullptr;
    Label* lblOf_ = nullptr;

public:
    enum class TitlePlace { PageHeader, ReportHeader };
    explicit FramedReport(TitlePlace titlePlace = TitlePlace::PageHeader, const QString& logoName = QStringLiteral("Image1"));
    ~FramedReport() override;

    Section& pageHeader() { return *pageHeader_; }
    Section& pageFooter() { return *pageFooter_; }
    Label& lblReportName;
    Label& lblCriteria;
    Label& lblDatePrinted;
    Field& txtPageNumber;
    Field& txtPageCount;
    Image& logo;

    static QString logoFile();          // rptlogo.gif beside the library
    static QString datePrintedText();   // "Date Printed: " and today in the short date form

protected:
    QString TimeFormat, DateFormat, SQLWhere, SQLOrderBy;

    // The document's statement with its bound values, set as the data source at report start.
    virtual SqlStatement query() const = 0;
    // The document's own report-start steps, after the shared ones.
    virtual void reportStart() {}

    QString printTitle() const override;
    void setDatePrintedOnPageHeader(bool onHeader) { datePrintedOnPageHeader_ = onHeader; }
    void setLogoSizeMode(int mode) { logoSizeMode_ = mode; }

    // The document's own connection, opened on first use with the data's connection string.
    CDBConnection& ownConnection();
    void closeOwnConnection() { own_.reset(); }
public:
    // First value of a statement as text, on the own connection; "0" when there is no row.
    QString scalarText(const SqlStatement& statement);
    // Every row of a statement, on the own connection.
    RowSet rowsOf(const SqlStatement& statement);

private:
    void sharedReportStart();
    void layFooterAcrossPage();
    // Where the footer's rule ends and its page numbers and logo stand as designed.
    struct FooterDesign { int ruleEnd, pageNumber, of, pageCount, logo; };
    std::optional<FooterDesign> footerDesign_;
    bool datePrintedOnPageHeader_ = false;
    int logoSizeMode_ = 1;
    std::optional<CDBConnection> own_;
};

} // namespace tavrin::reports

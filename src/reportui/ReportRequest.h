#pragma once
#include "ReportApi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

class CDBConnection;

// The party prompt's caption, by which its list and its criterion are known.
inline const QString kPartyNameCaption = QStringLiteral("Party Name:");

// What the reports screen shows in one prompt row when the print command runs.
struct PromptSlot {
    QString caption;                        // "Party Name:", "From:", ...
    bool listShown = false;
    QString listText;                       // the list's text, "*" for any value
    std::optional<qlonglong> listItemData;  // of the selected entry
    QList<qlonglong> listedData;            // of every entry the list offers, "*" aside
    bool dateShown = false;
    QString dateText;                       // the date field's text as shown
    std::optional<QDate> date;              // empty when the text is no date
};

// The chosen report with its prompts and sort choices.
struct ReportChoice {
    long formId = 0;
    QString reportName;
    QList<PromptSlot> prompts;              // at most five, top to bottom
    QStringList sortTexts;                  // the three sort boxes' texts
    int firstListCount = 0;                 // entries of the first prompt's list
};

// The filter, order and criteria line of a request, as the documents take them.
struct RequestTexts {
    QString where;      // " Where ... " or empty
    QString orderBy;    // "ORDER BY ..." or empty
    QString criteria;
};

// The print command of the reports screen: turns a choice into the three texts, gets the
// report documents by name and previews each. Values reach the filter only as SQL literals.
class ReportRequest {
public:
    using Preview = std::function<void(reports::IReportDocument&)>;

    ReportRequest(CDBConnection& cnn, ReportChoice choice, Preview preview);

    // Throws std::exception (DbError, ReportError or a plain failure) with its description.
    RequestTexts buildTexts() const;

    // The whole request; any failure is shown once, titled "Tavrin", and ends it.
    void Run();

private:
    void runWorksheets(const RequestTexts& texts);
    bool preview(const QString& documentName, const RequestTexts& texts, const QString& where,
                 std::optional<long> partyId, std::optional<long> workSheetType);
    long chosenParty() const;
    std::pair<QString, QString> chosenPartyNameAndDate() const;

    CDBConnection& cnn_;
    ReportChoice choice_;
    Preview preview_;
};

} // namespace tavrin

/*
 * Carries out the print command. Run turns the prompts and sort boxes into filter, order and
 * criteria texts, picks the documents the chosen report needs, and hands each one, with its
 * members set, to the preview callback. Most reports map to one document of the same name; the
 * actual worksheets may need two, depending on the expense categories in the database. Errors
 * thrown on the way end up in Run, which shows them and stops the request.
 */
#include "ReportRequest.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "Prompt.h"
#include "ReportDocuments.h"
#include "SqlLiteral.h"

#include <QSqlRecord>
#include <stdexcept>

namespace tavrin {

namespace {

constexpr int kPromptSlots = 5;
const QString kWorksheets = QStringLiteral("Party Finances - Actual Worksheets");
const QString kBudgetWorksheets = QStringLiteral("Party Finances - Budget Worksheets");
const QString kVendorEstimates = QStringLiteral("Party Vendors - Estimates");

// A print job is titled by the report the user chose; the worksheets' two documents add which
// of them it is, so that each leaves its own file, and neither takes another report's.
QString jobNameOf(const QString& reportName, const QString& documentName)
{
    // For other reports Run passes the chosen name as the document name, so either would do here.
    if (reportName != kWorksheets) return documentName;
    return kWorksheets + (documentName == kBudgetWorksheets ? QStringLiteral(", Budget") : QStringLiteral(", Vendors"));
}

void appendCriterion(QString& criteria, const QString& text)
{
    if (!criteria.isEmpty()) criteria += QLatin1Char(' ');
    criteria += text;
}

QString captionLessColon(const QString& caption)
{
    // The last character is dropped without a test, so captions must end in their colon: "From:"
    // gives "From".
    return caption.left(caption.size() - 1);
}

// A number prompt's value as a number literal; text that is no number stays quoted text.
QString numberLiteral(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? sqlLiteral(value) : sqlLiteral(text);
}

// The value of a list prompt after its field expression, by the prompt's data type.
QString listTerm(int dataType, const PromptSlot& slot)
{
    // Each term ends in " and " so that terms can simply be strung together; buildTexts cuts the
    // last one off. Type 3 takes the selected entry's item data, 0 without one, while 131, 11 and
    // 10 work from the shown text.
    switch (dataType) {
    case 131: return QLatin1Char(' ') + numberLiteral(slot.listText) + QStringLiteral(" and ");
    case 11: return QLatin1Char(' ') + sqlLiteral(slot.listText == QLatin1String("Yes")) + QStringLiteral(" and ");
    case 3: return QLatin1Char(' ') + sqlLiteral(slot.listItemData.value_or(0)) + QStringLiteral(" and ");
    case 10: return QLatin1Char(' ') + sqlLiteral(slot.listText) + QStringLiteral(" and ");
    default: return {};
    }
}

// "*" in a party list: every party the list offers, so no pseudo-party (family and friends,
// greeting or holiday cards) and no hidden past party comes in. The field ends with its "=".
QString everyListedParty(const QString& field, const QList<qlonglong>& parties)
{
    // "PartyID =" with parties 3 and 8 becomes "PartyID IN (3, 8) and ".
    QStringList ids;
    for (qlonglong id : parties) ids << sqlLiteral(id);
    QString column = field.trimmed();
    if (column.endsWith(QLatin1Char('='))) column.chop(1);
    return column.trimmed() + QStringLiteral(" IN (") + ids.join(QStringLiteral(", ")) + QStringLiteral(") and ");
}

} // namespace

// The connection is held by reference and must outlive the request; the choice and the callback
// are the request's own.
ReportRequest::ReportRequest(CDBConnection& cnn, ReportChoice choice, Preview preview)
    : cnn_(cnn), choice_(std::move(choice)), preview_(std::move(preview))
{
}

// Row k of ReportParams, in SortOrder, belongs to prompt k on the screen, so both must keep the
// same order. Filter and criteria grow together in the loop, the sort text afterwards from its own
// table.
RequestTexts ReportRequest::buildTexts() const
{
    RequestTexts texts;
    QString filter;
    const QList<QSqlRecord> params = cnn_.select(
        QStringLiteral("SELECT ReportFieldName, DataType FROM ReportParams WHERE FormID = ? ORDER BY SortOrder"),
        {qlonglong(choice_.formId)});
    for (int k = 0; k < params.size(); ++k) {
        // Refusing is better than printing with a criterion the user never saw.
        if (k >= kPromptSlots) throw std::runtime_error("The report has more criteria than the screen can show.");
        // A parameter without a prompt gets an empty slot, which shows neither list nor date and
        // so adds nothing.
        const PromptSlot slot = k < choice_.prompts.size() ? choice_.prompts[k] : PromptSlot();
        const QString field = params[k].value(0).toString();
        // A list with a definite choice wins over a date in the same slot. "*" in a list other
        // than the party list adds no term of its own.
        if (slot.listShown && slot.listText != QLatin1String("*")) {
            // The party stands in the criteria line by its name alone; another prompt keeps its
            // caption, as in "Category Food" from "Category:".
            appendCriterion(texts.criteria, slot.caption == kPartyNameCaption
                                                ? slot.listText
                                                : captionLessColon(slot.caption) + QLatin1Char(' ') + slot.listText);
            filter += field + listTerm(params[k].value(1).toInt(), slot);
        } else if (slot.listShown && slot.caption == kPartyNameCaption) {
            // Filters without adding to the criteria line, as the user set no limit there.
            filter += everyListedParty(field, slot.listedData);
        } else if (!slot.dateText.isEmpty() && slot.dateShown) {
            if (!slot.date)
                throw std::runtime_error(QStringLiteral("\"%1\" is not a date.").arg(slot.dateText).toStdString());
            appendCriterion(texts.criteria, captionLessColon(slot.caption) + QLatin1Char(' ') + slot.dateText);
            filter += field + QLatin1Char(' ') + sqlLiteral(*slot.date) + QStringLiteral(" and ");
        }
    }
    if (!filter.isEmpty()) {
        // Field "PartyID =" with item data 7 has built "PartyID = 7 and "; cutting four characters
        // leaves "PartyID = 7 ", and the result is " Where PartyID = 7 ".
        if (filter.contains(QLatin1String("and"))) filter.chop(4);   // one blank stays at the end
        texts.where = QStringLiteral(" Where ") + filter;
    }

    const QList<QSqlRecord> sorts = cnn_.select(
        QStringLiteral("SELECT SortName, SortField FROM ReportSort WHERE FormID = ? ORDER BY ReportSortID"),
        {qlonglong(choice_.formId)});
    // The outer loop runs over the user's choices, so the first sort box stays the leading key
    // whatever the table's order. A text that matches no sort name adds nothing.
    for (const QString& chosen : choice_.sortTexts)
        for (const QSqlRecord& sort : sorts)
            if (sort.value(0).toString() == chosen) {
                if (texts.orderBy.isEmpty()) texts.orderBy = QStringLiteral("ORDER BY ");
                texts.orderBy += sort.value(1).toString() + QStringLiteral(", ");
            }
    // Removes the last ", ", so fields Name and City give "ORDER BY Name, City".
    if (!texts.orderBy.isEmpty()) texts.orderBy.chop(2);
    return texts;
}

void ReportRequest::Run()
{
    try {
        // Built before any document is made, so a mistyped date stops the request with nothing
        // previewed.
        const RequestTexts texts = buildTexts();
        if (choice_.reportName == kWorksheets)
            runWorksheets(texts);
        else if (choice_.reportName == QLatin1String("Party Finances - Budget Summary"))
            preview(choice_.reportName, texts, texts.where, choice_.firstListCount > 0 ? chosenParty() : 0, {});
        else
            preview(choice_.reportName, texts, texts.where, {}, {});
    } catch (const std::exception& e) {
        prompt().message(QString::fromUtf8(e.what()), MsgIcon::Critical);
    }
}

long ReportRequest::chosenParty() const
{
    // Looks at the first prompt without checking its caption, so the result is a party id only
    // where the party list comes first. 0 stands for no prompt or no selection.
    if (choice_.prompts.isEmpty()) return 0;
    return long(choice_.prompts.first().listItemData.value_or(0));
}

// The name and date of the party chosen in the party list; none when every party ("*") is.
std::pair<QString, QString> ReportRequest::chosenPartyNameAndDate() const
{
    for (const PromptSlot& slot : choice_.prompts)
        if (slot.listShown && slot.caption == kPartyNameCaption && slot.listText != QLatin1String("*") && slot.listItemData) {
            const auto row = cnn_.selectOne(QStringLiteral("SELECT PartyName, \"Date\" FROM Parties WHERE PartyID = ?"),
                                            {*slot.listItemData});
            if (row) return {row->value(0).toString(), row->value(1).toString()};
        }
    return {};
}

// Categories that need a vendor are printed by the estimates document, the others by the budget
// one. With counts of 3 and 0 only the estimates run; with 3 and 2 the user is told and both run,
// budget first.
void ReportRequest::runWorksheets(const RequestTexts& texts)
{
    // Over every party's categories, not only the chosen party's.
    const long vendorCategories = cnn_.scalar(QStringLiteral(
        "SELECT Count(1) AS NumRecs FROM Parties INNER JOIN ExpenseCategories ON Parties.PartyID = ExpenseCategories.PartyID "
        "WHERE VendorRequired <> 0")).toLongLong();
    const long otherCategories =
        cnn_.scalar(QStringLiteral("SELECT Count(1) AS NumRecs FROM ExpenseCategories WHERE VendorRequired = 0")).toLongLong();
    // The contracted quotes only; an empty filter still needs its " Where ".
    const QString selectedOnly = texts.where.isEmpty() ? QStringLiteral(" Where Selected <> 0")
                                                       : texts.where + QStringLiteral(" and Selected <> 0");
    if (vendorCategories > 0 && otherCategories > 0) {
        prompt().message(QStringLiteral("Since you have some expense categories that require wedding professionals and others "
                                        "that do not, ")
                             + productName()
                             + QStringLiteral(" has to generate two different reports.  they will be run one after the other."),
                         MsgIcon::Information);
        // The second document is skipped when the first could not be obtained, so the user does
        // not get the same failure message twice.
        if (preview(kBudgetWorksheets, texts, texts.where, chosenParty(), 1))
            preview(kVendorEstimates, texts, selectedOnly, chosenParty(), {});
    } else if (vendorCategories > 0) {
        preview(kVendorEstimates, texts, selectedOnly, chosenParty(), {});
    } else if (otherCategories > 0) {
        preview(kBudgetWorksheets, texts, texts.where, {}, 1);
    } else {
        // With no categories at all the estimates still run, under the plain filter and with party
        // 0.
        preview(kVendorEstimates, texts, texts.where, 0, {});
    }
}

// An absent partyId or workSheetType leaves that member of the document unset, which differs from
// passing 0. The result is false only when there is no document; other failures leave as
// exceptions.
bool ReportRequest::preview(const QString& documentName, const RequestTexts& texts, const QString& where,
                            std::optional<long> partyId, std::optional<long> workSheetType)
{
    const std::unique_ptr<reports::IReportDocument> document = GetReportDocument(documentName);
    if (!document) return false;   // the user has been told
    AppContext& context = AppContext::current();
    if (partyId) document->setMember(QStringLiteral("PartyID"), qlonglong(*partyId));
    if (workSheetType) document->setMember(QStringLiteral("WorkSheetType"), qlonglong(*workSheetType));
    document->setMember(QStringLiteral("TimeFormat"), context.TimeFormat());
    document->setMember(QStringLiteral("DateFormat"), context.DateFormat());
    document->setMember(QStringLiteral("ConnectionString"), cnn_.filePath());
    document->setMember(QStringLiteral("SQLWhere"), where);
    document->setMember(QStringLiteral("SQLOrderBy"), texts.orderBy);
    document->setMember(QStringLiteral("Criteria"), texts.criteria);
    document->setMember(QStringLiteral("ReportName"), choice_.reportName);
    const auto [partyName, partyDate] = chosenPartyNameAndDate();
    document->setJobParty(partyName, partyDate);
    document->setJobName(jobNameOf(choice_.reportName, documentName));
    // All members must be set by now. The document is destroyed when this method returns, so the
    // callback must finish with it and keep no pointer.
    preview_(*document);
    return true;
}

} // namespace tavrin

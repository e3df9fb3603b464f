/*
 * Runs the report screen from database tables: ReportForms lists the reports, ReportParams their
 * prompts and ReportSort their sort choices. Selecting a catalogue row rebuilds the prompts, and a
 * pick in one list refills the dependent lists below it from the values above them. Label, list,
 * date field and field expression share one slot index, filled from 0 in SortOrder without gaps.
 * PreviewReport copies the widgets into a ReportChoice and runs a ReportRequest with it, which
 * hands documents to preview_.
 */
#include "frmReports.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "DateField.h"
#include "ListHelpers.h"
#include "ReportCatalogueView.h"
#include "frmPreview.h"
#include "frmViewOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace tavrin {

namespace {

const QString kFamilyAndFriends = QStringLiteral("Family And Friends");

} // namespace

frmReports::frmReports(QWidget* parent) : Screen(QStringLiteral("frmReports"), parent)
{
    // Has to come first, because the lines below use the widgets it creates.
    buildLayout();
    preview_ = [this](reports::IReportDocument& document) {
        // exec() blocks, so the document only has to live until the window is closed; paper id 0
        // skips the envelope setup.
        frmPreview window(this);
        window.RunReport(&document, 0);
        window.exec();
    };
    for (DateField* date : dtmParam) date->setDisplayFormat(AppContext::current().DateFormat());
    // Also fires when code moves the current cell, which is how loadCatalogue gets the first
    // report's prompts built.
    connect(vsfReports, &QTableWidget::currentCellChanged, this, [this](int row) { buildPrompts(row); });
    // activated comes only from a user's pick, not from setCurrentIndex, so a refill cannot set
    // off another one.
    for (int i = 0; i < kPrompts; ++i)
        connect(cboParam[i], &QComboBox::activated, this, [this, i] { cboParam_Click(i); });
    for (int i = 0; i < 2; ++i) connect(cmdConfig[i], &QPushButton::clicked, this, [this, i] { cmdConfig_Click(i); });
}

void frmReports::firstShown()
{
    loadCatalogue();
}

frmReports::~frmReports()
{
    cnn_.Close();
}

void frmReports::loadCatalogue()
{
    long category = 0;
    const QList<QSqlRecord> rows = cnn_.select(QStringLiteral(
        "SELECT ReportCategories.ReportCategoryID, ReportCategories.ReportCategory, ReportForms.FormID, ReportForms.FormName "
        "FROM ReportCategories INNER JOIN ReportForms ON ReportCategories.ReportCategoryID = ReportForms.ReportCategoryID "
        "ORDER BY ReportCategories.SortOrder, ReportForms.FormName"));
    // A header row is added whenever the category id changes: ids 3, 3, 5 give a header, two
    // reports, a header and one report. Each category needs its own SortOrder for its rows to stay
    // together.
    for (const QSqlRecord& r : rows) {
        if (r.value(0).toLongLong() != category) {
            category = long(r.value(0).toLongLong());
            vsfReports->addCategoryRow(r.value(1).toString());
        }
        vsfReports->addReportRow(r.value(3).toString(), long(r.value(2).toLongLong()));
    }
    // Row 0 is a category header, so the first report is in row 1; an empty catalogue selects
    // nothing.
    if (vsfReports->rowCount() > 1) vsfReports->setCurrentCell(1, 0);
    if (shell()) shell()->EnableTool(QStringLiteral("btnPrint"));
}

// Clears all slots, as the next report may use fewer of them and old captions, dates or
// expressions would otherwise end up in its ReportChoice.
void frmReports::resetPrompts()
{
    for (int n = 0; n < kPrompts; ++n) {
        cboParam[n]->clear();
        cboParam[n]->hide();
        dtmParam[n]->hide();
        dtmParam[n]->setValue(QVariant());
        lblReport[n]->clear();
        fieldExpression_[n].clear();
    }
    for (QComboBox* sort : cboSort) {
        sort->clear();
        sort->setEnabled(false);
    }
}

QList<QSqlRecord> frmReports::promptRows(long formId)
{
    // The LEFT JOIN returns a row even for a report without prompts, so its description still
    // arrives, with a null LabelName that callers must skip. Callers read the columns by position,
    // so a change in their order must be made there too.
    return cnn_.select(QStringLiteral("SELECT ReportForms.Description, ReportParams.SortOrder, ReportParams.LabelName, "
                                      "ReportParams.ReportFieldName, ReportParams.UsePrevValue, ReportParams.ValueSQL, "
                                      "ReportParams.DataType, ReportParams.AddWildCard "
                                      "FROM ReportForms LEFT JOIN ReportParams ON ReportForms.FormID = ReportParams.FormID "
                                      "WHERE ReportForms.FormID = ? ORDER BY ReportParams.SortOrder"),
                       {qlonglong(formId)});
}

void frmReports::buildPrompts(int row)
{
    // No row, or a row without a form id, returns before the reset, so the previous report's
    // prompts stay on screen.
    if (row < 0 || vsfReports->rowData(row) == 0) return;
    BusyCursor busy;
    resetPrompts();
    const QString name = vsfReports->item(row, 0)->text();
    // The buttons depend on the exact report names; renaming one of these reports in ReportForms
    // would disable them.
    const bool guestList = name == QLatin1String("Guest List - with notes") || name == QLatin1String("Guest List - without notes");
    cmdConfig[0]->setEnabled(guestList || name == kFamilyAndFriends);
    cmdConfig[1]->setEnabled(guestList);

    const long formId = vsfReports->rowData(row);
    const QList<QSqlRecord> params = promptRows(formId);
    lblReportDescription->setText(params.isEmpty() ? QString() : params.first().value(0).toString());
    int n = 0;
    for (const QSqlRecord& param : params) {
        if (param.value(2).isNull()) continue;   // a report without prompts
        // Only rows with a caption use up a slot; a sixth such row is dropped.
        if (n == kPrompts) break;
        buildPrompt(n++, param);
    }
    fillSortBoxes(formId);
}

void frmReports::buildPrompt(int n, const QSqlRecord& param)
{
    lblReport[n]->setText(param.value(2).toString());
    // Saved before the date branch returns, because earlierPrompts and later lists need it for
    // date prompts too.
    fieldExpression_[n] = param.value(3).toString();
    if (param.value(6).toInt() == 7) {
        dtmParam[n]->show();
        return;
    }
    // The party caption takes its entries from partyPromptEntries and ignores the row's ValueSQL.
    const QList<PromptEntry> entries =
        lblReport[n]->text() == kPartyNameCaption
            ? partyPromptEntries(cnn_)
            : promptEntries(cnn_, param.value(5).toString(), earlierPrompts(n, param.value(4).toInt()), false);
    fillList(n, entries, param.value(7).toLongLong() != 0);
    cboParam[n]->show();
}

QList<EarlierPrompt> frmReports::earlierPrompts(int n, int count) const
{
    QList<EarlierPrompt> earlier;
    // Walks upwards, nearest prompt first, and stops at slot 0: n = 3 with count 2 gives slots 2
    // and 1, n = 1 with count 4 gives just slot 0.
    for (int m = n - 1; m >= 0 && m >= n - count; --m) {
        const QComboBox* list = cboParam[m];
        std::optional<qlonglong> data;
        if (list->currentIndex() >= 0) data = list->currentData().toLongLong();
        // A date prompt's list is hidden and yields an empty text. isVisibleTo(this) also works
        // while the screen itself is not shown.
        earlier.append({fieldExpression_[m], list->isVisibleTo(this) ? list->currentText() : QString(), data});
    }
    return earlier;
}

void frmReports::fillList(int n, const QList<PromptEntry>& entries, bool wildCard)
{
    QComboBox* list = cboParam[n];
    list->clear();
    for (const PromptEntry& e : entries) insertSorted(list, e.text, e.data);
    // The "*" entry carries data 0 and is preselected; without it the first entry is chosen, or
    // none (-1) in an empty list.
    if (wildCard)
        list->setCurrentIndex(insertSorted(list, QStringLiteral("*"), qlonglong(0)));
    else
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void frmReports::fillSortBoxes(long formId)
{
    const QList<QSqlRecord> sorts =
        cnn_.select(QStringLiteral("SELECT SortName, DefaultOrder FROM ReportSort WHERE FormID = ? ORDER BY ReportSortID"),
                    {qlonglong(formId)});
    if (sorts.isEmpty()) return;
    for (int k = 0; k < int(cboSort.size()); ++k) {
        QComboBox* box = cboSort[k];
        box->setEnabled(true);
        int selected = -1;
        // Every box offers all sorts and preselects the one whose DefaultOrder equals its index.
        // Orders 1, 0, 5 select the second entry in box 0, the first in box 1 and none in box 2;
        // of two equal orders the later wins.
        for (const QSqlRecord& sort : sorts) {
            box->addItem(sort.value(0).toString());
            if (sort.value(1).toInt() == k) selected = box->count() - 1;
        }
        box->setCurrentIndex(selected);
    }
}

// A choice refills every later prompt whose list depends on the prompts above it. Selections
// set here come from code and start no further refill.
void frmReports::cboParam_Click(int index)
{
    BusyCursor busy;
    // Rows without a caption are dropped as in buildPrompts, so a position in this list is also
    // the slot number.
    const QList<QSqlRecord> params = [this] {
        QList<QSqlRecord> rows;
        for (const QSqlRecord& r : promptRows(vsfReports->rowData(vsfReports->currentRow())))
            if (!r.value(2).isNull()) rows.append(r);
        return rows;
    }();
    // Without a matching caption the index ends at params.size(), and the refill loop below does
    // not run.
    int chosen = 0;
    while (chosen < params.size() && params[chosen].value(2).toString() != lblReport[index]->text()) ++chosen;
    // Goes from top to bottom, so slot 2 reads slot 1 after that one has been refilled. For the
    // same reason a pick in slot 0 also refills a slot that only looks at its direct neighbour.
    for (int n = chosen + 1; n < params.size() && n < kPrompts; ++n) {
        const int dependsOn = params[n].value(4).toInt();
        if (dependsOn == 0) continue;
        fillList(n, promptEntries(cnn_, params[n].value(5).toString(), earlierPrompts(n, dependsOn), true),
                 params[n].value(7).toLongLong() != 0);
    }
}

void frmReports::lblViewOptions_Click()
{
    // A rebuild starts from scratch, so choices already made fall back to their defaults.
    if (frmViewOptions::SetOptions(2, this)) buildPrompts(vsfReports->currentRow());
}

ReportChoice frmReports::currentChoice() const
{
    ReportChoice choice;
    const int row = vsfReports->currentRow();
    choice.formId = vsfReports->rowData(row);
    choice.reportName = row >= 0 ? vsfReports->item(row, 0)->text() : QString();
    // Unused slots are added too, so the position in prompts always equals the slot number.
    for (int k = 0; k < kPrompts; ++k) {
        PromptSlot slot;
        slot.caption = lblReport[k]->text();
        slot.listShown = cboParam[k]->isVisibleTo(this);
        slot.listText = cboParam[k]->currentText();
        if (cboParam[k]->currentIndex() >= 0) slot.listItemData = cboParam[k]->currentData().toLongLong();
        // Leaves out the wildcard: entries "*", 4 and 9 give 4 and 9, while firstListCount below
        // counts all three.
        for (int i = 0; i < cboParam[k]->count(); ++i)
            if (cboParam[k]->itemText(i) != QLatin1String("*")) slot.listedData.append(cboParam[k]->itemData(i).toLongLong());
        slot.dateShown = dtmParam[k]->isVisibleTo(this);
        slot.dateText = dtmParam[k]->text();
        // An empty or invalid date leaves slot.date unset; dateText still holds what the field
        // shows.
        if (const QDate d = dtmParam[k]->date(); d.isValid()) slot.date = d;
        choice.prompts.append(slot);
    }
    for (const QComboBox* sort : cboSort) choice.sortTexts.append(sort->currentText());
    choice.firstListCount = cboParam[0]->count();
    return choice;
}

void frmReports::PreviewReport()
{
    ReportRequest(cnn_, currentChoice(), preview_).Run();
}

} // namespace tavrin

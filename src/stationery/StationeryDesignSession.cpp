/*
 * Holds one stationery document while it is designed: an item's own text or, in template mode, the
 * templates of its type. Loading puts the row's text into document_ and its page columns into
 * paper_, shows that page in the document, then clears the edit flag and undo history. From there
 * documentChanged_ decides whether save(), a template switch or close() has something to store.
 * Three ids must be kept apart: the template on show, the ticked one, and the one the item had at
 * load.
 */
#include "StationeryDesignSession.h"
#include "CDBConnection.h"
#include "DesktopPaper.h"
#include "DocumentParts.h"
#include "MergeFields.h"
#include "PageLimits.h"
#include "Printing.h"
#include "Prompt.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "RulerModel.h"
#include "StationeryMailMerge.h"

#include <QSqlRecord>
#include <QTextCursor>

namespace tavrin {

namespace {

// Shared by the item and template queries. PageRow looks the columns up by these names, so one
// dropped here would be read as 0 or empty text.
const QString kPageColumns = QStringLiteral(
    "Document, PrinterName, PaperSize, PaperBin, Height, Width, TopMargin, BottomMargin, LeftMargin, RightMargin, "
    "MultiplePerPage, LabelID, UnitsOfMeasure, Orientation");
} // namespace

// The page columns an item row and a template row share.
struct StationeryDesignSession::PageRow {
    explicit PageRow(const QSqlRecord& r)
        : document(r.value("Document").toString()), printer(r.value("PrinterName").toString()),
          paperSize(r.value("PaperSize").toInt()), paperBin(r.value("PaperBin").toInt()),
          height(r.value("Height").toFloat()), width(r.value("Width").toFloat()),
          top(r.value("TopMargin").toFloat()), bottom(r.value("BottomMargin").toFloat()),
          left(r.value("LeftMargin").toFloat()), right(r.value("RightMargin").toFloat()),
          multiple(r.value("MultiplePerPage").toInt() != 0), labelId(r.value("LabelID").toInt()),
          units(r.value("UnitsOfMeasure").toInt()), orientation(r.value("Orientation").toInt())
    {
    }
    QString document, printer;
    int paperSize, paperBin;
    float height, width, top, bottom, left, right;
    bool multiple;
    int labelId, units, orientation;
};

// Sets up an empty document and reads nothing from the database; load() does that. undoKinds_ is
// built from document_, so document_ must be declared first in the class, as members are
// initialised in declaration order.
StationeryDesignSession::StationeryDesignSession(CDBConnection& cnn, long stationeryId, long stationeryTypeId,
                                                 int editMode, const QString& partyText, long partyId)
    : cnn_(cnn), stationeryId_(stationeryId), stationeryTypeId_(stationeryTypeId), editMode_(editMode),
      partyText_(partyText), partyId_(partyId), document_(RichDocument::create()),
      undoKinds_(std::make_unique<UndoKinds>(document_.get()))
{
    // loading_ keeps the program's own changes from counting as the user's edits.
    const auto edited = [this] {
        if (!loading_)
            documentChanged_ = true;
    };
    QObject::connect(document_.get(), &QTextDocument::contentsChanged, document_.get(), edited);
    QObject::connect(&DocumentParts::of(*document_), &DocumentParts::partChanged, document_.get(), edited);
    paper_.setDocID(stationeryId);
    paper_.setDocTypeID(stationeryTypeId);
}

StationeryDesignSession::~StationeryDesignSession() = default;

void StationeryDesignSession::load()
{
    documentName_ = cnn_.scalar(QStringLiteral("SELECT DocumentName FROM StationerySetup WHERE StationeryID = ?"),
                                {qlonglong(stationeryId_)}).toString();
    if (isTemplateMode()) {
        // Kept unchanged while templates are ticked, so close() can tell whether the choice
        // differs from the stored one.
        originalTemplateId_ = cnn_.scalar(QStringLiteral("SELECT TemplateID FROM StationerySetup WHERE StationeryID = ?"),
                                          {qlonglong(stationeryId_)}).toInt();
        selectedTemplateId_ = originalTemplateId_;
        loadTemplates(originalTemplateId_);
    } else {
        loadItem();
    }
}

QString StationeryDesignSession::headerText() const
{
    return partyText_.isEmpty() ? documentName_ : partyText_ + QStringLiteral(": ") + documentName_;
}

void StationeryDesignSession::loadItem()
{
    const auto row = cnn_.selectOne(QStringLiteral("SELECT ") + kPageColumns +
                                        QStringLiteral(" FROM StationerySetup WHERE StationeryID = ?"),
                                    {qlonglong(stationeryId_)});
    if (!row)
        return;
    const PageRow page(*row);
    // The order matters: the text load resets the document, the record must be filled before its
    // page is shown, and forgetEdits comes last to drop the undo steps and flags of the load.
    loadDocumentText(page.document);
    fillRecordFromRow(page);
    // fillRecordFromRow sets a manufacturer only for label stock, so an ordinary page clears it
    // here.
    if (!page.multiple)
        paper_.setManufacturerID(0);
    showRecordPage();
    forgetEdits();
}

// Rebuilds the list and shows the template asked for, or the first one when its id is not in the
// list. The tick follows selectedTemplateId_, so reloading does not move it.
void StationeryDesignSession::loadTemplates(long showTemplateId)
{
    templates_.clear();
    const auto rows = cnn_.select(QStringLiteral("SELECT TemplateID, Style FROM StationeryTemplates "
                                                 "WHERE StationeryTypeID = ? ORDER BY Style, TemplateID"),
                                  {qlonglong(stationeryTypeId_)});
    for (const QSqlRecord& r : rows) {
        const long id = r.value(0).toInt();
        templates_.append({id, r.value(1).toString(), id == selectedTemplateId_});
    }
    currentRow_ = -1;
    int show = -1;
    for (int i = 0; i < templates_.size() && show < 0; ++i)
        if (templates_[i].id == showTemplateId)
            show = i;
    if (show < 0 && !templates_.isEmpty())
        show = 0;
    if (show >= 0)
        showTemplate(show);
}

// Switches the editor to another row of templates_ and first offers to store edits to the one
// being left. A No there drops them.
void StationeryDesignSession::showTemplate(int row)
{
    if (row < 0 || row >= templates_.size())
        return;
    // Must run before paper_ and the document are refilled, since storeDocument writes from both.
    // The template being left is named by loadedTemplateId_ and not by currentRow_, because
    // loadTemplates may have rebuilt the list. An id of 0 means no template row is loaded.
    if (documentChanged_ && !document_->isEmpty() && loadedTemplateId_ != 0 &&
        prompt().question(saveQuestionText(), YesNo, Yes, MsgIcon::Question, productName()) == Yes)
        storeDocument(QStringLiteral("StationeryTemplates"), QStringLiteral("TemplateID"), loadedTemplateId_);
    currentRow_ = row;
    documentChanged_ = false;
    const auto found = cnn_.selectOne(QStringLiteral("SELECT ") + kPageColumns +
                                          QStringLiteral(" FROM StationeryTemplates WHERE TemplateID = ?"),
                                      {qlonglong(templates_[row].id)});
    if (!found)
        return;
    const PageRow page(*found);
    loadDocumentText(page.document);
    fillRecordFromRow(page);
    showRecordPage();
    forgetEdits();
    // Moved on once the new text is in the document, as save() writes to this id.
    loadedTemplateId_ = templates_[row].id;
}

// Ticking chooses the template for the item and is separate from showing it. At most one is
// ticked, and the item's row stays as it is until close().
void StationeryDesignSession::tickTemplate(int row)
{
    if (row < 0 || row >= templates_.size())
        return;
    for (DesignerTemplate& t : templates_)
        t.ticked = false;
    templates_[row].ticked = true;
    selectedTemplateId_ = templates_[row].id;
}

// The new row is inserted with just a type and a name; startPages must run on it before
// loadTemplates reads its page columns back and shows it. The tick stays where it was.
bool StationeryDesignSession::addTemplate(const QString& name)
{
    if (name.isEmpty())
        return false;
    const long added = long(cnn_.insert(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style) "
                                                       "VALUES (?, ?)"),
                                        {qlonglong(stationeryTypeId_), name}));
    DesktopPaper::startPages(cnn_, QStringLiteral("StationeryTemplates"), QStringLiteral("TemplateID = ?"),
                             {qlonglong(added)});
    loadTemplates(added);
    return true;
}

bool StationeryDesignSession::deleteCurrentTemplate()
{
    if (currentRow_ < 0)
        return false;
    const DesignerTemplate shown = templates_[currentRow_];
    if (prompt().question(deleteQuestionText(shown.style), YesNo, Yes, MsgIcon::Question, productName()) != Yes)
        return false;
    // Edits to a deleted template have nowhere to go. With this flag and loadedTemplateId_
    // cleared, showTemplate asks no save question.
    documentChanged_ = false;
    // Unless another template is ticked, close() then compares 0 with the item's former template.
    if (shown.id == selectedTemplateId_)
        selectedTemplateId_ = 0;
    cnn_.execute(QStringLiteral("DELETE FROM StationeryTemplates WHERE TemplateID = ?"), {qlonglong(shown.id)});
    const int removed = currentRow_;
    templates_.removeAt(removed);
    currentRow_ = -1;
    loadedTemplateId_ = 0;
    // After the removal the same row number holds the next template: of rows 0 to 2, deleting 1
    // shows the old 2, and deleting 2 shows 1.
    if (removed < templates_.size())
        showTemplate(removed);
    else if (!templates_.isEmpty())
        showTemplate(int(templates_.size()) - 1);
    else {
        loadDocumentText(QString());
        forgetEdits();
    }
    return true;
}

// Template mode writes to the template on show, whichever one is ticked.
void StationeryDesignSession::save()
{
    if (documentChanged_) {
        if (isTemplateMode())
            storeDocument(QStringLiteral("StationeryTemplates"), QStringLiteral("TemplateID"), loadedTemplateId_);
        else
            storeDocument(QStringLiteral("StationerySetup"), QStringLiteral("StationeryID"), stationeryId_);
    }
    // If the UPDATE throws, this line is not reached and the edits still count as unsaved.
    documentChanged_ = false;
}

// Carries paper_ into the document, the ruler units and the database row at once, without waiting
// for Save. PrinterName, PaperBin, LabelID and MultiplePerPage are written here and not by
// storeDocument, while the text waits for save().
void StationeryDesignSession::applyPageSetup()
{
    showRecordPage();
    rulerUnits_ = paper_.UnitsOfMeasure() == 1 ? 1 : 2;
    const QString table = isTemplateMode() ? QStringLiteral("StationeryTemplates") : QStringLiteral("StationerySetup");
    const QString key = isTemplateMode() ? QStringLiteral("TemplateID") : QStringLiteral("StationeryID");
    const long id = isTemplateMode() ? loadedTemplateId_ : stationeryId_;
    // showRecordPage silences the change signals through loading_, so the flag has to be set by
    // hand.
    documentChanged_ = true;
    if (id == 0)
        return;
    // This runs inside the document's undo steps, which a failure must not leave half done:
    // a refused row is reported here, and the page stays shown and unsaved for Save.
    try {
        cnn_.execute(QStringLiteral("UPDATE %1 SET PrinterName = ?, PaperSize = ?, PaperBin = ?, Height = ?, Width = ?, "
                                    "LabelID = ?, MultiplePerPage = ?, Orientation = ?, UnitsOfMeasure = ?, TopMargin = ?, "
                                    "BottomMargin = ?, LeftMargin = ?, RightMargin = ? WHERE %2 = ?").arg(table, key),
                     {paper_.PrinterName(), qlonglong(paper_.PaperSize()), qlonglong(paper_.PaperBin()),
                      double(paper_.Height()), double(paper_.Width()), qlonglong(paper_.LabelID()),
                      paper_.MultiplePerPage() ? 1 : 0, qlonglong(paper_.Orientation()),
                      qlonglong(paper_.UnitsOfMeasure()), double(paper_.TopMargin()),
                      double(paper_.BottomMargin()), double(paper_.LeftMargin()), double(paper_.RightMargin()),
                      qlonglong(id)});
    } catch (const DbError& e) {
        StationeryMailMerge::reportFailure(e);
    }
}

// Expects paper_ to hold the new page already and `before` the old one. Both are captured by
// value, so undo and redo put back a whole record and write the row again, whatever has happened
// to paper_ since.
void StationeryDesignSession::applyPageSetupAsStep(const CDocument& before)
{
    const CDocument after = paper_;
    undoKinds_->note(UndoKinds::Formatting);
    PageStep::run(
        *document_,
        [this, after] {
            paper_ = after;
            applyPageSetup();
        },
        [this, before] {
            paper_ = before;
            applyPageSetup();
        });
    undoKinds_->note(UndoKinds::Input);
}

void StationeryDesignSession::setPageMargins(int left, int right)
{
    if (paper_.MultiplePerPage())
        return;
    paper_.setLeftMargin(float(left));
    paper_.setRightMargin(float(right));
    applyPageSetup();
}

// Copies the document's own page back into paper_ without writing the row. For label stock the
// document shows one label, so copying it would replace the sheet's size with the label's.
void StationeryDesignSession::takePageFromEditor()
{
    if (paper_.MultiplePerPage())
        return;
    // Orientation is worked out from the sides: 15840 by 12240 gives 2, 12240 by 15840 gives 1,
    // and a square page keeps the code it had.
    const PageSetup page = RichDocument::pageSetup(*document_);
    paper_.setWidth(float(page.width));
    paper_.setHeight(float(page.height));
    // The file's page is the page either way up: Page Setup and the print dialog start from it.
    if (page.width > 0 && page.height > 0 && page.width != page.height)
        paper_.setOrientation(page.width > page.height ? 2 : 1);
    // The paper follows the page, or a listed size's code would print it on the old paper.
    paper_.setPaperSize(printing().paperCodeFor(printing().printerToOffer(paper_.PrinterName()),
                                                QSize(page.width, page.height), int(paper_.PaperSize())));
    paper_.setLeftMargin(float(page.left));
    paper_.setTopMargin(float(page.top));
    paper_.setRightMargin(float(page.right));
    paper_.setBottomMargin(float(page.bottom));
}

// Cancel is the only answer that returns false, and it does so before anything is stored. After a
// No the template question can still follow, and agreeing to it gives the item the edited document
// if the template on show is the ticked one.
bool StationeryDesignSession::close()
{
    if (documentChanged_) {
        const MsgButton answer = prompt().question(saveQuestionText(), YesNoCancel, Yes, MsgIcon::Question, productName());
        if (answer == Cancel)
            return false;
        if (answer == Yes) {
            documentChanged_ = true;
            save();
        }
    }
    if (isTemplateMode() && selectedTemplateId_ != originalTemplateId_ &&
        prompt().question(templateChangeQuestionText(), YesNo, Yes, MsgIcon::Question, productName()) == Yes)
        storeItemTemplateChoice();
    return true;
}

QString StationeryDesignSession::saveQuestionText()
{
    return QStringLiteral("You have made some changes to the document.  Would you like to save the changes?");
}

QString StationeryDesignSession::templateChangeQuestionText() const
{
    return QStringLiteral("You have selected a new template.  Any modifications that you have made to your ") +
           partyText_ + u' ' + documentName_ + QStringLiteral(" will be lost.  Do you want to continue?");
}

QString StationeryDesignSession::deleteQuestionText(const QString& name)
{
    return QStringLiteral("Are you sure that you want to delete the template named ") + name + u'?';
}

// Looks the tool button's name up in a fixed list and inserts the matching field text at the
// cursor. The guest name field also passes its text as data, the others an empty string. An
// unknown name returns false and leaves the document alone.
bool StationeryDesignSession::insertMergeField(QTextCursor& cursor, const QString& toolName)
{
    static const QList<std::pair<QString, QString>> fields{
        {QStringLiteral("btnName"), guestNameField()},
        {QStringLiteral("btnMenuSelection"), QStringLiteral("<Menu Selection>")},
        {QStringLiteral("btnTableName"), QStringLiteral("<Table#>")},
        {QStringLiteral("btnSeatNumber"), QStringLiteral("<Seat#>")},
    };
    for (const auto& [tool, text] : fields) {
        if (tool != toolName)
            continue;
        undoKinds_->note(UndoKinds::Input);
        const QString data = tool == QLatin1String("btnName") ? text : QString();
        return MergeFields::insertField(cursor, text, data) != 0;
    }
    return false;
}

// Replaces the whole document; empty text leaves a blank, prepared one. Header and footer are
// removed by their own call after clear(), and the reading comes last because clear() would wipe
// it.
void StationeryDesignSession::loadDocumentText(const QString& rtf)
{
    loading_ = true;
    document_->clear();
    RichDocument::removeHeaderAndFooter(*document_);
    RichDocument::prepare(*document_);
    if (!rtf.isEmpty())
        RtfReader::read(rtf.toLatin1(), *document_);
    loading_ = false;
}

// Both loaders also take the row's units and bin, so a template switch gives the item the
// template's. The row is shown as stored: its paper was decided when it was made.
void StationeryDesignSession::fillRecordFromRow(const PageRow& row)
{
    paper_.setPrinterName(row.printer);
    paper_.setPaperSize(row.paperSize);
    paper_.setPaperBin(row.paperBin);
    paper_.setUnitsOfMeasure(row.units);
    paper_.setLeftMargin(row.left);
    paper_.setTopMargin(row.top);
    paper_.setRightMargin(row.right);
    paper_.setBottomMargin(row.bottom);
    paper_.setWidth(row.width);
    paper_.setHeight(row.height);
    paper_.setMultiplePerPage(row.multiple);
    paper_.setOrientation(row.orientation);
    // The row holds just the label's id; the manufacturer and the size of one label come from
    // LabelDefinitions, and showRecordPage needs that size.
    if (row.multiple) {
        paper_.setLabelID(row.labelId);
        const auto stock = cnn_.selectOne(QStringLiteral("SELECT ManufacturerID, LabelHeight, LabelWidth "
                                                         "FROM LabelDefinitions WHERE LabelID = ?"),
                                          {qlonglong(row.labelId)});
        if (stock) {
            paper_.setManufacturerID(stock->value(0).toInt());
            paper_.setLabelHeight(stock->value(1).toFloat());
            paper_.setLabelWidth(stock->value(2).toFloat());
        }
    }
    rulerUnits_ = paper_.UnitsOfMeasure() == 1 ? 1 : 2;
}

// The editor shows one label of a stock, else the record's page.
void StationeryDesignSession::showRecordPage()
{
    PageSetup page;
    if (paper_.MultiplePerPage()) {
        page.width = pageLength(paper_.LabelWidth());
        page.height = pageLength(paper_.LabelHeight());
    } else {
        // PageSetup is filled by position: width, height, left, top, right, bottom. This differs
        // from the column order in kPageColumns.
        page = {pageLength(paper_.Width()), pageLength(paper_.Height()), pageLength(paper_.LeftMargin()),
                pageLength(paper_.TopMargin()), pageLength(paper_.RightMargin()), pageLength(paper_.BottomMargin())};
    }
    // The old value is put back, so a call during a load does not end the load's silence.
    const bool wasLoading = loading_;
    loading_ = true;
    RichDocument::setPageSetup(*document_, page);
    loading_ = wasLoading;
}

// A document just loaded is unchanged and has nothing to undo (the window preparing the
// document for its view before the load does not count as an edit).
void StationeryDesignSession::forgetEdits()
{
    documentChanged_ = false;
    document_->clearUndoRedoStacks();
    undoKinds_->reset();
    document_->setModified(false);
}

// Latin-1 maps a byte to one character and back, so loadDocumentText gets the same bytes RtfWriter
// wrote.
QString StationeryDesignSession::documentRtf() const
{
    return QString::fromLatin1(RtfWriter::write(*document_));
}

// A key of 0 means there is no row, as after the last template was deleted, and nothing is
// written. Table and column names go into the SQL as text, so they must be fixed names and not
// input.
void StationeryDesignSession::storeDocument(const QString& table, const QString& keyColumn, long key)
{
    if (key == 0)
        return;
    cnn_.execute(QStringLiteral("UPDATE %1 SET Document = ?, PaperSize = ?, Height = ?, Width = ?, Orientation = ?, "
                                "UnitsOfMeasure = ?, TopMargin = ?, BottomMargin = ?, LeftMargin = ?, RightMargin = ? "
                                "WHERE %2 = ?")
                     .arg(table, keyColumn),
                 {documentRtf(), qlonglong(paper_.PaperSize()), double(paper_.Height()), double(paper_.Width()),
                  qlonglong(paper_.Orientation()), qlonglong(paper_.UnitsOfMeasure()), double(paper_.TopMargin()),
                  double(paper_.BottomMargin()), double(paper_.LeftMargin()), double(paper_.RightMargin()),
                  qlonglong(key)});
}

// The item takes the ticked template with its document and page: the one shown, with the
// edits made to it, when it is the ticked one; else as the ticked template is stored.
void StationeryDesignSession::storeItemTemplateChoice()
{
    CDocument page = paper_;
    QString document;
    // With template 7 on show, a tick on 7 or no tick gives the document in the editor; a tick on
    // 9 reads row 9. A row that is not found also ends with the editor's document.
    const auto ticked = selectedTemplateId_ == loadedTemplateId_ || selectedTemplateId_ == 0
                            ? std::nullopt
                            : cnn_.selectOne(QStringLiteral("SELECT ") + kPageColumns +
                                                 QStringLiteral(" FROM StationeryTemplates WHERE TemplateID = ?"),
                                             {qlonglong(selectedTemplateId_)});
    if (ticked) {
        const PageRow row(*ticked);
        document = row.document;
        page.setUnitsOfMeasure(row.units);
        page.setTopMargin(row.top);
        page.setBottomMargin(row.bottom);
        page.setLeftMargin(row.left);
        page.setRightMargin(row.right);
        page.setMultiplePerPage(row.multiple);
        // `page` began as a copy of paper_, whose label id must not stay on an ordinary page.
        page.setLabelID(row.multiple ? row.labelId : 0);
        page.setOrientation(row.orientation);
        page.setPrinterName(row.printer);
        page.setPaperSize(row.paperSize);
        page.setHeight(row.height);
        page.setWidth(row.width);
        page.setPaperBin(row.paperBin);
    } else {
        document = documentRtf();
    }
    // Replaces the item's text and page in one UPDATE, which is the loss the question in close()
    // warns of. An empty document is stored as NULL.
    cnn_.execute(QStringLiteral("UPDATE StationerySetup SET TemplateID = ?, UnitsOfMeasure = ?, TopMargin = ?, "
                                "BottomMargin = ?, LeftMargin = ?, RightMargin = ?, MultiplePerPage = ?, LabelID = ?, "
                                "Orientation = ?, PrinterName = ?, PaperSize = ?, Height = ?, Width = ?, PaperBin = ?, "
                                "Document = ? WHERE StationeryID = ?"),
                 {qlonglong(selectedTemplateId_), qlonglong(page.UnitsOfMeasure()), double(page.TopMargin()),
                  double(page.BottomMargin()), double(page.LeftMargin()), double(page.RightMargin()),
                  page.MultiplePerPage() ? 1 : 0, qlonglong(page.LabelID()), qlonglong(page.Orientation()),
                  page.PrinterName(), qlonglong(page.PaperSize()), double(page.Height()), double(page.Width()),
                  qlonglong(page.PaperBin()), document.isEmpty() ? QVariant() : QVariant(document),
                  qlonglong(stationeryId_)});
}

} // namespace tavrin

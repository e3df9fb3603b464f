/*
 * Moves lengths between the page setup fields and the records behind them, which hold twips while
 * the fields show inches or millimetres. Leaving a field reads its text, checks it and stores it,
 * or refuses it and puts back the last accepted text. Page margins differ: they are stored while
 * the user types and restored from a value noted on entry. Envelope distances are written to the
 * database before they change in memory. The record as a whole is judged separately, against the
 * same size limits.
 */
#include "frmPageSetup.h"
#include "DbError.h"
#include "PageLimits.h"
#include "PaperNames.h"
#include "PaperUnits.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavrin {

long frmPageSetup::shownUnits() const
{
    return optInches->isChecked() ? PaperUnits::Inches : PaperUnits::Millimetres;
}

void frmPageSetup::selectUnits(long units)
{
    {
        // Silences optInches while the selection changes. The block ends before unitChange, which
        // is then called once by hand, even if the unit was already selected.
        const QSignalBlocker quiet(optInches);
        (units == PaperUnits::Inches ? optInches : optMillimeters)->setChecked(true);
    }
    unitChange();
}

void frmPageSetup::unitChange()
{
    const long units = shownUnits();
    for (QLabel* label : std::as_const(lblUnits)) label->setText(PaperUnits::unitCaption(units));
    // Only the unit code and the texts change, not the stored lengths: a width of 12240 twips
    // stands for 8.5 inches or 215.9 millimetres.
    record_->setUnitsOfMeasure(units);
    showText(sngWidth, PaperUnits::recordText(record_->Width(), units));
    showText(sngHeight, PaperUnits::recordText(record_->Height(), units));
    showRecordLengths();
}

void frmPageSetup::showRecordLengths()
{
    const long units = shownUnits();
    // Envelopes take their distances from positions_, stocks and pages from the record. PaperLabel
    // counts as a stock whatever MultiplePerPage says.
    if (paperType_ == PaperEnvelope) {
        showText(sngContentLeftMargin, PaperUnits::rowText(positions_.ContentLeftMargin, units));
        showText(sngContentTopMargin, PaperUnits::rowText(positions_.ContentTopMargin, units));
        showText(sngReturnLeftMargin, PaperUnits::rowText(positions_.ReturnLeftMargin, units));
        showText(sngReturnTopMargin, PaperUnits::rowText(positions_.ReturnTopMargin, units));
    } else if (paperType_ == PaperLabel || record_->MultiplePerPage()) {
        showStockFields();
    } else {
        const float margins[4] = {record_->TopMargin(), record_->BottomMargin(), record_->LeftMargin(),
                                  record_->RightMargin()};
        for (int i = 0; i < 4; ++i) showText(sngMargin[i], PaperUnits::recordText(margins[i], units));
    }
}

void frmPageSetup::showStockFields()
{
    const long units = shownUnits();
    // The order is that of sngLabelDim and of the switch in labelDimLeft; change them together.
    // The top and left margins here belong to the sheet.
    const float dims[6] = {record_->LabelHeight(), record_->LabelWidth(), record_->TopMargin(),
                           record_->LeftMargin(), record_->HPitch(), record_->VPitch()};
    for (int i = 0; i < 6; ++i) showText(sngLabelDim[i], PaperUnits::recordText(dims[i], units));
    showText(lngLabelDim[0], QString::number(record_->NumberAcross()));
    showText(lngLabelDim[1], QString::number(record_->NumberDown()));
}

// A standard size shows its dimensions to 2 decimals in inches.
void frmPageSetup::showPaperSize()
{
    const long units = shownUnits();
    showText(sngHeight, PaperUnits::sizeText(record_->Height(), units));
    showText(sngWidth, PaperUnits::sizeText(record_->Width(), units));
}

namespace {

QString sizeMessage(const QString& name)
{
    return name + QStringLiteral(" must be greater than 0.");
}

QString largestSizeMessage(const QString& name, long units)
{
    return name + QStringLiteral(" must be no greater than ") + PaperUnits::recordText(kLargestPageLength, units) +
           QLatin1Char(' ') + PaperUnits::unitCaption(units);
}

// "Label Height", or "From top edge of envelope (Return Address)" where a caption repeats.
QString fieldName(const QWidget* dialog, const QLineEdit* field)
{
    // The label is found by its buddy, so a field needs one to have a name in messages; "Label
    // &Height:" gives "Label Height". findChildren also reaches labels inside group boxes.
    QString name;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy() == field) name = label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    if (const auto* box = qobject_cast<const QGroupBox*>(field->parentWidget()))
        name += QStringLiteral(" (") + box->title() + QLatin1Char(')');
    return name;
}

QString notALengthMessage(const QString& name, long units)
{
    return units == PaperUnits::Inches
               ? name + QStringLiteral(" must be a length in inches, such as ") + PaperUnits::text(1.5, 1) + QLatin1Char('.')
               : name + QStringLiteral(" must be a length in millimeters, such as 38.");
}

QString notACountMessage(const QString& name)
{
    return name + QStringLiteral(" must be a whole number from 1 to %1, such as 3.").arg(PaperUnits::kLargestCount);
}

const QString kWidthMessage = QStringLiteral("The left and right margins together must be less than the paper width.");
const QString kHeightMessage = QStringLiteral("The top and bottom margins together must be less than the paper height.");

// Indexes follow sngMargin: 0 top, 1 bottom, 2 left, 3 right. marginLeft relies on 0 and 1 being
// the vertical pair.
float marginOf(const CDocument& record, int index)
{
    switch (index) {
    case 0: return record.TopMargin();
    case 1: return record.BottomMargin();
    case 2: return record.LeftMargin();
    default: return record.RightMargin();
    }
}

void setMargin(CDocument& record, int index, float twips)
{
    switch (index) {
    case 0: record.setTopMargin(twips); break;
    case 1: record.setBottomMargin(twips); break;
    case 2: record.setLeftMargin(twips); break;
    default: record.setRightMargin(twips); break;
    }
}

} // namespace

// A page is printable when its sizes are above zero and, for a page with margins, the margins
// leave room between them. The sheet margins of a stock are not page margins.
bool frmPageSetup::marginsFit(float left, float right, float top, float bottom) const
{
    if (paperType_ != PaperStationery || record_->MultiplePerPage()) return true;
    // Strictly less, so some room must be left: on a page 12240 twips wide, 6120 on each side does
    // not fit.
    return left + right < record_->Width() && top + bottom < record_->Height();
}

// Reports the first fault found in the record as a message; an empty string means none.
QString frmPageSetup::pageFault() const
{
    if (record_->Height() <= 0) return sizeMessage(QStringLiteral("Height"));
    if (record_->Width() <= 0) return sizeMessage(QStringLiteral("Width"));
    if (record_->Height() > kLargestPageLength) return largestSizeMessage(QStringLiteral("Height"), shownUnits());
    if (record_->Width() > kLargestPageLength) return largestSizeMessage(QStringLiteral("Width"), shownUnits());
    if (paperType_ == PaperLabel || (paperType_ == PaperStationery && record_->MultiplePerPage())) {
        if (record_->LabelHeight() <= 0) return sizeMessage(QStringLiteral("Label Height"));
        if (record_->LabelWidth() <= 0) return sizeMessage(QStringLiteral("Label Width"));
        return {};
    }
    // Passing 0 for the other pair tests one direction at a time, which works because both sizes
    // are known to be above 0 here. Envelopes pass, as marginsFit answers true for them.
    if (!marginsFit(record_->LeftMargin(), record_->RightMargin(), 0, 0)) return kWidthMessage;
    if (!marginsFit(0, 0, record_->TopMargin(), record_->BottomMargin())) return kHeightMessage;
    return {};
}

void frmPageSetup::refuse(QLineEdit* field, const QString& message)
{
    refused_ = true;
    // During a cancel the text is put back without a message, but refused_ is raised all the same.
    if (!cancelling_) prompt().message(message, MsgIcon::Warning);
    field->setText(shown_.value(field));
}

void frmPageSetup::refuseText(QLineEdit* field)
{
    refuse(field, notALengthMessage(fieldName(this, field), shownUnits()));
}

// Leaving a field stores it only when the user changed its text: the shown number is rounded,
// and storing it back unedited would move the length. Text that is no length is refused, and
// so is a size of 0 or one that leaves no room between the margins.
void frmPageSetup::paperLengthLeft(QLineEdit* field, void (CDocument::*set)(float), bool check)
{
    if (!edited(field)) return;
    const auto shown = PaperUnits::readLength(field->text());
    if (!shown) return refuseText(field);
    const float twips = float(PaperUnits::twipsWhole(*shown, shownUnits()));
    // Any field but sngHeight is treated as the width, so the setter passed in must belong to the
    // same field.
    const bool height = field == sngHeight;
    const QString name = height ? QStringLiteral("Height") : QStringLiteral("Width");
    // Without check a size of 0 or one too large goes into the record, where pageFault reports it.
    // Unreadable text is refused either way.
    if (check && twips <= 0) return refuse(field, sizeMessage(name));
    if (check && twips > kLargestPageLength) return refuse(field, largestSizeMessage(name, shownUnits()));
    // The new size is compared before it is stored, so marginsFit, which reads the record, does
    // not serve here. With margins of 720 and 720, a height of 1440 is refused and 1441 is
    // accepted.
    if (check && paperType_ == PaperStationery && !record_->MultiplePerPage()) {
        if (height && record_->TopMargin() + record_->BottomMargin() >= twips) return refuse(field, kHeightMessage);
        if (!height && record_->LeftMargin() + record_->RightMargin() >= twips) return refuse(field, kWidthMessage);
    }
    (record_->*set)(twips);
    shown_.insert(field, field->text());
}

// A margin follows its field while the user types, as long as the page has room for it.
void frmPageSetup::marginEdited(int index)
{
    const auto shown = PaperUnits::readLength(sngMargin[index]->text());
    // Half-typed text is no error yet; marginLeft deals with it.
    if (!shown) return;
    CDocument page = *record_;
    setMargin(page, index, float(PaperUnits::twipsWhole(*shown, shownUnits())));
    // On a page 12240 twips wide with a left margin of 1440, typing 10 inches for the right margin
    // stores 1440 at the 1, then nothing at the 10, as 1440 + 14400 exceeds the width. The record
    // keeps the 1440 until marginLeft runs.
    if (!marginsFit(page.LeftMargin(), page.RightMargin(), page.TopMargin(), page.BottomMargin())) return;
    setMargin(*record_, index, marginOf(page, index));
}

void frmPageSetup::marginEntered(int index)
{
    // Must run before typing starts, since marginEdited overwrites the record. Taken from the
    // record and not from the field, whose text is rounded.
    marginEntered_[index] = marginOf(*record_, index);
}

// Leaving a margin that leaves no room refuses it: the record and the field get back the
// margin the field was entered with.
void frmPageSetup::marginLeft(int index)
{
    QLineEdit* field = sngMargin[index];
    const auto shown = PaperUnits::readLength(field->text());
    CDocument page = *record_;
    if (shown) setMargin(page, index, float(PaperUnits::twipsWhole(*shown, shownUnits())));
    if (shown && marginsFit(page.LeftMargin(), page.RightMargin(), page.TopMargin(), page.BottomMargin())) {
        // Nothing is stored here: marginEdited does that during typing, and a margin left unedited
        // must not be replaced by its rounded text.
        shown_.insert(field, field->text());
        return;
    }
    // Undoes what marginEdited stored on the way to the refused text, before a message can appear.
    setMargin(*record_, index, marginEntered_[index]);
    if (!shown) return refuseText(field);
    refuse(field, index < 2 ? kHeightMessage : kWidthMessage);
}

void frmPageSetup::labelDimLeft(int index, bool check)
{
    QLineEdit* field = sngLabelDim[index];
    if (!edited(field)) return;
    const auto shown = PaperUnits::readLength(field->text());
    if (!shown) return refuseText(field);
    const float twips = PaperUnits::twipsExact(*shown, shownUnits());
    // The upper limit holds with or without check. The test for 0 depends on check and covers
    // height and width only, so margins and pitches may be 0.
    if (twips > kLargestPageLength) return refuse(field, largestSizeMessage(fieldName(this, field), shownUnits()));
    if (check && index < 2 && twips <= 0)
        return refuse(field, sizeMessage(index == 0 ? QStringLiteral("Label Height") : QStringLiteral("Label Width")));
    switch (index) {
    case 0: record_->setLabelHeight(twips); break;
    case 1: record_->setLabelWidth(twips); break;
    case 2: record_->setTopMargin(twips); break;
    case 3: record_->setLeftMargin(twips); break;
    case 4: record_->setHPitch(twips); break;
    default: record_->setVPitch(twips); break;
    }
    shown_.insert(field, field->text());
}

void frmPageSetup::countLeft(int index, bool check)
{
    QLineEdit* field = lngLabelDim[index];
    if (!edited(field)) return;
    const auto count = PaperUnits::readCount(field->text());
    // Without check a bad count is quietly replaced by the earlier text and refused_ stays as it
    // was.
    if (!count && !check) return field->setText(shown_.value(field));
    if (!count) return refuse(field, notACountMessage(fieldName(this, field)));
    if (index == 0) record_->setNumberAcross(*count);
    else record_->setNumberDown(*count);
    shown_.insert(field, field->text());
}

// Envelope distances go to the envelope's row at once.
void frmPageSetup::positionLeft(QLineEdit* field, const QString& column)
{
    if (!edited(field)) return;
    const auto shown = PaperUnits::readLength(field->text());
    if (!shown) return refuseText(field);
    const double whole = PaperUnits::twipsWhole(*shown, shownUnits());
    // Compared as a double before the cast, since a huge number would not fit a long.
    if (whole > kLargestPageLength) return refuse(field, largestSizeMessage(fieldName(this, field), shownUnits()));
    const long twips = long(whole);
    try {
        // The database comes first: if the write fails, positions_ keeps its old value and the
        // field returns to its old text.
        store_->storeEnvelopePlacement(paperId_, column, twips);
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        field->setText(shown_.value(field));
        return;
    }
    // The column and the field passed in must mean the same distance, as the column decides what
    // is written to the row and the field what changes in positions_.
    if (field == sngContentTopMargin) positions_.ContentTopMargin = twips;
    else if (field == sngContentLeftMargin) positions_.ContentLeftMargin = twips;
    else if (field == sngReturnTopMargin) positions_.ReturnTopMargin = twips;
    else positions_.ReturnLeftMargin = twips;
    shown_.insert(field, field->text());
}

void frmPageSetup::positionOptionChanged(bool content)
{
    // Runs during loading too, so that the fields match the options; only the write and the change
    // to positions_ are skipped then.
    enablePositionFields();
    if (loading_) return;
    // 0 is automatic placement, 1 the distances typed into the fields.
    const int position = (content ? optContentAuto : optReturnAuto)->isChecked() ? 0 : 1;
    try {
        store_->storeEnvelopePlacement(paperId_, content ? QStringLiteral("ContentPosition")
                                                         : QStringLiteral("ReturnAddressPosition"), position);
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return;
    }
    (content ? positions_.ContentPosition : positions_.ReturnAddressPosition) = position;
}

void frmPageSetup::enablePositionFields()
{
    // Greyed fields keep their texts, so the distances are there again when automatic is switched
    // off.
    sngContentTopMargin->setEnabled(!optContentAuto->isChecked());
    sngContentLeftMargin->setEnabled(!optContentAuto->isChecked());
    sngReturnTopMargin->setEnabled(!optReturnAuto->isChecked());
    sngReturnLeftMargin->setEnabled(!optReturnAuto->isChecked());
}

} // namespace tavrin

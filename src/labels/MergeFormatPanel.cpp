/*
 * Builds the justification, font, display and return address controls and keeps them in step with
 * the setup held in session_ and the column looks held in rows_. Showing a setup first stores
 * pending edits, then loads the new one, fills the controls from it and restyles the grid. Later
 * edits to the options and the return address are stored only when they differ from what was
 * loaded or last stored. Font and colour commands work the other way: the session changes first
 * and the controls are redrawn from it.
 */
#include "MergeFormatPanel.h"

#include "GridLook.h"
#include "RecordGridModel.h"
#include "SaveOnLeave.h"
#include "StoredColour.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// The grid column that takes the font and colour. The justification applies to this column and to
// those on its right.
const QString kTextColumn = QStringLiteral("Label");

// The box only displays: it refuses typing and focus, and its button-coloured background sets it
// apart from an editable field.
QLineEdit* fontBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette look = box->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Button));
    box->setPalette(look);
    return box;
}

} // namespace

// Reads firstLineOnly_, so a look built before that flag changes keeps the old vertical alignment
// until it is set again.
Qt::Alignment MergeFormatPanel::alignmentOf(Qt::Alignment horizontal) const
{
    // Rows one line high show the label's first line, not its middle one.
    return horizontal | (firstLineOnly_ ? Qt::AlignTop : Qt::AlignVCenter);
}

Qt::Alignment MergeFormatPanel::justified() const
{
    return alignmentOf(centred_->isChecked() ? Qt::AlignHCenter : Qt::AlignLeft);
}

// The return address page is built only when the kind is not labels. Code that uses returnBox_ or
// the return font frame must therefore be reached only on the other kind, or test the pointer as
// returnAddress() does.
MergeFormatPanel::MergeFormatPanel(const MergeScreenKind& kind, CDBConnection& cnn, RecordGridModel* rows,
                                   QTableView* grid, QWidget* screen)
    : QObject(screen), kind_(kind), isLabels_(kind.paperType == 2), session_(kind, cnn), rows_(rows), grid_(grid)
{
    formatPage_ = new QWidget;
    auto* page = new QVBoxLayout(formatPage_);
    page->addWidget(buildJustification(QStringLiteral("optJust"), left_, centred_));
    address_ = buildFontFrame(FontTarget::Address);
    page->addWidget(address_.frame);
    page->addStretch();
    for (QRadioButton* option : {left_, centred_}) {
        // The clicked signal comes from the user and not from setChecked, so loading a setup does
        // not trigger it. The grid follows the click at once, while storing waits for the
        // SaveOnLeave callback or commitPending().
        connect(option, &QRadioButton::clicked, this, &MergeFormatPanel::justifyGrid);
        SaveOnLeave::instance().add(option, [this] {
            storeJustification();
            return true;
        });
    }
    buildDisplayOptions();
    if (!isLabels_) buildReturnPage();
}

// Each pair sits in a group box of its own because radio buttons exclude each other by parent; the
// address and return choices thus stay independent. The two buttons are handed back through the
// reference parameters.
QGroupBox* MergeFormatPanel::buildJustification(const QString& namePrefix, QRadioButton*& left, QRadioButton*& centred)
{
    auto* frame = new QGroupBox(QStringLiteral("Justification"));
    left = new QRadioButton(QStringLiteral("Left"));
    left->setObjectName(namePrefix + QLatin1Char('0'));
    left->setChecked(true);
    centred = new QRadioButton(QStringLiteral("Centered"));
    centred->setObjectName(namePrefix + QLatin1Char('1'));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(left);
    row->addWidget(centred);
    return frame;
}

// Serves both fonts. The target is captured by value in the button handlers, so each frame's
// buttons act on their own font without looking up the sender.
MergeFormatPanel::FontFrame MergeFormatPanel::buildFontFrame(FontTarget which)
{
    const bool ofReturn = which == FontTarget::ReturnAddress;
    const QString boxPrefix = ofReturn ? QStringLiteral("txtReturnFont") : QStringLiteral("txtFont");
    // The label screen's buttons stand alone; the envelope screen's are pairs, by font.
    const QString index = isLabels_ ? QString() : QString::number(int(which));
    FontFrame f;
    f.frame = new QGroupBox(QStringLiteral("Font"));
    f.name = fontBox(boxPrefix + QLatin1Char('0'));
    f.style = fontBox(boxPrefix + QLatin1Char('1'));
    f.size = fontBox(boxPrefix + QLatin1Char('2'));
    f.colour = fontBox(boxPrefix + (isLabels_ ? QLatin1Char('4') : QLatin1Char('3')));
    // The colour box holds no text: its background is the swatch, black until showFontText()
    // paints the stored colour.
    QPalette black = f.colour->palette();
    black.setColor(QPalette::Base, Qt::black);
    f.colour->setPalette(black);
    auto* fonts = new QPushButton(isLabels_ ? QStringLiteral("&Fonts") : QStringLiteral("Fonts"));
    fonts->setObjectName(QStringLiteral("cmdFonts") + index);
    auto* colour = new QPushButton(QStringLiteral("..."));
    colour->setObjectName(QStringLiteral("cmdColor") + index);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(f.colour, 1);
    colourRow->addWidget(colour);
    auto* form = new QFormLayout(f.frame);
    form->addRow(QStringLiteral("Name:"), f.name);
    form->addRow(QStringLiteral("Style:"), f.style);
    form->addRow(QStringLiteral("Size:"), f.size);
    form->addRow(QStringLiteral("Color:"), colourRow);
    form->addRow(fonts);
    connect(fonts, &QPushButton::clicked, this, [this, which] { fontCommand(which); });
    connect(colour, &QPushButton::clicked, this, [this, which] { colourCommand(which); });
    return f;
}

void MergeFormatPanel::buildDisplayOptions()
{
    auto* frame = new QGroupBox(QStringLiteral("Display Options"));
    displayOptions_ = frame;
    applyBox_ = new QCheckBox(QStringLiteral("Apply Justification and Font to grid"));
    applyBox_->setObjectName(QStringLiteral("chkGridSettings0"));
    applyBox_->setChecked(true);
    oneLineBox_ = new QCheckBox(QStringLiteral("Show only first line of label"));
    oneLineBox_->setObjectName(QStringLiteral("chkGridSettings1"));
    auto* boxes = new QVBoxLayout(frame);
    boxes->addWidget(applyBox_);
    boxes->addWidget(oneLineBox_);
    // Paired by position with the boxes in the loop below, so the two lists must keep the same
    // order.
    const GridChoice choices[] = {GridChoice::ApplyToGrid, GridChoice::ViewOneLine};
    int i = 0;
    for (QCheckBox* box : {applyBox_, oneLineBox_}) {
        const GridChoice choice = choices[i++];
        // The filter sees the mouse release before the box handles it, so releasedByMouse_ is
        // already set when the box emits clicked.
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            // Only a release of the mouse restyles the grid; the space bar just ticks.
            if (releasedByMouse_) gridBoxReleased(box);
            // Cleared after use, so that a later click from the keyboard is not taken for a mouse
            // release.
            releasedByMouse_ = false;
        });
        SaveOnLeave::instance().add(box, [this, choice] {
            storeGridChoice(choice);
            return true;
        });
    }
}

void MergeFormatPanel::buildReturnPage()
{
    returnPage_ = new QWidget;
    auto* page = new QVBoxLayout(returnPage_);
    // The return address's justification is shown but has no effect: printing has no such choice.
    page->addWidget(buildJustification(QStringLiteral("optReturnJust"), returnLeft_, returnCentred_));
    return_ = buildFontFrame(FontTarget::ReturnAddress);
    page->addWidget(return_.frame);
    auto* frame = new QGroupBox(QStringLiteral("Return Address"));
    frame->setObjectName(QStringLiteral("vseReturn"));
    returnBox_ = new QPlainTextEdit;
    returnBox_->setObjectName(QStringLiteral("txtReturn"));
    returnBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(frame))->addWidget(returnBox_);
    page->addWidget(frame, 1);
    // Unlike the options, the text has no handler that follows each change; it is stored through
    // this callback or commitPending().
    SaveOnLeave::instance().add(returnBox_, [this] {
        storeReturnAddress();
        return true;
    });
}

// Only notes how a box was operated and passes the event on, so the box still toggles normally. A
// release outside the box sets the flag without a click, and the next press or key clears it
// again.
bool MergeFormatPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == applyBox_ || watched == oneLineBox_) {
        if (event->type() == QEvent::MouseButtonRelease) releasedByMouse_ = true;
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) releasedByMouse_ = false;
    }
    return QObject::eventFilter(watched, event);
}

void MergeFormatPanel::showSetup(long setupId)
{
    // Must come before the load: the controls still show the previous setup, and after loading
    // their values would be compared with the new setup and stored into it.
    commitPending();
    session_.load(setupId);
    {
        // Keeps signals quiet while the controls take the loaded values; the blockers end with
        // this scope.
        const QSignalBlocker quietLeft(left_), quietCentred(centred_), quietApply(applyBox_), quietOne(oneLineBox_);
        (session_.justification() == 1 ? centred_ : left_)->setChecked(true);
        applyBox_->setChecked(session_.applyToGrid());
        oneLineBox_->setChecked(session_.viewOneLine());
    }
    showFontText(FontTarget::Address);
    if (!isLabels_) {
        showFontText(FontTarget::ReturnAddress);
        returnBox_->setPlainText(session_.returnAddressText());
        // Marks the loaded text as unedited, so storeReturnAddress() does not write it back.
        returnBox_->document()->setModified(false);
    }
    // Comes last because it reads the tick boxes and the justification just set above.
    applyGridLook();
}

QString MergeFormatPanel::returnAddress() const { return returnBox_ ? returnBox_->toPlainText() : QString(); }

// Can be called at any time: each step writes only when its control differs from the session or
// the text was edited.
void MergeFormatPanel::commitPending()
{
    storeJustification();
    storeGridChoice(GridChoice::ApplyToGrid);
    storeGridChoice(GridChoice::ViewOneLine);
    if (!isLabels_) storeReturnAddress();
}

int MergeFormatPanel::shownJustification() const { return centred_->isChecked() ? 1 : 0; }

bool MergeFormatPanel::ticked(GridChoice choice) const
{
    return (choice == GridChoice::ApplyToGrid ? applyBox_ : oneLineBox_)->isChecked();
}

FontBoxTexts MergeFormatPanel::shownFont(FontTarget which) const
{
    const FontFrame& f = which == FontTarget::ReturnAddress ? return_ : address_;
    return {f.name->text(), f.style->text(), f.size->text()};
}

void MergeFormatPanel::storeJustification()
{
    // The session's value serves as the last stored state, so leaving an option without changing
    // it stores nothing.
    if (shownJustification() != session_.justification()) session_.leaveJustification(shownJustification());
}

void MergeFormatPanel::storeGridChoice(GridChoice choice)
{
    if (ticked(choice) != session_.gridChoice(choice)) session_.leaveGridChoice(choice, ticked(choice));
}

// Relies on the document's modified flag instead of comparing texts, and clears it after storing
// so that the same edit is not stored twice.
void MergeFormatPanel::storeReturnAddress()
{
    if (!returnBox_->document()->isModified()) return;
    session_.leaveReturnAddress(returnBox_->toPlainText());
    returnBox_->document()->setModified(false);
}

// Always draws from the session and not from a dialog's answer, so the boxes show what the session
// holds. For the return address it also restyles the editor.
void MergeFormatPanel::showFontText(FontTarget which)
{
    const MergeFont& font = session_.font(which);
    const FontFrame& f = which == FontTarget::ReturnAddress ? return_ : address_;
    const FontBoxTexts shown = FontBoxes::show(font);
    f.name->setText(shown.name);
    f.style->setText(shown.style);
    f.size->setText(shown.size);
    // Starting from the current palette changes the one colour and keeps the rest.
    QPalette swatch = f.colour->palette();
    swatch.setColor(QPalette::Base, colourFromStored(font.colour));
    f.colour->setPalette(swatch);
    if (which == FontTarget::ReturnAddress) {
        // The return address is edited in its printed look.
        returnBox_->setFont(FontBoxes::toQFont(font));
        QPalette text = returnBox_->palette();
        text.setColor(QPalette::Text, colourFromStored(font.colour));
        returnBox_->setPalette(text);
    }
}

// The looks are set or cleared before the rows are sized, because setRowHeights() reads the text
// column's look and adjusts its alignment.
void MergeFormatPanel::applyGridLook()
{
    if (ticked(GridChoice::ApplyToGrid)) applyGridFont();
    else rows_->clearColumnLooks();
    setRowHeights(ticked(GridChoice::ViewOneLine));
}

// Builds each look afresh, replacing what the column had. With the text column at index 2 of 5,
// column 2 gets font, colour and alignment, and columns 3 and 4 get alignment only. A negative
// index ends the loop before it starts.
void MergeFormatPanel::applyGridFont()
{
    if (rows_->recordCount() == 0) return;
    const MergeFont& font = session_.font(FontTarget::Address);
    const int text = rows_->columnIndex(kTextColumn);
    for (int column = text; column >= 0 && column < rows_->columnCount(); ++column) {
        CellLook look;
        if (column == text) {
            look.font = FontBoxes::toQFont(font);
            look.textColour = colourFromStored(font.colour);
        }
        look.alignment = justified();
        rows_->setColumnLook(rows_->columnAt(column).name, look);
    }
}

// Changes the alignment inside the existing looks, so the font and colour set by applyGridFont()
// survive. It does nothing while the grid is empty or the apply box is unticked.
void MergeFormatPanel::justifyGrid()
{
    if (rows_->recordCount() == 0 || !ticked(GridChoice::ApplyToGrid)) return;
    const int text = rows_->columnIndex(kTextColumn);
    for (int column = text; column >= 0 && column < rows_->columnCount(); ++column) {
        const QString name = rows_->columnAt(column).name;
        CellLook look = rows_->columnLook(name);
        look.alignment = justified();
        rows_->setColumnLook(name, look);
    }
}

void MergeFormatPanel::setRowHeights(bool onlyFirstLine)
{
    // Must be set first, since alignmentOf() reads it a few lines below.
    firstLineOnly_ = onlyFirstLine;
    CellLook look = rows_->columnLook(kTextColumn);
    // A column without an alignment is left alone unless only the first line is wanted; then it
    // becomes left and top. An existing alignment keeps its horizontal part and gets a new
    // vertical one.
    if (look.alignment || onlyFirstLine) {
        look.alignment = alignmentOf(look.alignment ? (*look.alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft);
        rows_->setColumnLook(kTextColumn, look);
    }
    GridLook::sizeToText(*grid_, rows_->columnIndex(kTextColumn), onlyFirstLine, 0);
}

// The texts now in the boxes are passed along as the starting font. A change to the return font
// leaves the grid untouched, as the grid shows only the address font.
void MergeFormatPanel::fontCommand(FontTarget which)
{
    session_.chooseFont(which, shownFont(which));
    // The new font is shown before the grid takes it, so the rows are sized in it.
    showFontText(which);
    if (which == FontTarget::Address) applyGridLook();
}

// Colour does not alter the size of the text, so unlike fontCommand() this does not size the rows
// again.
void MergeFormatPanel::colourCommand(FontTarget which)
{
    session_.chooseColour(which);
    showFontText(which);
    if (which != FontTarget::Address) return;
    if (ticked(GridChoice::ApplyToGrid)) applyGridFont();
    else rows_->clearColumnLooks();
}

// Runs after the box has toggled, so isChecked() gives the new state. On the label screen the
// apply box stops after the looks, while the first-line box goes straight to the row heights.
void MergeFormatPanel::gridBoxReleased(QCheckBox* box)
{
    if (box == applyBox_) {
        if (applyBox_->isChecked()) applyGridFont();
        else rows_->clearColumnLooks();
        // The envelope screen sizes its rows again after either box.
        if (isLabels_) return;
    }
    setRowHeights(oneLineBox_->isChecked());
}

} // namespace tavrin

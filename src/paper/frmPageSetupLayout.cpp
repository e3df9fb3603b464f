/*
 * Creates the dialog's widgets and lays them out: the units box and the check box on top, four
 * tabs below them, OK and Cancel at the bottom. buildControls calls one builder per tab; each
 * fills the public widget pointers of its tab and returns a page that the tab widget takes over.
 * Until it has run those pointers are unset, and a second run would add every unit label to
 * lblUnits again. No signal is connected and no record value is shown here; the widgets only get
 * their captions, object names and fixed choices.
 */
#include "frmPageSetup.h"
#include "ListHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Returns the widget with its own type, not as a QWidget, so a control can be created, named and
// assigned to its typed member in one expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A caption, a field and, for lengths, its unit label on one grid row.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, QLabel* units = nullptr)
{
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    // Without a unit label, as for combos and counts, column 2 of the row stays empty.
    if (units) grid->addWidget(units, row, 2);
}

} // namespace

// No validator: a length may be typed with either decimal sign, and text that is none is
// refused by name when the field is left.
QLineEdit* frmPageSetup::lengthField(const QString& name)
{
    // The dialog is the parent only at first: adding the field to a tab's grid makes it a child of
    // the page or group box that holds the grid.
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    return field;
}

// Nor for a count: a validator would drop the decimal sign of "3,0" and show 30.
QLineEdit* frmPageSetup::countField(const QString& name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    return field;
}

// Each call makes a new label and records it in lblUnits, so that a change of units can reach them
// all without knowing the tabs. The four tabs add 2, 4, 6 and 4 labels, 16 in all, in the order
// the tabs are built. They start as inches, so millimeters need a relabelling after the build.
QLabel* frmPageSetup::unitLabel()
{
    auto* label = new QLabel(QStringLiteral("in."), this);
    lblUnits.append(label);
    return label;
}

void frmPageSetup::buildControls()
{
    setWindowTitle(QStringLiteral("Page Setup"));
    setObjectName(QStringLiteral("frmPageSetup"));

    auto* unitsFrame = named(new QGroupBox(QStringLiteral("Units Of Measure"), this), "vseFormat8");
    optInches = named(new QRadioButton(QStringLiteral("inches")), "optInches");
    optMillimeters = named(new QRadioButton(QStringLiteral("millimeters")), "optMillimeters");
    // The layout makes both options children of unitsFrame. Radio buttons exclude each other only
    // among siblings, so this box keeps the units apart from the other option pairs of the dialog.
    // Neither option is checked yet; code that loads the dialog has to select one.
    auto* unitsRow = new QHBoxLayout(unitsFrame);
    unitsRow->addWidget(optInches);
    unitsRow->addWidget(optMillimeters);
    unitsRow->addStretch();

    chkMultiple = named(new QCheckBox(QStringLiteral("Multiple Labels/Cards per page"), this), "chkMultiple");
    tabSetup = named(new QTabWidget(this), "tabSetup");
    // The order of these four calls gives the tabs their indexes 0 to 3, which the Tab enum in the
    // header repeats. Moving or inserting a tab means changing the enum as well.
    tabSetup->addTab(buildPaperTab(), QStringLiteral("PaperSetup"));
    tabSetup->addTab(buildAddressTab(), QStringLiteral("Address Position"));
    tabSetup->addTab(buildLabelTab(), QStringLiteral("Label Setup"));
    tabSetup->addTab(buildMarginsTab(), QStringLiteral("Margins"));

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    // Enter pressed in a text field therefore acts as OK.
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(unitsFrame);
    layout->addWidget(chkMultiple);
    layout->addWidget(tabSetup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Keeps the dialog at its size hint: the user can't resize it, and it grows by itself when a
    // filled combo or a longer caption needs more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* frmPageSetup::buildPaperTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    cboPrinters = named(new QComboBox, "cboPrinters");
    cboPaperBins = named(new QComboBox, "cboPaperBins");
    // The lists grow with what the printer names, so no name is cut.
    cboPrinters->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboPaperBins->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addRow(grid, 0, QStringLiteral("Printer:"), cboPrinters);
    addRow(grid, 1, QStringLiteral("Paper Bin:"), cboPaperBins);

    auto* dimensions = named(new QGroupBox(QStringLiteral("Paper Dimensions")), "vseFormat1");
    auto* dims = new QGridLayout(dimensions);
    cboEnvelopeSizes = named(new QComboBox, "cboEnvelopeSizes");
    cboEnvelopeSizes->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sngHeight = lengthField(QStringLiteral("sngHeight"));
    sngWidth = lengthField(QStringLiteral("sngWidth"));
    addRow(dims, 0, QStringLiteral("Paper Size:"), cboEnvelopeSizes);
    addRow(dims, 1, QStringLiteral("Height:"), sngHeight, unitLabel());
    addRow(dims, 2, QStringLiteral("Width:"), sngWidth, unitLabel());
    // Spans both columns, because the rows above use one for the caption and one for the combo.
    grid->addWidget(dimensions, 2, 0, 1, 2);

    auto* orientation = named(new QGroupBox(QStringLiteral("Orientation")), "vseFormat0");
    optPortrait = named(new QRadioButton(QStringLiteral("Portrait")), "optPortrait");
    optLandscape = named(new QRadioButton(QStringLiteral("Landscape")), "optLandscape");
    auto* row = new QHBoxLayout(orientation);
    row->addWidget(optPortrait);
    row->addWidget(optLandscape);
    row->addStretch();
    grid->addWidget(orientation, 3, 0, 1, 2);
    return page;
}

QWidget* frmPageSetup::buildAddressTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* angleRow = new QGridLayout;
    cboTextAngle = named(new QComboBox, "cboTextAngle");
    // The combo isn't editable, so these are the only two angles: index 0 is 0 degrees, index 1 is
    // 90.
    cboTextAngle->addItems({QStringLiteral("0"), QStringLiteral("90")});
    addRow(angleRow, 0, QStringLiteral("Text Angle (Degrees):"), cboTextAngle);
    layout->addLayout(angleRow);

    // Builds one address box. Its two options become children of that box, so choosing Custom for
    // the delivery address leaves the choice for the return address alone.
    const auto frame = [this, layout](const QString& title, const char* name, QRadioButton* autoOption,
                                      QRadioButton* customOption, QLineEdit* top, QLineEdit* left) {
        auto* box = named(new QGroupBox(title), name);
        auto* grid = new QGridLayout(box);
        grid->addWidget(autoOption, 0, 0, 1, 3);
        grid->addWidget(customOption, 1, 0, 1, 3);
        addRow(grid, 2, QStringLiteral("From top edge of envelope:"), top, unitLabel());
        addRow(grid, 3, QStringLiteral("From left edge of envelope:"), left, unitLabel());
        layout->addWidget(box);
    };
    optContentAuto = named(new QRadioButton(QStringLiteral("Auto Position (Centered)")), "optContentAuto");
    optContentCustom = named(new QRadioButton(QStringLiteral("Custom")), "optContentCustom");
    sngContentTopMargin = lengthField(QStringLiteral("sngContentTopMargin"));
    sngContentLeftMargin = lengthField(QStringLiteral("sngContentLeftMargin"));
    frame(QStringLiteral("Delivery Address"), "vseFormat2", optContentAuto, optContentCustom, sngContentTopMargin,
          sngContentLeftMargin);
    optReturnAuto = named(new QRadioButton(QStringLiteral("Auto Position (Top Left)")), "optReturnAuto");
    optReturnCustom = named(new QRadioButton(QStringLiteral("Custom Position")), "optReturnCustom");
    sngReturnTopMargin = lengthField(QStringLiteral("sngReturnTopMargin"));
    sngReturnLeftMargin = lengthField(QStringLiteral("sngReturnLeftMargin"));
    frame(QStringLiteral("Return Address"), "vseFormat3", optReturnAuto, optReturnCustom, sngReturnTopMargin,
          sngReturnLeftMargin);
    return page;
}

QWidget* frmPageSetup::buildLabelTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    cboManufacturer = named(new QComboBox, "cboManufacturer");
    cboManufacturer->setEditable(true);
    // Enter in an editable combo would otherwise append the typed text to the list as an item.
    // With NoInsert the list holds only what code puts there, and a new name stays plain edit
    // text. The part number combo works the same way.
    cboManufacturer->setInsertPolicy(QComboBox::NoInsert);
    txtManufacturer = named(new QLineEdit, "txtManufacturer");
    txtManufacturer->setReadOnly(true);
    txtManufacturer->setEnabled(false);
    cboPartNumbers = named(new QComboBox, "cboPartNumbers");
    cboPartNumbers->setEditable(true);
    cboPartNumbers->setInsertPolicy(QComboBox::NoInsert);
    txtPartNumber = named(new QLineEdit, "txtPartNumber");
    txtDescription = named(new QLineEdit, "txtDescription");
    // A stock's description is a sentence: room for one.
    txtDescription->setMinimumWidth(txtDescription->fontMetrics().averageCharWidth() * 44);

    // The text boxes sit exactly where their combos are; one of each pair shows.
    addRow(grid, 0, QStringLiteral("Manufacturer:"), cboManufacturer);
    grid->addWidget(txtManufacturer, 0, 1);
    addRow(grid, 1, QStringLiteral("Part Number:"), cboPartNumbers);
    grid->addWidget(txtPartNumber, 1, 1);
    addRow(grid, 2, QStringLiteral("Description:"), txtDescription);

    // The order must match the indexes of sngLabelDim given in the header, since code elsewhere
    // picks a dimension by number. Index i goes to grid row 3 + i, so Vertical Pitch, index 5,
    // lands in row 8 and the counts follow in rows 9 and 10.
    static const char* const dimNames[6] = {"Label Height:", "Label Width:", "Top Margin:", "Left Margin:",
                                            "Horizontal Pitch:", "Vertical Pitch:"};
    for (int i = 0; i < 6; ++i) {
        sngLabelDim[i] = lengthField(QStringLiteral("sngLabelDim%1").arg(i));
        addRow(grid, 3 + i, QString::fromLatin1(dimNames[i]), sngLabelDim[i], unitLabel());
    }
    lngLabelDim[0] = countField(QStringLiteral("lngLabelDim0"));
    lngLabelDim[1] = countField(QStringLiteral("lngLabelDim1"));
    addRow(grid, 9, QStringLiteral("Number Across:"), lngLabelDim[0]);
    addRow(grid, 10, QStringLiteral("Number Down:"), lngLabelDim[1]);
    cmdLabelDimensions = named(new QPushButton(QStringLiteral("Show me what these dimensions mean")), "cmdLabelDimensions");
    grid->addWidget(cmdLabelDimensions, 11, 0, 1, 3);
    return page;
}

QWidget* frmPageSetup::buildMarginsTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Index order is top, bottom, left, right, as in sngMargin. marginsFit takes left and right
    // first, so its arguments can't be passed in index order.
    static const char* const captions[4] = {"Top Margin:", "Bottom Margin:", "Left Margin:", "Right Margin:"};
    for (int i = 0; i < 4; ++i) {
        sngMargin[i] = lengthField(QStringLiteral("sngMargin%1").arg(i));
        addRow(grid, i, QString::fromLatin1(captions[i]), sngMargin[i], unitLabel());
    }
    // The empty row below the four fields takes the spare height, which keeps them together at the
    // top when another tab makes the pages taller.
    grid->setRowStretch(4, 1);
    return page;
}

} // namespace tavrin

/*
 * Brings a delimited text file into an editable grid and from there into the family and friends
 * data. Browse or a typed path supplies the file; its delimiter is detected and confirmed, the
 * text is parsed into grid_, the user names the columns on the first row, and HouseholdImport
 * works from the grid. The views see grid_ through model_, so direct changes to grid_ are followed
 * by model_->reload(). workedOutFor_ and delimiterByHand_ prevent questions from being repeated or
 * overriding the user's choice, and lastDelimiter_ carries the loaded delimiter over to saving.
 */
#include "frmImport.h"
#include "BusyCursor.h"
#include "DelimitedText.h"
#include "DialogFolders.h"
#include "FrozenRowsView.h"
#include "HouseholdImport.h"
#include "ImportGridModel.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// Shared by the open and save dialogs; Qt separates the entries by a double semicolon.
const QString kFilter = QStringLiteral("Text File (*.txt);;CSV (Comma delimited) (*.csv);;All Files (*)");
// The import's file dialogs start where the last imported file was found.
const QString kDialogFolder = QStringLiteral("Import");

QString delimiterQuestion(const QString& kind, const QString& option)
{
    const QString p = productName();
    return p + QStringLiteral(" has determined that your file is ") + kind + QStringLiteral(" delimited. ")
           + QStringLiteral("Would you like ") + p + QStringLiteral(" to set the delimiter option to ") + option
           + QLatin1Char('?');
}

// A file that is there but was not read is a warning, with why; a missing one is told as such.
// A link that leads nowhere is there.
void tellUnread(const QString& path, const QString& error)
{
    const QFileInfo file(path);
    // exists() follows a link and is false when its target is gone, so the link itself has to be
    // tested for separately.
    const bool there = file.exists() || file.isSymLink();
    prompt().message(there ? error : QStringLiteral("The file ") + path + QStringLiteral(" was not found."),
                     there ? MsgIcon::Warning : MsgIcon::Information);
}
} // namespace

// Builds the widgets first and connects them last, so setting the defaults runs none of the
// handlers. In cmdButton, 0 browses, 1 loads, 2 imports and 3 saves; in cmdDelete, 0 removes rows
// and 1 columns. In optDelimiter, 3 is the custom delimiter.
frmImport::frmImport(QWidget* parent) : Screen(QStringLiteral("frmImport"), parent)
{
    auto* header = new QLabel(QStringLiteral(" Import"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont f = header->font();
    f.setBold(true);
    f.setPointSizeF(13.5);
    header->setFont(f);

    txtFile = new QLineEdit(this);
    cmdButton[0] = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Load File in Grid"), this);
    auto* fileRow = new QHBoxLayout;
    auto* lblFile = new QLabel(QStringLiteral("&File to Import:"), this);
    lblFile->setBuddy(txtFile);
    fileRow->addWidget(lblFile);
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(cmdButton[0]);
    fileRow->addWidget(cmdButton[1]);

    auto* delimiters = new QGroupBox(this);
    auto* dl = new QGridLayout(delimiters);
    dl->addWidget(new QLabel(QStringLiteral("Please select the delimiter that is used to separate each column:"), delimiters), 0, 0, 1, 5);
    const char* captions[] = {"Tab", "Comma", "Semicolon", "Custom:"};
    for (int i = 0; i < 4; ++i) {
        optDelimiter[i] = new QRadioButton(QString::fromLatin1(captions[i]), delimiters);
        dl->addWidget(optDelimiter[i], 1, i);
    }
    txtDelimiter = new QLineEdit(delimiters);
    txtDelimiter->setMaximumWidth(60);
    dl->addWidget(txtDelimiter, 1, 4);
    optDelimiter[0]->setChecked(true);
    txtDelimiter->setEnabled(false);

    auto* importKind = new QGroupBox(this);
    auto* il = new QVBoxLayout(importKind);
    optImport[0] = new QRadioButton(QStringLiteral("Add to list of Family and Friends"), importKind);
    optImport[1] = new QRadioButton(QStringLiteral("Delete existing Family and Friends before importing"), importKind);
    optImport[0]->setChecked(true);
    il->addWidget(optImport[0]);
    il->addWidget(optImport[1]);

    auto* options = new QHBoxLayout;
    options->addWidget(delimiters, 1);
    options->addWidget(importKind);

    chkFirstRow = new QCheckBox(QStringLiteral("First &row in file are the  column names"), this);
    szrStatus = new QProgressBar(this);
    szrStatus->setRange(0, 100);
    szrStatus->setValue(0);

    auto* table = new QGroupBox(this);
    auto* tl = new QGridLayout(table);
    auto* instructions = new QLabel(QStringLiteral("Instructions: After selecting your file to import, and the grid is loaded, on the "
                                                   "first row, select the appropriate name for each column."),
                                    table);
    instructions->setWordWrap(true);
    tl->addWidget(instructions, 0, 0, 1, 3);
    auto* rowsLabel = new QLabel(QStringLiteral("# Rows:"), table);
    rowsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRowCount = new QLabel(QStringLiteral("0"), table);
    tl->addWidget(rowsLabel, 0, 3);
    tl->addWidget(lblRowCount, 0, 4);
    vsfImport = new FrozenRowsView(table);
    vsfImport->setObjectName(QStringLiteral("vsfImport"));
    vsfImport->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    model_ = new ImportGridModel(grid_, this);
    vsfImport->setModel(model_);
    // Must follow setModel(), which installs a selection model of its own and would replace this
    // one.
    vsfImport->setSelectionModel(new ImportSelectionModel(model_, vsfImport));
    // Given as a factory, so each view it is called for gets a delegate of its own.
    vsfImport->setItemDelegates([this](QAbstractItemView* view) { return new MappingDelegate(grid_, view); });
    tl->addWidget(vsfImport, 1, 0, 1, 5);
    cmdDelete[0] = new QPushButton(QStringLiteral("Delete &Row"), table);
    cmdDelete[1] = new QPushButton(QStringLiteral("Delete &Column"), table);
    cmdButton[2] = new QPushButton(QStringLiteral("&Import File"), table);
    cmdButton[3] = new QPushButton(QStringLiteral("&Save Grid to File"), table);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdDelete[0], cmdDelete[1], cmdButton[3], cmdButton[2]}) buttons->addWidget(b);
    // Index 2 puts the gap after the two delete buttons and pushes Save and Import to the right.
    buttons->insertStretch(2);
    tl->addLayout(buttons, 2, 0, 1, 5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(fileRow);
    layout->addLayout(options);
    layout->addWidget(chkFirstRow);
    layout->addWidget(szrStatus);
    layout->addWidget(table, 1);

    // Nothing can be loaded or changed yet: Load waits for a path that names a file, the other
    // four for a load that brings rows.
    for (QPushButton* b : {cmdButton[1], cmdButton[2], cmdButton[3], cmdDelete[0], cmdDelete[1]}) b->setEnabled(false);

    connect(txtFile, &QLineEdit::textChanged, this,
            [this](const QString& path) { cmdButton[1]->setEnabled(QFileInfo(path).isFile()); });
    for (int i = 0; i < 4; ++i)
        connect(optDelimiter[i], &QRadioButton::clicked, this, [this, i] {
            // Hooked to clicked, which setChecked() does not emit, so only a real click counts as
            // a choice by hand and one made by chooseDelimiter() does not.
            delimiterByHand_ = true;
            chooseDelimiter(i);
        });
    // textEdited is emitted for typing only, while textChanged below is also emitted when code
    // sets the text.
    connect(txtDelimiter, &QLineEdit::textEdited, this, [this] { delimiterByHand_ = true; });
    connect(txtDelimiter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // With the custom option on, loading needs a delimiter that is not blank, so the button
        // follows the text as it is typed.
        if (optDelimiter[3]->isChecked()) cmdButton[1]->setEnabled(!text.trimmed().isEmpty());
    });
    // toggled is also emitted when code changes the box, so ticking it in askFirstRow() updates
    // the grid through this handler.
    connect(chkFirstRow, &QCheckBox::toggled, this, [this](bool on) {
        grid_.setFirstRowNames(on);
        model_->reload();
        showRowCount();
    });
    // The mapping row, and the file's column names when the first row holds them, stay in view.
    connect(model_, &QAbstractItemModel::modelReset, this,
            [this] { vsfImport->setFrozenRowCount(grid_.firstRowNames() ? 2 : 1); });
    // Split names change the columns' content, so the widths are worked out again.
    connect(model_, &ImportGridModel::namesSplit, this, &frmImport::fitColumns);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmImport::Browse);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmImport::LoadFileInGrid);
    connect(cmdButton[2], &QPushButton::clicked, this, &frmImport::ImportFile);
    connect(cmdButton[3], &QPushButton::clicked, this, &frmImport::SaveGridToFile);
    connect(cmdDelete[0], &QPushButton::clicked, this, &frmImport::DeleteRow);
    connect(cmdDelete[1], &QPushButton::clicked, this, &frmImport::DeleteColumn);
}

// The views read the table while they are taken down, so they go before it does.
frmImport::~frmImport() { delete vsfImport; }

// An empty result stands for a blank custom delimiter and makes LoadFileInGrid() load nothing. A
// custom text that is not blank is returned as typed, spaces included, and may be longer than one
// character.
QString frmImport::selectedDelimiter() const
{
    if (optDelimiter[0]->isChecked()) return QStringLiteral("\t");
    if (optDelimiter[1]->isChecked()) return QStringLiteral(",");
    if (optDelimiter[2]->isChecked()) return QStringLiteral(";");
    return txtDelimiter->text().trimmed().isEmpty() ? QString() : txtDelimiter->text();
}

// Option 3 opens the custom box and turns Load off; the box's textChanged handler turns it on
// again once something other than blanks is typed.
void frmImport::chooseDelimiter(int option)
{
    optDelimiter[option]->setChecked(true);
    txtDelimiter->setEnabled(option == 3);
    cmdButton[1]->setEnabled(option != 3);
}

// Offers to switch to the detected delimiter, but asks nothing if that option is already set, and
// a refusal leaves the options alone. With none of the three detected it switches to the custom
// option and clears loadFollows, because the user has to type the delimiter before a load makes
// sense.
void frmImport::askDelimiter(const QString& detected, bool* loadFollows)
{
    struct Choice {
        QString delimiter;
        int option;
        QString kind, name;
    };
    const Choice choices[] = {{QStringLiteral("\t"), 0, QStringLiteral("Tab"), QStringLiteral("Tab")},
                              {QStringLiteral(","), 1, QStringLiteral("comma"), QStringLiteral("comma")},
                              {QStringLiteral(";"), 2, QStringLiteral("semicolon"), QStringLiteral("semicolon")}};
    for (const Choice& c : choices) {
        if (detected != c.delimiter) continue;
        if (!optDelimiter[c.option]->isChecked()
            && prompt().question(delimiterQuestion(c.kind, c.name), YesNo, Yes) == Yes) {
            chooseDelimiter(c.option);
            // The option now comes from detection, not from the user, so a path typed later may be
            // asked about again.
            delimiterByHand_ = false;
        }
        return;
    }
    if (!optDelimiter[3]->isChecked()) {
        prompt().message(productName() + QStringLiteral(" cannot determined the delimiter in your file. ")
                             + QStringLiteral("Please set the delimeter option to the proper character and then select Load File in Grid."),
                         MsgIcon::Information);
        chooseDelimiter(3);
        delimiterByHand_ = false;
        *loadFollows = false;
    }
}

void frmImport::Browse()
{
    FileDialogSpec spec;
    spec.title = productName() + QStringLiteral(" Import");
    spec.filter = kFilter;
    spec.fileName = txtFile->text();
    spec.purpose = kDialogFolder;
    spec.directory = QDir::homePath();
    const auto path = prompt().openFile(spec);
    // No path means the dialog was cancelled; the current file and grid stay as they are.
    if (!path) return;
    keepDialogFolder(kDialogFolder, *path);
    // Setting the text emits textChanged, whose handler enables Load for an existing file.
    txtFile->setText(*path);
    QString error;
    const auto text = DelimitedText::readFile(*path, &error);
    if (!text) {
        tellUnread(*path, error);
        return;
    }
    bool loadFollows = true;
    askDelimiter(DelimitedText::detectDelimiter(*text), &loadFollows);
    // Recorded before the load, so askAboutTypedFile() sees this path as dealt with and does not
    // put the same questions twice.
    workedOutFor_ = *path;
    askFirstRow();
    if (loadFollows) LoadFileInGrid();
}

// Asks only while the box is unticked, so a user who has ticked it already is left alone.
void frmImport::askFirstRow()
{
    if (!chkFirstRow->isChecked()
        && prompt().question(productName() + QStringLiteral(" suspects that the first row in your file contains the column names. ")
                                 + QStringLiteral("Would you like ") + productName()
                                 + QStringLiteral(" to set the \"First row in file are the column names\" option?"),
                             YesNo, Yes) == Yes)
        chkFirstRow->setChecked(true);
}

// Reads the file named in the text box, asks what is still open about it, then fills the grid. The
// model is reset twice: once for the emptied table, once for the filled one.
void frmImport::LoadFileInGrid()
{
    BusyCursor busy;
    // The table is cut to its corner first: a file that cannot be read leaves it so, and a
    // long file is not held twice while the new one is read.
    grid_.clear();
    model_->reload();
    QString error;
    const auto text = DelimitedText::readFile(txtFile->text(), &error);
    if (!text) {
        tellUnread(txtFile->text(), error);
        return;
    }
    // Its questions may change the delimiter option and the first-row box, so it has to run before
    // either is read.
    askAboutTypedFile(*text);
    const QString delimiter = selectedDelimiter();
    if (!delimiter.isEmpty()) {   // a blank custom delimiter loads nothing
        // Kept for SaveGridToFile(), which writes with the delimiter of the last load even if the
        // option has been changed since.
        lastDelimiter_ = delimiter;
        grid_.load(DelimitedText::parse(*text, delimiter));
        // Import follows this result both ways, while Save and the delete buttons are only ever
        // switched on here. With a rowCount() of 2, Import goes off and the others keep their
        // state.
        const bool rows = grid_.rowCount() > 2;
        for (QPushButton* b : {cmdButton[2], cmdButton[3], cmdDelete[0], cmdDelete[1]})
            if (rows || b == cmdButton[2]) b->setEnabled(rows);
    }
    // The flag has to be set before reload(), since the handler for the model's reset reads it to
    // freeze either two rows or one.
    grid_.setFirstRowNames(chkFirstRow->isChecked());
    model_->reload();
    // Comes after the reload, so the widths are taken from the new content.
    fitColumns();
    showRowCount();
}

// A path typed rather than browsed for is asked about as Browse asks, once, at its first load:
// its delimiter, unless the user chose one by hand, then whether its first row holds the column
// names. A file with none of the three delimiters loads by the option as it stands, as it always
// has.
void frmImport::askAboutTypedFile(const QString& text)
{
    // Only the last path is remembered: loading the same file again asks nothing, but returning to
    // it after another file does ask.
    if (workedOutFor_ == txtFile->text()) return;
    workedOutFor_ = txtFile->text();
    const QString detected = DelimitedText::detectDelimiter(text);
    bool loadFollows = true;
    // An empty result skips the question and leaves the current option in force. loadFollows is
    // required by the call but not read afterwards, since the load is already under way.
    if (!delimiterByHand_ && !detected.isEmpty()) askDelimiter(detected, &loadFollows);
    askFirstRow();
}

// The question comes up only when existing entries are to be deleted, and any answer other than
// Yes stops before anything is touched.
void frmImport::ImportFile()
{
    const bool deleteExisting = optImport[1]->isChecked();
    if (deleteExisting
        && prompt().question(QStringLiteral("You have indicated that you want to delete all existing family and friends ")
                                 + QStringLiteral("before importing your data.  All information about the family and friends that you ")
                                 + QStringLiteral("have entered into ") + productName()
                                 + QStringLiteral(" will be lost.  Do you want to continue?"),
                             YesNo, Yes) != Yes)
        return;
    // A cell still being edited is written to the grid first, so the import includes it; if that
    // fails, the import does not start.
    if (!commitPending()) return;
    HouseholdImport import(grid_);
    import.setProgress([this](int percent) {
        // The maximum is raised before the value is set, because QProgressBar ignores a value
        // outside its range: at 120 the range becomes 0 to 120. Up to 100 it stays 0 to 100.
        szrStatus->setMaximum(qMax(100, percent));
        szrStatus->setValue(percent);
        // Paints at once; a mere update() would wait for the event loop, which gets no turn while
        // the import runs in this call.
        szrStatus->repaint();
    });
    import.run(deleteExisting);
}

void frmImport::SaveGridToFile()
{
    FileDialogSpec spec;
    spec.title = productName() + QStringLiteral(" Import");
    spec.filter = kFilter;
    spec.confirmOverwrite = true;   // never replace a file without asking
    spec.purpose = kDialogFolder;
    spec.directory = QDir::homePath();
    const auto path = prompt().saveFile(spec);
    if (!path) return;
    BusyCursor busy;
    QFile file(*path);
    // The write is tried only if the file could be opened, and it returns -1 on failure, so one
    // message covers both cases. The text is written as UTF-8.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(DelimitedText::format(grid_.fileRows(), lastDelimiter_).toUtf8()) < 0) {
        prompt().message(file.errorString(), MsgIcon::Warning);
    }
}

void frmImport::DeleteRow()
{
    const QModelIndex current = vsfImport->currentIndex();
    // View rows and grid rows are numbered differently, so each row goes through gridRow().
    // Without a current cell, the first view row is used.
    const int row = ImportGridModel::gridRow(current.isValid() ? current.row() : 0);
    // Every range is walked from top to bottom, so cells selected in rows 3 to 5 add three rows.
    // Two ranges that share a row add it twice.
    QList<int> selected;
    for (const QItemSelectionRange& range : vsfImport->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) selected << ImportGridModel::gridRow(r);
    const int next = grid_.deleteRows(row, selected);
    // Deleting rows can end the grid's use of a names row, and the box has to follow. Its signals
    // are blocked because its handler would repeat the reload and the count done below.
    if (chkFirstRow->isChecked() && !grid_.firstRowNames()) {
        QSignalBlocker block(chkFirstRow);
        chkFirstRow->setChecked(false);
    }
    model_->reload();
    // Set after the reload, since a model reset drops the current cell. A returned row of 5
    // selects view row 4; the lower bounds turn a result of 0, or a missing column of -1, into 0.
    vsfImport->setCurrentIndex(model_->index(qMax(0, next - 1), qMax(0, current.column())));
    showRowCount();
}

void frmImport::DeleteColumn()
{
    const QModelIndex current = vsfImport->currentIndex();
    // Without a current cell nothing is deleted, even if columns are selected.
    if (!current.isValid()) return;
    QList<int> selected;
    for (const QItemSelectionRange& range : vsfImport->selectionModel()->selection())
        for (int c = range.left(); c <= range.right(); ++c) selected << ImportGridModel::gridColumn(c);
    // With no selection, the column of the current cell is taken.
    if (selected.isEmpty()) selected << ImportGridModel::gridColumn(current.column());
    // All columns go in one call, because deleting them one at a time would shift the numbers of
    // those still to come.
    grid_.deleteColumns(selected);
    model_->reload();
}

void frmImport::showRowCount() { lblRowCount->setText(QString::number(grid_.dataRowCount())); }

void frmImport::fitColumns()
{
    // The cell's text margins and 100 twips more, from the first rows of the file.
    const int margins = 2 * (vsfImport->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vsfImport) + 1);
    // 100 twips at 15 to the pixel are 6.67, rounded up to 7. With a style margin of 3, margins is
    // 2 * (3 + 1) = 8 and the extra width passed is 15 pixels.
    vsfImport->fitColumnsToSample(100, margins + 7);
}

} // namespace tavrin

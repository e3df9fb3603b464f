#include "AddressBookFiles.h"
#include "DropDownCells.h"
#include "FrozenRowsView.h"
#include "HostileFiles.h"
#include "ImportGridModel.h"
#include "QtMessageLog.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "Watchdog.h"
#include "frmImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include "PaintedText.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTableView>

#include <functional>

using namespace tavrin;
using tavrin::test::TavrinTest;

class frmImportTest : public TavrinTest {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dataFolder() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    void map(int column, const QString& target)
    {
        QAbstractItemModel* m = screen.vsfImport->model();
        m->setData(m->index(0, column - 1), target, Qt::EditRole);
    }
    // "first|last|address" of each household stored after the one numbered `before`.
    QStringList householdsAfter(qlonglong before)
    {
        QStringList households;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT n.GFName || '|' || n.GLName || '|' || g.Address FROM GuestNames n "
                                                              "JOIN GroupIDs g ON g.GroupID = n.GroupID WHERE n.GroupID > ? "
                                                              "ORDER BY n.GroupID"),
                                               {before}))
            households << r.value(0).toString();
        return households;
    }
    // A path typed into the box and loaded, as Load File in Grid does: the file's first row is
    // data, so the question whether it holds the column names is answered No.
    void loadTyped(const QString& path)
    {
        screen.txtFile->setText(path);
        promptStandIn.answers.enqueue(No);
        screen.LoadFileInGrid();
        promptStandIn.clear();
    }
    frmImport screen;
};

TEST_F(frmImportTest, BrowseDetectsLoadsAndNumbersTheRows)
{
    const QString path = writeFile(QStringLiteral("people.csv"), "First,Last\nJohn,Smith\nAnn,Lee\n");
    promptStandIn.paths.enqueue(path);
    promptStandIn.answers.enqueue(Yes);   // comma delimited
    promptStandIn.answers.enqueue(Yes);   // first row holds names
    screen.Browse();
    EXPECT_EQ(promptStandIn.messages(),
              (QStringList{QStringLiteral("Tavrin has determined that your file is comma delimited. Would you like Tavrin "
                                          "to set the delimiter option to comma?"),
                           QStringLiteral("Tavrin suspects that the first row in your file contains the column names. Would "
                                          "you like Tavrin to set the \"First row in file are the column names\" option?")}));
    EXPECT_EQ(promptStandIn.calls.first().file.title, QStringLiteral("Tavrin Import"));
    EXPECT_TRUE(screen.optDelimiter[1]->isChecked());
    EXPECT_TRUE(screen.chkFirstRow->isChecked());
    EXPECT_EQ(screen.lblRowCount->text(), QStringLiteral("2"));
    QAbstractItemModel* m = screen.vsfImport->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Column 1"));
    EXPECT_EQ(m->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Column Name:"));
    EXPECT_EQ(m->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_TRUE(screen.cmdButton[2]->isEnabled());
    EXPECT_EQ(screen.vsfImport->frozenRowCount(), 2);   // the mapping row and the names row stay in view

    map(1, QStringLiteral("First Name"));
    map(2, QStringLiteral("Last Name"));
    const long before = long(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toLongLong());
    screen.cmdButton[2]->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toLongLong(), before + 2);
    EXPECT_TRUE(promptStandIn.messages().last().startsWith(QStringLiteral("Import was successful!")));
}

TEST_F(frmImportTest, UndecidableFileSelectsCustomAndLoadsNothing)
{
    const QString path = writeFile(QStringLiteral("names.txt"), "alpha\nbeta\n");
    promptStandIn.paths.enqueue(path);
    promptStandIn.answers.enqueue(No);   // first row question
    screen.Browse();
    EXPECT_EQ(promptStandIn.messages().first(),
              QStringLiteral("Tavrin cannot determined the delimiter in your file. Please set the delimeter option to the "
                             "proper character and then select Load File in Grid."));
    EXPECT_TRUE(screen.optDelimiter[3]->isChecked());
    EXPECT_TRUE(screen.txtDelimiter->isEnabled());
    EXPECT_EQ(screen.lblRowCount->text(), QStringLiteral("0"));
    screen.txtDelimiter->setText(QStringLiteral("|"));
    EXPECT_TRUE(screen.cmdButton[1]->isEnabled());
}

// A path typed into the box with real keys, then Load File in Grid clicked: the
// delimiter is worked out as Browse works it out, once for the file; one the user chose by hand
// is kept, and a file with none of the three loads as it always has. Then, as after Browse, the
// user is asked whether the first row holds the column names (answered No here).
struct TypedPathCase {
    const char* name;
    QByteArray file;
    int optionByHand;            // clicked before the path is typed; -1: none
    QList<MsgButton> answers;    // to the delimiter question
    QStringList questions;       // asked at the load before the first-row question
    int option;                  // selected after the load
    QStringList firstRow;        // the grid's first data row
};

void PrintTo(const TypedPathCase& c, std::ostream* os) { *os << c.name; }

const QString kCommaQuestion = QStringLiteral("Tavrin has determined that your file is comma delimited. Would you like Tavrin "
                                              "to set the delimiter option to comma?");
const QString kSemicolonQuestion = QStringLiteral("Tavrin has determined that your file is semicolon delimited. Would you like "
                                                  "Tavrin to set the delimiter option to semicolon?");
const QString kFirstRowQuestion = QStringLiteral("Tavrin suspects that the first row in your file contains the column names. "
                                                 "Would you like Tavrin to set the \"First row in file are the column names\" "
                                                 "option?");
const QStringList kSplitRow{"John", "Smith", "12 Elm St"};

class frmImportTypedPathTest : public frmImportTest, public ::testing::WithParamInterface<TypedPathCase> {};

TEST_P(frmImportTypedPathTest, LoadsByTheDelimiterWorkedOut)
{
    const TypedPathCase& c = GetParam();
    const QString path = writeFile(QStringLiteral("people.csv"), c.file);
    screen.resize(1000, 700);
    test::activateWindowOf(&screen);
    if (c.optionByHand >= 0) QTest::mouseClick(screen.optDelimiter[c.optionByHand], Qt::LeftButton);
    for (MsgButton answer : c.answers) promptStandIn.answers.enqueue(answer);
    promptStandIn.answers.enqueue(No);   // the first row is data
    test::focusAndType(screen.txtFile, path);
    ASSERT_EQ(screen.txtFile->text(), path);
    QTest::mouseClick(screen.cmdButton[1], Qt::LeftButton);
    EXPECT_EQ(promptStandIn.messages(), c.questions + QStringList{kFirstRowQuestion});
    EXPECT_FALSE(screen.chkFirstRow->isChecked());
    EXPECT_TRUE(screen.optDelimiter[c.option]->isChecked());
    QStringList firstRow;
    for (int column = 1; column < screen.grid().columnCount(); ++column) firstRow << screen.grid().cell(2, column);
    EXPECT_EQ(firstRow, c.firstRow);

    // Loaded again, the file asks nothing more and loads the same.
    promptStandIn.clear();
    QTest::mouseClick(screen.cmdButton[1], Qt::LeftButton);
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_EQ(screen.grid().columnCount(), c.firstRow.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, frmImportTypedPathTest,
    ::testing::Values(
        TypedPathCase{"Comma", "John,Smith,12 Elm St\r\nAnn,Lee,3 Oak Rd\r\n", -1, {Yes}, {kCommaQuestion}, 1, kSplitRow},
        TypedPathCase{"Semicolon", "John;Smith;12 Elm St\nAnn;Lee;3 Oak Rd\n", -1, {Yes}, {kSemicolonQuestion}, 2, kSplitRow},
        TypedPathCase{"Tab", "John\tSmith\t12 Elm St\n", -1, {}, {}, 0, kSplitRow},
        TypedPathCase{"CommaDeclined", "John,Smith,12 Elm St\n", -1, {No}, {kCommaQuestion}, 0, {"John,Smith,12 Elm St"}},
        TypedPathCase{"ChosenByHandKept", "John,Smith,12 Elm St\n", 2, {}, {}, 2, {"John,Smith,12 Elm St"}},
        TypedPathCase{"CommaChosenByHand", "John,Smith,12 Elm St\n", 1, {}, {}, 1, kSplitRow},
        TypedPathCase{"NoDelimiter", "John Smith\n", -1, {}, {}, 0, {"John Smith"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a typed comma-separated path brings in is each field in its place.
TEST_F(frmImportTest, ATypedPathImportsEachFieldInItsPlace)
{
    const QString path = writeFile(QStringLiteral("people.csv"), "John,Smith,12 Elm St\r\nAnn,Lee,3 Oak Rd\r\n");
    screen.resize(1000, 700);
    promptStandIn.answers.enqueue(Yes);   // comma delimited
    promptStandIn.answers.enqueue(No);    // the first row is data
    test::focusAndType(screen.txtFile, path);
    QTest::mouseClick(screen.cmdButton[1], Qt::LeftButton);
    map(1, QStringLiteral("First Name"));
    map(2, QStringLiteral("Last Name"));
    map(3, QStringLiteral("Address (Line 1)"));
    const auto before = db().scalar(QStringLiteral("SELECT MAX(GroupID) FROM GroupIDs")).toLongLong();
    QTest::mouseClick(screen.cmdButton[2], Qt::LeftButton);
    ASSERT_FALSE(promptStandIn.messages().isEmpty());
    ASSERT_TRUE(promptStandIn.messages().last().startsWith(QStringLiteral("Import was successful!")))
        << promptStandIn.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(householdsAfter(before), (QStringList{QStringLiteral("John|Smith|12 Elm St"), QStringLiteral("Ann|Lee|3 Oak Rd")}));
}

// An address book with a heading row, its path typed: the load asks both questions Browse asks
// for the same file, in the same words and order, and Yes to both imports every household and
// no heading.
class frmImportTypedFileTest : public frmImportTest, public ::testing::WithParamInterface<test::AddressBookForm> {};

TEST_P(frmImportTypedFileTest, AsksWhatBrowseAsks)
{
    QList<QStringList> rows{{"First name", "Last name", "Street"}};
    for (int i = 1; i <= 16; ++i)
        rows << QStringList{QStringLiteral("Guest%1").arg(i), QStringLiteral("Family%1").arg(i), QStringLiteral("%1 Elm St").arg(i)};
    const QString path = test::writeAddressBook(rows, GetParam(), dataFolder(), QStringLiteral("guests"));
    ASSERT_FALSE(path.isEmpty());

    frmImport browsed;
    promptStandIn.paths.enqueue(path);
    browsed.Browse();   // every question answered by its default, Yes
    const QStringList browseAsked = promptStandIn.messages();
    ASSERT_TRUE(browseAsked.contains(kFirstRowQuestion));

    promptStandIn.clear();
    screen.resize(1000, 700);
    test::focusAndType(screen.txtFile, path);
    QTest::mouseClick(screen.cmdButton[1], Qt::LeftButton);
    EXPECT_EQ(promptStandIn.messages(), browseAsked);
    EXPECT_TRUE(screen.chkFirstRow->isChecked());
    EXPECT_EQ(screen.lblRowCount->text(), QStringLiteral("16"));

    map(1, QStringLiteral("First Name"));
    map(2, QStringLiteral("Last Name"));
    map(3, QStringLiteral("Address (Line 1)"));
    const auto before = db().scalar(QStringLiteral("SELECT MAX(GroupID) FROM GroupIDs")).toLongLong();
    QTest::mouseClick(screen.cmdButton[2], Qt::LeftButton);
    ASSERT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("Import was successful!")));
    const QStringList households = householdsAfter(before);
    EXPECT_EQ(households.size(), 16);
    EXPECT_EQ(households.value(0), QStringLiteral("Guest1|Family1|1 Elm St"));
    EXPECT_FALSE(households.contains(QStringLiteral("First name|Last name|Street")));
}

INSTANTIATE_TEST_SUITE_P(Files, frmImportTypedFileTest, ::testing::ValuesIn(test::addressBookForms()),
                         [](const auto& info) { return std::string(test::addressBookFormName(info.param)); });

// Never the folder the program was started from: the home folder, then wherever the last
// imported file was found, also in a later opening of the screen.
TEST_F(frmImportTest, BrowseStartsInTheHomeFolderThenWhereTheLastFileWasFound)
{
    const QString path = writeFile(QStringLiteral("people.csv"), "First,Last\nJohn,Smith\n");
    promptStandIn.paths.enqueue(path);
    screen.Browse();
    ASSERT_FALSE(promptStandIn.calls.isEmpty());
    EXPECT_EQ(promptStandIn.calls.first().kind, QStringLiteral("openFile"));
    EXPECT_EQ(promptStandIn.calls.first().file.directory, QDir::homePath());

    promptStandIn.clear();
    frmImport later;
    promptStandIn.paths.enqueue(std::nullopt);
    later.Browse();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls.first().startPath, dataFolder());
}

TEST_F(frmImportTest, CancelledBrowseChangesNothing)
{
    screen.txtFile->setText(QStringLiteral("/nowhere/x.csv"));
    screen.Browse();
    EXPECT_EQ(screen.txtFile->text(), QStringLiteral("/nowhere/x.csv"));
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

TEST_F(frmImportTest, TheMappingRowStaysInViewAndEditsThroughTheFrozenRows)
{
    QString file;
    for (int i = 0; i < 200; ++i) file += QStringLiteral("Name%1\tLast%1\n").arg(i);
    loadTyped(writeFile(QStringLiteral("many.txt"), file.toUtf8()));
    EXPECT_EQ(screen.vsfImport->frozenRowCount(), 1);
    screen.resize(800, 600);
    screen.show();
    screen.vsfImport->scrollToBottom();
    QTableView* frozen = screen.vsfImport->frozenView();
    EXPECT_TRUE(frozen->isVisible());
    // Only the mapping row shows there, whatever the main view's scrolling.
    EXPECT_EQ(frozen->height(), screen.vsfImport->rowHeight(0));
    EXPECT_EQ(frozen->rowAt(0), 0);
    EXPECT_EQ(frozen->rowAt(frozen->viewport()->height() - 1), 0);
    frozen->model()->setData(frozen->model()->index(0, 1), QStringLiteral("Last Name"), Qt::EditRole);
    EXPECT_EQ(screen.grid().cell(1, 2), QStringLiteral("Last Name"));
    screen.chkFirstRow->setChecked(true);
    EXPECT_EQ(screen.vsfImport->frozenRowCount(), 2);
}

TEST_F(frmImportTest, DeleteAllIsAskedAndNoDoesNothing)
{
    const QString path = writeFile(QStringLiteral("p.txt"), "John\tSmith\n");
    loadTyped(path);
    map(1, QStringLiteral("First Name"));
    map(2, QStringLiteral("Last Name"));
    screen.optImport[1]->setChecked(true);
    const auto before = db().scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames")).toLongLong();
    promptStandIn.answers.enqueue(No);
    screen.ImportFile();
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("You have indicated that you want to delete all existing family and friends before "
                                         "importing your data.  All information about the family and friends that you have "
                                         "entered into Tavrin will be lost.  Do you want to continue?")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames")).toLongLong(), before);
}

TEST_F(frmImportTest, SavingTheGridAsksBeforeOverwriting)
{
    const QString path = writeFile(QStringLiteral("p.txt"), "John\tSmith\n");
    loadTyped(path);
    const QString out = dataFolder() + QStringLiteral("/out.txt");
    promptStandIn.paths.enqueue(out);
    screen.SaveGridToFile();
    ASSERT_EQ(promptStandIn.calls.last().kind, QStringLiteral("saveFile"));
    EXPECT_TRUE(promptStandIn.calls.last().file.confirmOverwrite);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("John\tSmith\r\n"));
}

TEST_F(frmImportTest, ASelectionReachingTheLastColumnIsRefusedFromTheFirstMappingCell)
{
    loadTyped(writeFile(QStringLiteral("p.txt"), "a\tb\tc\nd\te\tf\n"));
    QAbstractItemModel* m = screen.vsfImport->model();
    QItemSelectionModel* selection = screen.vsfImport->selectionModel();
    selection->setCurrentIndex(m->index(0, 0), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(m->index(0, 0), m->index(2, 2)), QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(selection->isSelected(m->index(2, 2)));
    selection->select(QItemSelection(m->index(0, 0), m->index(2, 1)), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(selection->isSelected(m->index(2, 1)));
    selection->setCurrentIndex(m->index(1, 0), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(m->index(1, 0), m->index(2, 2)), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(selection->isSelected(m->index(2, 2)));
}

// Ctrl-clicking rows 7 then 3 (or columns 4 then 1) deletes those, not everything between.
TEST_F(frmImportTest, DeleteRowAndColumnTakeExactlyAScatteredSelection)
{
    QString file;
    for (int i = 1; i <= 10; ++i) file += QStringLiteral("a%1\tb%1\tc%1\td%1\te%1\n").arg(i);
    loadTyped(writeFile(QStringLiteral("scattered.txt"), file.toUtf8()));
    screen.resize(900, 700);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QHeaderView* rows = screen.vsfImport->verticalHeader();
    auto clickRow = [rows](int gridRow, Qt::KeyboardModifiers mods) {
        const int modelRow = gridRow - 1;
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, mods,
                          QPoint(rows->width() / 2, rows->sectionViewportPosition(modelRow) + rows->sectionSize(modelRow) / 2));
    };
    clickRow(7, Qt::NoModifier);
    clickRow(3, Qt::ControlModifier);
    screen.DeleteRow();
    QStringList left;
    for (int r = 2; r < screen.grid().rowCount(); ++r) left << screen.grid().cell(r, 1);
    EXPECT_EQ(left, (QStringList{"a1", "a3", "a4", "a5", "a7", "a8", "a9", "a10"}));
    EXPECT_EQ(screen.lblRowCount->text(), QStringLiteral("8"));

    QHeaderView* columns = screen.vsfImport->horizontalHeader();
    auto clickColumn = [columns](int gridColumn, Qt::KeyboardModifiers mods) {
        const int section = gridColumn - 1;
        QTest::mouseClick(columns->viewport(), Qt::LeftButton, mods,
                          QPoint(columns->sectionViewportPosition(section) + columns->sectionSize(section) / 2,
                                 columns->height() / 2));
    };
    clickColumn(4, Qt::NoModifier);
    clickColumn(1, Qt::ControlModifier);
    screen.DeleteColumn();
    EXPECT_EQ(screen.grid().columnCount(), 4);
    EXPECT_EQ(screen.grid().cell(2, 1), QStringLiteral("b1"));
    EXPECT_EQ(screen.grid().cell(2, 2), QStringLiteral("c1"));
    EXPECT_EQ(screen.grid().cell(2, 3), QStringLiteral("e1"));
    EXPECT_EQ(screen.grid().cell(0, 3), QStringLiteral("Column 3"));
}

// The mapping drop-down as the user meets it: opened on the mapping cell, it offers a blank,
// the free targets and an empty last entry; picking one commits at once and runs the checks,
// also when the same target is picked again after a declined question.
TEST_F(frmImportTest, TheMappingDropDownOffersTheFreeTargetsAndCommitsOnClose)
{
    loadTyped(writeFile(QStringLiteral("couples.txt"), "John and Mary\tSmith\nAnn\tLee\n"));
    screen.resize(900, 700);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    map(2, QStringLiteral("Last Name"));
    QTableView* frozen = screen.vsfImport->frozenView();

    auto openDropDown = [&]() -> QComboBox* {
        const QModelIndex cell = frozen->model()->index(0, 0);
        frozen->setCurrentIndex(cell);
        frozen->edit(cell);
        return frozen->viewport()->findChild<QComboBox*>();
    };
    auto pick = [](QComboBox* combo, const QString& target) {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(list->model()->index(combo->findText(target), 0));
        QTest::keyClick(list, Qt::Key_Return);
    };

    QComboBox* combo = openDropDown();
    ASSERT_TRUE(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
    EXPECT_EQ(offered.first(), QStringLiteral(" "));
    EXPECT_EQ(offered.last(), QString());
    EXPECT_FALSE(offered.contains(QStringLiteral("Last Name")));
    EXPECT_EQ(offered.size(), 1 + 22 + 1);

    promptStandIn.answers.enqueue(No);
    pick(combo, QStringLiteral("First Name"));
    EXPECT_EQ(screen.grid().cell(1, 1), QStringLiteral("First Name"));
    ASSERT_EQ(promptStandIn.messages().size(), 1);
    EXPECT_TRUE(promptStandIn.messages().first().contains(QStringLiteral("two names in the first name column")));
    EXPECT_FALSE(frozen->viewport()->findChild<QComboBox*>() && frozen->viewport()->findChild<QComboBox*>()->isVisible());

    promptStandIn.clear();
    promptStandIn.answers.enqueue(Yes);
    combo = openDropDown();
    ASSERT_TRUE(combo);
    pick(combo, QStringLiteral("First Name"));
    ASSERT_EQ(promptStandIn.messages().size(), 1);   // asked again, and taken this time
    EXPECT_EQ(screen.grid().cell(1, 3), QStringLiteral("Significant Other First Name"));
    EXPECT_EQ(screen.grid().cell(2, 3), QStringLiteral("Mary"));
}

// Mapping a column far to the right, as the user does with the drop-down and keys, leaves the
// grid where it was (scrolled, columns as wide, that cell current), and the drop-down is
// committed by the view it belongs to only.
TEST_F(frmImportTest, MappingAColumnKeepsTheGridWhereTheUserIs)
{
    QByteArray line;
    for (int c = 1; c <= 14; ++c) line += "A longer value " + QByteArray::number(c) + (c < 14 ? "\t" : "\n");
    loadTyped(writeFile(QStringLiteral("wide.txt"), line + line));
    screen.resize(700, 500);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QScrollBar* across = screen.vsfImport->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    const int scrolled = across->value();
    const int width = screen.vsfImport->columnWidth(11);
    QTableView* frozen = screen.vsfImport->frozenView();

    const test::QtWarningLog log;
    for (const QString& target : {QStringLiteral("City"), QStringLiteral("State")}) {
        const QModelIndex cell = frozen->model()->index(0, target == QLatin1String("City") ? 11 : 12);
        QApplication::setActiveWindow(&screen);   // the drop-down's list took it for a while
        frozen->setCurrentIndex(cell);
        frozen->setFocus();
        QTest::keyClick(frozen, Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_TRUE(combo) << target.toStdString();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(list->model()->index(combo->findText(target), 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.grid().cell(1, cell.column() + 1), target);
        EXPECT_EQ(across->value(), scrolled) << target.toStdString();
        EXPECT_EQ(frozen->currentIndex(), cell) << target.toStdString();
    }
    EXPECT_EQ(screen.vsfImport->columnWidth(11), width);
    EXPECT_EQ(log.containing(QStringLiteral("commitData")), QStringList());
    EXPECT_EQ(log.containing(QStringLiteral("closeEditor")), QStringList());
}

// Columns are sized from their header and the texts of the first rows, in both views.
TEST_F(frmImportTest, ColumnsFitTheTextsOfTheFirstRows)
{
    loadTyped(writeFile(QStringLiteral("wide.txt"), "a\tA rather long street address, Apartment 12\nb\tc\n"));
    const QFontMetrics fm(screen.vsfImport->font());
    EXPECT_GE(screen.vsfImport->columnWidth(1), fm.horizontalAdvance(QStringLiteral("A rather long street address, Apartment 12")));
    EXPECT_GE(screen.vsfImport->columnWidth(0), fm.horizontalAdvance(QStringLiteral("Column 1")));
    EXPECT_EQ(screen.vsfImport->frozenView()->columnWidth(1), screen.vsfImport->columnWidth(1));
}

// The load cuts the table to its corner before reading, so a file gone missing leaves it empty.
TEST_F(frmImportTest, ALoadThatCannotReadLeavesTheGridEmpty)
{
    loadTyped(writeFile(QStringLiteral("p.txt"), "John\tSmith\n"));
    ASSERT_EQ(screen.grid().rowCount(), 3);
    const QString missing = dataFolder() + QStringLiteral("/gone.txt");
    screen.txtFile->setText(missing);
    screen.LoadFileInGrid();
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("The file ") + missing + QStringLiteral(" was not found.")});
    EXPECT_EQ(screen.grid().rowCount(), 1);
    EXPECT_EQ(screen.grid().columnCount(), 1);
    EXPECT_EQ(screen.vsfImport->model()->rowCount(), 0);
}

// Text files as older programs write them: read whole through Browse and Import File.
struct OlderTextFile {
    const char* name;
    QByteArray bytes;
    QStringList households;   // "first|last|address", in file order
};

void PrintTo(const OlderTextFile& f, std::ostream* os) { *os << f.name; }

const OlderTextFile kOlderTextFiles[] = {
    {"DosEndOfFileMark", QByteArray("John\tSmith\t12 Elm St\r\nAnn\tLee\t3 Oak Rd\r\n\x1a"),
     {"John|Smith|12 Elm St", "Ann|Lee|3 Oak Rd"}},
    {"VerticalTabLineBreaksInAField", QByteArray("John\tSmith\t12 Elm St\vApt 4\r\nAnn\tLee\t3 Oak Rd\r\n"),
     {"John|Smith|12 Elm St\r\nApt 4", "Ann|Lee|3 Oak Rd"}},
    {"StrayDelete", QByteArray("John\tSmi\x7fth\t12 Elm St\r\n"), {"John|Smith|12 Elm St"}},
    {"Utf8WithNextLine", QByteArray("Zo\xC3\xAB\tSmith\t12 Elm St\xC2\x85\r\n"), {"Zoë|Smith|12 Elm St"}},
    {"DosCodePageUmlaut", QByteArray("J\x81rgen\tM\x81ller\tHauptstr. 1\r\n"),
     {"J\xEF\xBF\xBDrgen|M\xEF\xBF\xBDller|Hauptstr. 1"}},
    {"MacRomanCedilla", QByteArray("Fran\x8Dois\tDupont\t1 rue Haute\r\n"), {"Fran\xEF\xBF\xBDois|Dupont|1 rue Haute"}},
    // The last 128-byte record of a DOS file padded out with end-of-file marks.
    {"DosRecordPaddedWithEndOfFileMarks", QByteArray("John\tSmith\t12 Elm St\r\nAnn\tLee\t3 Oak Rd\r\n").leftJustified(128, '\x1a'),
     {"John|Smith|12 Elm St", "Ann|Lee|3 Oak Rd"}},
    {"NextLineInAField", QByteArray("John\tSmith\tLine one\xC2\x85Line two\r\n"), {"John|Smith|Line one\r\nLine two"}},
    {"FormFeedInAField", QByteArray("John\tSmith\tPage\fBreak St\r\n"), {"John|Smith|Page\r\nBreak St"}},
};

class frmImportOlderFileTest : public frmImportTest, public ::testing::WithParamInterface<OlderTextFile> {};

TEST_P(frmImportOlderFileTest, ImportsEveryHousehold)
{
    promptStandIn.paths.enqueue(writeFile(QStringLiteral("old.txt"), GetParam().bytes));
    promptStandIn.answers.enqueue(No);   // no column names; tab is the delimiter already chosen
    screen.Browse();
    ASSERT_EQ(promptStandIn.messages().size(), 1) << promptStandIn.lastText().toStdString();
    map(1, QStringLiteral("First Name"));
    map(2, QStringLiteral("Last Name"));
    map(3, QStringLiteral("Address (Line 1)"));
    const auto before = db().scalar(QStringLiteral("SELECT MAX(GroupID) FROM GroupIDs")).toLongLong();
    screen.cmdButton[2]->click();
    ASSERT_TRUE(promptStandIn.messages().last().startsWith(QStringLiteral("Import was successful!")));
    EXPECT_EQ(householdsAfter(before), GetParam().households);
}

INSTANTIATE_TEST_SUITE_P(Files, frmImportOlderFileTest, ::testing::ValuesIn(kOlderTextFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture or a program is still no text to import.
TEST_F(frmImportTest, BinaryFilesAreRefusedWithTheScreensMessage)
{
    for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                    QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(9, '\0'),
                                    QByteArray("John\x01\x02\tSmith\x1b[0m\x03\r\n")}) {
        promptStandIn.calls.clear();
        const QString path = writeFile(QStringLiteral("picture.txt"), bytes);
        promptStandIn.paths.enqueue(path);
        screen.Browse();
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("The file ") + path + QStringLiteral(" is not a text file.")});
        EXPECT_EQ(screen.grid().rowCount(), 1);
    }
}

// Browse's dialog takes any typed path: what is no ordinary file, or is too large to hold, is
// refused at once with the screen's message, and nothing is loaded or imported.
struct NoFileToRead {
    const char* name;
    std::function<QString(const QString& folder)> make;   // the path the user types
    const char* reason;
};

void PrintTo(const NoFileToRead& f, std::ostream* os) { *os << f.name; }

const NoFileToRead kNoFilesToRead[] = {
    {"Pipe", [](const QString& folder) {
         const QString path = folder + QStringLiteral("/people.txt");
         return test::pipeAt(path) ? path : QString();
     }, "it is not an ordinary file."},
    {"EndlessDevice", [](const QString&) { return QStringLiteral("/dev/zero"); }, "it is not an ordinary file."},
    {"Folder", [](const QString& folder) { return folder; }, "it is not an ordinary file."},
    {"FileOf300MB", [](const QString& folder) {
         const QString path = folder + QStringLiteral("/people.txt");
         return test::sparseFileAt(path, qint64(300) << 20, "First\tLast\r\nJohn\tSmith\r\n") ? path : QString();
     }, "it is larger than 256 MB."},
    {"LinkLoop", [](const QString& folder) {
         const QString path = folder + QStringLiteral("/people.txt");
         return test::linkLoopAt(path) ? path : QString();
     }, "its links lead round in a loop."},
};

class frmImportNoFileTest : public frmImportTest, public ::testing::WithParamInterface<NoFileToRead> {};

TEST_P(frmImportNoFileTest, BrowseRefusesItAtOnce)
{
    const QString path = GetParam().make(dataFolder());
    ASSERT_FALSE(path.isEmpty());
    const auto householdsBefore = db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toLongLong();
    promptStandIn.paths.enqueue(path);
    {
        const test::Watchdog watchdog(std::chrono::seconds(30), "Browse on " + std::string(GetParam().name));
        screen.Browse();
    }
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("The file ") + path + QStringLiteral(" could not be read: ")
                                                    + QLatin1String(GetParam().reason)});
    EXPECT_EQ(screen.grid().rowCount(), 1);
    EXPECT_FALSE(screen.cmdButton[2]->isEnabled());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toLongLong(), householdsBefore);
}

INSTANTIATE_TEST_SUITE_P(Paths, frmImportNoFileTest, ::testing::ValuesIn(kNoFilesToRead),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program switches the chosen path between a file and a pipe while Browse reads it
// (and reads it again to fill the grid): each Browse ends, having loaded the file or said it is
// no ordinary file, and never waits on the pipe.
class frmImportSwappedFileTest : public frmImportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(frmImportSwappedFileTest, EveryBrowseEndsWithoutWaitingOnThePipe)
{
    const QString path = dataFolder() + QStringLiteral("/people.csv");
    const test::SwappedPath swapped(path, "First,Last\nJohn,Smith\nAnn,Lee\n", GetParam());
    ASSERT_TRUE(swapped.ready());
    const QString refusal = QStringLiteral("The file ") + path + QStringLiteral(" could not be read: it is not an ordinary file.");
    const test::Watchdog watchdog(std::chrono::seconds(60), "Browse on a path swapped with a pipe");
    for (int i = 0; i < 30; ++i) {
        promptStandIn.paths.enqueue(path);
        screen.Browse();
    }
    for (const QString& message : promptStandIn.messages())
        EXPECT_TRUE(message == refusal || message.startsWith(QStringLiteral("Tavrin "))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, frmImportSwappedFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "ThroughALink" : "InPlace"); });

// How the user starts on a mapping cell before typing the target.
enum class Opening { Typing, F2, ListOpened };

static std::string openingName(Opening opening)
{
    switch (opening) {
    case Opening::Typing: return "Typed";
    case Opening::F2: return "AfterF2";
    case Opening::ListOpened: return "InTheOpenList";
    }
    return {};
}

// An address book as Outlook exports it; the mapping row is typed into at a person's pace.
class frmImportTypedMappingTest : public frmImportTest {
protected:
    void SetUp() override
    {
        frmImportTest::SetUp();
        screen.txtFile->setText(writeFile(QStringLiteral("contacts.csv"),
                                          "\"Title\",\"First Name\",\"Last Name\",\"Home Street\",\"Home City\",\"Home State\","
                                          "\"Categories\",\"Spouse\"\r\n"
                                          "\"Mr.\",\"John and Mary\",\"Smith\",\"12 Elm St\",\"Bamberg\",\"BY\",\"Friends\",\"Mary\"\r\n"
                                          "\"Dr.\",\"Ann\",\"Lee\",\"3 Oak Rd\",\"Passau\",\"BY\",\"Family\",\"\"\r\n"));
        screen.optDelimiter[1]->click();
        screen.chkFirstRow->setChecked(true);
        screen.LoadFileInGrid();
        screen.resize(1000, 700);
        test::activateWindowOf(&screen);
        map(1, QStringLiteral("Title"));
    }
    // Selects the mapping cell of `column`, opens it, types `target` a key every 60 ms into
    // whatever takes the keys (Shift pressed on its own for each capital), and ends with Enter.
    void typeMapping(int column, const QString& target, Opening opening)
    {
        QTableView* frozen = screen.vsfImport->frozenView();
        frozen->setFocus();
        frozen->setCurrentIndex(frozen->model()->index(0, column - 1));
        if (opening != Opening::Typing) test::keyToFocus(Qt::Key_F2);
        if (opening == Opening::ListOpened) {
            test::keyToFocus(Qt::Key_Space);   // the closed list opens
            QTest::qWait(60);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Space opens the list";
        }
        test::typeToFocusAtPace(target);
        test::keyToFocus(Qt::Key_Return);
        QTest::qWait(60);
    }
    QStringList mappingRow()
    {
        QStringList row;
        for (int c = 1; c < screen.grid().columnCount(); ++c) row << screen.grid().cell(1, c);
        return row;
    }
};

struct TypedTarget {
    const char* name;
    int column;
    const char* target;
};

// Capitals, blanks, "(" and "-" typed as a keyboard sends them.
const TypedTarget kTypedTargets[] = {
    {"State", 6, "State"},
    {"Category", 7, "Category"},
    {"SignificantOtherFirstName", 8, "Significant Other First Name"},
    {"LastName", 3, "Last Name"},
    {"City", 5, "City"},
    {"HomePhone", 4, "Home Phone"},
    {"PostalCode", 5, "Postal Code"},
    {"AddressLine1", 4, "Address (Line 1)"},
    {"BusinessEMail", 7, "Business E-Mail"},
};

class frmImportTypedTargetTest : public frmImportTypedMappingTest,
                                 public ::testing::WithParamInterface<std::tuple<TypedTarget, Opening>> {};

TEST_P(frmImportTypedTargetTest, TheTargetTypedIsTheOneMapped)
{
    const auto& [typed, opening] = GetParam();
    typeMapping(typed.column, QLatin1String(typed.target), opening);
    QStringList expected(8, QString());
    expected[0] = QStringLiteral("Title");
    expected[typed.column - 1] = QLatin1String(typed.target);
    EXPECT_EQ(mappingRow(), expected);
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_FALSE(screen.vsfImport->frozenView()->viewport()->findChild<QComboBox*>()
                 && screen.vsfImport->frozenView()->viewport()->findChild<QComboBox*>()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Targets, frmImportTypedTargetTest,
                         ::testing::Combine(::testing::ValuesIn(kTypedTargets),
                                            ::testing::Values(Opening::Typing, Opening::F2, Opening::ListOpened)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + openingName(std::get<1>(info.param));
                         });

// A text that begins no target, typed at a person's pace: no key is dropped to go on searching
// with the next ones, so the cell keeps what it held (blank, or the target already mapped).
// Backspace takes the search back to a text that begins a target.
struct TypedNoTarget {
    const char* name;
    int column;
    const char* typed;
    const char* kept;   // the cell afterwards, blanks aside
};

const TypedNoTarget kTypedNoTargets[] = {
    {"Zip", 4, "Zip", ""},
    {"EMail", 7, "E-mail", ""},
    {"SpouseFirstName", 8, "Spouse First Name", ""},
    {"TypingSlip", 2, "Frist Name", ""},
    {"OverAMappedTarget", 1, "Zip", "Title"},
    {"BackspaceTakesTheSearchBack", 3, "Lx\bast Name", "Last Name"},
};

class frmImportTypedNoTargetTest : public frmImportTypedMappingTest,
                                   public ::testing::WithParamInterface<std::tuple<TypedNoTarget, Opening>> {};

TEST_P(frmImportTypedNoTargetTest, NothingTypedIsDroppedToFindATarget)
{
    const auto& [typed, opening] = GetParam();
    typeMapping(typed.column, QString::fromLatin1(typed.typed), opening);   // "\b" is the Backspace key
    QStringList expected(8, QString());
    expected[0] = QStringLiteral("Title");
    expected[typed.column - 1] = QLatin1String(typed.kept);
    QStringList row = mappingRow();
    for (QString& cell : row) cell = cell.trimmed();
    EXPECT_EQ(row, expected);
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, frmImportTypedNoTargetTest,
                         ::testing::Combine(::testing::ValuesIn(kTypedNoTargets),
                                            ::testing::Values(Opening::Typing, Opening::F2, Opening::ListOpened)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + openingName(std::get<1>(info.param));
                         });

class frmImportMappingDropDownTab : public frmImportTypedMappingTest, public ::testing::WithParamInterface<test::DropDownTabGesture> {};

// Tab takes a target of the mapping row's list only when the user moved to it with the keys.
TEST_P(frmImportMappingDropDownTab, EveryDropDownCellKeepsWhatTheUserTypedOrChose)
{
    QTableView* frozen = screen.vsfImport->frozenView();
    const QList<QModelIndex> cells = test::dropDownCells(frozen, 0);
    ASSERT_EQ(cells.size(), 8) << "one mapping cell a column";
    const QPersistentModelIndex cell = cells.first();
    const QString expected = test::leaveDropDownWithTab(GetParam(), frozen, cell);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(cell.data().toString(), expected);
    EXPECT_EQ(mappingRow().first(), expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, frmImportMappingDropDownTab, ::testing::ValuesIn(test::dropDownTabGestures()),
                         [](const auto& info) { return info.param.name; });

// The question a typed target brings is asked once, and the column already mapped keeps its target.
TEST_F(frmImportTypedMappingTest, AMappedTitleStaysWhileAQuestionIsAnswered)
{
    promptStandIn.answers.enqueue(Yes);
    typeMapping(2, QStringLiteral("First Name"), Opening::Typing);
    ASSERT_EQ(promptStandIn.messages().size(), 1) << promptStandIn.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(promptStandIn.messages().first().contains(QStringLiteral("two names in the first name column")));
    EXPECT_EQ(mappingRow(), (QStringList{QStringLiteral("Title"), QStringLiteral("First Name"), QString(), QString(), QString(),
                                         QString(), QString(), QString(), QStringLiteral("Significant Other First Name")}));
    EXPECT_EQ(screen.grid().cell(3, 9), QStringLiteral("Mary"));
}

// A quoted field broken by any kind of line break shows the break in the grid, as an LF does:
// never two lines run together.
class ImportedLineBreaks : public frmImportTest, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(ImportedLineBreaks, ShowInTheGridAsTheFileBreaksThem)
{
    const QString street = QStringLiteral("Unit 5") + QString::fromUtf16(GetParam()) + QStringLiteral("9 Mac Rd");
    loadTyped(writeFile(QStringLiteral("streets.txt"), ("John\t\"" + street + "\"\tSalem\n").toUtf8()));
    screen.resize(1000, 700);
    screen.show();
    for (int row = 0; row < screen.grid().rowCount(); ++row) screen.vsfImport->setRowHeight(row, 60);
    QStringList painted;
    for (const tavrin::test::PaintedText& run : tavrin::test::paintedTexts(screen.vsfImport))
        painted << QString(run.text).remove(QChar::LineSeparator).trimmed();
    EXPECT_TRUE(painted.contains(QStringLiteral("Unit 5")) && painted.contains(QStringLiteral("9 Mac Rd")))
        << painted.filter(QStringLiteral("Mac")).join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportedLineBreaks, ::testing::Values(u"\r\n", u"\n", u"\r", u"\u2028", u"\u2029"));

class frmImportFocusAfterQuestion : public frmImportTypedMappingTest,
                                    public ::testing::WithParamInterface<Opening> {};

// The whole-name question answered Yes (a target chosen by Enter or in the opened list): the
// names are split, particles with the last name, and the mapping row keeps the focus, so the
// arrows and F2 go on working without a click.
TEST_P(frmImportFocusAfterQuestion, TheGridKeepsTheKeys)
{
    screen.grid().setCell(3, 2, QStringLiteral("Pieter van de Ven"));
    screen.grid().setCell(4, 2, QStringLiteral("Ann"));
    map(3, QStringLiteral("Last Name"));
    screen.grid().setCell(3, 3, QString());
    promptStandIn.answers.enqueue(Yes);
    // The box takes the focus and, once it has closed, the window manager gives the window below
    // its focus back a moment later, after the screen has gone on.
    promptStandIn.whileShowing = [](const test::ScriptedPrompt::Call&) { test::holdFocusLikeABox(test::FocusBack::Later); };
    typeMapping(2, QStringLiteral("First Name"), GetParam());
    test::activateWindowOf(&screen);
    ASSERT_EQ(promptStandIn.messages().size(), 1) << promptStandIn.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(promptStandIn.messages().first().contains(QStringLiteral("first name and last name in the same column")));
    EXPECT_EQ(screen.grid().cell(3, 2), QStringLiteral("Pieter"));
    EXPECT_EQ(screen.grid().cell(3, 3), QStringLiteral("van de Ven"));

    QTableView* frozen = screen.vsfImport->frozenView();
    EXPECT_EQ(QApplication::focusWidget(), frozen);
    EXPECT_EQ(frozen->currentIndex(), frozen->model()->index(0, 1));
    test::keyToFocus(Qt::Key_Right);
    EXPECT_EQ(frozen->currentIndex(), frozen->model()->index(0, 2));
    test::keyToFocus(Qt::Key_F2);
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "F2 opens the mapping cell";
    EXPECT_EQ(editor->currentText(), QStringLiteral("Last Name"));
    test::keyToFocus(Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Openings, frmImportFocusAfterQuestion,
                         ::testing::Values(Opening::Typing, Opening::F2, Opening::ListOpened),
                         [](const auto& info) { return openingName(info.param); });

// Last names split off by the whole-name question are painted whole, each on one line: the
// columns are fitted to what the split put in them.
TEST_F(frmImportTypedMappingTest, SplitLastNamesShowWholeOnOneLine)
{
    screen.grid().setCell(3, 2, QStringLiteral("Maria de la Cruz y Santos"));
    screen.grid().setCell(4, 2, QStringLiteral("Pieter van den Hoogenband"));
    map(3, QStringLiteral("Last Name"));
    screen.grid().setCell(3, 3, QString());
    screen.grid().setCell(4, 3, QString());
    promptStandIn.answers.enqueue(Yes);
    typeMapping(2, QStringLiteral("First Name"), Opening::Typing);
    ASSERT_EQ(screen.grid().cell(3, 3), QStringLiteral("de la Cruz y Santos"));
    ASSERT_EQ(screen.grid().cell(4, 3), QStringLiteral("van den Hoogenband"));

    QStringList painted;
    for (const tavrin::test::PaintedText& run : tavrin::test::paintedTexts(screen.vsfImport)) painted << run.text.trimmed();
    for (const QString& last : {QStringLiteral("de la Cruz y Santos"), QStringLiteral("van den Hoogenband")})
        EXPECT_TRUE(painted.contains(last)) << last.toStdString() << " painted as: "
                                            << painted.join(QStringLiteral(" | ")).toStdString();
}

// Column after column typed as a user maps an address book: each target goes where it was typed.
TEST_F(frmImportTypedMappingTest, TargetsTypedOneAfterAnotherAreAllMapped)
{
    QTableView* frozen = screen.vsfImport->frozenView();
    for (const auto& [column, target] : {std::pair(3, "Last Name"), std::pair(5, "City")}) {
        const QModelIndex cell = frozen->model()->index(0, column - 1);
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(cell).center());
        QTest::qWait(60);
        test::typeToFocusAtPace(QLatin1String(target));
        test::keyToFocus(Qt::Key_Return);
        QTest::qWait(60);
    }
    typeMapping(5, QStringLiteral("City"), Opening::Typing);
    typeMapping(4, QStringLiteral("Address (Line 1)"), Opening::F2);
    typeMapping(6, QStringLiteral("State"), Opening::ListOpened);
    EXPECT_EQ(mappingRow(), (QStringList{QStringLiteral("Title"), QString(), QStringLiteral("Last Name"),
                                         QStringLiteral("Address (Line 1)"), QStringLiteral("City"), QStringLiteral("State"),
                                         QString(), QString()}));
}

#include "FrozenRowsView.h"
#include "QtPrompt.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "frmImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QScopeGuard>
#include <QTimer>

using namespace tavrin;
using namespace tavrin::test;

namespace {

enum class BoxKey { YesByEnter, NoByEscape };
enum class ListOpening { Typing, F2, ListOpened };

// The import's questions as real boxes, each answered a moment after it shows by one key sent
// to whatever then holds the focus, as a person does; the texts asked, in order, and the window
// each box stood over. Once the box has gone, the window below it is made active again, as the
// window manager does: at once, or a moment later, after the program has gone on. A window a
// newer box has come up over hands its activation on to that box, as the desktop platform does.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer(BoxKey answer, FocusBack back) : answer_(answer), back_(back)
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered_) return;
            answered_ = box;
            asked << box->text();
            poll_.stop();   // not again while this one is answered
            const auto pollAgain = qScopeGuard([this] { poll_.start(10); });
            QPointer<QWidget> below = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            over << below.data();
            QTest::qWait(60);
            keyToFocus(answer_ == BoxKey::YesByEnter ? Qt::Key_Return : Qt::Key_Escape);
            const auto giveBack = [below] {
                QWidget* newerBox = QApplication::activeModalWidget();
                if (below) QApplication::setActiveWindow(newerBox ? newerBox : below.data());
            };
            if (back_ == FocusBack::AtOnce) giveBack();
            else QTimer::singleShot(40, this, giveBack);
        });
        poll_.start(10);
    }
    QStringList asked;
    QList<QWidget*> over;

private:
    BoxKey answer_;
    FocusBack back_;
    QTimer poll_;
    QPointer<QMessageBox> answered_;
};

// The questions as real boxes; the file dialog answered with the path queued.
class BoxesAndPaths final : public Prompt {
public:
    QQueue<QString> paths;
    void message(const QString& text, MsgIcon icon, const QString& title) override { boxes_.message(text, icon, title); }
    MsgButton question(const QString& text, int buttons, MsgButton defaultButton, MsgIcon icon, const QString& title) override
    {
        return boxes_.question(text, buttons, defaultButton, icon, title);
    }
    std::optional<QString> openFile(const FileDialogSpec&) override
    {
        return paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.dequeue());
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<PrintChoice> choosePrint(const PrintChoice&, int, int) override { return std::nullopt; }

protected:
    std::optional<QString> chooseSaveFile(const FileDialogSpec&) override { return std::nullopt; }

private:
    QtPrompt boxes_;
};

struct KeysCase {
    BoxKey answer;
    ListOpening opening;
    FocusBack back;
};

std::string caseName(const KeysCase& c)
{
    const char* opening = c.opening == ListOpening::Typing ? "Typed" : c.opening == ListOpening::F2 ? "AfterF2" : "InTheOpenList";
    return std::string(c.answer == BoxKey::YesByEnter ? "Yes" : "No") + opening
           + (c.back == FocusBack::AtOnce ? "FocusBackAtOnce" : "FocusBackLater");
}

void PrintTo(const KeysCase& c, std::ostream* os) { *os << caseName(c); }

// A Swiss address book saved with semicolons and a heading row: couples in the first-name and
// title columns, a whole name, and last names a key would jump to.
const QByteArray kAddressBook = "Vorname;Nachname;Strasse;Anrede\r\n"
                                "John and Mary;Smith;1 Elm St;Mr. and Mrs.\r\n"
                                "Anna Keller;;2 Oak Rd;Ms.\r\n"
                                "Regula;Amrein;3 Pine Ave;Ms.\r\n"
                                "Beat;Brunner;4 Bay St;Mr.\r\n"
                                "Urs;Frei;5 Dike Ln;Mr.\r\n"
                                "Heidi;Gerber;6 Main St;Ms.\r\n"
                                "Peter;Huber;7 Palm Ct;Mr.\r\n"
                                "Ruth;Iten;8 Hill Rd;Ms.\r\n"
                                "Luc;Lefèvre;9 Rue Neuve;Mr.\r\n"
                                "Zoë;Lüthi;10 Lake Rd;Ms.\r\n";

// The import screen on a test database, the address book written to a file, real boxes.
class ImportScreenKeys : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        path = dataFolder() + QStringLiteral("/adressen.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kAddressBook);
        file.close();
        screen.resize(1000, 700);
        activateWindowOf(&screen);
        setPrompt(&boxes);
    }

    QStringList column(int c)
    {
        QStringList cells;
        for (int r = 1; r < screen.grid().rowCount(); ++r) cells << screen.grid().cell(r, c);
        return cells;
    }

    QString path;
    BoxesAndPaths boxes;
    frmImport screen;
};

class ImportQuestionKeysTest : public ImportScreenKeys, public ::testing::WithParamInterface<KeysCase> {
protected:
    void SetUp() override
    {
        ImportScreenKeys::SetUp();
        screen.txtFile->setText(path);
        screen.optDelimiter[2]->click();
        screen.chkFirstRow->setChecked(true);
        screen.LoadFileInGrid();
        ASSERT_EQ(screen.grid().dataRowCount(), 10);
    }

    // A mapping cell is clicked, then a target is typed at a person's pace into whatever takes the
    // keys and the cell is left with Tab; the next ones are typed on from where Tab went.
    void typeMappings(const QStringList& targets, ListOpening opening)
    {
        QTableView* frozen = screen.vsfImport->frozenView();
        const QModelIndex first = frozen->model()->index(0, 0);
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(first).center());
        QTest::qWait(60);
        for (const QString& target : targets) {
            if (opening != ListOpening::Typing) {
                keyToFocus(Qt::Key_F2);
                QTest::qWait(60);
            }
            if (opening == ListOpening::ListOpened) {
                keyToFocus(Qt::Key_F4);
                QTest::qWait(60);
            }
            typeToFocusAtPace(target);
            keyToFocus(Qt::Key_Tab);
            QTest::qWait(120);
        }
    }
};

const QString kCoupleAsked = QStringLiteral("two names in the first name column");
const QString kTitlesAsked = QStringLiteral("two titles in the title column");
const QString kWholeNameAsked = QStringLiteral("first name and last name in the same column");

// The questions the mapping brings, each answered with a key: the keys typed after it go on
// into the mapping row, never into a guest's cell.
TEST_P(ImportQuestionKeysTest, KeysAfterAQuestionGoOnIntoTheMappingRow)
{
    const auto [answer, opening, back] = GetParam();
    BoxAnswerer answerer(answer, back);
    typeMappings({QStringLiteral("First"), QStringLiteral("Last"), QStringLiteral("Address"), QStringLiteral("Title")}, opening);

    ASSERT_FALSE(answerer.asked.isEmpty());
    EXPECT_TRUE(answerer.asked.first().contains(kCoupleAsked)) << answerer.asked.first().toStdString();
    EXPECT_EQ(answerer.asked.filter(kTitlesAsked).size(), 1) << answerer.asked.join('\n').toStdString();
    EXPECT_GE(answerer.asked.filter(kWholeNameAsked).size(), 1) << answerer.asked.join('\n').toStdString();

    const bool yes = answer == BoxKey::YesByEnter;
    QStringList mapping{QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Address (Line 1)"),
                        QStringLiteral("Title")};
    if (yes)
        mapping << QStringLiteral("Significant Other First Name") << QStringLiteral("Significant Other Last Name")
                << QStringLiteral("Significant Other Title");
    QStringList row;
    for (int c = 1; c < screen.grid().columnCount(); ++c) row << screen.grid().cell(1, c);
    EXPECT_EQ(row, mapping);

    // Every cell of the file as it was, but for what the answers split.
    const QString first = yes ? QStringLiteral("John") : QStringLiteral("John and Mary");
    const QString anna = yes ? QStringLiteral("Anna") : QStringLiteral("Anna Keller");
    EXPECT_EQ(column(1), (QStringList{"First Name", "Vorname", first, anna, "Regula", "Beat", "Urs", "Heidi", "Peter", "Ruth",
                                      "Luc", "Zoë"}));
    EXPECT_EQ(column(2), (QStringList{"Last Name", "Nachname", "Smith", yes ? "Keller" : "", "Amrein", "Brunner", "Frei", "Gerber",
                                      "Huber", "Iten", "Lefèvre", "Lüthi"}));
    EXPECT_EQ(column(4).mid(2, 2), (QStringList{yes ? "Mr." : "Mr. and Mrs.", "Ms."}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A question asked right after another stands over the screen too.
    EXPECT_EQ(answerer.over, QList<QWidget*>(answerer.asked.size(), &screen));
}

std::vector<KeysCase> keysCases()
{
    std::vector<KeysCase> cases;
    for (BoxKey answer : {BoxKey::YesByEnter, BoxKey::NoByEscape})
        for (ListOpening opening : {ListOpening::Typing, ListOpening::F2, ListOpening::ListOpened})
            for (FocusBack back : {FocusBack::AtOnce, FocusBack::Later}) cases.push_back({answer, opening, back});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportQuestionKeysTest, ::testing::ValuesIn(keysCases()),
                         [](const auto& info) { return caseName(info.param); });

enum class FileButton { Browse, LoadFileInGrid, ImportFile };

struct FileKeysCase {
    FileButton button;
    BoxKey answer;
    FocusBack back;
};

std::string caseName(const FileKeysCase& c)
{
    const char* button = c.button == FileButton::Browse ? "Browse" : c.button == FileButton::LoadFileInGrid ? "LoadFileInGrid" : "ImportFile";
    return std::string(button) + (c.answer == BoxKey::YesByEnter ? "Yes" : "No")
           + (c.back == FocusBack::AtOnce ? "FocusBackAtOnce" : "FocusBackLater");
}

void PrintTo(const FileKeysCase& c, std::ostream* os) { *os << caseName(c); }

class ImportFileQuestionKeysTest : public ImportScreenKeys, public ::testing::WithParamInterface<FileKeysCase> {
protected:
    // What each button is pressed on: a file to browse to, a path typed, a file loaded and
    // mapped to be imported over the households there are.
    void prepare(FileButton button)
    {
        if (button == FileButton::Browse) boxes.paths.enqueue(path);
        if (button == FileButton::LoadFileInGrid) screen.txtFile->setText(path);
        if (button != FileButton::ImportFile) return;
        screen.txtFile->setText(path);
        screen.optDelimiter[2]->click();
        screen.chkFirstRow->setChecked(true);
        screen.LoadFileInGrid();
        screen.grid().setCell(1, 1, QStringLiteral("First Name"));
        screen.grid().setCell(1, 2, QStringLiteral("Last Name"));
        screen.optImport[1]->click();
    }

    QList<QStringList> cells()
    {
        QList<QStringList> all;
        for (int c = 1; c < screen.grid().columnCount(); ++c) all << column(c);
        return all;
    }
};

const QString kDelimiterAsked = QStringLiteral("semicolon delimited");
const QString kFirstRowAsked = QStringLiteral("first row in your file contains the column names");
const QString kDeleteAsked = QStringLiteral("delete all existing family and friends");
const QString kImported = QStringLiteral("Import was successful!");

// The questions of the file's buttons, each pressed by its access key from the file box and
// answered with a key: the keys typed after them go on into the file box, never into a cell.
TEST_P(ImportFileQuestionKeysTest, KeysAfterTheButtonsQuestionsGoOnWhereTheUserTyped)
{
    const auto [button, answer, back] = GetParam();
    prepare(button);
    const QString pathShown = screen.txtFile->text().isEmpty() ? path : screen.txtFile->text();
    screen.txtFile->setFocus(Qt::MouseFocusReason);
    screen.txtFile->end(false);

    BoxAnswerer answerer(answer, back);
    const Qt::Key accessKey = button == FileButton::Browse ? Qt::Key_B : button == FileButton::LoadFileInGrid ? Qt::Key_L : Qt::Key_I;
    keyToFocus(accessKey, Qt::AltModifier);
    QTest::qWait(300);
    // Only to tell a hang: the window comes back well within it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &screen; }, 5000));
    const QList<QStringList> loaded = cells();
    typeToFocusAtPace(QStringLiteral("_2"));

    const bool yes = answer == BoxKey::YesByEnter;
    const QStringList expected = button == FileButton::ImportFile
                                     ? (yes ? QStringList{kDeleteAsked, kImported} : QStringList{kDeleteAsked})
                                     : QStringList{kDelimiterAsked, kFirstRowAsked};
    ASSERT_EQ(answerer.asked.size(), expected.size()) << answerer.asked.join('\n').toStdString();
    for (int i = 0; i < expected.size(); ++i) EXPECT_TRUE(answerer.asked[i].contains(expected[i])) << answerer.asked[i].toStdString();
    EXPECT_EQ(answerer.over, QList<QWidget*>(answerer.asked.size(), &screen));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), screen.txtFile);
    EXPECT_EQ(screen.txtFile->text(), pathShown + QStringLiteral("_2"));
    EXPECT_EQ(cells(), loaded);
}

std::vector<FileKeysCase> fileKeysCases()
{
    std::vector<FileKeysCase> cases;
    for (FileButton button : {FileButton::Browse, FileButton::LoadFileInGrid, FileButton::ImportFile})
        for (BoxKey answer : {BoxKey::YesByEnter, BoxKey::NoByEscape})
            for (FocusBack back : {FocusBack::AtOnce, FocusBack::Later}) cases.push_back({button, answer, back});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FileButtons, ImportFileQuestionKeysTest, ::testing::ValuesIn(fileKeysCases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace

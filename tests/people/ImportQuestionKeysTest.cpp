#include "FrozenRowsView.h"
#include "QtPrompt.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "frmImport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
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
// to whatever then holds the focus, as a person does; the texts asked, in order. Once the box has
// gone, the window below it is made active again, as the window manager does: at once, or a
// moment later, after the program has gone on.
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
            QTest::qWait(60);
            keyToFocus(answer_ == BoxKey::YesByEnter ? Qt::Key_Return : Qt::Key_Escape);
            const auto giveBack = [below] {
                if (below) QApplication::setActiveWindow(below);
            };
            if (back_ == FocusBack::AtOnce) giveBack();
            else QTimer::singleShot(40, this, giveBack);
        });
        poll_.start(10);
    }
    QStringList asked;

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

class ImportQuestionKeysTest : public TavrinTest, public ::testing::WithParamInterface<KeysCase> {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        const QString path = dataFolder() + QStringLiteral("/adressen.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kAddressBook);
        file.close();
        screen.txtFile->setText(path);
        screen.optDelimiter[2]->click();
        screen.chkFirstRow->setChecked(true);
        screen.LoadFileInGrid();
        ASSERT_EQ(screen.grid().dataRowCount(), 10);
        screen.resize(1000, 700);
        activateWindowOf(&screen);
        setPrompt(&boxes);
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

    QStringList column(int c)
    {
        QStringList cells;
        for (int r = 1; r < screen.grid().rowCount(); ++r) cells << screen.grid().cell(r, c);
        return cells;
    }

    BoxesAndPaths boxes;
    frmImport screen;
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
}

std::vector<KeysCase> keysCases()
{
    std::vector<KeysCase> cases;
    for (BoxKey answer : {BoxKey::YesByEnter, BoxKey::NoByEscape})
        for (ListOpening opening : {ListOpening::Typing, ListOpening::F2, ListOpening::ListOpened})
            for (FocusBack back : {FocusBack::AtOnce, FocusBack::Later})
                if (answer == BoxKey::YesByEnter || back == FocusBack::AtOnce) cases.push_back({answer, opening, back});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportQuestionKeysTest, ::testing::ValuesIn(keysCases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace

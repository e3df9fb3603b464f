#pragma once
#include "CDBConnection.h"
#include "FrozenRowsView.h"
#include "ScreenTestKit.h"
#include "ScriptedPrompt.h"
#include "frmImport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::test {

// Maps file column `column` to `target` as the user does: the mapping cell opened with F2, its
// list with F4, the target clicked in it. The checks the choice brings run before this returns.
// False when the list did not open or does not offer the target.
inline bool chooseMapping(frmImport& screen, int column, const QString& target)
{
    QTableView* frozen = screen.vsfImport->frozenView();
    activateWindowOf(frozen);
    frozen->setFocus(Qt::OtherFocusReason);
    frozen->setCurrentIndex(frozen->model()->index(0, column - 1));
    frozen->scrollTo(frozen->currentIndex());   // a column off to the right is scrolled to first
    keyToFocus(Qt::Key_F2);
    keyToFocus(Qt::Key_F4);
    if (!QApplication::activePopupWidget()) return false;
    auto* list = qobject_cast<QAbstractItemView*>(keyboardTarget());
    if (!list) return false;
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, target, 1, Qt::MatchExactly);
    if (found.isEmpty()) {
        keyToFocus(Qt::Key_Escape);
        keyToFocus(Qt::Key_Escape);
        return false;
    }
    list->scrollTo(found.first());
    const QPoint at = list->visualRect(found.first()).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    return screen.grid().cell(1, column) == target;
}

// How the user answers the questions mapping brings: the couple questions (two titles, two
// names in one cell) and the whole-name one (first and last name in the first-name column).
struct MappingAnswers {
    MsgButton couples = Yes;
    MsgButton wholeNames = Yes;
};

inline const char* answerName(MsgButton answer) { return answer == Yes ? "Yes" : "No"; }

// What the user met importing a file: the questions the mapping asked, the mapping row it left,
// and the boxes Import File showed.
struct ImportByHand {
    QStringList asked;
    QList<QStringList> askedAt;   // the questions of each step of the mapping, in its order
    QStringList mappingRow;
    QStringList outcome;
};

// A file brought in as the user does it: Browse (its delimiter and first-row questions answered
// Yes), each column mapped with its drop-down in the order given, each question of the mapping
// answered as `answers` says, then Import File clicked.
inline ImportByHand importByHand(frmImport& screen, ScriptedPrompt& prompt, const QString& path,
                                 const QList<std::pair<int, QString>>& mapping, MappingAnswers answers)
{
    ImportByHand seen;
    screen.resize(1024, 700);
    activateWindowOf(&screen);
    prompt.paths.enqueue(path);
    screen.Browse();
    prompt.clear();
    prompt.whileShowing = [&prompt, answers](const ScriptedPrompt::Call& call) {
        if (call.kind != QLatin1String("question")) return;
        if (call.text.contains(QLatin1String("has determined that you have two")))
            prompt.answers.enqueue(answers.couples);
        else if (call.text.contains(QLatin1String("first name and last name in the same column")))
            prompt.answers.enqueue(answers.wholeNames);
    };
    for (const auto& [column, target] : mapping) {
        const qsizetype before = prompt.messages().size();
        if (!chooseMapping(screen, column, target)) ADD_FAILURE() << "column " << column << " could not be mapped to " << target.toStdString();
        seen.askedAt << prompt.messages().mid(before);
    }
    prompt.whileShowing = nullptr;
    seen.asked = prompt.messages();
    for (int c = 1; c < screen.grid().columnCount(); ++c) seen.mappingRow << screen.grid().cell(1, c);
    prompt.clear();
    QTest::mouseClick(screen.cmdButton[2], Qt::LeftButton);
    seen.outcome = prompt.messages();
    return seen;
}

// Each person of the households stored after `afterGroupId`, "title/first/last/suffix", the
// partner after the primary with " + " between.
inline QStringList storedCouples(CDBConnection& db, qlonglong afterGroupId)
{
    QStringList households;
    qlonglong household = -1;
    for (const QSqlRecord& r : db.select(QStringLiteral("SELECT GroupID, GTitle, GFName, GLName, GSuffix FROM GuestNames "
                                                        "WHERE GroupID > ? ORDER BY GroupID, Type"),
                                         {afterGroupId})) {
        QStringList parts;
        for (int i = 1; i <= 4; ++i) parts << r.value(i).toString();
        const QString person = parts.join(QLatin1Char('/'));
        if (r.value(0).toLongLong() == household)
            households.last() += QStringLiteral(" + ") + person;
        else
            households << person;
        household = r.value(0).toLongLong();
    }
    return households;
}

} // namespace tavrin::test

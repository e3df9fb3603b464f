/*
 * Shared ground for the board tests: opens a party on a real SeatingBoard and reads the result
 * back as plain lists. Tests store their rows first and then call open, which loads them. After
 * that, dump, bold and column turn trees and grid into QStringLists to compare.
 */
#pragma once
#include "KeyedTree.h"
#include "ScreenTestKit.h"
#include "SeatingBoard.h"
#include "SeatingDrag.h"
#include "SeatingFixture.h"

namespace tavrin::test {

// A party's plan on the board, as the seating screen holds it.
class BoardTest : public SeatingTest {
protected:
    // A failed ASSERT returns from open alone; the calling test runs on.
    void open(long partyId) { ASSERT_TRUE(board.changeParty(partyId)); }

    // Each node as "  text", two blanks per level, "*" after a bold node.
    static QStringList dump(const KeyedTree& tree)
    {
        QStringList out;
        tree.forEach([&out](TreeNode* n) {
            int depth = 0;
            for (TreeNode* p = n->parent; p; p = p->parent) ++depth;
            out << QString(depth * 2, QLatin1Char(' ')) + n->text + (n->bold ? QStringLiteral("*") : QString());
        });
        return out;
    }
    QStringList bold(const KeyedTree& tree)
    {
        QStringList out;
        tree.forEach([&out](TreeNode* n) {
            if (n->bold) out << n->key;
        });
        return out;
    }
    QStringList column(int column)
    {
        QStringList out;
        for (int r = 0; r < board.grid().rowCount(); ++r) out << board.grid().index(r, column).data().toString();
        return out;
    }
    bool editCell(int row, int column, const QString& text)
    {
        return board.grid().setData(board.grid().index(row - 1, column), text, Qt::EditRole);
    }
    std::shared_ptr<CGuest> guest(long id) { return board.plan()->guests().Item(guestKey(id)); }

    // Declared before board, which takes its address, so it is built first and destroyed last.
    RecordingShell shell;
    SeatingBoard board{&shell};
};

} // namespace tavrin::test

/*
 * Checks how a font, colour and alignment set for one column of RecordGridModel come back through
 * the model's item roles. Each test starts from two inserted rows read by one query with a totals
 * row beneath, so rows 0 and 1 are data and row 2 is the totals. Looks are set by column name but
 * read back by position: 0 is PartyName, 1 is Qty.
 */
#include "CDBConnection.h"
#include "RecordGridModel.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

using namespace tavrin;

namespace {

class GridColumnLookTest : public test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        for (const char* name : {"A", "B"})
            db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, Qty) VALUES (6, ?, 2)"),
                        {QString::fromLatin1(name)});
        model_ = std::make_unique<RecordGridModel>(db());
        model_->setColumns({{QStringLiteral("PartyName"), {}, ValueKind::Text},
                            {QStringLiteral("Qty"), {}, ValueKind::Int, false, {}, {}, false, true}});
        model_->setTotalsRow(true);
        model_->setQuery(QStringLiteral("SELECT PartyName, Qty FROM Parties WHERE EventTypeID = 6 ORDER BY PartyName"));
    }
    void TearDown() override
    {
        // The model was built on db(), so it is released before the base class tears down.
        model_.reset();
        TavrinTest::TearDown();
    }
    QVariant at(int row, int column, int role) const { return model_->index(row, column).data(role); }

    std::unique_ptr<RecordGridModel> model_;
};

TEST_F(GridColumnLookTest, StylesEveryDataRowOfTheColumnOnly)
{
    QFont font(QStringLiteral("Liberation Serif"), 14);
    font.setBold(true);
    QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
    model_->setColumnLook(QStringLiteral("PartyName"), {font, QColor(255, 0, 0), Qt::AlignCenter});
    // One signal covers the whole column, rather than one for each row.
    EXPECT_EQ(changed.count(), 1);
    for (int row : {0, 1}) {
        EXPECT_EQ(at(row, 0, Qt::FontRole).value<QFont>(), font);
        EXPECT_EQ(at(row, 0, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_EQ(at(row, 0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        EXPECT_FALSE(at(row, 1, Qt::FontRole).isValid());
    }
    EXPECT_FALSE(at(2, 0, Qt::ForegroundRole).isValid());   // the totals row keeps its look
    // Qty was given no look, so this right alignment is the model's own for the column.
    EXPECT_EQ(at(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(GridColumnLookTest, UnsetPartsKeepTheGridsOwnLook)
{
    // A part left as nullopt falls through to what the model gives by itself: no font, and right
    // alignment for the number.
    model_->setColumnLook(QStringLiteral("Qty"), {std::nullopt, QColor(0, 0, 255), std::nullopt});
    EXPECT_FALSE(at(0, 1, Qt::FontRole).isValid());
    EXPECT_EQ(at(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(at(0, 1, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
}

TEST_F(GridColumnLookTest, ClearingAndReloadingRestoreOrKeepTheLook)
{
    model_->setColumnLook(QStringLiteral("PartyName"), {QFont(QStringLiteral("Liberation Mono"), 9), std::nullopt,
                                                        Qt::AlignLeft | Qt::AlignVCenter});
    model_->refresh();   // the rows are read again: the look stays
    EXPECT_EQ(at(1, 0, Qt::FontRole).value<QFont>().family(), QStringLiteral("Liberation Mono"));
    model_->clearColumnLooks();
    EXPECT_FALSE(at(1, 0, Qt::FontRole).isValid());
    // PartyName is text and has no alignment of its own, so clearing leaves the role invalid
    // rather than back at a default.
    EXPECT_FALSE(at(1, 0, Qt::TextAlignmentRole).isValid());
    EXPECT_FALSE(model_->columnLook(QStringLiteral("PartyName")).font.has_value());
}

} // namespace

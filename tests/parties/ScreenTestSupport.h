#pragma once
#include "PartyFixtures.h"
#include "ScreenTestKit.h"

#include "CDBConnection.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace tavrin::test {

// A party's editor dialog opened on the caller's connection, as the party screen opens it.
template <typename Dialog> class PartyEditorTest : public PartyTest {
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party = addParty(QStringLiteral("Gala"));
        caller = std::make_unique<CDBConnection>(dataFolder());
    }
    void TearDown() override
    {
        dialog.reset();
        caller.reset();
        PartyTest::TearDown();
    }
    QToolButton* button(const char* name) { return dialog->template findChild<QToolButton*>(QLatin1String(name)); }

    long party = 0;
    std::unique_ptr<CDBConnection> caller;
    std::unique_ptr<Dialog> dialog;
};

// Whether the grid's row headers show anything besides the selector: the headers of two rows
// that are not current are drawn alike unless they carry numbers. Needs three rows at least;
// the first is made current.
inline bool rowHeadersShowNumbers(QTableView* grid)
{
    grid->window()->show();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QHeaderView* rows = grid->verticalHeader();
    const auto section = [rows](int row) {
        return rows->grab(QRect(0, rows->sectionViewportPosition(row), rows->width(), rows->sectionSize(row))).toImage();
    };
    return section(1) != section(2);
}

} // namespace tavrin::test

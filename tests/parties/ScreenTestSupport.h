#pragma once
#include "PartyFixtures.h"
#include "ScreenTestKit.h"

#include "CDBConnection.h"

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

} // namespace tavrin::test

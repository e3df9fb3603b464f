#pragma once
#include "DefaultPrinter.h"
#include "PaperUnits.h"
#include "Printing.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "frmPageSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <cups/cups.h>

namespace tavrin::test {

// A machine's printers as a test sets them: no printer at all, one that has gone away, or one
// that fails when asked for its paper.
class ScriptedPrinting final : public Printing {
public:
    QStringList names;
    QStringList gone;
    QStringList failing;
    QStringList printers() override { return names; }
    QString defaultPrinter() override { return names.value(0); }
    bool isAvailable(const QString& p) override { return names.contains(p) && !gone.contains(p); }
    QList<PaperSize> paperSizes(const QString& p) override
    {
        if (failing.contains(p)) throw PrinterError(1282, QStringLiteral("The printer is not responding."));
        return {{1, "US Letter", "Letter", 12240, 15840}};
    }
    QList<PaperBin> bins(const QString&) override { return {}; }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return 0; }
};

inline bool cupsQueuesReady()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!http) return false;
    httpClose(http);
    const QStringList printers = printing().printers();
    return printers.contains(QStringLiteral("TavrinPDF")) && printers.contains(QStringLiteral("TavrinTrays"));
}

// Entering and leaving a field as the user's Tab would.
inline void enter(QWidget* field)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}
inline void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}
// Replaces a field's text by typing, then leaves it.
inline void retype(QLineEdit* field, const QString& text)
{
    enter(field);
    field->selectAll();
    pressKey(field, Qt::Key_Delete);
    typeInto(field, text);
    leave(field);
}
// A length as the user types it and the dialog shows it, in the user's number format
// ("2,3333" under German).
inline QString lengthText(double length) { return PaperUnits::text(length, 4); }
inline QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    return items;
}
inline void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The page-setup tests run on the real scheduler: TavrinPDF is the default printer. It does not
// say which paper it takes, so that a new paper starts on the desktop's (the tests of the
// default printer's paper choose their own printers).
class PageSetupTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
        defaultPrinter_.emplace(QStringLiteral("TavrinPDF"));
        setPrinting(nullptr);
        sayingNoPaper_.emplace(printing());
        setPrinting(&*sayingNoPaper_);
    }
    void TearDown() override
    {
        setPrinting(nullptr);
        defaultPrinter_.reset();
        TavrinTest::TearDown();
    }
    long addParty(const QString& name)
    {
        return long(db().insert(QStringLiteral("INSERT INTO Parties (PartyName, EventTypeID) VALUES (?, "
                                               "(SELECT min(EventTypeID) FROM EventTypes WHERE IsHolidayCard = 0 "
                                               "AND IsGreetingCard = 0 AND IsFamilyAndFriends = 0))"), {name}));
    }
    long addEnvelope(long partyId, long typeId = 1)
    {
        return long(db().insert(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, ?)"),
                                {qlonglong(partyId), qlonglong(typeId)}));
    }

private:
    std::optional<DefaultPrinter> defaultPrinter_;
    std::optional<PrintingWithoutDefaultPaper> sayingNoPaper_;
};

} // namespace tavrin::test

/*
 * Gives budget tests a party in a test database and helpers that write rows straight into its
 * tables with SQL, without going through the screens. Rows hang together by id: a category belongs
 * to a party, a worksheet to a category and a business, an item to a worksheet. Each add helper
 * returns the id that the next one takes. The helpers compute no totals, so a test that needs a
 * category's Budget, Actual or PaymentsMade either sets it or runs the roll-up itself before
 * reading it back.
 */
#pragma once
#include "BudgetRecords.h"
#include "DefaultLocale.h"
#include "Currency.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"

#include <QLocale>
#include <optional>

namespace tavrin::test {

// What the worksheet editor says when an entry would take money beyond what it holds.
inline const QString kRefusal = QStringLiteral("A numeric value is required for this field");
inline constexpr double kHuge = 900000000000000.0;   // money holds it once, not twice

// A party with expense categories, worksheets, vendors' quotes and items made by the tests.
class BudgetTest : public TavrinTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because addParty already needs db().
        TavrinTest::SetUp();
        party = addParty(QStringLiteral("Gala"));
    }
    // The test's own locale (a row about one currency), the pass's put back after the test.
    void useLocale(const char* name) { locale_.emplace(QLocale(QString::fromLatin1(name))); }

    // The party gets no date, so text that shows one has an empty place for it until the test sets
    // the Date column.
    long addParty(const QString& name)
    {
        // The event type is looked up by its name, so the tests don't depend on the id it was
        // given.
        const QVariant type = db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = 'Wedding'"));
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (?, ?)"), {type, name}));
    }

    // A category as the category dialog makes it: its budget worksheet and, without a vendor,
    // its actual-costs worksheet.
    long addCategory(const QString& name, bool vendorRequired, long partyId = 0)
    {
        // A partyId of 0 stands for the fixture's own party, so only tests with a second party
        // pass one.
        const qlonglong id = db().insert(
            QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, ?, ?)"),
            {qlonglong(partyId ? partyId : party), name, vendorRequired ? 1 : 0});
        // The budget worksheet starts unselected and the actual-costs one selected, since Selected
        // decides whether a worksheet counts towards Actual.
        addSheet(id, wtBudget, context().BudgetBusinessID(), false);
        if (!vendorRequired) addSheet(id, wtActualCosts, context().ActualBusinessID(), true);
        return long(id);
    }

    // For a quote, selected means contracted: addQuote passes its contracted flag here.
    long addSheet(qlonglong categoryId, int type, long businessId, bool selected)
    {
        return long(db().insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Selected) "
                                               "VALUES (?, ?, ?, ?)"),
                                {categoryId, qlonglong(businessId), type, selected ? 1 : 0}));
    }

    // Meant for worksheet types a category has once. The query has no order, so with several
    // quotes keep the id addQuote returned.
    long sheet(long categoryId, int type)
    {
        return long(db().scalar(QStringLiteral("SELECT BusinessAssignmentID FROM BusinessPartyAssignments "
                                               "WHERE CategoryID = ? AND WorksheetType = ?"),
                                {qlonglong(categoryId), type})
                        .toLongLong());
    }

    long addBusiness(const QString& name)
    {
        return long(db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)"), {name}));
    }

    // Makes a new business on each call, and business names must differ by more than case. For a
    // second quote from the same vendor, call addSheet with that vendor's id.
    long addQuote(long categoryId, const QString& vendor, bool contracted)
    {
        return addSheet(categoryId, wtQuote, addBusiness(vendor), contracted);
    }

    // The tax flag only marks the item as taxed; the rate is the worksheet's own Tax column, set
    // through setSheet.
    long addItem(long sheetId, const QString& item, double price = 0, double qty = 0, bool tax = false, bool tip = false,
                 bool purchased = false)
    {
        return long(db().insert(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty, Tax, Tip, Purchased) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {qlonglong(sheetId), item, price, qty, tax ? 1 : 0, tip ? 1 : 0, purchased ? 1 : 0}));
    }

    // A column name can't be a bound parameter, so it is put into the statement as text and only
    // the value is bound. Pass a literal column name.
    void setSheet(long sheetId, const QString& column, const QVariant& value)
    {
        db().execute(QStringLiteral("UPDATE BusinessPartyAssignments SET \"%1\" = ? WHERE BusinessAssignmentID = ?").arg(column),
                     {value, qlonglong(sheetId)});
    }
    QVariant sheetValue(long sheetId, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?").arg(column),
                           {qlonglong(sheetId)});
    }

    void setCategory(long categoryId, const QString& column, const QVariant& value)
    {
        db().execute(QStringLiteral("UPDATE ExpenseCategories SET \"%1\" = ? WHERE CategoryID = ?").arg(column),
                     {value, qlonglong(categoryId)});
    }
    // NULL reads as 0 here, so a test that expects 0 should first store another figure to see that
    // the zero was written.
    double categoryValue(long categoryId, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM ExpenseCategories WHERE CategoryID = ?").arg(column),
                           {qlonglong(categoryId)})
            .toDouble();
    }

    long count(const QString& sql, const QVariantList& values = {}) { return long(db().scalar(sql, values).toLongLong()); }
    long itemCount(long sheetId)
    {
        return count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE BusinessAssignmentID = ?"), {qlonglong(sheetId)});
    }

    // An amount as the screens show money in the locale in force.
    static QString moneyText(double amount) { return Currency::fromDouble(amount).toString(QLocale()); }

    // Set anew in SetUp, as each test runs on its own fixture object.
    long party = 0;

private:
    // Empty unless the test calls useLocale; a second call ends the first locale before setting
    // its own.
    std::optional<DefaultLocale> locale_;
};

} // namespace tavrin::test

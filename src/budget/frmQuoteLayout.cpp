/*
 * Builds the widgets and layouts of the quote window, and stores none of the worksheet's values in
 * them. buildLayout() is the way in: it makes the two tab pages through buildItemsPage() and
 * buildPaymentPage(), then the button row beneath them. The file-local helpers create fields with
 * an object name and a common look, and the page builders keep the pointers in the dialog's
 * members. model_ is used while the items page is built, so it has to exist before buildLayout()
 * runs.
 */
#include "DateField.h"
#include "GridDelegates.h"
#include "NumberFields.h"
#include "TimeField.h"
#include "UserTextLabel.h"
#include "WorksheetItemsModel.h"
#include "frmQuote.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace tavrin {

namespace {
// Hands back the pointer it was given with its concrete type, so a widget can be created, named
// and assigned to a member in one expression.
template <typename Field> Field* named(Field* field, const QString& name)
{
    field->setObjectName(name);
    return field;
}

// The parent passed here is only the first one: a layout that later takes the field moves it to
// the widget that layout belongs to, as ratePanel() does with the tax and tip totals.
MoneyField* readOnlyMoney(QWidget* parent, const QString& name)
{
    auto* field = named(new MoneyField(parent), name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// At least two decimals are shown, so a rate of 8 reads as 8.00, while a rate with more decimals
// is not held to two by this setting.
NumberField* rateField(QWidget* parent, const QString& name)
{
    auto* field = named(new NumberField(parent), name);
    field->setLeastDecimals(2);
    field->setSinglePrecision(true);   // the worksheet keeps its rates so
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Both fields are created by the caller and kept in its members; adding them to the grid makes the
// panel their parent, and so their owner.
QGroupBox* ratePanel(QWidget* parent, const QString& title, NumberField* rate, MoneyField* total)
{
    auto* panel = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Rate (%):"), panel), 0, 0);
    grid->addWidget(rate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total:"), panel), 1, 0);
    grid->addWidget(total, 1, 1);
    return panel;
}

// The index becomes the end of the object name, txtGeneral0 to txtGeneral2, and matches the place
// in the txtGeneral array. Tab leaves the box instead of typing a tab character, so the page can
// be walked through by keyboard.
QPlainTextEdit* textBox(QWidget* parent, int index)
{
    auto* box = named(new QPlainTextEdit(parent), QStringLiteral("txtGeneral%1").arg(index));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}
} // namespace

// The pages are built without a parent and addTab() takes them over, so the tab widget deletes
// them with itself.
void frmQuote::buildLayout()
{
    tabQuote = named(new QTabWidget(this), QStringLiteral("tabQuote"));
    tabQuote->addTab(buildItemsPage(), QStringLiteral("Expense Items"));
    tabQuote->addTab(buildPaymentPage(), QStringLiteral("Delivery and Payment Information"));

    static const char* const captions[] = {"&Add", "&Delete", "&OK", "&Cancel", "&Help"};
    static const char* const names[] = {"cmdAdd", "cmdDelete", "cmdOK", "cmdCancel", "cmdHelp"};
    auto* buttons = new QHBoxLayout;
    // captions, names and the connections below share one numbering, 0 for Add up to 4 for Help,
    // so a button added or moved has to change in all of them and in the size of cmdButtons.
    for (int i = 0; i < 5; ++i) {
        cmdButtons[i] = named(new QPushButton(QLatin1String(captions[i]), this), QLatin1String(names[i]));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
        // field would then click one of them.
        cmdButtons[i]->setAutoDefault(false);
        // The stretch goes in ahead of button 2, which leaves Add and Delete at the left and
        // pushes OK, Cancel and Help to the right.
        if (i == 2) buttons->addStretch();
        buttons->addWidget(cmdButtons[i]);
    }
    connect(cmdButtons[0], &QPushButton::clicked, this, &frmQuote::cmdAdd_Click);
    connect(cmdButtons[1], &QPushButton::clicked, this, &frmQuote::cmdDelete_Click);
    connect(cmdButtons[2], &QPushButton::clicked, this, &frmQuote::cmdOK_Click);
    connect(cmdButtons[3], &QPushButton::clicked, this, &frmQuote::cmdCancel_Click);
    connect(cmdButtons[4], &QPushButton::clicked, this, &frmQuote::cmdHelp_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabQuote, 1);
    layout->addLayout(buttons);
}

QWidget* frmQuote::buildItemsPage()
{
    auto* page = new QWidget;
    vsfItems = named(new QTableView(page), QStringLiteral("vsfItems"));
    vsfItems->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfItems->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    vsfItems->verticalHeader()->setDefaultSectionSize(vsfItems->verticalHeader()->minimumSectionSize() + 6);
    vsfItems->verticalHeader()->setFixedWidth(12);
    // Events sent to the table pass through eventFilter() of this dialog before the table sees
    // them.
    vsfItems->installEventFilter(this);
    model_->attach(vsfItems);
    // The loop reads delegates back from the view, so it has to follow whatever sets them. A
    // column with no delegate, or with one of another type, gives null in the cast and is passed
    // over.
    for (const char* numeric : {"UnitPrice", "Qty"})
        if (auto* delegate = qobject_cast<FieldDelegate*>(vsfItems->itemDelegateForColumn(model_->columnIndex(QLatin1String(numeric)))))
            delegate->setInvalidMessage(QStringLiteral("A numeric value is required for this field"));

    cncSubTtl = readOnlyMoney(page, QStringLiteral("cncSubTtl"));
    dblTax = rateField(page, QStringLiteral("dblTax"));
    cncTaxTtl = readOnlyMoney(page, QStringLiteral("cncTaxTtl"));
    dblTip = rateField(page, QStringLiteral("dblTip"));
    cncTipTtl = readOnlyMoney(page, QStringLiteral("cncTipTtl"));
    cncTaxTip = readOnlyMoney(page, QStringLiteral("cncTaxTip"));
    cncTtl = readOnlyMoney(page, QStringLiteral("cncTtl"));
    // The sub-total's and total's captions hold the category's name, which may run long: beside
    // the money fields they wrap before they are cut.
    for (int i = 0; i < 3; ++i)
        lblTotals[i] = named(i == 1 ? new QLabel(page) : new UserTextLabel(2, page), QStringLiteral("lblTotals%1").arg(i));
    for (QLabel* caption : lblTotals) caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // "Sub-Total for ", a category name of ordinary length and ":" stay whole.
    constexpr int kOrdinaryCaptionChars = 56;
    // The cast holds only for 0 and 2, which were made as UserTextLabel above; label 1 is a plain
    // QLabel. Of the 56 characters, "Sub-Total for " takes 14 and the colon 1, which leaves 41 for
    // the category name.
    for (int i : {0, 2}) static_cast<UserTextLabel*>(lblTotals[i])->setWholeUpTo(kOrdinaryCaptionChars);
    lblTotals[1]->setText(QStringLiteral("Tax + Tip"));

    auto* sums = new QGridLayout;
    sums->addWidget(lblTotals[0], 0, 0, Qt::AlignRight);
    sums->addWidget(cncSubTtl, 0, 1);
    sums->addWidget(lblTotals[1], 1, 0, Qt::AlignRight);
    sums->addWidget(cncTaxTip, 1, 1);
    sums->addWidget(lblTotals[2], 2, 0, Qt::AlignRight);
    sums->addWidget(cncTtl, 2, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(ratePanel(page, QStringLiteral("Tax"), dblTax, cncTaxTtl));
    totals->addWidget(ratePanel(page, QStringLiteral("Tip"), dblTip, cncTipTtl));
    // The stretch keeps the rate panels at the left and the three sums at the right edge when the
    // window widens.
    totals->addStretch();
    totals->addLayout(sums);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(vsfItems, 1);
    layout->addLayout(totals);
    return page;
}

QWidget* frmQuote::buildPaymentPage()
{
    auto* page = new QWidget;
    auto* delivery = new QGroupBox(QStringLiteral("Delivery Information"), page);
    dtmDeliveryDate = named(new DateField(delivery), QStringLiteral("dtmDeliveryDate"));
    dtmDeliveryTime = named(new TimeField(delivery), QStringLiteral("dtmDeliveryTime"));
    // These boxes are made before the groups that show them. Number 0 goes under the delivery date
    // and time, 1 into the cancellation policy and 2 into the notes, and each layout takes its box
    // over from the page.
    for (int i = 0; i < 3; ++i) txtGeneral[i] = textBox(page, i);
    auto* deliveryGrid = new QGridLayout(delivery);
    deliveryGrid->addWidget(new QLabel(QStringLiteral("Date:"), delivery), 0, 0);
    deliveryGrid->addWidget(dtmDeliveryDate, 0, 1);
    deliveryGrid->addWidget(new QLabel(QStringLiteral("Time:"), delivery), 0, 2);
    deliveryGrid->addWidget(dtmDeliveryTime, 0, 3);
    deliveryGrid->addWidget(txtGeneral[0], 1, 0, 1, 4);

    auto* payment = new QGroupBox(QStringLiteral("Payment Information"), page);
    auto* paymentGrid = new QGridLayout(payment);
    paymentGrid->addWidget(new QLabel(QStringLiteral("Due Date:"), payment), 0, 2);
    paymentGrid->addWidget(new QLabel(QStringLiteral("Paid?"), payment), 0, 3);
    static const char* const rowLabels[] = {"Deposit:", "Payment 1:", "Payment 2:", "Balance:"};
    // Row 0 of the grid holds the headings, so entry i sits in row i + 1: the deposit in row 1 and
    // the balance, i = 3, in row 4. The line and the total follow in rows 5 and 6, which must move
    // if a payment is added.
    for (int i = 0; i < 4; ++i) {
        MoneyField* amount = named(new MoneyField(payment), i < 3 ? QStringLiteral("cncPayment%1").arg(i) : QStringLiteral("cncBalance"));
        amount->setAlignment(Qt::AlignRight);
        // cncPayment has three places while dates and check boxes have four, so the fourth amount
        // is kept in cncBalance; writing it to cncPayment[3] would run past the array.
        if (i < 3) cncPayment[i] = amount;
        else cncBalance = amount;
        dtmPayment[i] = named(new DateField(payment), QStringLiteral("dtmPayment%1").arg(i));
        chkPayment[i] = named(new QCheckBox(payment), QStringLiteral("chkPayment%1").arg(i));
        paymentGrid->addWidget(new QLabel(QLatin1String(rowLabels[i]), payment), i + 1, 0);
        paymentGrid->addWidget(amount, i + 1, 1);
        paymentGrid->addWidget(dtmPayment[i], i + 1, 2);
        paymentGrid->addWidget(chkPayment[i], i + 1, 3, Qt::AlignCenter);
    }
    auto* rule = new QFrame(payment);
    rule->setFrameShape(QFrame::HLine);
    paymentGrid->addWidget(rule, 5, 0, 1, 4);
    cncGTtl = readOnlyMoney(payment, QStringLiteral("cncGTtl"));
    paymentGrid->addWidget(new QLabel(QStringLiteral("Total:"), payment), 6, 0);
    paymentGrid->addWidget(cncGTtl, 6, 1);

    auto* policy = new QGroupBox(QStringLiteral("Cancellation Policy"), page);
    (new QVBoxLayout(policy))->addWidget(txtGeneral[1]);
    auto* notes = new QGroupBox(QStringLiteral("Notes"), page);
    (new QVBoxLayout(notes))->addWidget(txtGeneral[2]);

    auto* layout = new QGridLayout(page);
    layout->addWidget(delivery, 0, 0);
    layout->addWidget(payment, 0, 1);
    layout->addWidget(policy, 1, 0);
    layout->addWidget(notes, 1, 1);
    return page;
}

} // namespace tavrin

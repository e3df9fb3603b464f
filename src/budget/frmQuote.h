#pragma once
#include "WorksheetFigures.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tavrin {

class DateField;
class FieldEdit;
class MoneyField;
class NumberField;
class TimeField;
class WorksheetItemsModel;
class WorksheetSession;

// The worksheet editor: one worksheet's items with their totals, and its delivery details,
// notes and payment schedule. Every edit is written at once inside the session's transaction;
// OK keeps them, Cancel drops them, the close box asks when something changed.
class frmQuote : public QDialog {
    Q_OBJECT
public:
    // Opens the worksheet of category lngCategoryID that ColKey names ("Budget", "Actual",
    // "Payments"), or with ColKey "" the quote BusinessAssignmentID; when the window has closed
    // the category's sums are stored from it. True when the user saved. A category that needs a
    // vendor but has no contracted one gets a warning and false for "Actual" and "Payments".
    static bool Edit(long PartyID, const QString& strCategory, long lngCategoryID, bool VendorRequired,
                     const QString& ColKey, long BusinessAssignmentID, QWidget* parent = nullptr);

    static QString closeQuestion()
    {
        return QStringLiteral("You have made changes.  Would you like to save the changes that you have made?");
    }

    // A window on an opened session; loading runs here.
    explicit frmQuote(WorksheetSession& session, QWidget* parent = nullptr);
    ~frmQuote() override;

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void RecalcTotals();

    const WorksheetFigures& figures() const { return figures_; }
    WorksheetItemsModel* items() const { return model_; }
    // Closing by the close box or Esc: the focused field is written first; a refusal keeps the
    // window open.
    void reject() override;

protected:
    static QSize designedSize();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildItemsPage();
    QWidget* buildPaymentPage();
    void registerFields();
    void LoadWorksheetItems();
    void LoadWorksheetHeader();
    void SizeItemColumns();
    void fitColumns(const QStringList& names);
    QStringList paidByNames();
    // The Paid By list read again from every worksheet of the party.
    void giveChoices();
    void paintTotals();
    void showFigures();
    void cellWritten(int row, const QString& name);
    bool write(const QString& column, const QVariant& value);   // false (told) when it could not be
    // Shows the numeric refusal when an entry would take money beyond what it holds.
    bool refusedUnless(bool fits);
    // Whether the party's money fits with these worksheet columns changed (refused when not).
    bool moneyFits(const QList<QPair<QString, QVariant>>& columns);
    bool storeText(int index);
    void storePaid(int index, bool ticked);
    // Leaving a field: its store, or the question about another program's value put off until
    // what was typed meanwhile has reached its place (decideUndecided()).
    bool storeEntry(QWidget* field, const QString& column);
    void decideUndecided(bool deliverTyped);
    // After an entry: the lock given back unless the user's write holds it, and the worksheet
    // shown as stored when another program's values were met.
    void entryDealtWith();
    void showStored();
    // The delivery date or time; a failure is reported and the focus moves on.
    bool storeDelivery(FieldEdit* field, const QString& column, const QVariant& entered);
    // What leaving `field` stores in `column`: the value entered, or another program's value
    // that the user chose to keep, which the field then shows.
    QVariant replacing(FieldEdit* field, const QString& column, const QVariant& entered);
    void selectItemRow(int row, const QString& column);

    WorksheetSession& session_;
    WorksheetFigures figures_;
    WorksheetItemsModel* model_ = nullptr;

    QTabWidget* tabQuote = nullptr;
    QTableView* vsfItems = nullptr;
    MoneyField* cncSubTtl = nullptr;
    NumberField* dblTax = nullptr;
    MoneyField* cncTaxTtl = nullptr;
    NumberField* dblTip = nullptr;
    MoneyField* cncTipTtl = nullptr;
    MoneyField* cncTaxTip = nullptr;
    MoneyField* cncTtl = nullptr;
    std::array<QLabel*, 3> lblTotals{};
    DateField* dtmDeliveryDate = nullptr;
    TimeField* dtmDeliveryTime = nullptr;
    std::array<QPlainTextEdit*, 3> txtGeneral{};
    std::array<MoneyField*, 3> cncPayment{};
    MoneyField* cncBalance = nullptr;
    std::array<DateField*, 4> dtmPayment{};
    std::array<QCheckBox*, 4> chkPayment{};
    MoneyField* cncGTtl = nullptr;
    std::array<QPushButton*, 5> cmdButtons{};
    QHash<QWidget*, std::function<bool()>> stores_;   // each field's store of what it holds
    QList<QWidget*> undecided_;   // entries left whose question is still to come
    bool deciding_ = false;
};

} // namespace tavrin

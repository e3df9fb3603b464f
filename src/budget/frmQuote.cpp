#include "frmQuote.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "MoneyTrial.h"
#include "GridDelegates.h"
#include "NewRow.h"
#include "GridLook.h"
#include "NumberFields.h"
#include "OpenURL.h"
#include "Prompt.h"
#include "ReadingOrder.h"
#include "SaveOnLeave.h"
#include "TimeField.h"
#include "Twips.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmAddItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>

namespace tavrin {

namespace {
const QString kNumericMessage = numericValueMessage();
const char* const kTextColumns[3] = {"DeliveryAddress", "CancellationPolicy", "Notes"};

void showFailure(const DbError& e) { prompt().message(e.text, MsgIcon::None); }
} // namespace

bool frmQuote::Edit(long PartyID, const QString& strCategory, long lngCategoryID, bool VendorRequired, const QString& ColKey,
                    long BusinessAssignmentID, QWidget* parent)
{
    WorksheetSession session({PartyID, strCategory, lngCategoryID, VendorRequired, ColKey, BusinessAssignmentID});
    {
        const BusyCursor busy;
        if (!session.open()) return false;
    }
    {
        frmQuote window(session, parent);
        window.exec();
    }
    if (session.isOpen()) session.cancel();   // closed without a decision: nothing is kept
    session.storeSumsOnReturn();
    return session.outcome();
}

frmQuote::frmQuote(WorksheetSession& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), session_(session),
      figures_([this](const QString& column, const QVariant& value) { write(column, value); },
               [this] {
                   session_.balanceWorkedOut();
                   session_.setChanged();
               })
{
    setObjectName(QStringLiteral("frmQuote"));
    setSizeGripEnabled(true);
    resize(designedSize());
    model_ = new WorksheetItemsModel(session_.connection(), session_.showsPurchased(), paidByNames(), this);
    buildLayout();
    tabInReadingOrder(this);

    const BusyCursor busy;
    session_.setLoading(true);
    figures_.loading = true;
    for (MoneyField* amount : cncPayment) amount->setValue(0);
    cncGTtl->setValue(0);
    figures_.loading = false;
    LoadWorksheetItems();
    LoadWorksheetHeader();
    const QString& category = session_.request().category;
    lblTotals[0]->setText(QStringLiteral("Sub-Total for ") + category + QStringLiteral(":"));
    lblTotals[2]->setText(QStringLiteral("Total for ") + category);
    setWindowTitle(session_.caption());
    tabQuote->setCurrentIndex(0);
    RecalcTotals();
    tabQuote->setTabEnabled(1, session_.paymentPageAvailable());
    if (session_.opensOnPaymentPage()) tabQuote->setCurrentIndex(1);
    session_.setLoading(false);
    registerFields();
    session_.clearChanged();
}

frmQuote::~frmQuote() = default;

bool frmQuote::write(const QString& column, const QVariant& value)
{
    try {
        session_.writeHeader(column, value);
    } catch (const DbError& e) {
        showFailure(e);
        return false;
    }
    session_.setChanged();
    return true;
}

void frmQuote::LoadWorksheetItems()
{
    try {
        model_->load(session_.worksheetId());
    } catch (const DbError& e) {
        showFailure(e);
    }
    cmdButtons[1]->setEnabled(model_->recordCount() > 0);
    if (model_->recordCount() > 0) selectItemRow(0, QStringLiteral("Tip"));
    SizeItemColumns();
}

void frmQuote::LoadWorksheetHeader()
{
    std::optional<QSqlRecord> header;
    try {
        header = session_.header();
    } catch (const DbError& e) {
        showFailure(e);
    }
    if (!header) return;
    dtmDeliveryDate->setValue(header->value(QStringLiteral("DeliveryDate")));
    dtmDeliveryTime->setValue(header->value(QStringLiteral("DeliveryTime")));
    for (int i = 0; i < 3; ++i) {
        txtGeneral[i]->setPlainText(header->value(QLatin1String(kTextColumns[i])).toString());
        txtGeneral[i]->document()->setModified(false);
    }
    dblTax->setValue(header->value(QStringLiteral("Tax")));
    dblTip->setValue(header->value(QStringLiteral("Tip")));
    for (int i = 0; i < 3; ++i) cncPayment[i]->setValue(header->value(WorksheetFigures::instalmentColumn(i)));
    for (int i = 0; i < 4; ++i) {
        dtmPayment[i]->setValue(header->value(WorksheetFigures::dueColumn(i)));
        chkPayment[i]->setChecked(header->value(WorksheetFigures::paidColumn(i)).toLongLong() != 0);
    }
    figures_.load(*header, model_->lines());
    // A balance the user typed is kept as typed, not worked out again.
    if (session_.balanceTyped()) figures_.setBalance(Currency::fromVariant(header->value(QStringLiteral("Balance"))));
    showFigures();
}

// After an entry met another program's values: every field, item and total shows the worksheet
// as it is stored now, which is what OK keeps. A cell being typed into keeps what was typed.
void frmQuote::showStored()
{
    const bool changed = session_.changed();
    session_.setLoading(true);
    const QModelIndex current = vsfItems->currentIndex();
    QWidget* editor = current.isValid() ? vsfItems->indexWidget(current) : nullptr;
    const QVariant item = current.isValid() ? model_->value(current.row(), QStringLiteral("ItemID")) : QVariant();
    const QVariant typed = editor ? editor->metaObject()->userProperty().read(editor) : QVariant();
    try {
        model_->refresh();
    } catch (const DbError& e) {
        showFailure(e);
    }
    cmdButtons[1]->setEnabled(model_->recordCount() > 0);
    for (int row = 0; item.isValid() && row < model_->recordCount(); ++row) {
        if (model_->value(row, QStringLiteral("ItemID")) != item) continue;
        const QModelIndex cell = model_->index(row, current.column());
        vsfItems->setCurrentIndex(cell);
        if (editor) {
            vsfItems->edit(cell);
            if (QWidget* reopened = vsfItems->indexWidget(cell)) reopened->metaObject()->userProperty().write(reopened, typed);
        }
        break;
    }
    LoadWorksheetHeader();
    session_.setLoading(false);
    if (!changed) session_.clearChanged();
}

// Another program's value met by an entry is asked about once the event that left the field is
// over and what the user typed meanwhile (while the lock was awaited) has reached its place: a
// question box would take those keys from the window and drop them.
bool frmQuote::storeEntry(QWidget* field, const QString& column)
{
    if (!session_.beginWriting()) return false;
    // Only a field being left waits: a command storing the focused field needs the answer now.
    const bool left = QApplication::focusWidget() != field;
    if (left && !deciding_ && session_.changedElsewhere(column)) {
        if (!undecided_.contains(field)) undecided_.append(field);
        QTimer::singleShot(0, this, [this] { decideUndecided(true); });
        return true;
    }
    const bool stored = stores_.value(field)();
    entryDealtWith();
    return stored;
}

void frmQuote::decideUndecided(bool deliverTyped)
{
    if (deciding_ || undecided_.isEmpty()) return;
    deciding_ = true;
    if (deliverTyped) QCoreApplication::processEvents();
    while (!undecided_.isEmpty() && session_.isOpen()) {
        QWidget* field = undecided_.takeFirst();
        const bool stored = stores_.value(field)();
        entryDealtWith();
        if (!stored) field->setFocus(Qt::OtherFocusReason);   // told; the entry waits in its field
    }
    undecided_.clear();
    deciding_ = false;
}

void frmQuote::entryDealtWith()
{
    if (!session_.isOpen()) return;
    try {
        session_.giveBackUnlessWritten();
    } catch (const DbError& e) {
        showFailure(e);
    }
    if (session_.takeOthersChanged()) showStored();
}

QStringList frmQuote::paidByNames()
{
    try {
        return session_.paidByNames();
    } catch (const DbError& e) {
        showFailure(e);
        return {};
    }
}

void frmQuote::giveChoices()
{
    const int column = model_->columnIndex(QStringLiteral("PaidBy"));
    QAbstractItemDelegate* old = vsfItems->itemDelegateForColumn(column);
    vsfItems->setItemDelegateForColumn(column, WorksheetItemsModel::paidByDelegate(paidByNames(), vsfItems));
    // The old editor may still be finishing the commit that brought us here.
    if (old) old->deleteLater();
}

void frmQuote::RecalcTotals()
{
    figures_.recalc(model_->lines());
    showFigures();
}

void frmQuote::showFigures()
{
    cncSubTtl->setValue(figures_.subTotal().toVariant());
    cncTaxTtl->setValue(figures_.taxTotal().toVariant());
    cncTipTtl->setValue(figures_.tipTotal().toVariant());
    cncTaxTip->setValue(figures_.taxPlusTip().toVariant());
    cncTtl->setValue(figures_.grandTotal().toVariant());
    cncGTtl->setValue(figures_.paymentTotal().toVariant());
    cncBalance->setValue(figures_.balance().toVariant());
}

void frmQuote::SizeItemColumns()
{
    // Each column as wide as its heading and its widest text in the locale while they all fit the
    // grid, as it is and as it becomes: an empty Description leaves its room to the amounts.
    GridLook::fitToWidth(*vsfItems);
}

void frmQuote::fitColumns(const QStringList& names)
{
    // Only ever wider, and only when a cell's text would be cut: the columns stay put under the
    // pointer while the user works in the grid.
    const QAbstractItemView* view = vsfItems;
    for (const QString& name : names) {
        const int column = model_->columnIndex(name);
        if (column < 0) continue;
        const int needed = view->sizeHintForColumn(column);
        if (needed > vsfItems->columnWidth(column)) vsfItems->setColumnWidth(column, needed);
    }
}

void frmQuote::selectItemRow(int row, const QString& column)
{
    vsfItems->setCurrentIndex(model_->index(row, model_->columnIndex(column)));
}

void frmQuote::cellWritten(int, const QString& name)
{
    session_.setChanged();
    session_.noteWritten();
    if (name == QLatin1String("Tax") || name == QLatin1String("Tip") || name == QLatin1String("Qty") ||
        name == QLatin1String("UnitPrice") || name == QLatin1String("Purchased")) {
        RecalcTotals();
        fitColumns({QStringLiteral("UnitPrice"), QStringLiteral("Qty"), QStringLiteral("Total")});
    } else if (name == QLatin1String("Item") || name == QLatin1String("Description")) {
        fitColumns({name});
    } else if (name == QLatin1String("PaidBy")) {
        fitColumns({name});
        // After the cell's editor has closed: its delegate is the one being replaced.
        QMetaObject::invokeMethod(this, &frmQuote::giveChoices, Qt::QueuedConnection);
    }
}

void frmQuote::cmdAdd_Click()
{
    const QString added = frmAddItems::Add(session_.request().category, session_.request().categoryId,
                                           session_.worksheetId(), session_.connection(), this);
    if (added.isEmpty()) return;
    session_.setChanged();
    session_.noteWritten();
    try {
        model_->refresh();
    } catch (const DbError& e) {
        showFailure(e);
    }
    enterNewRow(vsfItems, model_->index(qMax(0, model_->rowOfItem(added)), model_->columnIndex(QStringLiteral("Description"))));
    cmdButtons[1]->setEnabled(true);
    RecalcTotals();
}

void frmQuote::cmdDelete_Click()
{
    commitOpenEditor(vsfItems);
    const QModelIndex current = vsfItems->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row >= model_->recordCount()) return;
    const QString item = model_->value(row, QStringLiteral("Item")).toString();
    if (!frmAddItems::Delete(session_.request().category, session_.request().categoryId, session_.worksheetId(), item,
                             session_.connection(), this))
        return;
    session_.setChanged();
    session_.noteWritten();
    try {
        model_->refresh();
    } catch (const DbError& e) {
        showFailure(e);
    }
    const int left = model_->recordCount();
    if (left == 0) cmdButtons[1]->setEnabled(false);
    else selectItemRow(qMin(row, left - 1), QStringLiteral("Tip"));
    RecalcTotals();
}

void frmQuote::cmdOK_Click()
{
    if (deciding_) return;
    commitOpenEditor(vsfItems);
    if (!SaveOnLeave::commitFocused(this)) return;
    decideUndecided(false);
    if (!model_->writeKept() || !session_.ok()) return;
    accept();
}

void frmQuote::cmdCancel_Click()
{
    undecided_.clear();
    session_.cancel();
    QDialog::reject();
}

void frmQuote::cmdHelp_Click()
{
    openInBrowser(QUrl::fromLocalFile(AppContext::current().HelpFileName() + QStringLiteral("/1041.html")));
}

void frmQuote::reject()
{
    if (deciding_) return;
    if (session_.isOpen()) {
        commitOpenEditor(vsfItems);
        if (!SaveOnLeave::commitFocused(this)) return;
        decideUndecided(false);
        if (session_.changed() && prompt().question(closeQuestion(), YesNo, Yes, MsgIcon::Question) == Yes) {
            if (!model_->writeKept() || !session_.ok()) return;
        } else {
            session_.cancel();
        }
    }
    QDialog::reject();
}

void frmQuote::closeEvent(QCloseEvent* event)
{
    // After a refused entry the close box gives the worksheet up, as Cancel does, rather than
    // judging the entry again and staying.
    if (session_.isOpen() && SaveOnLeave::holdsRefusedEntry(QApplication::focusWidget(), this)) {
        cmdCancel_Click();
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

// The designed size at least, or what the laid-out fields need where that is more (amounts in a
// wide currency form), within the screen.
QSize frmQuote::designedSize() { return QSize(10110 / kTwipsPerPixel, 6930 / kTwipsPerPixel); }

void frmQuote::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setMinimumSize(designedSize().expandedTo(minimumSizeHint().boundedTo(screen()->availableGeometry().size())));
    SizeItemColumns();
    vsfItems->setFocus();
}

bool frmQuote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vsfItems && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        const QModelIndex current = vsfItems->currentIndex();
        if (current.isValid() && current.row() == model_->recordCount() - 1 && current.column() == model_->columnCount() - 1) {
            // The current cell stays, so Shift+Tab comes back to it.
            dblTax->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmQuote::registerFields()
{
    SaveOnLeave& saver = SaveOnLeave::instance();
    // Cancel gives up the whole worksheet, a refused entry with it.
    SaveOnLeave::abandonOn(cmdButtons[3]);
    const auto changed = [this] { session_.setChanged(); };
    // Every field takes the write lock before its value is judged or stored: while another
    // program keeps it, the field keeps what the user typed. Once the entry is dealt with, the
    // lock is kept only for a write of the user's, and another program's values are shown.
    const auto addField = [this, &saver](FieldEdit* field, const QString& column, std::function<bool(const QVariant&)> store,
                                         const QString& message) {
        stores_.insert(field, [field, store = std::move(store)] { return store(field->value()); });
        saver.addField(field, [this, field, column](const QVariant&) { return storeEntry(field, column); }, message);
    };
    addField(dblTax, QStringLiteral("Tax"), [this](const QVariant& v) {
        if (!session_.beginWriting()) return false;
        const QVariant rate = replacing(dblTax, QStringLiteral("Tax"), double(float(v.toDouble())));
        if (!moneyFits({{QStringLiteral("Tax"), rate}})) return false;
        figures_.setTaxRate(rate.toDouble(), model_->lines());
        showFigures();
        return true;
    }, kNumericMessage);
    addField(dblTip, QStringLiteral("Tip"), [this](const QVariant& v) {
        if (!session_.beginWriting()) return false;
        const QVariant rate = replacing(dblTip, QStringLiteral("Tip"), double(float(v.toDouble())));
        if (!moneyFits({{QStringLiteral("Tip"), rate}})) return false;
        figures_.setTipRate(rate.toDouble(), model_->lines());
        showFigures();
        return true;
    }, kNumericMessage);
    for (int i = 0; i < 3; ++i)
        addField(cncPayment[i], WorksheetFigures::instalmentColumn(i), [this, i](const QVariant& v) {
            if (!session_.beginWriting()) return false;
            const Currency amount = Currency::fromVariant(
                replacing(cncPayment[i], WorksheetFigures::instalmentColumn(i), Currency::fromVariant(v).toVariant()));
            const Currency balance = figures_.balanceWithInstalment(i, amount);
            // A balance beyond money already (a file from elsewhere) keeps no amount from being lowered.
            const bool lowered = !figures_.balance().isValid() && closerToZero(amount.toVariant(), figures_.instalment(i).toVariant());
            QList<QPair<QString, QVariant>> columns{{WorksheetFigures::instalmentColumn(i), amount.toVariant()}};
            if (balance.isValid()) columns.append({QStringLiteral("Balance"), balance.toVariant()});
            if (!refusedUnless(balance.isValid() || lowered) || !moneyFits(columns)) return false;
            figures_.setInstalment(i, amount);
            showFigures();
            return true;
        }, kNumericMessage);
    addField(cncBalance, QStringLiteral("Balance"), [this](const QVariant& v) {
        if (!session_.beginWriting()) return false;
        const Currency balance =
            Currency::fromVariant(replacing(cncBalance, QStringLiteral("Balance"), Currency::fromVariant(v).toVariant()));
        if (!moneyFits({{QStringLiteral("Balance"), balance.toVariant()}})) return false;
        figures_.setBalance(balance);
        return true;
    }, kNumericMessage);
    for (int i = 0; i < 4; ++i)
        addField(dtmPayment[i], WorksheetFigures::dueColumn(i), [this, i](const QVariant& v) {
            if (!session_.beginWriting()) return false;
            figures_.dueDateLeft(i, replacing(dtmPayment[i], WorksheetFigures::dueColumn(i), v));
            showFigures();
            return true;
        }, invalidDateMessage());
    addField(dtmDeliveryDate, QStringLiteral("DeliveryDate"), [this](const QVariant& v) { return storeDelivery(dtmDeliveryDate, QStringLiteral("DeliveryDate"), v); },
                   invalidDateMessage());
    addField(dtmDeliveryTime, QStringLiteral("DeliveryTime"), [this](const QVariant& v) { return storeDelivery(dtmDeliveryTime, QStringLiteral("DeliveryTime"), v); },
                   invalidTimeMessage());
    for (int i = 0; i < 3; ++i) {
        stores_.insert(txtGeneral[i], [this, i] { return storeText(i); });
        saver.add(txtGeneral[i], [this, i] {
            return !txtGeneral[i]->document()->isModified() || storeEntry(txtGeneral[i], QLatin1String(kTextColumns[i]));
        });
        connect(txtGeneral[i], &QPlainTextEdit::textChanged, this, changed);
    }
    // A field counts as changed once its value is stored: a refused entry put back by Escape
    // leaves nothing to ask about.
    for (int i = 0; i < 4; ++i)
        connect(chkPayment[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            storePaid(i, ticked);
            entryDealtWith();
        });
    connect(model_, &RecordGridModel::cellWritten, this, &frmQuote::cellWritten);
    // A cell typed while another program keeps the lock keeps what was typed (told once).
    model_->setWriteGate([this] { return session_.beginWriting(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (model_->holdsKept()) session_.setChanged();
    });
    model_->setMoneyCheck([this](const QVariant& itemId, const QString& column, const QVariant& stored) {
        return session_.beginWriting() && refusedUnless(session_.moneyFitsWithItem(itemId, column, stored));
    });
}

void frmQuote::storePaid(int index, bool ticked)
{
    if (!session_.beginWriting()) {
        chkPayment[index]->setChecked(!ticked);
        return;
    }
    QVariant paid = ticked ? 1 : 0;
    if (!session_.mayReplace(WorksheetFigures::paidColumn(index), paid)) {
        chkPayment[index]->setChecked(paid.toLongLong() != 0);
        return;
    }
    session_.setChanged();
    if (!moneyFits({{WorksheetFigures::paidColumn(index), ticked ? 1 : 0}})) {
        chkPayment[index]->setChecked(!ticked);
        return;
    }
    write(WorksheetFigures::paidColumn(index), ticked ? 1 : 0);
}

bool frmQuote::refusedUnless(bool fits)
{
    if (!fits) prompt().message(kNumericMessage, MsgIcon::Warning);
    return fits;
}

bool frmQuote::moneyFits(const QList<QPair<QString, QVariant>>& columns)
{
    return refusedUnless(session_.moneyFitsWithHeader(columns));
}

QVariant frmQuote::replacing(FieldEdit* field, const QString& column, const QVariant& entered)
{
    QVariant value = entered;
    if (!session_.mayReplace(column, value)) field->setValue(value);
    return value;
}

bool frmQuote::storeText(int index)
{
    QPlainTextEdit* box = txtGeneral[index];
    if (!box->document()->isModified()) return true;
    // Kept in the box, still marked, when it could not be written.
    if (!session_.beginWriting()) return false;
    QVariant text = box->toPlainText();
    if (!session_.mayReplace(QLatin1String(kTextColumns[index]), text)) {
        box->setPlainText(text.toString());
    } else if (!write(QLatin1String(kTextColumns[index]), text)) {
        return false;
    }
    box->document()->setModified(false);
    return true;
}

bool frmQuote::storeDelivery(FieldEdit* field, const QString& column, const QVariant& entered)
{
    if (!session_.beginWriting()) return false;
    const QVariant value = replacing(field, column, entered);
    try {
        session_.writeHeader(column, value);
        session_.setChanged();
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: ") + e.text + QStringLiteral(" - ") + QString::number(e.code), MsgIcon::Critical);
    }
    return true;
}

} // namespace tavrin

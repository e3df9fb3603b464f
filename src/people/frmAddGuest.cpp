/*
 * Asks for the names of a new household in a modal dialog and stores them with a second member, a
 * named partner or a placeholder. Add drives it: the constructor builds the widgets and fills the
 * lists from the database, exec waits for the answer, and an accepted dialog goes on to store,
 * which writes in one transaction and then adds the entry to the caller's list. While the dialog
 * is open, signal handlers and an event filter keep the dependent boxes, the OK button and the
 * partner group in step with the typing.
 */
#include "frmAddGuest.h"
#include "DialogButtons.h"

#include "CDBConnection.h"
#include "HouseholdStore.h"
#include "ListHelpers.h"
#include "ReadingOrder.h"
#include "Prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace tavrin {

namespace {
const QStringList kSuffixesInOrder{QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("I"),
                                   QStringLiteral("II"), QStringLiteral("III")};

// The list only offers suggestions: any text may be typed, and NoInsert keeps typed text from
// being added to the items.
QComboBox* orderedCombo(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Adding items to an empty combo selects the first one, so the selection is taken back to
    // start the box blank.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    installTypeAhead(combo);
    return combo;
}

QLineEdit* nameBox(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(50);
    return edit;
}
} // namespace

frmAddGuest::frmAddGuest(CDBConnection& cnnDB, const QString& Category, long CategoryID, QWidget* parent)
    : QDialog(parent), cnn_(cnnDB)
{
    setObjectName(QStringLiteral("frmAddGuest"));
    setWindowTitle(QStringLiteral("Add  Family or Friend"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The widgets must exist before the tab order is set and load fills them. load reads the
    // database and can throw DbError, which Add catches.
    buildLayout();
    tabInReadingOrder(this);
    load(Category, CategoryID);
}

void frmAddGuest::buildLayout()
{
    cboTitle_[0] = orderedCombo(QStringLiteral("cboTitle0"),
                                {QStringLiteral("Mr."), QStringLiteral("Miss"), QStringLiteral("Ms."), QStringLiteral("Mrs."),
                                 QStringLiteral("Dr.")},
                                this);
    cboTitle_[0]->setEditText(QStringLiteral("Mr."));
    txtGFName_ = nameBox(QStringLiteral("txtGFName"), this);
    cboGLName_ = orderedCombo(QStringLiteral("cboGLName"), {}, this);
    cboSuffix_[0] = orderedCombo(QStringLiteral("cboSuffix0"), kSuffixesInOrder, this);
    cboCategory_ = orderedCombo(QStringLiteral("cboCategory"), {}, this);
    txtGCName_ = nameBox(QStringLiteral("txtGCName"), this);

    szrSignificantOther_ = new QGroupBox(QStringLiteral("Significant Other:"), this);
    szrSignificantOther_->setObjectName(QStringLiteral("szrSignificantOther"));
    cboTitle_[1] = orderedCombo(QStringLiteral("cboTitle1"),
                                {QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."), QStringLiteral("Mrs."),
                                 QStringLiteral("Ms.")},
                                szrSignificantOther_);
    for (int i = 0; i < 3; ++i) txtSOName_[i] = nameBox(QStringLiteral("txtSOName%1").arg(i), szrSignificantOther_);
    cboSuffix_[1] = orderedCombo(QStringLiteral("cboSuffix1"), kSuffixesInOrder, szrSignificantOther_);

    // The caption takes one grid row and its box the next, so the second line of fields starts at
    // row 2. The label shares the box's parent, so the partner's captions are greyed together with
    // their group.
    auto captioned = [](QGridLayout* grid, int row, int col, const QString& caption, QWidget* w) {
        grid->addWidget(new QLabel(caption, w->parentWidget()), row, col);
        grid->addWidget(w, row + 1, col);
    };
    auto* top = new QGridLayout;
    captioned(top, 0, 0, QStringLiteral("Title:"), cboTitle_[0]);
    captioned(top, 0, 1, QStringLiteral("First Name:"), txtGFName_);
    captioned(top, 0, 2, QStringLiteral("Last Name:"), cboGLName_);
    captioned(top, 0, 3, QStringLiteral("Suffix:"), cboSuffix_[0]);
    captioned(top, 2, 0, QStringLiteral("Category:"), cboCategory_);
    captioned(top, 2, 1, QStringLiteral("Casual Name:"), txtGCName_);
    auto* partner = new QGridLayout(szrSignificantOther_);
    captioned(partner, 0, 0, QStringLiteral("Title:"), cboTitle_[1]);
    captioned(partner, 0, 1, QStringLiteral("First Name:"), txtSOName_[0]);
    captioned(partner, 0, 2, QStringLiteral("Last Name:"), txtSOName_[1]);
    captioned(partner, 0, 3, QStringLiteral("Suffix:"), cboSuffix_[1]);
    captioned(partner, 2, 1, QStringLiteral("Casual Name:"), txtSOName_[2]);

    const OkCancelButtons buttons = addOkCancelButtons(this, QStringLiteral("cmdButton0"), QStringLiteral("cmdButton1"), false);
    cmdButton_[0] = buttons.ok;
    cmdButton_[1] = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(szrSignificantOther_);
    layout->addLayout(buttons.row);

    connect(cmdButton_[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(txtGFName_, &QLineEdit::textChanged, this, &frmAddGuest::firstNameChanged);
    connect(cboGLName_, &QComboBox::editTextChanged, this, &frmAddGuest::lastNameChanged);
    // The partner's casual name follows the first name as typed; store trims both.
    connect(txtSOName_[0], &QLineEdit::textChanged, txtSOName_[2], &QLineEdit::setText);
    // Connected after the combo is filled, so only later changes set the flag.
    connect(cboTitle_[1], &QComboBox::editTextChanged, this, [this] { partnerTitleChanged_ = true; });
    // Focus events can arrive at the editable combo or at its inner line edit, so both are
    // watched.
    cboTitle_[1]->installEventFilter(this);
    cboTitle_[1]->lineEdit()->installEventFilter(this);
    for (QLineEdit* e : {txtGFName_, txtGCName_, txtSOName_[0], txtSOName_[1], txtSOName_[2]}) e->installEventFilter(this);
}

void frmAddGuest::load(const QString& category, long categoryId)
{
    // Filling the list changes the edit text; the blocker keeps that from running lastNameChanged,
    // and the partner group's starting state is set at the end of this method.
    const QSignalBlocker quiet(cboGLName_);
    for (const QSqlRecord& r :
         cnn_.select(QStringLiteral("SELECT DISTINCT GLName FROM GuestNames WHERE GLName IS NOT NULL AND Type = 0")))
        cboGLName_->addItem(r.value(0).toString());
    cboGLName_->setCurrentIndex(-1);
    cboGLName_->setEditText(QString());

    cboCategory_->clear();
    // Id 1 leaves the category open, with every stored category offered and none chosen. Any other
    // id fixes it to the name passed in and locks the box.
    if (categoryId == 1) {
        cboCategory_->addItems(HouseholdStore(cnn_).categories());
        cboCategory_->setCurrentIndex(-1);
        cboCategory_->setEditText(QString());
    } else {
        cboCategory_->addItem(category);
        cboCategory_->setCurrentIndex(0);
        cboCategory_->setEnabled(false);
    }
    szrSignificantOther_->setEnabled(false);
}

// Either name is enough; blanks alone do not count.
bool frmAddGuest::namesGiven() const
{
    return !txtGFName_->text().trimmed().isEmpty() || !cboGLName_->currentText().trimmed().isEmpty();
}

// The casual name is derived anew from each edit of the first name, replacing what its box held.
void frmAddGuest::firstNameChanged()
{
    txtGCName_->setText(txtGFName_->text().trimmed());
    cmdButton_[0]->setEnabled(namesGiven());
}

void frmAddGuest::lastNameChanged()
{
    cmdButton_[0]->setEnabled(namesGiven());
    szrSignificantOther_->setEnabled(namesGiven());
}

// The filter only adds to the normal handling: each event is still passed to the base class.
bool frmAddGuest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit != cboTitle_[1]->lineEdit()) edit->selectAll();
    } else if (event->type() == QEvent::FocusOut && (watched == cboTitle_[1] || watched == cboTitle_[1]->lineEdit())
               && partnerTitleChanged_) {
        // Cleared whatever the title is, so one change of title fills the name at most once:
        // leaving the box again does not refill a last name the user has emptied. With "Mrs."
        // chosen, an empty partner's last name and "Smith" above, the partner gets "Smith".
        partnerTitleChanged_ = false;
        if (cboTitle_[1]->currentText() == QLatin1String("Mrs.") && txtSOName_[1]->text().isEmpty())
            txtSOName_[1]->setText(cboGLName_->currentText().trimmed());
    }
    return QDialog::eventFilter(watched, event);
}

// Returns the new household's id, or 0 after showing the database error.
long frmAddGuest::store(QListWidget* lstPGuests)
{
    const PersonNames primary{cboTitle_[0]->currentText().trimmed(), txtGFName_->text().trimmed(),
                              cboGLName_->currentText().trimmed(), cboSuffix_[0]->currentText().trimmed(),
                              txtGCName_->text().trimmed()};
    const PersonNames partner{cboTitle_[1]->currentText().trimmed(), txtSOName_[0]->text().trimmed(),
                              txtSOName_[1]->text().trimmed(), cboSuffix_[1]->currentText().trimmed(),
                              txtSOName_[2]->text().trimmed()};
    // A title, suffix or casual name alone does not make a partner; the placeholder is stored
    // instead.
    const bool partnerNamed = !partner.first.isEmpty() || !partner.last.isEmpty();
    long groupId = 0;
    try {
        HouseholdStore store(cnn_);
        Transaction tx(cnn_);
        groupId = store.addHousehold(cboCategory_->currentText().trimmed(), primary);
        if (partnerNamed) {
            store.addMember(groupId, 1, partner, false);
        } else {
            // The add dialog's placeholder keeps the suffix in its own column.
            const PersonNames placeholder{QString(),
                                          (QStringLiteral("Guest Of ") + primary.title + QLatin1Char(' ') + primary.first).trimmed(),
                                          primary.last, primary.suffix, HouseholdTexts::placeholderCasualName()};
            // With title "Mr." and first name "Tom", the placeholder's first name is "Guest Of Mr.
            // Tom". Trimming drops the blank left at the end when no first name was given.
            store.addMember(groupId, 1, placeholder, true);
        }
        // Committed only after the second member is added, so a household and both its members
        // become final together.
        tx.commit();
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        // Not groupId: that may already be set when adding the second member fails.
        return 0;
    }
    // Reached only after the commit, so the list never gains an entry for a household that failed
    // to store. A null partner tells the entry text that only a placeholder was stored.
    const int row = insertSorted(lstPGuests, HouseholdTexts::entryForNewHousehold(primary, partnerNamed ? &partner : nullptr),
                                 qlonglong(groupId));
    lstPGuests->setCurrentRow(row);
    return groupId;
}

// False covers a cancelled dialog as well as a failed load or store; for a failure the message has
// already been shown.
bool frmAddGuest::Add(QListWidget* lstPGuests, CDBConnection& cnnDB, const QString& Category, long CategoryID, QWidget* parent)
{
    // Declared outside the try so the dialog outlives it; construction is inside because it
    // queries the database.
    std::unique_ptr<frmAddGuest> dialog;
    try {
        dialog = std::make_unique<frmAddGuest>(cnnDB, Category, CategoryID, parent);
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return false;
    }
    if (dialog->exec() != QDialog::Accepted) return false;
    return dialog->store(lstPGuests) != 0;
}

} // namespace tavrin

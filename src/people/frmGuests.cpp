/*
 * Shows households of family and friends and lets the user edit, add and delete them. The category
 * filter fills the list on the left through categoryChosen, and selecting an entry runs
 * showHousehold, which loads that household's people, address, children and phone numbers into the
 * boxes. Edits raise two kinds of marks: marks_ holds the fields whose text changed, while
 * formalChanged_ and casualChanged_ say which name texts must be rebuilt. The fields are
 * registered with SaveOnLeave, and actions that leave a household commit the focused field or
 * rebuild the names first. Lists are refilled with their signals blocked and the selection is made
 * afterwards, so a household loads once and not for each intermediate state.
 */
#include "frmGuests.h"

#include "AppContext.h"
#include "BusyCursor.h"
#include "ChildrenGrid.h"
#include "Clock.h"
#include "DateField.h"
#include "FieldWidth.h"
#include "ListHelpers.h"
#include "NameViews.h"
#include "NumberFields.h"
#include "PlainTextLimit.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "YearlyOccurrences.h"
#include "frmAddGuest.h"
#include "frmEMail.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace tavrin {

namespace {
// A combo box that runs a step of the screen just before its list opens.
class PopupCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // May stay empty, in which case the combo opens like an ordinary one. Most combos of this
    // screen never set it.
    std::function<void()> beforePopup;
    // The step runs before the base class builds the list, so items it adds or removes already
    // appear in the popup being opened.
    void showPopup() override
    {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

// Suggestions only: the boxes built from these lists are editable, so a title or suffix outside
// them can still be typed and shown.
const QStringList kTitles{QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."), QStringLiteral("Mrs."),
                          QStringLiteral("Ms.")};
const QStringList kSuffixes{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("Jr."),
                            QStringLiteral("Sr.")};
// Stored as item data on the "All" entry of the filter, where the named categories carry 0.
// Comparing data instead of text is how the code tells "All" from a category. The same value goes
// to frmAddGuest as its CategoryID.
const long kAllCategories = 1;

// Makes an editable box that starts blank. The result is really a PopupCombo, and
// buildHouseholdPanel relies on that when it casts cboCategory_ to set its beforePopup step;
// returning another type here would break that cast.
QComboBox* editableCombo(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* combo = new PopupCombo(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Pressing Enter on a typed text must not add it to the list; the lists come from the
    // constants above or from the store.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& item : items) insertSorted(combo, item);
    // Filling an empty combo makes its first item current, so without this a new box would start
    // with a title or suffix nobody chose.
    combo->setCurrentIndex(-1);
    installTypeAhead(combo);
    return combo;
}

QLineEdit* textBox(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// A name box keeps room for a long name whole, however narrow the screen.
QLineEdit* personNameBox(const QString& name, QWidget* parent)
{
    QLineEdit* edit = textBox(name, 50, parent);
    edit->setMinimumWidth(fieldWidthFor(*edit, QStringLiteral("Christopherson")));
    return edit;
}

// An invalid date stands for "none" and gives an empty text. Otherwise the field's own display
// format is used, so the text has the form that the field itself shows.
QString dateText(const QDate& d, const DateField* field) { return d.isValid() ? d.toString(field->displayFormat()) : QString(); }
} // namespace

// Shows a text whether or not the list contains it. With kTitles, "Mr." selects its entry, while
// "Prof." is not found, findText returns -1 and the box has no current item but still reads
// "Prof.". The match is on the whole text and respects case.
void frmGuests::setComboText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // Comes after the index change, because selecting an index, including -1, overwrites the edit
    // text.
    combo->setEditText(text);
}

frmGuests::frmGuests(QWidget* parent)
    : Screen(QStringLiteral("frmGuests"), parent), store_(cnn_)
{
    // The order matters: watchChanges connects to the widgets and registerFields hands them to
    // SaveOnLeave, so both need the pointers that buildLayout sets.
    buildLayout();
    watchChanges();
    registerFields();
}

// Covers destruction while the screen is still visible. After a hideEvent the filter is already
// gone, and removing it again does nothing.
frmGuests::~frmGuests() { qApp->removeEventFilter(this); }

void frmGuests::buildLayout()
{
    lblCaption_ = new QLabel(QStringLiteral(" Family and Friends"), this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    QFont bannerFont = lblCaption_->font();
    bannerFont.setBold(true);
    bannerFont.setPointSizeF(13.5);
    lblCaption_->setFont(bannerFont);
    lblCaption_->setAutoFillBackground(true);
    lblCaption_->setBackgroundRole(QPalette::Highlight);
    lblCaption_->setForegroundRole(QPalette::HighlightedText);

    auto* namesPane = new QWidget(this);
    auto* left = new QVBoxLayout(namesPane);
    left->setContentsMargins(0, 0, 0, 0);
    cboShowCtgry_ = new PopupCombo(this);
    cboShowCtgry_->setObjectName(QStringLiteral("cboShowCtgry"));
    // Categories are read again each time the list opens, so one typed for a household since the
    // last refill can be chosen as a filter.
    static_cast<PopupCombo*>(cboShowCtgry_)->beforePopup = [this] { refillCategoryFilter(); };
    lstPGuests_ = new NameList(this);
    lstPGuests_->setObjectName(QStringLiteral("lstPGuests"));
    lstPGuests_->setToolTip(QStringLiteral("Family and Friends (Alt+Up/Down)"));
    left->addWidget(new QLabel(QStringLiteral("Show by Category:"), this));
    left->addWidget(cboShowCtgry_);
    left->addWidget(new QLabel(QStringLiteral("Family and Friends:"), this));
    left->addWidget(lstPGuests_, 1);

    auto* householdPane = new QWidget(this);
    auto* right = new QVBoxLayout(householdPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildHouseholdPanel());
    right->addWidget(buildTabs(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    layout->addWidget(namesBeside(namesPane, householdPane, this), 1);

    // QComboBox emits activated for a choice by the user and not for setCurrentIndex. Code that
    // wants categoryChosen to run therefore goes through selectAsUser, as fillCategoryFilter does.
    connect(cboShowCtgry_, &QComboBox::activated, this, &frmGuests::categoryChosen);
    connect(lstPGuests_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        // The current item is null when the list loses its selection, for example when it is
        // emptied; there is no household to load then.
        if (current) showHousehold(current);
    });
    SaveOnLeave::guardSwitch(cboShowCtgry_);
    // Mouse events of an item view arrive at its viewport and not at the view itself, so the guard
    // has to sit there.
    SaveOnLeave::guardSwitch(lstPGuests_->viewport());
    SaveOnLeave::guardSwitch(tabGuestInfo_->tabBar());
}

// Builds the upper part of the household pane: the primary person, the significant other's group
// box and the household's shared fields. In the paired arrays index 0 is the primary person and
// index 1 the significant other.
QWidget* frmGuests::buildHouseholdPanel()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);   // the screen's own margins frame it
    // Captions stand above their fields: the fields' row is then no wider than the fields, which
    // leaves the household list beside them room for its names.
    auto place = [grid, panel](int row, int col, const QString& caption, QWidget* w, int columns = 1) {
        // Each logical row takes two grid rows, caption above field: row 3, for example, uses grid
        // rows 6 and 7.
        grid->addWidget(new QLabel(caption, panel), row * 2, col, 1, columns);
        grid->addWidget(w, row * 2 + 1, col, 1, columns);
    };
    for (int i = 0; i < 2; ++i) {
        cboTitle_[i] = editableCombo(QStringLiteral("cboTitle%1").arg(i), kTitles, panel);
        cboSuffix_[i] = editableCombo(QStringLiteral("cboSuffix%1").arg(i), kSuffixes, panel);
        dtmBirthday_[i] = new DateField(panel);
        dtmBirthday_[i]->setObjectName(QStringLiteral("dtmBirthday%1").arg(i));
        lngAge_[i] = new IntField(panel);
        lngAge_[i]->setObjectName(QStringLiteral("lngAge%1").arg(i));
        // The age is computed from the birthday when a person is shown, so it cannot be typed.
        lngAge_[i]->setReadOnly(true);
    }
    for (int i = 0; i < 3; ++i) txtGName_[i] = personNameBox(QStringLiteral("txtGName%1").arg(i), panel);
    place(0, 0, QStringLiteral("Title:"), cboTitle_[0]);
    place(0, 1, QStringLiteral("First Name:"), txtGName_[0]);
    place(0, 2, QStringLiteral("Last Name"), txtGName_[1]);
    place(0, 3, QStringLiteral("Suffix:"), cboSuffix_[0]);
    place(1, 0, QStringLiteral("Casual Name:"), txtGName_[2]);
    place(1, 1, QStringLiteral("Birthday:"), dtmBirthday_[0]);
    place(1, 2, QStringLiteral("Age:"), lngAge_[0]);

    szrSignificantOther_ = new QGroupBox(panel);
    szrSignificantOther_->setObjectName(QStringLiteral("szrSignificantOther"));
    auto* partner = new QGridLayout(szrSignificantOther_);
    auto placePartner = [partner, this](int row, int col, const QString& caption, QWidget* w) {
        // The title, suffix, birthday and age boxes were created as children of the panel. Moving
        // them into the group box makes them follow its enabled state, which setHouseholdEnabled
        // uses for the second age box that it does not list.
        w->setParent(szrSignificantOther_);
        partner->addWidget(new QLabel(caption, szrSignificantOther_), row * 2, col);
        partner->addWidget(w, row * 2 + 1, col);
    };
    for (int i = 0; i < 3; ++i) txtAGName_[i] = personNameBox(QStringLiteral("txtAGName%1").arg(i), szrSignificantOther_);
    placePartner(0, 0, QStringLiteral("Title:"), cboTitle_[1]);
    placePartner(0, 1, QStringLiteral("First Name:"), txtAGName_[0]);
    placePartner(0, 2, QStringLiteral("Last Name:"), txtAGName_[1]);
    placePartner(0, 3, QStringLiteral("Suffix:"), cboSuffix_[1]);
    placePartner(1, 0, QStringLiteral("Casual Name:"), txtAGName_[2]);
    placePartner(1, 1, QStringLiteral("Birthday:"), dtmBirthday_[1]);
    placePartner(1, 2, QStringLiteral("Age:"), lngAge_[1]);
    // Grid row 4 is where logical row 2 would start, which is why the calls to place jump from row
    // 1 to row 3. The box spans all four columns.
    grid->addWidget(szrSignificantOther_, 4, 0, 1, 4);

    dtmAnniversary_ = new DateField(panel);
    dtmAnniversary_->setObjectName(QStringLiteral("dtmAnniversary"));
    txtHPhone_ = textBox(QStringLiteral("txtHPhone"), 17, panel);
    txtHPhone_->setMinimumWidth(fieldWidthFor(*txtHPhone_, QStringLiteral("(000) 000-0000")));   // whole however narrow the screen
    // The household's own fields share a row, the category reaching under the suffix, which leaves
    // the people's rows room for their names.
    cboCategory_ = editableCombo(QStringLiteral("cboCategory"), {}, panel);
    cboCategory_->setMinimumContentsLength(12);   // a category's name whole, however narrow the screen
    static_cast<PopupCombo*>(cboCategory_)->beforePopup = [this] { ComboSelectText(cboCategory_, cboCategory_->currentText()); };
    place(3, 0, QStringLiteral("Anniversary:"), dtmAnniversary_);
    place(3, 1, QStringLiteral("Home Phone:"), txtHPhone_);
    place(3, 2, QStringLiteral("Category:"), cboCategory_, 2);
    return panel;
}

// The order of the addTab calls fixes the tab numbers: 0 address, 1 children, 2 phone and e-mail,
// 3 notes. tabChanged tests for 1 and 2, and other methods return to 0, so moving a tab means
// changing those numbers too.
QWidget* frmGuests::buildTabs()
{
    tabGuestInfo_ = new QTabWidget(this);
    tabGuestInfo_->setObjectName(QStringLiteral("tabGuestInfo"));

    fraTabGInfo0_ = new QWidget(tabGuestInfo_);
    fraTabGInfo0_->setObjectName(QStringLiteral("fraTabGInfo0"));
    auto* address = new QFormLayout(fraTabGInfo0_);
    txtStreet_ = new QPlainTextEdit(fraTabGInfo0_);
    txtStreet_->setObjectName(QStringLiteral("txtGAddress0"));
    limitPlainTextLength(txtStreet_, 255);
    // Index 0 of this array is not used in the loops and connections here, because the street is a
    // multi-line box of its own, txtStreet_, that carries the object name txtGAddress0.
    txtGAddress_[1] = textBox(QStringLiteral("txtGAddress1"), 10, fraTabGInfo0_);
    txtGAddress_[2] = textBox(QStringLiteral("txtGAddress2"), 50, fraTabGInfo0_);
    cboCity_ = editableCombo(QStringLiteral("cboCity"), {}, fraTabGInfo0_);
    cboState_ = editableCombo(QStringLiteral("cboState"), {}, fraTabGInfo0_);
    address->addRow(QStringLiteral("Street Address:"), txtStreet_);
    address->addRow(QStringLiteral("City:"), cboCity_);
    address->addRow(QStringLiteral("State:"), cboState_);
    address->addRow(QStringLiteral("Postal Code:"), txtGAddress_[1]);
    address->addRow(QStringLiteral("Country:"), txtGAddress_[2]);
    tabGuestInfo_->addTab(fraTabGInfo0_, QStringLiteral("Add&ress"));

    children_ = new ChildrenGrid(cnn_, tabGuestInfo_);
    // The grid asks for the household through these callbacks, so it gets the selection and last
    // name as they stand at the time of the call. With nothing selected the id is 0.
    children_->setHousehold([this] { return lstPGuests_->currentItem() ? lstPGuests_->currentItem()->data(Qt::UserRole).toLongLong() : 0; },
                            [this] { return txtGName_[1]->text(); });
    connect(children_, &ChildrenGrid::namesChanged, this, [this] { markNames(true, true); });
    tabGuestInfo_->addTab(children_, QStringLiteral("&Children"));

    auto* contacts = new QWidget(tabGuestInfo_);
    auto* contactGrid = new QHBoxLayout(contacts);
    auto* members = new QVBoxLayout;
    lstFamily_ = new QListWidget(contacts);
    lstFamily_->setObjectName(QStringLiteral("lstFamily"));
    members->addWidget(new QLabel(QStringLiteral("Family Members:"), contacts));
    members->addWidget(lstFamily_);
    auto* numbers = new QFormLayout;
    // The order work, business mobile, personal mobile, fax is shared by these captions, the
    // columns in registerFields and the values in memberChosen. All three must change together, or
    // numbers would appear or be saved under the wrong caption.
    const char* phoneCaptions[] = {"Work:", "Business Mobile:", "Personal Mobile:", "FAX:"};
    for (int i = 0; i < 4; ++i) {
        txtPhone_[i] = textBox(QStringLiteral("txtPhone%1").arg(i), 17, contacts);
        numbers->addRow(QLatin1String(phoneCaptions[i]), txtPhone_[i]);
    }
    const char* mailCaptions[] = {"Personal E-Mail:", "Business E-Mail:"};
    for (int i = 0; i < 2; ++i) {
        txtEMail_[i] = textBox(QStringLiteral("txtEMail%1").arg(i), 100, contacts);
        // An ordinary address whole beside the widest household names.
        txtEMail_[i]->setMinimumWidth(fieldWidthFor(*txtEMail_[i], QStringLiteral("christopher.worthington@work.example")));
        numbers->addRow(QLatin1String(mailCaptions[i]), txtEMail_[i]);
    }
    contactGrid->addLayout(members);
    contactGrid->addLayout(numbers);
    tabGuestInfo_->addTab(contacts, QStringLiteral("&Phone/E-Mail"));

    txtGNotes_ = new QPlainTextEdit(tabGuestInfo_);
    txtGNotes_->setObjectName(QStringLiteral("txtGNotes"));
    tabGuestInfo_->addTab(txtGNotes_, QStringLiteral("&N&otes"));

    // Connected after the tabs are in place: adding the first tab makes it current and emits
    // currentChanged, which would otherwise call tabChanged during construction.
    connect(tabGuestInfo_, &QTabWidget::currentChanged, this, &frmGuests::tabChanged);
    connect(lstFamily_, &QListWidget::currentItemChanged, this, [this] { memberChosen(); });
    SaveOnLeave::guardSwitch(lstFamily_->viewport());
    return tabGuestInfo_;
}

// Connects the two kinds of change marks. textChanged and editTextChanged also fire when code
// fills a box, so loading a household can put fields into marks_. textEdited fires for typing
// only, so filling the name boxes does not make the name texts out of date.
void frmGuests::watchChanges()
{
    auto mark = [this](QObject* field) { marks_.insert(field); };
    for (QLineEdit* e : {txtGName_[0], txtGName_[1], txtGName_[2], txtAGName_[0], txtAGName_[1], txtAGName_[2],
                         txtGAddress_[1], txtGAddress_[2], txtHPhone_, txtPhone_[0], txtPhone_[1], txtPhone_[2],
                         txtPhone_[3], txtEMail_[0], txtEMail_[1]})
        connect(e, &QLineEdit::textChanged, this, [mark, e] { mark(e); });
    for (QComboBox* c : {cboTitle_[0], cboTitle_[1], cboSuffix_[0], cboSuffix_[1], cboCategory_, cboCity_, cboState_})
        connect(c, &QComboBox::editTextChanged, this, [mark, c] { mark(c); });
    for (QPlainTextEdit* t : {txtStreet_, txtGNotes_}) connect(t, &QPlainTextEdit::textChanged, this, [mark, t] { mark(t); });

    // Typing in a name field makes both name texts of the household out of date.
    for (QLineEdit* e : {txtGName_[0], txtGName_[1], txtGName_[2], txtAGName_[0], txtAGName_[1], txtAGName_[2],
                         cboSuffix_[0]->lineEdit(), cboSuffix_[1]->lineEdit()})
        connect(e, &QLineEdit::textEdited, this, [this] { markNames(true, true); });
    // Keys in the title, city and state boxes, and characters in the address, are watched here.
    // A combo box hands its keys to its line edit directly, so both are watched.
    for (QComboBox* c : {cboTitle_[0], cboTitle_[1], cboCity_, cboState_}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    txtStreet_->installEventFilter(this);
    // Watched for two reasons: these boxes have their text selected on gaining focus, and the two
    // address boxes among them report typed characters. A key press can reach eventFilter twice,
    // through the application and through the widget, which is harmless because raising a flag
    // twice changes nothing.
    for (QLineEdit* e : {txtGName_[0], txtGName_[1], txtGName_[2], txtAGName_[0], txtAGName_[1], txtAGName_[2],
                         txtGAddress_[1], txtGAddress_[2], txtPhone_[0], txtPhone_[1], txtPhone_[2], txtPhone_[3]})
        e->installEventFilter(this);
}

// Gives SaveOnLeave the handler for each editable field. A field added to the screen needs an
// entry here as well as in watchChanges, since marking a change and handling the field's exit are
// separate steps.
void frmGuests::registerFields()
{
    SaveOnLeave& saver = SaveOnLeave::instance();
    saver.add(cboTitle_[0], [this] { return primaryTitleLeft(); });
    saver.add(cboSuffix_[0], [this] { return primarySuffixLeft(); });
    saver.add(cboTitle_[1], [this] { return partnerTitleLeft(); });
    saver.add(cboSuffix_[1], [this] { return partnerSuffixLeft(); });
    for (int i = 0; i < 3; ++i) {
        saver.add(txtGName_[i], [this, i] { return primaryNameLeft(i); });
        saver.add(txtAGName_[i], [this, i] { return partnerNameLeft(i); });
    }
    saver.add(txtStreet_, [this] { return householdFieldLeft(HouseholdColumn::Address); });
    saver.add(txtGAddress_[1], [this] { return householdFieldLeft(HouseholdColumn::PostalCode); });
    saver.add(txtGAddress_[2], [this] { return householdFieldLeft(HouseholdColumn::Country); });
    saver.add(cboCity_, [this] { return householdFieldLeft(HouseholdColumn::City); });
    saver.add(cboState_, [this] { return householdFieldLeft(HouseholdColumn::State); });
    saver.add(cboCategory_, [this] { return householdFieldLeft(HouseholdColumn::Category); });
    saver.add(txtHPhone_, [this] { return householdFieldLeft(HouseholdColumn::HomePhone); });
    saver.add(txtGNotes_, [this] { return householdFieldLeft(HouseholdColumn::Notes); });
    const GuestColumn phones[] = {GuestColumn::WorkPhone, GuestColumn::BusinessMobile, GuestColumn::PersonalMobile, GuestColumn::Fax};
    // The lambda copies i and the whole phones array, because both are locals that are gone by the
    // time a field is left.
    for (int i = 0; i < 4; ++i) saver.add(txtPhone_[i], [this, i, phones] { return memberFieldLeft(phones[i], txtPhone_[i]); });
    saver.add(txtEMail_[0], [this] { return memberFieldLeft(GuestColumn::PersonalEMail, txtEMail_[0]); });
    saver.add(txtEMail_[1], [this] { return memberFieldLeft(GuestColumn::BusinessEMail, txtEMail_[1]); });
    for (int i = 0; i < 2; ++i) saver.add(dtmBirthday_[i], [this, i] { return birthdayLeft(i); });
    saver.add(dtmAnniversary_, [this] { return anniversaryLeft(); });
}

// The application-wide filter is in place only while the screen is visible, so Alt+Up/Down reaches
// it from whichever of its widgets has the focus. The data is loaded on the first show and not in
// the constructor.
void frmGuests::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    qApp->installEventFilter(this);
    if (!loaded_) {
        // Set before the load, so a further show event arriving while loadScreen runs, for
        // instance around its error box, does not start a second load.
        loaded_ = true;
        loadScreen();
    }
}

void frmGuests::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    Screen::hideEvent(event);
}

// Fills the lists and settings and ends by choosing "All", which in turn loads the first
// household. The formats and label settings must therefore be ready before that last call. On a
// database error the remaining steps are skipped and the message gives the last value of step.
void frmGuests::loadScreen()
{
    const BusyCursor busy;
    int step = 0;   // where the load stood, for its error box
    try {
        AppContext& context = AppContext::current();
        // dateText formats with each field's display format, so the formats must be set before a
        // household is filled in.
        for (DateField* f : {dtmBirthday_[0], dtmBirthday_[1], dtmAnniversary_, children_->dateEditor()})
            f->setDisplayFormat(context.DateFormat());
        step = 2;
        // Kept for refreshNames, which passes these three settings on whenever it builds a
        // household's name texts.
        labelConfig_ = context.GroupLabelConfig();
        separator_ = context.GroupSeparator();
        showChildrenAs_ = context.GroupShowChildNameAs();
        step = 4;
        // Both queries run before the loop touches either box, so if one fails both boxes keep
        // their contents. Blocking the signals keeps the refill from marking the city and state as
        // changed.
        for (const auto& [combo, values] : {std::pair{cboCity_, store_.cities()}, std::pair{cboState_, store_.states()}}) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            combo->addItems(values);
            combo->setCurrentIndex(-1);
        }
        const QStringList boxCategories = store_.categories();
        step = 5;
        {
            const QSignalBlocker quiet(cboCategory_);
            cboCategory_->clear();
            cboCategory_->addItems(boxCategories);
            cboCategory_->setCurrentIndex(-1);
        }
        step = 8;
        const QStringList filterCategories = store_.categories();
        step = 9;
        // The category selection that choosing "All" runs reports its own failures.
        fillCategoryFilter(filterCategories, std::nullopt);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An Unexpected Error has occurred in frmGuests line: %1\r\n%2:%3").arg(step).arg(e.code).arg(e.text),
                         MsgIcon::Warning);
    }
}

// Refills the filter while keeping the user's choice, whose text is taken before the list is
// cleared. If the read fails, the failure is reported and the filter is left with "All" alone,
// which then becomes the selection.
void frmGuests::refillCategoryFilter()
{
    const QString remembered = cboShowCtgry_->currentText();
    QStringList categories;
    try {
        categories = store_.categories();
    } catch (const DbError& e) {
        reportFailure(e);
    }
    fillCategoryFilter(categories, remembered);
}

// Rebuilds the filter and chooses an entry: the first whose text equals keep, otherwise "All". If
// "Work" is kept but no longer among the categories, the loop leaves chosen at -1 and findData(1)
// finds "All". Without a value in keep the loop ends at once.
void frmGuests::fillCategoryFilter(const QStringList& categories, const std::optional<QString>& keep)
{
    int chosen = -1;
    {
        const QSignalBlocker quiet(cboShowCtgry_);
        cboShowCtgry_->clear();
        for (const QString& category : categories) cboShowCtgry_->addItem(category, 0);
        insertSorted(cboShowCtgry_, QStringLiteral("All"), qlonglong(kAllCategories));
        // The empty category is remembered like any other text.
        for (int i = 0; keep && i < cboShowCtgry_->count() && chosen < 0; ++i)
            if (cboShowCtgry_->itemText(i) == *keep) chosen = i;
        if (chosen < 0) chosen = cboShowCtgry_->findData(qlonglong(kAllCategories));
    }
    // Outside the blocked scope, since this selection is meant to run categoryChosen and so reload
    // the household list.
    selectAsUser(cboShowCtgry_, chosen);
}

// Rebuilds a household's name texts: the label is created first, then UpdateFamilyNames runs with
// 1 for the formal and 2 for the casual text, each if its flag is up. With always set and both
// flags down, the label is created but neither update runs. Both flags are down afterwards in
// every case.
void frmGuests::refreshNames(long groupId, bool always)
{
    if (always || formalChanged_ || casualChanged_) {
        names_.CreateLabelForGroup(groupId, labelConfig_, separator_, showChildrenAs_, cnn_);
        if (formalChanged_) names_.UpdateFamilyNames(groupId, 1);
        if (casualChanged_) names_.UpdateFamilyNames(groupId, 2);
    }
    formalChanged_ = casualChanged_ = false;
}

// Flags are only raised here, never lowered: after markNames(true, true), a call of
// markNames(true, false) leaves the casual flag up.
void frmGuests::markNames(bool formal, bool casual)
{
    formalChanged_ = formalChanged_ || formal;
    casualChanged_ = casualChanged_ || casual;
}

void frmGuests::setTool(const char* tool, bool on)
{
    // Without a shell there is no toolbar to switch, and the call does nothing.
    if (!shell()) return;
    if (on) shell()->EnableTool(QLatin1String(tool));
    else shell()->DisableTool(QLatin1String(tool));
}

// Reloads the household list for the chosen category and shows its first entry. If reading fails,
// it returns before the list is touched, so the previous entries remain.
void frmGuests::categoryChosen()
{
    const BusyCursor busy;
    // The names of the household on screen are finished now, while shown_ still identifies it; a
    // few lines on, another household takes its place.
    if (shown_) refreshNames(shown_->groupId, false);
    formalChanged_ = casualChanged_ = false;
    // If the children tab was open, this runs tabChanged, which commits a birthday still being
    // edited there before the list changes.
    tabGuestInfo_->setCurrentIndex(0);

    const bool all = cboShowCtgry_->currentData().toLongLong() == kAllCategories;
    QList<HouseholdEntry> entries;
    try {
        // No value asks for the households of every category. The text is passed even when empty,
        // so the empty category works as a filter of its own.
        entries = store_.entries(all ? std::nullopt : std::optional<QString>(cboShowCtgry_->currentText()));
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An Unexpected Error has occurred at in frmGuests.cboShowCtgry_Click: \r\n%1:%2")
                             .arg(e.code)
                             .arg(e.text),
                         MsgIcon::Warning);
        return;
    }
    {
        // Clearing the list would report a change of the current item. The household is loaded
        // once, by selectRow below.
        const QSignalBlocker quiet(lstPGuests_);
        lstPGuests_->clear();
        for (const HouseholdEntry& entry : entries) {
            auto* item = new QListWidgetItem(entry.text, lstPGuests_);
            item->setData(Qt::UserRole, qlonglong(entry.groupId));
        }
    }
    if (entries.isEmpty()) {
        blankHousehold();
        setHouseholdEnabled(false);
        setTool("btnDelete", false);
        setTool("btnEMail", false);
        return;
    }
    // Must come before selectRow: it also enables the significant other's birthday, which showing
    // a household without a named partner then disables again.
    setHouseholdEnabled(true);
    // Under a category filter the household's category is locked. This follows setHouseholdEnabled
    // because that call has just enabled the box.
    cboCategory_->setEnabled(all);
    selectRow(0);
    setTool("btnDelete", true);
    setTool("btnEMail", true);
}

void frmGuests::setHouseholdEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lstPGuests_, cboTitle_[0], txtGName_[0], txtGName_[1], txtGName_[2],
                                                      cboSuffix_[0], lngAge_[0], dtmBirthday_[0], dtmBirthday_[1],
                                                      cboCategory_, txtHPhone_, dtmAnniversary_, cboTitle_[1],
                                                      txtAGName_[0], txtAGName_[1], txtAGName_[2], cboSuffix_[1],
                                                      szrSignificantOther_, fraTabGInfo0_, tabGuestInfo_})
        w->setEnabled(on);
}

void frmGuests::blankHousehold()
{
    for (QComboBox* c : {cboTitle_[0], cboSuffix_[0], cboCategory_, cboCity_, cboState_, cboTitle_[1], cboSuffix_[1]}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QLineEdit* e : {txtGName_[0], txtGName_[1], txtGName_[2], txtAGName_[0], txtAGName_[1], txtAGName_[2],
                         txtGAddress_[1], txtGAddress_[2], txtHPhone_})
        e->clear();
    txtStreet_->clear();
    for (FieldEdit* f : std::initializer_list<FieldEdit*>{dtmBirthday_[0], dtmBirthday_[1], dtmAnniversary_, lngAge_[0], lngAge_[1]})
        f->setValue(QVariant());
    // With no household recorded as shown, categoryChosen and Add skip their name refresh.
    shown_.reset();
    partner_.reset();
}

// Replaces the household on screen by the one whose id the entry carries. Each household is
// expected to have a second person's record, so a missing one is added as a placeholder and read
// back, which leaves partner_ set for later steps.
void frmGuests::showHousehold(QListWidgetItem* item)
{
    const BusyCursor busy;
    // Uses currentGroupId_ while it still names the household being left; after the assignment
    // below, the refresh would apply to the new one.
    refreshNames(currentGroupId_, true);
    children_->hideEditor();
    currentGroupId_ = long(item->data(Qt::UserRole).toLongLong());
    try {
        shown_ = store_.household(currentGroupId_);
        if (shown_) fillHousehold(*shown_);
        partner_ = store_.significantOther(currentGroupId_);
        if (!partner_) {
            clearPartnerPanel();
            store_.addPlaceholder(currentGroupId_, primaryFields());
            partner_ = store_.significantOther(currentGroupId_);
        } else {
            fillPartner();
        }
        loadChildren();
        loadFamilyMembers();
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
    }
    // The new household starts with both flags down, so nothing raised during loading is taken for
    // an edit by the user.
    formalChanged_ = casualChanged_ = false;
}

void frmGuests::fillHousehold(const HouseholdRecord& h)
{
    setComboText(cboTitle_[0], h.names.title);
    txtGName_[0]->setText(h.names.first);
    txtGName_[1]->setText(h.names.last);
    setComboText(cboSuffix_[0], h.names.suffix);
    txtGName_[2]->setText(h.names.casual);
    dtmBirthday_[0]->setText(dateText(h.birthday, dtmBirthday_[0]));
    setComboText(cboCategory_, h.category);
    dtmAnniversary_->setText(dateText(h.anniversary, dtmAnniversary_));
    txtHPhone_->setText(h.homePhone);
    const int age = YearlyOccurrences::ageInYears(h.birthday, Clock::today());
    // A negative age means there is none to show and leaves the box empty, while 0 is a real age
    // and is shown for a child under one year.
    lngAge_[0]->setValue(age < 0 ? QVariant() : QVariant(age));
    txtStreet_->setPlainText(h.address);
    setComboText(cboCity_, h.city);
    setComboText(cboState_, h.state);
    txtGAddress_[1]->setText(h.postalCode);
    txtGAddress_[2]->setText(h.country);
    txtGNotes_->setPlainText(h.notes);
}

void frmGuests::clearPartnerPanel()
{
    setComboText(cboTitle_[1], QString());
    for (QLineEdit* e : txtAGName_) e->clear();
    setComboText(cboSuffix_[1], QString());
    dtmBirthday_[1]->setText(QString());
    // Without a named significant other there is nobody to hold a birthday. The name boxes are not
    // disabled here, so a partner can still be entered.
    dtmBirthday_[1]->setEnabled(false);
    lngAge_[1]->setValue(QVariant());
}

void frmGuests::fillPartner()
{
    // A Guest Of placeholder is a stored record but not a named person, so it is shown just like
    // no partner at all.
    if (!partner_ || partner_->guestOf) {
        clearPartnerPanel();
        return;
    }
    dtmBirthday_[1]->setEnabled(true);
    setComboText(cboTitle_[1], partner_->names.title);
    txtAGName_[0]->setText(partner_->names.first);
    txtAGName_[1]->setText(partner_->names.last);
    txtAGName_[2]->setText(partner_->names.casual);
    setComboText(cboSuffix_[1], partner_->names.suffix);
    dtmBirthday_[1]->setText(dateText(partner_->birthday, dtmBirthday_[1]));
    const int age = YearlyOccurrences::ageInYears(partner_->birthday, Clock::today());
    lngAge_[1]->setValue(age < 0 ? QVariant() : QVariant(age));
}

void frmGuests::loadChildren() { children_->load(currentGroupId_); }

// Reads the household's contacts and shows the first member's. With no members, memberGuestId_
// stays 0 and the contact boxes are not refilled.
void frmGuests::loadFamilyMembers()
{
    contacts_ = store_.contacts(currentGroupId_);
    memberGuestId_ = 0;
    {
        const QSignalBlocker quiet(lstFamily_);
        lstFamily_->clear();
        for (const MemberContact& m : contacts_) {
            auto* item = new QListWidgetItem(m.name, lstFamily_);
            item->setData(Qt::UserRole, qlonglong(m.guestId));
        }
    }
    // The signals are live again here, so selecting the first row runs memberChosen, which fills
    // the boxes and sets memberGuestId_.
    if (lstFamily_->count() > 0) lstFamily_->setCurrentRow(0);
}

// Looks the selected member up by id in contacts_, the copy that loadFamilyMembers read, so
// switching between members needs no database access. Without a selection the boxes and
// memberGuestId_ stay as they are.
void frmGuests::memberChosen()
{
    const QListWidgetItem* item = lstFamily_->currentItem();
    if (!item) return;
    const long guestId = long(item->data(Qt::UserRole).toLongLong());
    for (const MemberContact& m : contacts_) {
        if (m.guestId != guestId) continue;
        memberGuestId_ = guestId;
        const QString values[] = {m.workPhone, m.businessMobile, m.personalMobile, m.fax};
        for (int i = 0; i < 4; ++i) txtPhone_[i]->setText(values[i]);
        txtEMail_[0]->setText(m.personalEMail);
        txtEMail_[1]->setText(m.businessEMail);
    }
}

void frmGuests::tabChanged(int index)
{
    // shownTab_ still holds the tab being left, because it is updated on the next line. Leaving
    // the children tab commits a birthday whose editor is still open.
    if (shownTab_ == 1) children_->commitPendingBirthday();
    shownTab_ = index;
    try {
        // The children and the contacts are read again whenever their tab opens, so they reflect
        // edits made elsewhere on the screen in the meantime.
        if (index == 1) loadChildren();
        if (index == 2) loadFamilyMembers();
    } catch (const DbError& e) {
        reportFailure(e);
    }
}

// Makes sure the household in the given row is loaded. Setting the current row to the value it
// already has emits no signal, so in that case showHousehold is called directly. A row without an
// item, such as -1, loads nothing.
void frmGuests::selectRow(int row)
{
    if (lstPGuests_->currentRow() == row) {
        if (QListWidgetItem* item = lstPGuests_->item(row)) showHousehold(item);
    } else {
        lstPGuests_->setCurrentRow(row);
    }
}

// Gives the current entry a new text and moves it to its sorted place. In a list A, B, C, renaming
// B to Z removes row 1 and inserts the entry again at row 2, which is then selected and its
// household reloaded.
void frmGuests::replaceEntry(const QString& text)
{
    QListWidgetItem* current = lstPGuests_->currentItem();
    if (!current) return;
    // Copied out first, because the item that holds it is deleted before the new one is inserted.
    const QVariant groupId = current->data(Qt::UserRole);
    int row = 0;
    {
        const QSignalBlocker quiet(lstPGuests_);
        // takeItem hands ownership to the caller, so the item has to be deleted here.
        delete lstPGuests_->takeItem(lstPGuests_->row(current));
        row = insertSorted(lstPGuests_, text, groupId);
    }
    selectRow(row);
}

// Moves the list selection by step, -1 or 1. A refused commit of the focused field stops the move
// and returns false. At either end of the list the selection stays put, yet the result is still
// true.
bool frmGuests::moveSelection(int step)
{
    QWidget* focused = QApplication::focusWidget();
    if (!SaveOnLeave::commitFocused(this)) return false;
    const int row = lstPGuests_->currentRow() + step;
    if (row >= 0 && row < lstPGuests_->count()) lstPGuests_->setCurrentRow(row);
    // Loading the next household can disable the box that had the focus, as with the birthday of a
    // partner who is not there; the street box takes the focus then.
    if (focused && focused->isEnabled() && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
    else txtStreet_->setFocus(Qt::OtherFocusReason);
    return true;
}

// Sees the events of the watched boxes and, while the screen is visible, those of the whole
// application. That is why the Alt+Up/Down branch checks that the widget belongs to this screen. A
// held key moves one household, because auto-repeats are not acted on.
bool frmGuests::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        if ((key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && w
            && (w == this || isAncestorOf(w)) && !key->isAutoRepeat()) {
            moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
            // Consumed even when the selection did not move; otherwise a combo box with the focus
            // would open its list on Alt+Down.
            return true;
        }
        // A typed character in the address makes the formal texts out of date; Delete does not.
        if ((watched == txtStreet_ || watched == txtGAddress_[1] || watched == txtGAddress_[2]) && !key->text().isEmpty()
            && key->key() != Qt::Key_Delete)
            markNames(true, false);
    } else if (type == QEvent::KeyRelease) {
        // Titles appear in both name texts, so a key released there marks both, while city and
        // state mark the formal one alone.
        auto isBox = [watched](QComboBox* c) { return watched == c || watched == c->lineEdit(); };
        if (isBox(cboTitle_[0]) || isBox(cboTitle_[1])) markNames(true, true);
        if (isBox(cboCity_) || isBox(cboState_)) markNames(true, false);
    } else if (type == QEvent::FocusIn) {
        // Queued so that the selection happens after the box has handled the focus change and a
        // mouse click that caused it; done at once, the click would clear it by placing the
        // cursor.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return Screen::eventFilter(watched, event);
}

void frmGuests::Add()
{
    if (!SaveOnLeave::commitFocused(this)) return;
    const QString category = cboShowCtgry_->currentText();
    const long categoryId = long(cboShowCtgry_->currentData().toLongLong());
    // The dialog selects the household it adds, which replaces the one on screen, so the pending
    // names of the current one are finished first.
    if (shown_) refreshNames(shown_->groupId, false);
    formalChanged_ = casualChanged_ = false;
    if (!frmAddGuest::Add(lstPGuests_, cnn_, category, categoryId, this)) return;
    // One entry after adding means the list was empty before, so the fields and the delete button
    // were still disabled.
    if (lstPGuests_->count() == 1) {
        setHouseholdEnabled(true);
        cboCategory_->setEnabled(categoryId == kAllCategories);
        setTool("btnDelete", true);
    }
    tabGuestInfo_->setCurrentIndex(0);
    if (txtStreet_->isVisible()) txtStreet_->setFocus(Qt::OtherFocusReason);
    // Has to follow the dialog: showing the new household lowers both flags, and raising them here
    // makes the next refresh build both of its name texts.
    markNames(true, true);
}

// Removes the selected household after a confirmation. The database comes first: if the deletion
// fails, the entry and the fields stay as they were.
void frmGuests::Delete()
{
    QListWidgetItem* item = lstPGuests_->currentItem();
    if (!item) return;
    const QString name = (txtGName_[0]->text() + QLatin1Char(' ') + txtGName_[1]->text()).trimmed();
    const QString question = QStringLiteral("Are you sure that you want to remove ") + name + QStringLiteral(" from the ")
                             + QStringLiteral("list of Family and Friends?  All information about ") + name
                             + QStringLiteral(" will be removed ") + QStringLiteral("including any significant other or children.");
    // Answering No keeps the household's pending name rebuild.
    if (prompt().question(question, YesNo, Yes, MsgIcon::Question) != Yes) return;

    const BusyCursor busy;
    // Row and id are read before the entry is destroyed below.
    const int row = lstPGuests_->row(item);
    const long groupId = long(item->data(Qt::UserRole).toLongLong());
    try {
        store_.deleteHousehold(groupId);
    } catch (const DbError& e) {
        reportFailure(e);
        return;
    }
    {
        // Keeps the removal from loading a neighbouring household on its own; the choice is made
        // by selectRow further down.
        const QSignalBlocker quiet(lstPGuests_);
        delete lstPGuests_->takeItem(row);
    }
    children_->load(0);
    // showHousehold starts by refreshing the names for the id it last showed, here the deleted
    // one. With both flags down, that refresh does not call UpdateFamilyNames for it.
    formalChanged_ = casualChanged_ = false;
    if (lstPGuests_->count() > 0) {
        // Selects the entry above the removed one: deleting row 3 selects row 2, and deleting row
        // 0 selects the new row 0.
        selectRow(row > 0 ? row - 1 : 0);
        return;
    }
    blankHousehold();
    // blankHousehold does not touch the notes and the phone boxes, so they are emptied here.
    // Clearing a box marks it as changed, which is why the marks are removed after this.
    txtGNotes_->clear();
    for (QLineEdit* e : txtPhone_) e->clear();
    // Emptied fields write nothing when they are left.
    for (QObject* f : std::initializer_list<QObject*>{cboTitle_[0], txtGName_[0], txtGName_[1], txtGName_[2], cboSuffix_[0],
                                                      txtStreet_, txtGAddress_[1], txtGAddress_[2], cboCity_, cboState_,
                                                      cboCategory_, cboTitle_[1], txtAGName_[0], txtAGName_[1], txtAGName_[2],
                                                      cboSuffix_[1], txtGNotes_, txtPhone_[0], txtPhone_[1], txtPhone_[2],
                                                      txtPhone_[3]})
        marks_.remove(f);
    setHouseholdEnabled(false);
    setTool("btnDelete", false);
}

void frmGuests::email()
{
    frmEMail::CreateEMail(frmEMail::FamilyAndFriends, -1, this);
}

// Commits what is still being edited, then rebuilds the names; they come last because both commits
// can still change them. It returns false when the focused field refuses. After givenUp the result
// is true, but the names are left alone.
bool frmGuests::commitPending()
{
    children_->commitPendingBirthday();
    if (!SaveOnLeave::commitFocused(this)) return false;
    if (SaveOnLeave::givenUp()) return true;
    if (QListWidgetItem* item = lstPGuests_->currentItem()) refreshNames(long(item->data(Qt::UserRole).toLongLong()), true);
    return true;
}

} // namespace tavrin

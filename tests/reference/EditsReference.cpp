#include "ActionSteps.h"
#include "AllScreens.h"
#include "CDBConnection.h"
#include "CellFormat.h"
#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "FieldEdit.h"
#include "NumberFields.h"
#include "DateField.h"
#include "DateTimeField.h"
#include "TimeField.h"
#include "RecordGridModel.h"
#include "ReferenceRun.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "ShellTables.h"
#include "StartUp.h"
#include "TestEnvironment.h"
#include "frmMDI.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

// Named apart: the reference run is built as one unit, and other kinds have helpers of these names.
namespace edits {
namespace {

const char* const kDesktops[] = {"C", "en_US", "de_DE", "fr_CA"};

// Small: every screen's first rows are what is edited, and the kind runs in every CI run.
constexpr int kHouseholds = 12;

// The values a person types, as the desktop shows them: a money amount with its decimal mark
// and grouping, a count, a date and a time in the program's own display forms, a text.
const double kAmount = 1234.5;
const double kPrice = 3.75;
const double kNumber = 2.5;
const qlonglong kCount = 12;
const QDate kDate(2026, 7, 4);
const QTime kTime(18, 30);
const QString kText = QStringLiteral("Côté & Fils");
// A dialog's texts differ from the screen's: a name the screen's own edits gave is taken.
const QString kDialogText = QStringLiteral("Müller-Lüdenscheidt");

QString typedFor(ValueKind kind)
{
    const QLocale here;
    switch (kind) {
    case ValueKind::Money: return here.toString(kAmount, 'f', 2);
    case ValueKind::Price: return here.toString(kPrice, 'f', 2);
    case ValueKind::Number: return here.toString(kNumber, 'f', 1);
    case ValueKind::Int: return here.toString(kCount);
    case ValueKind::Date: return formatCell(ValueKind::Date, kDate.toString(Qt::ISODate));
    case ValueKind::Time: return formatCell(ValueKind::Time, kTime.toString(QStringLiteral("HH:mm:ss")));
    case ValueKind::DateTime: return formatCell(ValueKind::DateTime, QDateTime(kDate, kTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default: return kText;
    }
}

// What a field of the field kit is typed with: its kind's value as the field shows it.
QString typedFor(QWidget* field)
{
    if (qobject_cast<MoneyField*>(field)) return typedFor(ValueKind::Money);
    if (qobject_cast<NumberField*>(field)) return typedFor(ValueKind::Number);
    if (qobject_cast<IntField*>(field) || qobject_cast<QAbstractSpinBox*>(field)) return typedFor(ValueKind::Int);
    if (auto* date = qobject_cast<DateField*>(field)) return date->formatStored(kDate.toString(Qt::ISODate));
    if (auto* time = qobject_cast<TimeField*>(field)) return time->formatStored(kTime.toString(QStringLiteral("HH:mm:ss")));
    if (auto* when = qobject_cast<DateTimeField*>(field))
        return when->formatStored(QDateTime(kDate, kTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return kText;
}

QString kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text: return QStringLiteral("text");
    case ValueKind::Bool: return QStringLiteral("box");
    case ValueKind::Date: return QStringLiteral("date");
    case ValueKind::Time: return QStringLiteral("time");
    case ValueKind::DateTime: return QStringLiteral("date and time");
    case ValueKind::Int: return QStringLiteral("count");
    case ValueKind::Number: return QStringLiteral("number");
    case ValueKind::Money: return QStringLiteral("amount");
    case ValueKind::Price: return QStringLiteral("unit price");
    case ValueKind::Choice: return QStringLiteral("list");
    case ValueKind::Ellipsis: return QStringLiteral("button");
    }
    return {};
}

// What an editable cell holds: the grid model's own kind, or the kind its value reads as;
// none when the user cannot change the cell (`editable`: the grid opens editors at all).
std::optional<ValueKind> kindOf(const QAbstractItemModel* model, const QModelIndex& cell, bool editable)
{
    const Qt::ItemFlags flags = model->flags(cell);
    if (auto* records = qobject_cast<const RecordGridModel*>(model)) {
        const GridColumn& column = records->columnAt(cell.column());
        if (!column.writable || column.hidden) return std::nullopt;
        if (column.kind == ValueKind::Bool || column.kind == ValueKind::Ellipsis || (flags & Qt::ItemIsEditable)) return column.kind;
        return std::nullopt;
    }
    if ((flags & Qt::ItemIsUserCheckable) && cell.data(Qt::CheckStateRole).isValid()) return ValueKind::Bool;
    if (!(flags & Qt::ItemIsEditable) || !editable) return std::nullopt;
    const QVariant value = cell.data(Qt::EditRole);
    if (value.typeId() == QMetaType::QString) {
        bool whole = false, number = false;
        QLocale().toLongLong(value.toString(), &whole);
        QLocale().toDouble(value.toString(), &number);
        if (whole) return ValueKind::Int;
        if (number) return ValueKind::Number;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: return ValueKind::Bool;
    case QMetaType::QDate: return ValueKind::Date;
    case QMetaType::QTime: return ValueKind::Time;
    case QMetaType::QDateTime: return ValueKind::DateTime;
    case QMetaType::Int:
    case QMetaType::LongLong: return ValueKind::Int;
    case QMetaType::Double: return ValueKind::Number;
    default: return ValueKind::Text;
    }
}

// A field a user types into: the field kit's, a plain line edit, an editable drop-down, a spin
// box, a text box of several lines; shown and open to typing, not a drop-down's own line or a
// grid's editor.
bool typable(QWidget* widget, QWidget* screen)
{
    if (!widget->isVisibleTo(screen) || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus) return false;
    for (QWidget* up = widget->parentWidget(); up && up != screen; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QAbstractItemView*>(up)) return false;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return !line->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(widget)) return !notes->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return !rich->isReadOnly();
    return false;
}

QList<QWidget*> typableFields(QWidget* screen)
{
    QList<QWidget*> fields;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (typable(w, screen)) fields << w;
    return fields;
}

QString fieldName(QWidget* field)
{
    return field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className()) : field->objectName();
}

// The widget's window made the active one, as a click on it does; a window the offscreen
// platform never reports active again is not waited for.
void bringUp(QWidget* widget)
{
    if (QApplication::activeWindow() == widget->window()) return;
    QApplication::setActiveWindow(widget->window());
    QCoreApplication::processEvents();
}

// A text box of several lines takes Tab as a character; Ctrl+Tab leaves it.
bool ofSeveralLines(QWidget* field)
{
    return qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field);
}

QString leavingKey(QWidget* field)
{
    return ofSeveralLines(field) ? QStringLiteral("Ctrl+Tab") : QStringLiteral("Tab");
}

// Clicked, its text marked, typed over and left with Tab, as a person edits a field.
void typeOver(QWidget* field, const QString& text)
{
    bringUp(field);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    if (!field->hasFocus()) field->setFocus(Qt::MouseFocusReason);
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    typeToFocus(text);
    keyToFocus(Qt::Key_Tab, ofSeveralLines(field) ? Qt::ControlModifier : Qt::NoModifier);
}

// The pages of a screen's tab controls, each put in front in turn, then back as it opened.
QList<std::pair<QString, std::function<void()>>> pagesOf(QWidget* screen)
{
    QList<std::pair<QString, std::function<void()>>> pages{{QString(), [] {}}};
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(screen)) continue;
        const int opened = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == opened) continue;
            pages.append({tabs->tabText(i).remove(QLatin1Char('&')) + QStringLiteral(" page: "), [tabs, i] { tabs->setCurrentIndex(i); }});
        }
        pages.append({QStringLiteral("-"), [tabs, opened] { tabs->setCurrentIndex(opened); }});
    }
    return pages;
}

// A dialog's button by its caption, the access key's mark left out.
QAbstractButton* buttonOf(QWidget* dialog, const QString& caption)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog) && b->text().remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

class ReferenceEdits : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        registerAllScreens();
        modalPoll_.setInterval(10);
        QObject::connect(&modalPoll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == handled_) return;
            handled_ = modal;
            QTest::qWait(20);   // laid out as shown
            if (steps_) {
                steps_->note(QStringLiteral("dialog \"%1\" paints").arg(modal->windowTitle()), ActionSteps::paintedLines(modal));
            }
            if (onModal_) onModal_(modal);
            if (modal->isVisible()) {
                if (steps_) steps_->note(QStringLiteral("dialog left open, closed"));
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                else modal->close();
            }
        });
    }
    void TearDown() override
    {
        modalPoll_.stop();
        mdi_.reset();
        data_.reset();
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }

    // The generated database started once on this desktop, kept as each screen's start.
    void startDesktop(const QString& desktop)
    {
        base_ = QDir(dataFolder()).filePath(desktop);
        ASSERT_TRUE(QDir().mkpath(base_));
        Settings::useFile(base_ + QStringLiteral("/settings.ini"));
        context().setAppDataPath(base_);
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        const GeneratedDatabase made = generateDatabase(base_, kHouseholds, 98);
        databaseName_ = QFileInfo(made.file).fileName();
        StartUp firstStart(context());
        firstStart.splashWaitMs = 0;
        ASSERT_TRUE(firstStart.run(nullptr)) << promptStandIn.lastText().toStdString();
        promptStandIn.clear();
    }

    // The program's window at 1024 x 768 on a copy of the desktop's database, the screen of
    // `tool` opened from the side bar.
    void openOn(const QString& tool)
    {
        mdi_.reset();
        data_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder_ = base_ + QLatin1Char('/') + tool;
        ASSERT_TRUE(QDir().mkpath(folder_));
        ASSERT_TRUE(QFile::copy(base_ + QLatin1Char('/') + databaseName_, folder_ + QLatin1Char('/') + databaseName_));
        context().setAppDataPath(folder_);
        data_ = std::make_unique<CDBConnection>(folder_);
        mdi_ = std::make_unique<frmMDI>();
        mdi_->Load();
        showActiveAtSize(mdi_.get(), QSize(1024, 768));
    }

    // The steps of a screen, the screen in front painted.
    std::unique_ptr<ActionSteps> steps()
    {
        auto steps = std::make_unique<ActionSteps>(*data_, promptStandIn);
        steps->paintsOf([this] { return left_ ? nullptr : static_cast<QWidget*>(mdi_->activeScreen()); });
        steps->replace(QDir::toNativeSeparators(folder_), QStringLiteral("<data folder>"));
        return steps;
    }

    // Runs `action` as a step; a dialog it opens is written and handed to `onModal`, then
    // closed if still up.
    void step(const QString& stage, const std::function<void()>& action, std::function<void(QWidget*)> onModal = {})
    {
        if (inDialog_) {   // inside a dialog's own edits: a line under the step that opened it
            steps_->note(stage);
            action();
            return;
        }
        onModal_ = std::move(onModal);
        handled_ = nullptr;
        modalPoll_.start();
        steps_->step(stage, action);
        modalPoll_.stop();
        onModal_ = {};
        promptStandIn.answers.clear();
    }

    // Every table of the database from here on: a step's rows are those of the tables it
    // touched (the database's rows before are the generator's, not written).
    void watchEveryTable()
    {
        for (const QSqlRecord& table :
             data_->select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")))
            steps_->watch(table.value(0).toString());
    }

    // Each field and grid of the screen as opened, then of each other page of its tab
    // controls; a field an earlier one enabled is typed into too.
    void editScreen(QWidget* screen)
    {
        QSet<QObject*> done;
        for (const auto& [page, put] : pagesOf(screen)) {
            put();
            if (page == QLatin1String("-")) continue;
            if (!page.isEmpty()) step(page.chopped(2), [] {});
            while (true) {
                QWidget* field = nullptr;
                for (QWidget* f : typableFields(screen))
                    if (f->isVisible() && !done.contains(f)) {
                        field = f;
                        break;
                    }
                if (!field) break;
                done.insert(field);
                const QString text = typedFor(field);
                const QPointer<QWidget> typed = field;
                step(QStringLiteral("%1%2: \"%3\" typed, %4").arg(page, fieldName(field), text, leavingKey(field)), [&] {
                    if (typed) typeOver(typed, text);
                });
                if (mdi_->activeScreen() != screen) return;   // the edit left the screen
            }
            for (QTableView* grid : screen->findChildren<QTableView*>()) {
                if (!grid->isVisible() || done.contains(grid)) continue;
                done.insert(grid);
                editGrid(grid, page);
                if (mdi_->activeScreen() != screen) return;
            }
        }
    }

    // The first row's cell of each editable column: clicked, typed over as its kind shows it and
    // left with Tab; a box ticked with Space, a list's next entry taken, a text typed then Esc.
    void editGrid(QTableView* grid, const QString& page)
    {
        QAbstractItemModel* model = grid->model();
        const QString name = page + fieldName(grid);
        if (!model || model->rowCount() == 0) {
            step(name + QStringLiteral(": no rows"), [] {});
            return;
        }
        auto* records = qobject_cast<RecordGridModel*>(model);
        if (records && records->recordCount() == 0) {
            step(name + QStringLiteral(": no rows"), [] {});
            return;
        }
        bool escaped = false;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            const QPersistentModelIndex cell = model->index(0, c);
            const std::optional<ValueKind> kind = kindOf(model, cell, grid->editTriggers() != QAbstractItemView::NoEditTriggers);
            if (!kind) continue;
            const QString heading = QStringLiteral("%1: %2 (%3)")
                                        .arg(name, model->headerData(c, Qt::Horizontal).toString().simplified(), kindName(*kind));
            const auto click = [grid, cell] {
                if (!cell.isValid()) return;
                bringUp(grid);
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            };
            switch (*kind) {
            case ValueKind::Ellipsis:
                if (inDialog_) break;   // a dialog over the dialog: left to the screen's own cells
                step(heading + QStringLiteral(" clicked, F2, its dialog cancelled"), [&] {
                    click();
                    keyToFocus(Qt::Key_F2);
                }, [](QWidget* dialog) {
                    if (QAbstractButton* cancel = buttonOf(dialog, QStringLiteral("Cancel"))) QTest::mouseClick(cancel, Qt::LeftButton);
                });
                break;
            case ValueKind::Bool:
                step(heading + QStringLiteral(" clicked, Space"), [&] {
                    click();
                    keyToFocus(Qt::Key_Space);
                });
                break;
            case ValueKind::Choice: {
                QString taken;
                step(heading + QStringLiteral(" clicked, F2, F4, Down, Enter"), [&] {
                    click();
                    if (!cell.isValid()) return;
                    taken = openCellListAndMarkNext(grid, cell);
                    keyToFocus(Qt::Key_Return);
                    if (grid->indexWidget(cell)) keyToFocus(Qt::Key_Tab);
                    steps_->note(QStringLiteral("entry taken: \"%1\"").arg(taken));
                });
                break;
            }
            default: {
                const QString text = typedFor(*kind);
                step(heading + QStringLiteral(" clicked, F2, \"%1\" typed, Tab").arg(text), [&] {
                    click();
                    keyToFocus(Qt::Key_F2);
                    keyToFocus(Qt::Key_A, Qt::ControlModifier);
                    typeToFocus(text);
                    keyToFocus(Qt::Key_Tab);
                });
                if (!escaped && *kind == ValueKind::Text) {
                    escaped = true;
                    step(heading + QStringLiteral(" clicked, F2, \"Gone\" typed, Esc"), [&] {
                        click();
                        keyToFocus(Qt::Key_F2);
                        keyToFocus(Qt::Key_A, Qt::ControlModifier);
                        typeToFocus(QStringLiteral("Gone"));
                        keyToFocus(Qt::Key_Escape);
                    });
                }
            }
            }
            if (!grid->isVisible()) return;   // the edit left the page
        }
    }

    // A dialog's fields and grids typed into as the screen's are, then its OK.
    void fillAndOk(QWidget* dialog)
    {
        inDialog_ = true;
        QSet<QObject*> done;
        while (true) {
            QWidget* field = nullptr;
            for (QWidget* f : typableFields(dialog))
                if (f->isVisible() && !done.contains(f)) {
                    field = f;
                    break;
                }
            if (!field) break;
            done.insert(field);
            QString text = typedFor(field);
            if (text == kText) text = kDialogText;
            steps_->note(QStringLiteral("%1: \"%2\" typed, %3").arg(fieldName(field), text, leavingKey(field)));
            typeOver(field, text);
        }
        for (QTableView* grid : dialog->findChildren<QTableView*>())
            if (grid->isVisible()) editGrid(grid, QString());
        inDialog_ = false;
        if (QAbstractButton* ok = buttonOf(dialog, QStringLiteral("OK"))) QTest::mouseClick(ok, Qt::LeftButton);
    }

    // The tool bar's other commands that open a dialog on the screen's item: its fields and
    // grids typed into, then OK.
    void otherDialogs()
    {
        for (const QString& tool : {QStringLiteral("btnDetail"), QStringLiteral("btnMenu"), QStringLiteral("btnTimeLine")}) {
            if (!mdi_->activeScreen() || !toolOn(tool)) continue;
            QAction* action = mdi_->commandTool(tool);
            step((action->toolTip().isEmpty() ? action->text() : action->toolTip()) + QStringLiteral(", the dialog's fields typed into, OK"),
                 [this, tool] { mdi_->HandleToolClick(tool); }, [this](QWidget* modal) { fillAndOk(modal); });
        }
    }

    // A quote typed as a person types it, then the totals the screen shows for it: the party's
    // first category's first vendor clicked, its quote details' fields and item cells typed into
    // and OK, then the category clicked and each of its pages shown.
    void quoteTypedThenItsTotals()
    {
        ASSERT_NO_FATAL_FAILURE(openOn(QStringLiteral("quote-typed-then-its-totals")));
        steps_ = steps();
        step(QStringLiteral("Party Vendors opened from the side bar"), [this] { mdi_->ClickSlider(QStringLiteral("btnWeddingPros")); });
        watchEveryTable();
        QWidget* screen = mdi_->activeScreen();
        ASSERT_NE(screen, nullptr);
        auto* tree = screen->findChild<QTreeWidget*>(QStringLiteral("tvwVendors"));
        auto* pages = screen->findChild<QTabWidget*>(QStringLiteral("vstWeddingPros"));
        ASSERT_TRUE(tree && pages && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0);
        QTreeWidgetItem* category = tree->topLevelItem(0);
        const auto clickOn = [tree](QTreeWidgetItem* item) {
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        };
        step(QStringLiteral("\"%1\" clicked under \"%2\"").arg(category->child(0)->text(0), category->text(0)),
             [&] { clickOn(category->child(0)); });
        step(QStringLiteral("Edit Quote Details, the dialog's fields and first item typed into, OK"),
             [this] { mdi_->HandleToolClick(QStringLiteral("btnDetail")); }, [this](QWidget* modal) { fillAndOk(modal); });
        step(QStringLiteral("\"%1\" clicked").arg(category->text(0)), [&] { clickOn(category); });
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabEnabled(i)) continue;
            const QString name = pages->tabText(i).remove(QLatin1Char('&'));
            step(QStringLiteral("the %1 page").arg(name), [pages, i] {
                QTabBar* bar = pages->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            });
        }
    }

    bool toolOn(const QString& tool) const
    {
        QAction* action = mdi_->commandTool(tool);
        return action && action->isVisible() && action->isEnabled();
    }

    // The tool bar's Add: a dialog it opens cancelled, then Add again with the dialog's fields
    // typed into and OK; then Delete with its question answered Yes.
    void addAndDelete()
    {
        if (toolOn(QStringLiteral("btnAdd"))) {
            bool dialog = false;
            step(QStringLiteral("Add"), [this] { mdi_->HandleToolClick(QStringLiteral("btnAdd")); }, [&dialog](QWidget* modal) {
                dialog = true;
                if (QAbstractButton* cancel = buttonOf(modal, QStringLiteral("Cancel"))) QTest::mouseClick(cancel, Qt::LeftButton);
            });
            if (dialog) {
                step(QStringLiteral("Add, the dialog's fields typed into, OK"), [this] { mdi_->HandleToolClick(QStringLiteral("btnAdd")); },
                     [this](QWidget* modal) { fillAndOk(modal); });
            }
        }
        if (mdi_->activeScreen() && toolOn(QStringLiteral("btnDelete"))) {
            step(QStringLiteral("Delete, answered Yes"), [this] {
                promptStandIn.answers.enqueue(Yes);
                mdi_->HandleToolClick(QStringLiteral("btnDelete"));
            });
        }
    }

    std::unique_ptr<CDBConnection> data_;
    std::unique_ptr<frmMDI> mdi_;
    std::unique_ptr<ActionSteps> steps_;
    QString base_, folder_, databaseName_;
    QTimer modalPoll_;
    QPointer<QWidget> handled_;
    std::function<void(QWidget*)> onModal_;
    bool inDialog_ = false;
    bool left_ = false;
};

// Every screen of the side bar under four desktops, each on its own copy of a small generated
// database: each field and each writable grid column typed into as a person types it, Esc in
// a cell's editor, Add with its dialog cancelled and then filled and OK, Delete answered Yes;
// the rows each step leaves, the boxes it shows and what the screen then paints. Then, on a
// copy of its own, a quote typed and its totals (one kind: its cases are written together).
TEST_F(ReferenceEdits, EveryScreenAndAQuoteUnderFourDesktops)
{
    ReferenceKind edits(QStringLiteral("edits"));
    QStringList tools;
    for (const shell::SliderGroup& group : shell::sliderGroups())
        for (const shell::SliderTool& tool : group.tools) tools << tool.name;
    for (const char* desktop : kDesktops) {
        const DefaultLocale locale{QLocale(QLatin1String(desktop))};
        ASSERT_NO_FATAL_FAILURE(startDesktop(QLatin1String(desktop)));
        for (const QString& tool : tools) {
            ASSERT_NO_FATAL_FAILURE(openOn(tool));
            steps_ = steps();
            step(QStringLiteral("opened from the side bar"), [&] { mdi_->ClickSlider(tool); });
            watchEveryTable();
            QWidget* screen = mdi_->activeScreen();
            ASSERT_NE(screen, nullptr) << tool.toStdString();
            editScreen(screen);
            if (mdi_->activeScreen() == screen) otherDialogs();
            if (mdi_->activeScreen() == screen) addAndDelete();
            // What a screen keeps until it is left is stored then; Home's paints are not its.
            left_ = true;
            step(QStringLiteral("left for Home"), [this] { mdi_->HandleToolClick(QStringLiteral("btnHome")); });
            left_ = false;
            edits.check(tool + QLatin1Char('-') + QLatin1String(desktop), steps_->lines());
            steps_.reset();
        }
        ASSERT_NO_FATAL_FAILURE(quoteTypedThenItsTotals());
        edits.check(QStringLiteral("quote-typed-then-its-totals-") + QLatin1String(desktop), steps_->lines());
        steps_.reset();
        mdi_.reset();
        data_.reset();
    }
    edits.finish();
}

} // namespace
} // namespace edits

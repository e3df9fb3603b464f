/*
 * Shows one month as a grid of seven weekday columns, fills the days with entries from the
 * database and prints the same cells by way of a PDF. Refill is the centre: it takes the month,
 * year and show choice from the controls, has layOut build the bare days, then reads the entries
 * and puts them into the cells. A cell holds its content twice, as text and as day number and
 * entry list under two item roles. The delegate and PrintCalendar work from the roles, ShowDay
 * from the text, so whatever changes a cell has to set both.
 */
#include "frmMonthlyCalendar.h"

#include "AppContext.h"
#include "BusyCursor.h"
#include "CalendarPdf.h"
#include "CDBConnection.h"
#include "Clock.h"
#include "DbError.h"
#include "FieldWidth.h"
#include "Printing.h"
#include "Prompt.h"
#include "TitleBar.h"
#include "frmIncludeOptions.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace tavrin {

namespace {
// A day cell keeps its number and entries apart for printing.
constexpr int kDayRole = Qt::UserRole;
// Set only on days that have entries. On other days the missing value reads as an empty list,
// which the delegate and the printing take as a day without entries.
constexpr int kEntriesRole = Qt::UserRole + 1;

// A day shows its number on a line of its own and under it its entries, each on lines of its
// own and apart as the day's text has them; when not all fit, they close up. When even then not
// all fit whole, each entry takes at least one line (a long one cut there with "…", whole on
// hover) and the lines to spare let the first entries that fit in them run on whole; when not
// even a line each is left, the last line says how many more there are, which a click on the
// day shows.
class DayCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Replaces the text that the base class took from the item, trying the roomiest form first:
    // entries with empty lines between them, then closed up, then shared out by shared(). Each
    // form is measured with the font and width it will be painted with, so the choice follows
    // every change of the cell's size.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(kDayRole).isValid()) return;
        const QString day = CalendarEntries::dayText(index.data(kDayRole).toInt(), {});
        const QStringList entries = index.data(kEntriesRole).toStringList();
        QStringList spaced{day};
        for (const QString& entry : entries) {
            // The list holds one line while only the day number is in it, so no empty line parts
            // the number from the first entry. Entries A and B give: number, A, empty, B.
            if (spaced.size() > 1) spaced << QString();   // an empty line between two entries
            spaced << entry;
        }
        option->text = painted(spaced);
        // Without a valid rectangle there is no room to measure against, so the spaced form
        // stands.
        if (entries.isEmpty() || !option->rect.isValid()) return;
        const QWidget* view = option->widget;
        // Qt's common style leaves this margin at the left and right of an item's text, so text is
        // measured at the cell's width less twice the margin. Leaving it out would make lines seem
        // longer than they are painted.
        const int margin = view ? view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1 : 3;
        const QRect room = option->rect.adjusted(margin, 0, -margin, 0);
        const auto fits = [&](const QString& text) { return laidOutHeight(text, option->font, room.width()) <= room.height(); };
        if (fits(option->text)) return;
        const QString closedUp = painted(QStringList{day} + entries);
        if (fits(closedUp)) {
            option->text = closedUp;
            return;
        }
        option->text = shared(day, entries, option->font, room);
    }

private:
    // The entries in the day's lines under its number: shown ones a line each at least, the first
    // that fit in the lines to spare whole, and "+N more" for the rest.
    static QString shared(const QString& day, const QStringList& entries, const QFont& font, const QRect& room)
    {
        const QFontMetrics metrics(font);
        const qreal lineHeight = laidOutHeight(day, font, room.width());
        // One line is taken off for the day number. A room 75 high with lines of 15 gives 5 - 1 =
        // 4 lines for entries; a cell lower than one line gives -1, which the loop below bears.
        const int lines = lineHeight > 0 ? int(room.height() / lineHeight) - 1 : 0;
        std::vector<int> wholeLines;
        for (const QString& entry : entries) wholeLines.push_back(lineCount(entry, font, room.width()));
        QString text;
        // Tries the largest number of entries first and goes down. With 4 lines and 5 entries, 4
        // shown plus the "more" line would need 5 lines (spare is -1), so 3 are shown with "+2
        // more" and nothing to spare. The round for 0 is not skipped, so the text is set even in
        // the smallest cell.
        for (qsizetype shown = std::min<qsizetype>(entries.size(), std::max(lines, 0)); shown >= 0; --shown) {
            const bool more = shown < entries.size();
            int spare = lines - int(shown) - (more ? 1 : 0);
            if (spare < 0 && shown > 0) continue;
            QStringList parts{day};
            for (qsizetype i = 0; i < shown; ++i) {
                const int extra = wholeLines[size_t(i)] - 1;
                // An entry that needs more than the spare lines is cut to one line and uses none
                // of them, so a later, shorter entry may still have them. With 1 to spare, a
                // three-line entry is cut and a two-line entry after it runs on whole.
                if (extra <= spare) {
                    parts << entries[i];
                    spare -= extra;
                } else {
                    parts << metrics.elidedText(entries[i], Qt::ElideRight, room.width());
                }
            }
            if (more) parts << QStringLiteral("+%1 more").arg(entries.size() - shown);
            text = painted(parts);
            // The line count came from the height of the day's line alone, so the finished text is
            // measured once more; if it is too tall, the next round shows one entry fewer.
            if (laidOutHeight(text, font, room.width()) <= room.height()) break;
        }
        return text;
    }

    // The item painter breaks lines at line separators only.
    static QString painted(const QStringList& lines) { return lines.join(QChar::LineSeparator); }

    // The height the item painter gives the text, wrapped at word boundaries to `width`.
    static qreal laidOutHeight(const QString& text, const QFont& font, int width)
    {
        qreal height = 0;
        layOut(text, font, width, [&](const QTextLine& line) { height += line.height(); });
        return height;
    }

    // The lines the item painter gives the text.
    static int lineCount(const QString& text, const QFont& font, int width)
    {
        int count = 0;
        layOut(text, font, width, [&](const QTextLine&) { ++count; });
        return std::max(count, 1);
    }

    // The one walk over wrapped lines that both measurements use, so height and line count rest on
    // the same wrapping. A line has its proper height only after its width is set, hence the
    // callback comes last in the loop.
    template <typename EachLine>
    static void layOut(const QString& text, const QFont& font, int width, EachLine eachLine)
    {
        QTextLayout layout(text, font);
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrapping);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
            eachLine(line);
        }
        layout.endLayout();
    }
};
} // namespace

// Opens on the current month with all items. Setting the controls from code raises neither
// activated nor textEdited, so the grid is filled once, by the call at the end. AllItems serves as
// a list index here, so its value has to match its position in cboShow.
frmMonthlyCalendar::frmMonthlyCalendar(QWidget* parent) : Screen(QStringLiteral("frmMonthlyCalendar"), parent)
{
    buildLayout();
    const QDate today = Clock::today();
    dtmMonth->setCurrentIndex(today.month() - 1);
    lngYear->setText(QString::number(today.year()));
    cboShow->setCurrentIndex(CalendarEntries::AllItems);
    Refill();
}

void frmMonthlyCalendar::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(makeTitleBar(QStringLiteral("Monthly Calendar "), this));
    auto* bar = new QHBoxLayout;
    const QLocale locale;
    dtmMonth = new QComboBox(this);
    dtmMonth->setObjectName(QStringLiteral("dtmMonth"));
    for (int m = 1; m <= 12; ++m) dtmMonth->addItem(locale.standaloneMonthName(m, QLocale::LongFormat), m);
    lngYear = new QLineEdit(this);
    lngYear->setObjectName(QStringLiteral("lngYear"));
    lngYear->setMaxLength(4);
    lngYear->setInputMask(QString());
    lngYear->setFixedWidth(fieldWidthFor(*lngYear, QStringLiteral("0000")));   // as wide as a year
    cboShow = new QComboBox(this);
    cboShow->setObjectName(QStringLiteral("cboShow"));
    cboShow->addItem(QStringLiteral("All items"), int(CalendarEntries::AllItems));
    cboShow->addItem(QStringLiteral("Items to do"), int(CalendarEntries::ItemsToDo));
    cboShow->addItem(QStringLiteral("Items completed"), int(CalendarEntries::ItemsCompleted));
    cmdInclude = new QPushButton(QStringLiteral("Include..."), this);
    bar->addWidget(new QLabel(QStringLiteral("Month:"), this));
    bar->addWidget(dtmMonth);
    bar->addWidget(new QLabel(QStringLiteral("Year:"), this));
    bar->addWidget(lngYear);
    bar->addWidget(new QLabel(QStringLiteral("Show:"), this));
    bar->addWidget(cboShow);
    bar->addWidget(cmdInclude);
    bar->addStretch();
    outer->addLayout(bar);

    vsfCalendar = new QTableWidget(this);
    vsfCalendar->setObjectName(QStringLiteral("vsfCalendar"));
    vsfCalendar->setColumnCount(7);
    vsfCalendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfCalendar->verticalHeader()->hide();
    vsfCalendar->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The weeks share the grid's height as it changes; a day keeps room for a line or two.
    vsfCalendar->verticalHeader()->setMinimumSectionSize(40);
    vsfCalendar->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vsfCalendar->setWordWrap(true);
    vsfCalendar->setItemDelegate(new DayCellDelegate(vsfCalendar));
    outer->addWidget(vsfCalendar, 1);
    // A child of the viewport, not of the table, because visualItemRect() gives viewport
    // coordinates and ShowDay uses them unchanged as the geometry.
    txtTasks = new QPlainTextEdit(vsfCalendar->viewport());
    txtTasks->setReadOnly(true);
    // Set as the document's default, the alignment holds for every text that ShowDay puts in
    // later.
    QTextOption rightAligned = txtTasks->document()->defaultTextOption();
    rightAligned.setAlignment(Qt::AlignRight);
    txtTasks->document()->setDefaultTextOption(rightAligned);
    txtTasks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTasks->hide();
    txtTasks->installEventFilter(this);

    connect(dtmMonth, &QComboBox::activated, this, [this] { Refill(); });
    connect(cboShow, &QComboBox::activated, this, [this] { Refill(); });
    // Waits for the fourth character, so the grid keeps its month while a year is being typed.
    connect(lngYear, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() == 4) Refill();
    });
    // Refills however the dialog was closed, since its ticks are stored as they are made and not
    // on OK.
    connect(cmdInclude, &QPushButton::clicked, this, [this] {
        frmIncludeOptions dialog(this);
        dialog.exec();
        Refill();
    });
    connect(vsfCalendar, &QTableWidget::cellClicked, this, &frmMonthlyCalendar::ShowDay);
}

// The month list counts from 0, hence the + 1. The year is not checked here: Refill turns away
// unusable text before it calls this.
CalendarMonth frmMonthlyCalendar::currentMonth() const
{
    return CalendarMonth(lngYear->text().toInt(), dtmMonth->currentIndex() + 1, QLocale().firstDayOfWeek());
}

// Gives an item to the days of the month only. The cells before the first and after the last stay
// without one, and ShowDay and PrintCalendar test for that.
void frmMonthlyCalendar::layOut(const CalendarMonth& month)
{
    // Deletes the old items with their roles, so no entries of the month shown before can remain
    // under a new day number.
    vsfCalendar->clearContents();
    vsfCalendar->setRowCount(month.weekRows());
    vsfCalendar->setHorizontalHeaderLabels(month.weekdayNames(QLocale()));
    for (QDate d = month.first(); d <= month.last(); d = d.addDays(1)) {
        auto* item = new QTableWidgetItem(CalendarEntries::dayText(d.day(), {}));
        item->setData(kDayRole, d.day());
        item->setTextAlignment(Qt::AlignTop | Qt::AlignRight);
        // Week rows are counted from 1 and table rows from 0, hence the - 1; the column needs no
        // such step.
        vsfCalendar->setItem(month.weekRowOf(d) - 1, month.columnOf(d), item);
    }
}

// The bare month is laid out before the entries are read, so after a failed read the grid shows
// the right days without entries and not those of another month.
void frmMonthlyCalendar::Refill()
{
    // Anything but a four-character year from 100 up leaves the grid as it is: "202" is too short,
    // "0099" too small, and "abcd" reads as 0.
    if (lngYear->text().size() != 4 || lngYear->text().toInt() < 100) return;
    BusyCursor busy;
    txtTasks->hide();
    const CalendarMonth month = currentMonth();
    layOut(month);
    QList<CalendarEntry> entries;
    try {
        CDBConnection cnn;
        entries = CalendarEntries::read(cnn, month, cboShow->currentData().toInt(), AppContext::current().GridTimeFormat(),
                                        {AppContext::current().HolidayCardEventTypeID()});
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in FillCalendar: ") + e.text, MsgIcon::Critical);
        return;
    }
    // Entries keep the order in which they were read within their day. The hash has no order among
    // days, which does no harm as each day goes to its own cell.
    QHash<QDate, QStringList> byDay;
    for (const CalendarEntry& e : entries) byDay[e.date].append(e.text);
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        // Relies on each entry's date lying in the month laid out, as other dates have no item to
        // write to.
        QTableWidgetItem* item = vsfCalendar->item(month.weekRowOf(it.key()) - 1, month.columnOf(it.key()));
        item->setText(CalendarEntries::dayText(it.key().day(), it.value()));
        item->setData(kEntriesRole, it.value());
        item->setToolTip(it.value().join(QLatin1Char('\n')));   // the whole entries, however the cell shows them
    }
}

// A text of three characters or fewer is taken as a day number alone, and a click there only
// closes the pop-up. Otherwise the pop-up covers the cell exactly and takes the focus, which it
// needs because losing the focus is what hides it again.
void frmMonthlyCalendar::ShowDay(int row, int column)
{
    QTableWidgetItem* item = vsfCalendar->item(row, column);
    if (!item || item->text().size() <= 3) {
        txtTasks->hide();
        return;
    }
    txtTasks->setGeometry(vsfCalendar->visualItemRect(item));
    txtTasks->setPlainText(item->text());
    txtTasks->show();
    txtTasks->setFocus();
}

// Only watches the event and passes it on, so the text box still handles its own loss of focus.
bool frmMonthlyCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTasks && event->type() == QEvent::FocusOut) txtTasks->hide();
    return Screen::eventFilter(watched, event);
}

QString frmMonthlyCalendar::printTitle() const
{
    return QStringLiteral(" Calendar of Events: ") + dtmMonth->currentText() + QLatin1Char(' ') + lngYear->text();
}

// Prints what the grid holds, without reading the database again. Cancelling the printer choice
// ends it before any file is made.
void frmMonthlyCalendar::PrintCalendar()
{
    PrintChoice initial;
    initial.printer = printing().printerToOffer({});
    initial.landscape = true;
    const std::optional<PrintChoice> choice = prompt().choosePrint(initial, 1, 1);
    if (!choice) return;
    CalendarPage page;
    page.title = printTitle();
    page.monthAndYear = dtmMonth->currentText() + QLatin1Char(' ') + lngYear->text();
    for (int c = 0; c < 7; ++c) page.headings << vsfCalendar->horizontalHeaderItem(c)->text();
    for (int r = 0; r < vsfCalendar->rowCount(); ++r) {
        QList<CalendarDay> week;
        for (int c = 0; c < 7; ++c) {
            const QTableWidgetItem* item = vsfCalendar->item(r, c);
            // A cell outside the month goes in as an empty CalendarDay, so each week keeps seven
            // places that line up with the headings.
            week << (item ? CalendarDay{item->data(kDayRole).toInt(), item->data(kEntriesRole).toStringList()} : CalendarDay{});
        }
        page.weeks << week;
    }
    // The folder and the PDF in it are deleted when this method returns, so submitPdf has to be
    // done with the file by then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("calendar.pdf"));
    if (!dir.isValid() || !writeCalendarPdf(page, pdf)) {
        prompt().message(QStringLiteral("The calendar could not be prepared for printing."), MsgIcon::Critical);
        return;
    }
    PrintJobOptions options;
    options.title = page.title;
    options.copies = choice->copies;
    printing().setJobPaper(options, choice->printer, 0, calendarPageTwips());
    QString error;
    // A result of 0 means that the job was not taken, and the reason is then in error.
    if (printing().submitPdf(choice->printer, pdf, options, &error) == 0)
        prompt().message(QStringLiteral("The calendar could not be printed: ") + error, MsgIcon::Critical);
}

} // namespace tavrin

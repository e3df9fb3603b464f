#include "CutText.h"
#include "PaintedText.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace tavrin::test {

namespace {

// What a button or caption shows of its text: "&Save" shows "Save", "&&" one "&".
QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList names;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty()) names.prepend(p->objectName());
    if (names.isEmpty()) names.append(QString::fromLatin1(w->metaObject()->className()));
    return names.join(QLatin1Char('/'));
}

// What a delegate or a combo box hands its style to draw, asked from outside them. Named through
// subclasses that make the protected members public, then called on the objects as they are, so
// the calls stay virtual.
class DrawnItem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};
constexpr auto kDrawnItem = &DrawnItem::initStyleOption;
class DrawnCombo : public QComboBox {
public:
    using QComboBox::initStyleOption;
};
constexpr auto kDrawnCombo = &DrawnCombo::initStyleOption;

// A name, an address line, a date or an amount: no line longer than this many characters. A grid
// keeps room for such texts; only a longer one may be shortened.
constexpr qsizetype kOrdinaryTextChars = 40;

bool ordinary(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    return std::all_of(lines.cbegin(), lines.cend(), [](const QString& line) { return line.size() <= kOrdinaryTextChars; });
}

// Whether hovering over `at` in `w` shows `text` whole as a tooltip.
bool hoverShows(const QWidget* w, const QPoint& at, const QString& text)
{
    auto* target = const_cast<QWidget*>(w);
    // A tip left from before must not pass for this one.
    QToolTip::showText(target->mapToGlobal(at), QStringLiteral("\x01"), target);
    QHelpEvent hover(QEvent::ToolTip, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &hover);
    const bool shows = QToolTip::isVisible() && QToolTip::text() == text;
    QToolTip::hideText();
    return shows;
}

// A cell's text as the view draws it: its own width, and the room its view gives it.
struct ShownCell {
    ShownCell(const QAbstractItemView* view, const QModelIndex& index, const QRect& rect)
    {
        option.initFrom(view);
        option.widget = view;
        option.rect = rect;
        const QVariant fontData = index.data(Qt::FontRole);
        option.font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : view->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.textElideMode = view->textElideMode();
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
        text = index.data(Qt::DisplayRole).toString();
        textWidth = widestLine(option.fontMetrics, text);
        // A list or tree of names may shorten a name itself before the style draws it.
        drawn = text;
        const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index));
        if (delegate && !qobject_cast<const QTableView*>(view)) {
            QStyleOptionViewItem asked = option;
            (delegate->*kDrawnItem)(&asked, index);
            if (asked.text != text) drawn = asked.text;
        }
        // The margins, decoration and check box beside the text, as the view's delegate lays them
        // out; a delegate that asks no more than the view's width for a name would hide its cut,
        // so the style's own margins count at the least.
        const QStyledItemDelegate plain;
        const int chrome = std::max(view->itemDelegateForIndex(index)->sizeHint(option, index).width(),
                                    plain.sizeHint(option, index).width()) - textWidth;
        // A list or tree shows each name in its own width: a name running on behind its scroll
        // bar is cut, where a table's column is reached by scrolling.
        const QRect seen = view->viewport()->rect();
        const bool scrolledList = !qobject_cast<const QTableView*>(view);
        room = (scrolledList ? std::min(rect.right(), seen.right()) - rect.left() + 1 : rect.width()) - chrome;
    }

    // What the user reads: the text, or what the view's elision leaves of it.
    QString shown() const
    {
        if (widestLine(option.fontMetrics, drawn) <= room) return drawn;
        return option.fontMetrics.elidedText(drawn, option.textElideMode, std::max(room, 0));
    }

    QStyleOptionViewItem option;
    QString text;
    QString drawn;   // the text handed to the style
    int textWidth = 0;
    int room = 0;
};

class Finder {
public:
    explicit Finder(const QWidget* window) : window_(window) {}
    QList<CutText> cuts;

    void add(const QWidget* w, const QString& text, int needed, int room, const QString& cell = {})
    {
        if (text.trimmed().isEmpty() || needed <= room) return;
        cuts.append({pathOf(w, window_) + cell, text, needed, room});
    }

    void label(const QLabel* l)
    {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return;
        const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int indent = l->indent() > 0 ? l->indent() : 0;
        const int room = box.width() - indent;
        QString plain = l->text();
        int needed;
        const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(plain));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(plain);
            plain = doc.toPlainText();
            needed = int(std::ceil(doc.idealWidth()));
        } else {
            plain = l->buddy() ? shownText(plain) : plain;
            needed = widestLine(l->fontMetrics(), plain);
        }
        if (!l->wordWrap() && l->hasHeightForWidth()) {
            // A label that wraps a user's text itself: whole when the lines it paints hold every
            // word of it, none broken or left out for "…".
            QStringList lines;
            for (const PaintedText& run : paintedTexts(const_cast<QLabel*>(l))) lines << run.text.trimmed();
            add(l, plain, lines.join(QLatin1Char(' ')) == plain.simplified() ? 0 : needed, room);
            return;
        }
        if (l->wordWrap()) {
            // Lines break where they must; the label is cut when they do not fit below each other.
            const int high = l->heightForWidth(l->width());
            add(l, plain, high, l->height());
            return;
        }
        add(l, plain, needed, room);
    }

    void pushButton(const QPushButton* b)
    {
        const QString text = shownText(b->text());
        if (text.isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (b->isFlat()) opt.features |= QStyleOptionButton::Flat;
        if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        int contents = widestLine(b->fontMetrics(), text);
        if (!b->icon().isNull()) contents += b->iconSize().width() + 4;
        if (b->menu()) contents += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        // The style's margins, measured past any least width it gives buttons.
        const int wide = contents + 1000;
        const QSize h(wide, b->fontMetrics().height());
        const int chrome = b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, h, b).width() - wide;
        add(b, text, contents + chrome, b->width());
    }

    // Check boxes, radio buttons and tool buttons have no least width: their size hint is their text's.
    void hintedButton(const QAbstractButton* b)
    {
        const QString text = shownText(b->text());
        if (text.isEmpty()) return;
        if (auto* t = qobject_cast<const QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        add(b, text, b->sizeHint().width(), b->width());
    }

    void groupBox(const QGroupBox* g)
    {
        if (g->title().isEmpty()) return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        add(g, shownText(g->title()), title.right() + 1, g->width());
    }

    void lineEdit(const QLineEdit* e)
    {
        const QString text = e->displayText();
        if (text.isEmpty() || e->echoMode() != QLineEdit::Normal) return;
        QStyleOptionFrame panel;
        panel.initFrom(e);
        panel.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, e) : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &panel, e).marginsRemoved(e->textMargins());
        r.adjust(2, 0, -2, 0);   // the line edit's own horizontal margin
        // The buttons an action puts inside the box (a date's calendar, a clear button) take their room.
        for (const QToolButton* side : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (!side->isVisible()) continue;
            if (side->x() > e->width() / 2) r.setRight(qMin(r.right(), side->x() - 1));
            else r.setLeft(qMax(r.left(), side->geometry().right() + 1));
        }
        add(e, text, e->fontMetrics().horizontalAdvance(text), r.width());
    }

    void comboBox(const QComboBox* c)
    {
        if (c->isEditable()) return;   // its line edit is looked at as a line edit
        const QString text = c->currentText();
        if (text.isEmpty()) return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.frame = c->hasFrame();
        opt.currentText = text;
        // A combo box sizes itself to its items' ink, as it draws them, not to their advance.
        int contents = c->fontMetrics().boundingRect(text).width();
        if (!c->itemIcon(c->currentIndex()).isNull()) contents += c->iconSize().width() + 4;
        const int wide = contents + 1000;
        const int chrome =
            c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(wide, c->fontMetrics().height()), c).width() - wide;
        if (contents + chrome <= c->width()) return;
        // A name the box shortens itself ("…") and shows whole on hover reads as well as it can.
        QStyleOptionComboBox drawn;
        (c->*kDrawnCombo)(&drawn);
        if (drawn.currentText != text && drawn.currentText.contains(QChar(0x2026)) && hoverShows(c, c->rect().center(), text))
            return;
        add(c, text, contents + chrome, c->width());
    }

    void tabBar(const QTabBar* bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            const QString text = shownText(bar->tabText(i));
            QStyleOptionTab opt;
            opt.initFrom(bar);
            int needed = bar->fontMetrics().horizontalAdvance(text) +
                         bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, bar);
            if (!bar->tabIcon(i).isNull()) needed += bar->iconSize().width() + 4;
            add(bar, text, needed, bar->tabRect(i).width(), QStringLiteral("[tab %1]").arg(i));
        }
    }

    void header(const QHeaderView* h)
    {
        const QAbstractItemModel* model = h->model();
        if (!model) return;
        QStyleOptionHeader opt;
        opt.initFrom(h);
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, h);
        const int viewport = h->orientation() == Qt::Horizontal ? h->viewport()->width() : h->viewport()->height();
        const int count = h->orientation() == Qt::Horizontal ? model->columnCount(h->rootIndex()) : model->rowCount(h->rootIndex());
        for (int section = 0; section < count; ++section) {
            if (h->isSectionHidden(section) || h->sectionSize(section) <= 0) continue;
            const int at = h->sectionViewportPosition(section);
            if (at >= viewport || at + h->sectionSize(section) <= 0) continue;
            const QString text = model->headerData(section, h->orientation(), Qt::DisplayRole).toString();
            const QVariant fontData = model->headerData(section, h->orientation(), Qt::FontRole);
            const QFontMetrics fm(fontData.canConvert<QFont>() ? fontData.value<QFont>() : h->font());
            int needed = widestLine(fm, text) + margin;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == section)
                needed += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &opt, h);
            const int across = h->orientation() == Qt::Horizontal ? h->sectionSize(section) : h->width();
            const QString where = QStringLiteral("[heading %1]").arg(section);
            add(h, text, needed, across, where);
            if (h->orientation() == Qt::Horizontal) {
                // A heading that wraps takes as many lines as it wraps to, each written line one at least.
                int tall = int(text.count(QLatin1Char('\n')) + 1) * fm.lineSpacing();
                if (h->defaultAlignment() & Qt::TextWordWrap)
                    tall = std::max(tall, fm.boundingRect(QRect(0, 0, std::max(1, across - margin), 100000), Qt::TextWordWrap, text).height());
                add(h, text, tall, h->height(), where + QStringLiteral(" height"));
            }
        }
    }

    void cells(const QAbstractItemView* view)
    {
        if (auto* list = qobject_cast<const QListView*>(view); list && list->viewMode() == QListView::IconMode) return;
        const QAbstractItemModel* model = view->model();
        if (!model) return;
        cellsUnder(view, view->rootIndex(), 0);
    }

    void cellsUnder(const QAbstractItemView* view, const QModelIndex& parent, int depth)
    {
        const QAbstractItemModel* model = view->model();
        const auto* tree = qobject_cast<const QTreeView*>(view);
        const QRect seen = view->viewport()->rect();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QRect rect = view->visualRect(index);
                if (!rect.isValid() || !rect.intersects(seen)) continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                const ShownCell cell(view, index, rect);
                const QString where = QStringLiteral("[%1,%2]").arg(row).arg(column);
                auto* table = qobject_cast<const QTableView*>(view);
                if (table && table->wordWrap()) {
                    // A grid that wraps breaks lines between words: no word may be wider than the
                    // cell, and the lines must fit below each other. A text whose advance fits
                    // the cell stays on its one line.
                    const QRect wrapped =
                        cell.option.fontMetrics.boundingRect(QRect(0, 0, std::max(cell.room, 1), 100000), Qt::TextWordWrap, text);
                    const bool oneLine = cell.textWidth <= cell.room && !text.contains(QLatin1Char('\n'));
                    add(view, text, oneLine ? cell.textWidth : wrapped.width(), cell.room, where);
                    add(view, text, oneLine ? cell.option.fontMetrics.height() : wrapped.height(), rect.height(),
                        where + QStringLiteral(" height"));
                } else {
                    // A text too long for any ordinary room reads shortened, and whole where the user
                    // hovers over it; in a grid an ordinary one is never cut, hover or not. A list or
                    // tree of names may shorten any name it has no room for, whole on hover.
                    const QRect at = rect.intersected(seen);
                    if (cell.textWidth <= cell.room || (table && ordinary(text)) || !hoverShows(view->viewport(), at.center(), text))
                        add(view, text, cell.textWidth, cell.room, where);
                    add(view, text, int(text.count(QLatin1Char('\n')) + 1) * cell.option.fontMetrics.height(), rect.height(),
                        where + QStringLiteral(" height"));
                }
            }
            const QModelIndex first = model->index(row, 0, parent);
            if (tree && model->hasChildren(first) && tree->isExpanded(first)) cellsUnder(view, first, depth + 1);
        }
    }

    void windowTitle(const QWidget* w)
    {
        if (!qobject_cast<const QDialog*>(w) || w->windowTitle().isEmpty()) return;
        add(w, w->windowTitle(), titleBarWidth(w, w->windowTitle()), w->width(), QStringLiteral("[title]"));
    }

    void look(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w)) label(l);
        else if (auto* b = qobject_cast<const QPushButton*>(w)) pushButton(b);
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) || qobject_cast<const QToolButton*>(w))
            hintedButton(static_cast<const QAbstractButton*>(w));
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) groupBox(g);
        else if (auto* e = qobject_cast<const QLineEdit*>(w)) lineEdit(e);
        else if (auto* c = qobject_cast<const QComboBox*>(w)) comboBox(c);
        else if (auto* t = qobject_cast<const QTabBar*>(w)) tabBar(t);
        else if (auto* h = qobject_cast<const QHeaderView*>(w)) header(h);
        else if (auto* v = qobject_cast<const QAbstractItemView*>(w)) cells(v);
    }

private:
    const QWidget* window_;
};

bool shown(const QWidget* w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0 && !w->visibleRegion().isEmpty();
}

} // namespace

QList<CutText> cutTexts(const QWidget* window)
{
    Finder finder(window);
    finder.windowTitle(window);
    // Held weakly: a hover below shows a tip, and Qt then deletes the tip label it hid before, a
    // child of some widget here listed with the rest.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    const QList<QPointer<const QWidget>> widgets(children.cbegin(), children.cend());
    for (const QWidget* w : widgets) {
        // A child window (a dialog, a pop-up) is a window of its own.
        if (!w || w->window() != window || !shown(w)) continue;
        finder.look(w);
    }
    return finder.cuts;
}

namespace {
void collectShown(const QAbstractItemView* view, const QModelIndex& parent, int column, QHash<QString, QString>& firstOf,
                  QStringList& alike, const QString& where)
{
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, column, parent);
        const QRect rect = view->visualRect(index);
        if (!rect.isValid()) continue;
        const ShownCell cell(view, index, rect);
        if (cell.text.isEmpty()) continue;
        // A seat's number before a guest's name tells no guests apart.
        static const QRegularExpression seat(QStringLiteral("^\\d+:"));
        const QString shown = tree ? cell.shown().remove(seat) : cell.shown();
        const QString text = tree ? QString(cell.text).remove(seat) : cell.text;
        if (text.isEmpty()) continue;
        const auto first = firstOf.constFind(shown);
        if (first == firstOf.cend()) firstOf.insert(shown, text);
        else if (*first != text)
            alike.append(QStringLiteral("%1: \"%2\" shows both \"%3\" and \"%4\"").arg(where, shown, *first, text));
        const QModelIndex lead = model->index(row, 0, parent);
        if (tree && model->hasChildren(lead) && tree->isExpanded(lead)) collectShown(view, lead, column, firstOf, alike, where);
    }
}
} // namespace

QStringList lookAlikeNames(const QWidget* window)
{
    QStringList alike;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (view->window() != window || !shown(view) || !view->model()) continue;
        if (auto* list = qobject_cast<const QListView*>(view); list && list->viewMode() == QListView::IconMode) continue;
        // A grid's entries are told apart within each of its columns.
        const auto* grid = qobject_cast<const QTableView*>(view);
        const int columns = grid ? view->model()->columnCount(view->rootIndex()) : 1;
        for (int column = 0; column < columns; ++column) {
            if (grid && grid->isColumnHidden(column)) continue;
            QHash<QString, QString> firstOf;   // text shown, the first whole name showing it
            const QString where = pathOf(view, window) + (grid ? QStringLiteral("[column %1]").arg(column) : QString());
            collectShown(view, view->rootIndex(), column, firstOf, alike, where);
        }
    }
    return alike;
}

namespace {
// What a row header paints for a section, as the header itself (or its subclass) prepares it.
// Named through a subclass that makes the protected member public, then called on the header
// as it is, so the call stays virtual and no header is cast to a type it does not have.
class PaintedHeader : public QHeaderView {
public:
    using QHeaderView::initStyleOptionForIndex;
};
constexpr auto kPaintedOption = &PaintedHeader::initStyleOptionForIndex;
} // namespace

QStringList numberedGrids(const QWidget* window)
{
    QStringList numbered;
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        const QHeaderView* rows = grid->verticalHeader();
        if (grid->window() != window || !shown(grid) || !rows->isVisible() || rows->count() == 0) continue;
        QStyleOptionHeader option;
        (rows->*kPaintedOption)(&option, rows->logicalIndex(0));
        if (!option.text.isEmpty()) numbered.append(pathOf(grid, window));
    }
    return numbered;
}

QStringList columnsOutOfSight(const QWidget* window)
{
    QStringList hidden;
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        if (grid->window() != window || !shown(grid) || !grid->model()) continue;
        const QHeaderView* header = grid->horizontalHeader();
        const int room = grid->viewport()->width();
        for (int c = 0; c < header->count(); ++c) {
            if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
            const int from = header->sectionViewportPosition(c);
            if (from < 0 || from + header->sectionSize(c) > room)
                hidden.append(QStringLiteral("%1: \"%2\"").arg(pathOf(grid, window),
                                                                grid->model()->headerData(c, Qt::Horizontal).toString()));
        }
    }
    return hidden;
}

QString describe(const QList<CutText>& cuts)
{
    QStringList lines;
    for (const CutText& c : cuts)
        lines.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(c.where, c.text).arg(c.needed).arg(c.room));
    return lines.join(QLatin1Char('\n'));
}

int titleBarWidth(const QWidget* window, const QString& title)
{
    QFont font = window->font();
    font.setBold(true);
    // The window icon at the left and the three buttons at the right, the title centred between.
    const int buttons = 3 * 28;
    return QFontMetrics(font).horizontalAdvance(title) + 2 * buttons;
}

} // namespace tavrin::test

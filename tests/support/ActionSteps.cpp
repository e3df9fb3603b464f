/*
 * Records a flow of actions as a growing list of text lines, a block for each step. step() runs
 * the action, lets pending events finish and appends what came of it: changed rows, boxes the
 * prompt recorded meanwhile, and the widget's paints if they differ from the last ones written.
 * Tables have to be watched before the first step for their starting rows to appear under its
 * start block. lines() puts the replacements into a copy, so they may be added until it is called.
 * The static readers turn a widget or a PDF into lines without touching the record.
 */
#include "ActionSteps.h"

#include "PageInk.h"
#include "PaintedText.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tavrin::test {

namespace {

// Each name brings its own leading space, so a box without an icon leaves no gap after its kind.
QString iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QStringLiteral(" information");
    case MsgIcon::Warning: return QStringLiteral(" warning");
    case MsgIcon::Critical: return QStringLiteral(" critical");
    case MsgIcon::Question: return QStringLiteral(" question");
    case MsgIcon::None: break;
    }
    return {};
}

QString oneLine(QString text)
{
    // The pair has to go first: replacing single line feeds first would leave a stray carriage
    // return in the line.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace

ActionSteps::ActionSteps(CDBConnection& db, ScriptedPrompt& prompt) : rows_(db), prompt_(prompt) {}

void ActionSteps::watch(const QString& table, const QString& where, const QVariantList& values, const QStringList& columns)
{
    rows_.watch(table, where, values, columns);
}

void ActionSteps::step(const QString& stage, const std::function<void()>& action)
{
    if (!started_) {
        started_ = true;
        lines_ << QStringLiteral("== start");
        for (const QString& line : rows_.rows()) lines_ << QStringLiteral("rows ") + line;
    }
    lines_ << QStringLiteral("== ") + stage;
    // The prompt keeps the calls of earlier steps, so only those from this index on belong to this
    // one.
    const qsizetype boxesBefore = prompt_.calls.size();
    action();
    // An event handled in one pass may post another, so a single pass could read the rows and
    // paints too early.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    for (const QString& line : rows_.changes()) lines_ << (line.startsWith(QLatin1Char(' ')) ? line : QStringLiteral("rows ") + line);
    for (qsizetype i = boxesBefore; i < prompt_.calls.size(); ++i) {
        const ScriptedPrompt::Call& call = prompt_.calls.at(i);
        if (call.text.isEmpty() && call.title.isEmpty()) lines_ << QStringLiteral("box ") + call.kind;   // the print dialog
        else lines_ << QStringLiteral("box %1%2 \"%3\": %4").arg(call.kind, iconName(call.icon), call.title, oneLine(call.text));
    }
    // With no widget nothing is written and lastPaints_ stays, so a later step compares with the
    // last paints that were seen.
    if (QWidget* widget = paintsOf_ ? paintsOf_() : nullptr) {
        const QStringList paints = paintedLines(widget);
        if (paints == lastPaints_) {
            lines_ << QStringLiteral("paints as before");
        } else {
            lines_ << QStringLiteral("paints");
            for (const QString& text : paints) lines_ << QStringLiteral("  ") + text;
            lastPaints_ = paints;
        }
    }
}

void ActionSteps::note(const QString& line)
{
    lines_ << QStringLiteral("  ") + line;
}

void ActionSteps::note(const QString& heading, const QStringList& lines)
{
    lines_ << heading;
    for (const QString& line : lines) note(line);
}

QStringList ActionSteps::lines() const
{
    QStringList out = lines_;
    // Replacements run in the order they were added, so a text that contains another one must be
    // added before it.
    for (const auto& [text, as] : replacements_) out.replaceInStrings(text, as);
    return out;
}

QStringList ActionSteps::paintedLines(QWidget* widget)
{
    // In the order painted: each widget's texts together, a list's entries beside one another.
    QStringList lines;
    for (const PaintedText& p : paintedTexts(widget))
        if (!p.text.trimmed().isEmpty()) lines << oneLine(p.text);
    return lines;
}

QStringList ActionSteps::pdfLines(const QString& pdf)
{
    QStringList lines;
    const int pages = PageInk::pageCount(pdf);
    for (int page = 1; page <= pages; ++page) {
        lines << QStringLiteral("page %1 of %2").arg(page).arg(pages);
        QList<PdfWord> words = pdfWords(pdf, page);
        // Words whose boxes end within a point of one another share a baseline.
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            // Comparing rounded values keeps the order consistent for the sort, which a "within
            // one point" test would not, as nearness does not carry over from one pair to the
            // next.
            const long ya = std::lround(a.box.bottom()), yb = std::lround(b.box.bottom());
            return ya != yb ? ya < yb : a.box.left() < b.box.left();
        });
        QString line;
        double baseline = -1;
        for (const PdfWord& w : words) {
            // Measured from the line's first word on the unrounded values: bottoms of 100.4 and
            // 100.6 sort under 100 and 101 but still end up in one line.
            if (!line.isEmpty() && std::abs(w.box.bottom() - baseline) > 1) {
                lines << QStringLiteral("  ") + line;
                line.clear();
            }
            if (line.isEmpty()) baseline = w.box.bottom();
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
        }
        if (!line.isEmpty()) lines << QStringLiteral("  ") + line;
    }
    return lines;
}

} // namespace tavrin::test

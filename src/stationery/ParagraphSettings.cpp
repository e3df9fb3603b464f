/*
 * Reads the paragraph format shared by a selection and writes chosen values back to it. read()
 * turns each block's format into a ParagraphSettings and empties the values that differ; apply()
 * writes only the values that are present. Indents, alignment and line spacing are merged over the
 * whole selection at once, while space before and after is set block by block through Rules.
 */
#include "ParagraphSettings.h"
#include "RichDocument.h"
#include "Rules.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tavrin {

namespace {

// Paragraph indents are twips in the kit's layout; spacing and line heights are its pixels.
ParagraphSettings settingsOf(const QTextBlockFormat& f)
{
    // Every value is filled in here, so an empty one in the result of read() can only mean that
    // the paragraphs differ.
    ParagraphSettings s;
    s.leftIndent = qRound(f.leftMargin());
    s.rightIndent = qRound(f.rightMargin());
    s.firstLine = qRound(f.textIndent());
    s.spaceBefore = Rules::spaceBefore(f);
    s.spaceAfter = Rules::spaceAfter(f);
    // The mask drops vertical flags; a format with no horizontal flag counts as left aligned.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    s.alignment = (a & Qt::AlignJustify)                          ? Qt::AlignJustify
                  : (a & Qt::AlignHCenter)                        ? Qt::AlignHCenter
                  : (a & (Qt::AlignRight | Qt::AlignTrailing))    ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
    LineSpacing spacing;
    const qreal h = f.lineHeight();
    switch (f.lineHeightType()) {
    // 100 per cent, or a height of zero or less, stays Single. A Multiple of 150 or 200 reads back
    // as OneAndAHalf or Double, while 115 stays Multiple.
    case QTextBlockFormat::ProportionalHeight:
        if (qRound(h) == 150)
            spacing.kind = LineSpacing::OneAndAHalf;
        else if (qRound(h) == 200)
            spacing.kind = LineSpacing::Double;
        else if (qRound(h) != 100 && h > 0)
            spacing = {LineSpacing::Multiple, qRound(h)};
        break;
    case QTextBlockFormat::MinimumHeight:
        spacing = {LineSpacing::AtLeast, RichDocument::twips(h)};
        break;
    case QTextBlockFormat::FixedHeight:
        spacing = {LineSpacing::Exactly, RichDocument::twips(h)};
        break;
    default:
        break;
    }
    s.lineSpacing = spacing;
    return s;
}

// Each paragraph's rules keep their room on top of the spacing asked for.
void setSpacing(const QTextCursor& cursor, std::optional<int> before, std::optional<int> after)
{
    // Each block gets its own format, since the outcome may depend on what that paragraph already
    // has. setBlockFormat() replaces the whole format, so the change starts from the block's
    // current one.
    const QTextDocument* doc = cursor.document();
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        Rules::setSpacing(f, before, after);
        QTextCursor(block).setBlockFormat(f);
        if (block == last)
            break;
    }
}

// An emptied value stays empty, because `other` always holds one: indents of 200, 300 and 200
// empty it at 300, and the last 200 cannot bring it back.
template <typename T>
void keepShared(std::optional<T>& shared, const std::optional<T>& other)
{
    if (shared != other)
        shared.reset();
}

} // namespace

ParagraphSettings ParagraphSettings::read(const QTextCursor& cursor)
{
    const QTextDocument* doc = cursor.document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    ParagraphSettings shared = settingsOf(block.blockFormat());
    // The first block is already in `shared`, so the loop steps on before it reads and stops once
    // the last is included. A selection ending at the very start of a paragraph includes that
    // paragraph.
    while (block.isValid() && block != last) {
        block = block.next();
        const ParagraphSettings s = settingsOf(block.blockFormat());
        keepShared(shared.leftIndent, s.leftIndent);
        keepShared(shared.rightIndent, s.rightIndent);
        keepShared(shared.firstLine, s.firstLine);
        keepShared(shared.spaceBefore, s.spaceBefore);
        keepShared(shared.spaceAfter, s.spaceAfter);
        keepShared(shared.alignment, s.alignment);
        keepShared(shared.lineSpacing, s.lineSpacing);
    }
    return shared;
}

void ParagraphSettings::apply(QTextCursor& cursor, const ParagraphSettings& settings)
{
    // Only properties set on this blank format are merged, so each paragraph keeps its own value
    // for the rest.
    QTextBlockFormat f;
    if (settings.leftIndent)
        f.setLeftMargin(*settings.leftIndent);
    if (settings.rightIndent)
        f.setRightMargin(*settings.rightIndent);
    if (settings.firstLine)
        f.setTextIndent(*settings.firstLine);
    if (settings.alignment)
        f.setAlignment(*settings.alignment);
    if (const auto& spacing = settings.lineSpacing) {
        switch (spacing->kind) {
        case LineSpacing::Single: f.setLineHeight(100, QTextBlockFormat::ProportionalHeight); break;
        case LineSpacing::OneAndAHalf: f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
        case LineSpacing::Double: f.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
        case LineSpacing::Multiple: f.setLineHeight(spacing->value, QTextBlockFormat::ProportionalHeight); break;
        case LineSpacing::AtLeast:
            f.setLineHeight(RichDocument::pixels(spacing->value), QTextBlockFormat::MinimumHeight);
            break;
        case LineSpacing::Exactly:
            f.setLineHeight(RichDocument::pixels(spacing->value), QTextBlockFormat::FixedHeight);
            break;
        }
    }
    // The edit block joins the merge and the block-by-block spacing into a single undo step.
    cursor.beginEditBlock();
    if (!f.properties().isEmpty())
        cursor.mergeBlockFormat(f);
    if (settings.spaceBefore || settings.spaceAfter)
        setSpacing(cursor, settings.spaceBefore, settings.spaceAfter);
    cursor.endEditBlock();
}

} // namespace tavrin

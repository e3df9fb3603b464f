#include "ParagraphSettings.h"
#include "RichDocument.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tavrin {

namespace {

// Paragraph indents are twips in the kit's layout; spacing and line heights are its pixels.
ParagraphSettings settingsOf(const QTextBlockFormat& f)
{
    ParagraphSettings s;
    s.leftIndent = qRound(f.leftMargin());
    s.rightIndent = qRound(f.rightMargin());
    s.firstLine = qRound(f.textIndent());
    s.spaceBefore = RichDocument::twips(f.topMargin());
    s.spaceAfter = RichDocument::twips(f.bottomMargin());
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    s.alignment = (a & Qt::AlignJustify)                          ? Qt::AlignJustify
                  : (a & Qt::AlignHCenter)                        ? Qt::AlignHCenter
                  : (a & (Qt::AlignRight | Qt::AlignTrailing))    ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
    LineSpacing spacing;
    const qreal h = f.lineHeight();
    switch (f.lineHeightType()) {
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
    QTextBlockFormat f;
    if (settings.leftIndent)
        f.setLeftMargin(*settings.leftIndent);
    if (settings.rightIndent)
        f.setRightMargin(*settings.rightIndent);
    if (settings.firstLine)
        f.setTextIndent(*settings.firstLine);
    if (settings.spaceBefore)
        f.setTopMargin(RichDocument::pixels(*settings.spaceBefore));
    if (settings.spaceAfter)
        f.setBottomMargin(RichDocument::pixels(*settings.spaceAfter));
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
    if (!f.properties().isEmpty())
        cursor.mergeBlockFormat(f);
}

} // namespace tavrin

/*
 * Turns an RTF or HTML file into text lines that show its structure. The RTF side walks the bytes
 * once, keeping a stack of brace groups beside the current looks, paragraph settings and row, and
 * adds lines as paragraphs, rows and page breaks come. The HTML side matches tags and texts in
 * turn and adds lines for pages, tables and rows. Both remember the last font shown, so a marker
 * appears where the font differs from it, even across paragraphs or cells.
 */
#include "ExportStructure.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSize>

#include <cctype>

namespace tavrin::test {

namespace {

// A file that cannot be opened reads like an empty one: rtfStructure() then answers no lines and
// htmlStructure() one empty line.
QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The settings of a paragraph or table row, as written: everything else is text or looks.
bool isParagraphWord(const QByteArray& word)
{
    // A word that is neither here nor in a branch of controlWord() is passed over silently, so a
    // new setting must be added to show in the lines.
    static const QList<QByteArray> words = {"sb", "sa", "sl", "slmult", "li", "ri", "fi", "ql", "qr", "qc", "qj", "tx", "tqr",
                                            "tqc", "tqdec", "brdrt", "brdrb", "brdrl", "brdrr", "brdrs", "brdrw", "brdrcf",
                                            "brsp", "keep", "keepn", "pagebb", "intbl"};
    return words.contains(word);
}

// The defaults are what \plain goes back to: font 0, 24 half-points (12pt), colour 0. Comparison
// takes in every field, so a field added here can bring up a marker, but text() must also write it
// out.
struct RtfLooks {
    int font = 0, halfPoints = 24, colour = 0;
    bool bold = false, italic = false, underline = false;
    bool operator==(const RtfLooks&) const = default;
};

// Serves one call of read(), since the lines, tables and looks gathered in the members are not
// reset at its start.
class RtfReader {
public:
    explicit RtfReader(const QByteArray& rtf) : rtf_(rtf) {}

    QStringList read()
    {
        struct Group {
            RtfLooks looks;
            QByteArray destination;   // a table, a picture or a part no one sees
        };
        QList<Group> groups{Group()};
        for (qsizetype i = 0; i < rtf_.size();) {
            const char c = rtf_[i];
            if (c == '{') {
                // An inner group starts with its parent's looks and destination, so text nested
                // inside a font table or an ignored part stays out of the paragraphs.
                groups << groups.last();
                ++i;
            } else if (c == '}') {
                endDestination(groups.last().destination);
                // The outermost group stays even when there are more closing braces than opening
                // ones, so groups.last() is valid throughout.
                if (groups.size() > 1) groups.removeLast();
                looks_ = groups.last().looks;
                ++i;
            } else if (c == '\\') {
                Group& group = groups.last();
                i = controlWord(i, group.destination);
                // Keeps the group's copy in step, because the closing brace of an inner group
                // takes the looks from here: in "{\b x}y" the x is bold and the y is not.
                group.looks = looks_;
            } else {
                if (c != '\r' && c != '\n') text(QString(QLatin1Char(c)), groups.last().destination);
                ++i;
            }
        }
        // Text after the last \par still gets its line.
        if (!paragraph_.isEmpty()) endParagraph();
        return lines_;
    }

private:
    // Takes the position of the backslash and answers the position after the whole control,
    // including its number and the blank that ends it. Changing `destination` changes the current
    // group, and so lasts until that group closes.
    qsizetype controlWord(qsizetype i, QByteArray& destination)
    {
        ++i;
        if (i >= rtf_.size()) return i;
        const char c = rtf_[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            if (c == '*') destination = "*";
            else if (c == '~') text(QStringLiteral("\u00a0"), destination);
            else if (c == '_') text(QStringLiteral("\u2011"), destination);
            else if (c == '\'') {
                // Two hex digits give the character's code: \'e9 becomes U+00E9. From the quote at
                // `i`, three characters are used up.
                text(QString(QChar(rtf_.mid(i + 1, 2).toInt(nullptr, 16))), destination);
                return i + 3;
            } else if (c == '\\' || c == '{' || c == '}') text(QString(QLatin1Char(c)), destination);
            return i + 1;
        }
        const qsizetype start = i;
        while (i < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[i]))) ++i;
        const QByteArray word = rtf_.mid(start, i - start);
        const qsizetype numberStart = i;
        if (i < rtf_.size() && rtf_[i] == '-') ++i;
        while (i < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[i]))) ++i;
        const bool hasNumber = i > numberStart;
        // A word without a number counts as 1, so \b turns bold on and \b0 turns it off.
        const int number = hasNumber ? rtf_.mid(numberStart, i - numberStart).toInt() : 1;
        // One blank after a control word belongs to the word and is not text; a second one would
        // be.
        if (i < rtf_.size() && rtf_[i] == ' ') ++i;
        // Raw bytes follow, which may hold braces or backslashes, so they are jumped over unread.
        if (word == "bin" && hasNumber) return i + number;

        if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict") {
            destination = word;
            // Clears the last picture's size; a picture that gives no goal sizes shows as -1 x -1.
            if (word == "pict") picture_ = {};
            return i;
        }
        if (destination == "fonttbl") {
            // The number waits here until the ";" after the font's name files the name under it in
            // text().
            if (word == "f") fontNumber_ = number;
            return i;
        }
        if (destination == "colortbl") {
            // The flag tells a black entry from one with no components, which is listed as "auto".
            // "{\colortbl;\red255\green0\blue0;}" gives "auto" as colour 0 and "#ff0000" as colour
            // 1.
            if (word == "red") colour_.setRed(number), colourGiven_ = true;
            if (word == "green") colour_.setGreen(number), colourGiven_ = true;
            if (word == "blue") colour_.setBlue(number), colourGiven_ = true;
            return i;
        }
        if (destination == "pict") {
            if (word == "picwgoal") picture_.setWidth(number);
            if (word == "pichgoal") picture_.setHeight(number);
            return i;
        }
        // Inside the remaining destinations no word may touch the looks, settings or lines.
        if (!destination.isEmpty()) return i;

        if (word == "paperw" || word == "paperh" || word == "margl" || word == "margr" || word == "margt" || word == "margb") {
            // Held back until endParagraph() writes a body paragraph, which puts the paper line
            // ahead of it.
            page_ << QString::fromLatin1(word) + QString::number(number);
        } else if (word == "par") {
            endParagraph();
        } else if (word == "pard") {
            // Without \pard the settings carry on into the next paragraph, as \par leaves them
            // alone.
            settings_.clear();
        } else if (word == "plain") {
            looks_ = RtfLooks();
        } else if (word == "trowd") {
            rowEdges_.clear();
        } else if (word == "cellx") {
            rowEdges_ << QString::number(number);
        } else if (word == "cell") {
            cells_ << cellText();
            paragraph_.clear();
        } else if (word == "row") {
            // Edges 2000 and 4000 with cells A and B give "row [2000 4000] A | B". The edges stay
            // for a following row that has no \trowd of its own.
            lines_ << QStringLiteral("row [%1] ").arg(rowEdges_.join(QLatin1Char(' '))) + cells_.join(QStringLiteral(" | "));
            cells_.clear();
        } else if (word == "page") {
            endParagraph();
            lines_ << QStringLiteral("== page break");
        } else if (word == "tab") {
            text(QStringLiteral(" -> "), destination);
        } else if (word == "line") {
            text(QStringLiteral(" / "), destination);
        } else if (word == "u") {
            text(QString(QChar(ushort(qint16(number)))), destination);
            if (i < rtf_.size() && rtf_[i] == '?') ++i;   // the stand-in for readers without Unicode
        } else if (word == "f") {
            looks_.font = number;
        } else if (word == "fs") {
            looks_.halfPoints = number;
        } else if (word == "cf") {
            looks_.colour = number;
        } else if (word == "b") {
            looks_.bold = number != 0;
        } else if (word == "i") {
            looks_.italic = number != 0;
        } else if (word == "ul") {
            looks_.underline = number != 0;
        } else if (word == "ulnone") {
            looks_.underline = false;
        } else if (isParagraphWord(word)) {
            if (word == "pagebb") {
                // Text already gathered belongs before the break, so it is closed with the
                // settings it had so far.
                if (!paragraph_.isEmpty()) endParagraph();
                lines_ << QStringLiteral("== page break");
            }
            settings_ << QString::fromLatin1(word) + (hasNumber ? QString::number(number) : QString());
        }
        return i;
    }

    void endDestination(const QByteArray& destination)
    {
        if (destination == "pict") {
            // The empty destination lets the picture's size into the paragraph; under "pict"
            // text() would drop it.
            text(QStringLiteral("[picture %1 x %2]").arg(picture_.width()).arg(picture_.height()), {});
        }
    }

    // Plain characters arrive one at a time, so names and table entries are built up over many
    // calls and closed by their ";".
    void text(const QString& t, const QByteArray& destination)
    {
        if (destination == "fonttbl") {
            for (const QChar ch : t) {
                if (ch == QLatin1Char(';')) fonts_[fontNumber_] = fontName_.trimmed(), fontName_.clear();
                else fontName_ += ch;
            }
            return;
        }
        if (destination == "colortbl") {
            if (t == QLatin1String(";")) {
                colours_ << (colourGiven_ ? colour_.name() : QStringLiteral("auto"));
                colour_ = QColor(0, 0, 0);
                colourGiven_ = false;
            }
            return;
        }
        if (!destination.isEmpty()) return;
        // Looks are shown before the text that wears them: a blank or a tab shows none.
        const bool visible = !t.trimmed().isEmpty() && t != QLatin1String(" -> ") && t != QLatin1String(" / ");
        // looksShown_ forces a marker before the first visible text, even when its looks equal the
        // defaults in shownLooks_.
        if (visible && (!(looks_ == shownLooks_) || !looksShown_)) {
            paragraph_ += QStringLiteral("«%1 %2pt%3%4%5 %6»")
                              .arg(fonts_.value(looks_.font, QStringLiteral("f%1").arg(looks_.font)))
                              .arg(looks_.halfPoints / 2.0)
                              .arg(looks_.bold ? QStringLiteral(" bold") : QString(), looks_.italic ? QStringLiteral(" italic") : QString(),
                                   looks_.underline ? QStringLiteral(" underline") : QString(),
                                   colours_.value(looks_.colour, QStringLiteral("auto")));
            shownLooks_ = looks_;
            looksShown_ = true;
        }
        paragraph_ += t;
    }

    // Joins the cell's earlier paragraphs to its last one: "A\par B\cell" answers "A / B".
    // Emptying pendingCell_ keeps them out of the next cell.
    QString cellText()
    {
        QString cell = paragraph_;
        if (!pendingCell_.isEmpty()) cell = pendingCell_ + QStringLiteral(" / ") + cell;
        pendingCell_.clear();
        return cell;
    }

    void endParagraph()
    {
        // \intbl stays in the settings until \pard, so a paragraph after a table needs \pard to
        // become a line of its own.
        if (settings_.contains(QStringLiteral("intbl"))) {
            // A paragraph of a cell that goes on.
            pendingCell_ = pendingCell_.isEmpty() ? paragraph_ : pendingCell_ + QStringLiteral(" / ") + paragraph_;
            paragraph_.clear();
            return;
        }
        if (!page_.isEmpty()) lines_ << QStringLiteral("paper ") + page_.join(QLatin1Char(' ')), page_.clear();
        lines_ << QStringLiteral("[%1] ").arg(settings_.join(QLatin1Char(' '))) + paragraph_;
        paragraph_.clear();
    }

    // Refers to the caller's bytes, which must outlive the reader; rtfStructure() keeps them in a
    // local for that.
    const QByteArray& rtf_;
    QStringList lines_, settings_, page_, rowEdges_, cells_;
    QString paragraph_, pendingCell_, fontName_;
    QHash<int, QString> fonts_;
    QStringList colours_;
    QColor colour_{0, 0, 0};
    bool colourGiven_ = false;
    int fontNumber_ = 0;
    QSize picture_;
    RtfLooks looks_, shownLooks_;
    bool looksShown_ = false;
};

// Answers the value between double quotes, or an empty string when the tag lacks the attribute.
QString attribute(const QString& tag, const QString& name)
{
    const QRegularExpression found(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name));
    return found.match(tag).captured(1);
}

// One property of an inline style ("width:72.00pt;..."), empty when it has none.
QString styleOf(const QString& style, const QString& property)
{
    for (const QString& part : style.split(QLatin1Char(';'))) {
        // Cutting at the first colon keeps a value that has colons of its own whole.
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon > 0 && part.left(colon).trimmed() == property) return part.mid(colon + 1).trimmed();
    }
    return {};
}

QString unescaped(QString text)
{
    // "&amp;" comes last: done first, it would turn "&amp;lt;" into "&lt;" and then into "<"
    // instead of leaving "&lt;".
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

QStringList rtfStructure(const QString& file)
{
    const QByteArray rtf = readFile(file);
    return RtfReader(rtf).read();
}

QStringList htmlStructure(const QString& file)
{
    const QString html = QString::fromUtf8(readFile(file));
    QStringList lines;
    static const QRegularExpression pageRule(QStringLiteral("@page\\{[^}]*\\}"));
    lines << pageRule.match(html).captured(0);
    // Captures 1 to 3 are a tag's slash, name and attributes; capture 4 is a text between tags,
    // which counts only inside a cell.
    static const QRegularExpression tagOrText(QStringLiteral("<(/?)([a-zA-Z]+)([^>]*)>|([^<]+)"));
    QString row, cell, shownFont, tableStyle;
    QStringList columns;
    bool inCell = false, inBody = false;
    for (auto it = tagOrText.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(4).isEmpty()) {
            if (inCell) cell += unescaped(m.captured(4));
            continue;
        }
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString tag = m.captured(3);
        if (name == QLatin1String("body")) {
            inBody = !closing;
        } else if (!inBody) {
            continue;
        } else if (name == QLatin1String("div") && !closing) {
            lines << QStringLiteral("== page");
        } else if (name == QLatin1String("table") && !closing) {
            const QString style = attribute(tag, QStringLiteral("style"));
            // Kept until the first row, because the widths from the col tags that follow belong on
            // the same line.
            tableStyle = QStringLiteral("table %1, %2 down").arg(styleOf(style, QStringLiteral("width")), styleOf(style, QStringLiteral("margin-top")));
            columns.clear();
        } else if (name == QLatin1String("col") && !closing) {
            columns << styleOf(attribute(tag, QStringLiteral("style")), QStringLiteral("width"));
        } else if (name == QLatin1String("tr") && !closing) {
            if (!tableStyle.isEmpty()) {
                lines << tableStyle + (columns.isEmpty() ? QString() : QStringLiteral(", columns ") + columns.join(QLatin1Char(' ')));
                tableStyle.clear();
            }
            const QString height = styleOf(attribute(tag, QStringLiteral("style")), QStringLiteral("height"));
            row = height.isEmpty() ? QStringLiteral("row ") : QStringLiteral("row %1 high ").arg(height);
        } else if (name == QLatin1String("tr")) {
            lines << row;
        } else if (name == QLatin1String("td") && !closing) {
            const QString style = attribute(tag, QStringLiteral("style"));
            // The width holds the first place even when empty; the other settings appear only when
            // given.
            QStringList settings{styleOf(style, QStringLiteral("width"))};
            for (const char* span : {"colspan", "rowspan"})
                if (const QString n = attribute(tag, QLatin1String(span)); !n.isEmpty()) settings << QLatin1String(span) + n;
            for (const char* property : {"text-align", "background", "border-top"})
                if (const QString v = styleOf(style, QLatin1String(property)); !v.isEmpty()) settings << v;
            cell = QStringLiteral("[%1]").arg(settings.join(QLatin1Char(' ')));
            inCell = true;
        } else if (name == QLatin1String("td")) {
            // A row with no cells yet ends in the blank of its "row " start, so its first cell
            // gets no " | " before it.
            row += (row.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" | ")) + cell;
            inCell = false;
        } else if (name == QLatin1String("span") && !closing && inCell) {
            const QString style = attribute(tag, QStringLiteral("style"));
            QStringList font{styleOf(style, QStringLiteral("font-family")), styleOf(style, QStringLiteral("font-size"))};
            for (const char* look : {"font-weight", "font-style", "text-decoration"})
                if (const QString v = styleOf(style, QLatin1String(look)); !v.isEmpty()) font << v;
            font << styleOf(style, QStringLiteral("color"));
            // Compared as one string, so a change of family, size, look or colour alone brings a
            // new marker.
            if (font.join(QLatin1Char(' ')) != shownFont) {
                shownFont = font.join(QLatin1Char(' '));
                cell += QStringLiteral("«%1»").arg(shownFont);
            }
            if (!styleOf(style, QStringLiteral("white-space")).isEmpty()) cell += QStringLiteral("(one line)");
        } else if (name == QLatin1String("br") && inCell) {
            cell += QStringLiteral(" / ");
        } else if (name == QLatin1String("img") && inCell) {
            const QString style = attribute(tag, QStringLiteral("style"));
            cell += QStringLiteral("[picture %1 x %2]").arg(styleOf(style, QStringLiteral("width")), styleOf(style, QStringLiteral("height")));
        }
    }
    return lines;
}

} // namespace tavrin::test

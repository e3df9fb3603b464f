/*
 * Reads an RTF file's bytes once, from front to back, and drives the other parts of the reader
 * with what it finds. run() keeps a stack with one State for each open group; a new group starts
 * as a copy of the one around it, so closing it brings the old formatting back. Characters gather
 * in text_ and must be flushed before the state they were read in changes. controlWord() looks a
 * word up in words() and offers it to the parts in turn until one takes it. The bounds end the
 * loop early through excess_, but the closing steps after it still run, so the document is
 * finished either way.
 */
#include "RtfParser.h"

#include "LineBreaks.h"
#include "MergeFields.h"

#include <cctype>

namespace tavrin::Rtf {

namespace {
constexpr int kMaxDepth = 500;        // deeper groups are read as skipped
} // namespace

const QHash<QByteArray, WordInfo>& words()
{
    // Built once, at the first call, and shared by every parser after that. A part's words must be
    // added here to be known at all.
    static const QHash<QByteArray, WordInfo> table = [] {
        WordTable t;
        addGroupWords(t);
        addSectionWords(t);
        addFontAndStyleWords(t);
        addRunWords(t);
        addParagraphWords(t);
        addRuleWords(t);
        addTableWords(t);
        addNestedTableWords(t);
        addPictureWords(t);
        addListWords(t);
        return t.words_;
    }();
    return table;
}

void addGroupWords(WordTable& t)
{
    t.add("rtf", Word::Rtf);
    // Without an entry here such a group's text would run into the document, as an unknown word
    // with no \* before it leaves the destination as it is.
    for (const char* s : {"info", "footnote", "annotation", "xe", "tc", "template", "revtbl", "rsidtbl", "filetbl",
                          "datastore", "themedata", "colorschememapping", "pgdsctbl", "bkmkstart", "bkmkend",
                          "datafield", "fldtype", "userprops", "xmlnstbl", "mmathPr", "txe", "private", "atnid",
                          "atnauthor"})
        t.add(s, Word::Skip);
    t.add("generator", Word::Generator);
    t.add("field", Word::Field);
    t.add("fldinst", Word::FieldInst);
    t.add("fldrslt", Word::FieldResult);
}

// `data` is kept by reference and must outlive the parser. The one State pushed here lies below
// all groups and is never popped, so state() always has something to return.
Parser::Parser(const QByteArray& data, QTextDocument& doc, const RtfBounds* bounds) : data_(data), doc_(doc), bounds_(bounds)
{
    Sink main;
    main.doc = &doc;
    main.cursor = QTextCursor(&doc);
    sinks_.push_back(main);
    stack_.push_back(State{});
}

PageSetup Parser::run()
{
    const qsizetype n = data_.size();
    while (pos_ < n && excess_ == RtfExcess::None) {
        const char c = data_[pos_];
        if (c == '{') {
            ++pos_;
            // The text so far belongs to the outer group and has to go out while that group's
            // state is on top.
            flushText();
            State next = stack_.back();
            // The group inherits its destination but does not own it. Otherwise a group inside a
            // picture would make popGroup() emit the picture when it closed, before the picture
            // was read.
            next.ownsDest = false;
            next.starred = false;
            next.ownsListText = false;
            // The state is pushed even past the limit, so that each '}' still meets its own '{'.
            if (stack_.size() >= kMaxDepth)
                next.dest = Dest::Skip;
            // Each group in the style sheet defines a style.
            if (next.dest == Dest::StyleSheet && !next.styleEntry) {
                // Groups inside the entry inherit this mark, so a style begins once however deep
                // its groups go.
                next.styleEntry = true;
                styleSheet_.begin();
            }
            stack_.push_back(next);
        } else if (c == '}') {
            ++pos_;
            // Must come before the flush: endListText() may throw away the number still waiting in
            // text_.
            if (state().ownsListText)
                endListText();
            flushText();
            popGroup();
        } else if (c == '\\') {
            ++pos_;
            controlSequence();
        } else if (c == '\r' || c == '\n') {
            // A bare line end only wraps the file. After a backslash, CR LF makes one paragraph
            // end: controlSequence() takes the CR and the LF is dropped here.
            ++pos_;
        } else {
            ++pos_;
            byte(static_cast<unsigned char>(c));
        }
    }
    flushText();
    // Groups still open at the end are closed as if their braces were there, so a picture or style
    // being read is completed too.
    while (stack_.size() > 1) {
        if (state().ownsListText) {   // a file cut short inside a list item's number
            endListText();
            flushText();
        }
        popGroup();
    }
    // finish() may read the paragraph settings from the bottom state, so the groups must be closed
    // by now.
    for (Sink& sink : sinks_)
        finish(sink);
    for (QTextCursor& batch : partBatches_) {
        batch.endEditBlock();
        batch.document()->setUndoRedoEnabled(true);
    }
    return carried_;
}

void Parser::popGroup()
{
    if (stack_.size() <= 1)
        return;   // an unbalanced '}' is ignored
    // A copy, since the state leaves the stack before it is used. Whatever is emitted below then
    // sees the enclosing group as state().
    const State closed = stack_.back();
    stack_.pop_back();
    // An empty last paragraph keeps what was set for it before its group closed.
    if (closed.dest == Dest::Text && closed.sink >= 0 && closed.sink < int(sinks_.size())) {
        // Each text group that closes overwrites these, so finish() finds those of the last one.
        sinks_[closed.sink].closingPara = closed.para;
        sinks_[closed.sink].closingMark = charFormatOf(closed);
    }
    if (closed.styleEntry && !stack_.back().styleEntry)
        styleSheet_.end();
    if (closed.ownsDest && closed.dest == Dest::Picture)
        emitPicture();
    else if (closed.ownsDest && closed.dest == Dest::Shape)
        emitShape();
    else if (closed.ownsDest && closed.dest == Dest::ShapeValue)
        shape_.readProperty(shapeName_, shapeValue_);
}

// ---- lexing ----------------------------------------------------------------------------

void Parser::controlSequence()
{
    if (pos_ >= data_.size())
        return;
    const char c = data_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c))) {
        const qsizetype start = pos_;
        // A name ends after 32 letters; further ones are read as text.
        while (pos_ < data_.size() && pos_ - start < 32 && std::isalpha(static_cast<unsigned char>(data_[pos_])))
            ++pos_;
        const QByteArray name = data_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = readNumber(hasParam);
        // One space ends the word and is part of it; a second one is text.
        if (pos_ < data_.size() && data_[pos_] == ' ')
            ++pos_;
        controlWord(name, hasParam, param);
        return;
    }
    ++pos_;
    switch (c) {
    case '\'': {
        const int value = readHex2();
        if (value >= 0)
            textByte(static_cast<unsigned char>(value));
        break;
    }
    case '*':
        state().starred = true;
        break;
    case '\\': case '{': case '}':
        character(QChar(char16_t(c)), false);
        break;
    case '~':
        character(QChar(0x00A0), false);
        break;
    case '_':
        character(QChar(0x2011), false);
        break;
    case '\r': case '\n':
        // This paragraph end does not pass through controlWord(), which would have flushed the
        // text first.
        flushText();
        if (state().dest == Dest::Text)
            endParagraph();
        break;
    default:
        break;   // \- (optional hyphen), \| and other symbols show nothing
    }
}

// Reads an optional signed number; huge values are clamped, never overflow.
int Parser::readNumber(bool& has)
{
    bool negative = false;
    qsizetype p = pos_;
    if (p < data_.size() && data_[p] == '-') {
        negative = true;
        ++p;
    }
    // A '-' with no digit after it is not consumed and is read as text. `has` stays false, which
    // tells \b from \b0.
    if (p >= data_.size() || !std::isdigit(static_cast<unsigned char>(data_[p])))
        return 0;
    long long value = 0;
    while (p < data_.size() && std::isdigit(static_cast<unsigned char>(data_[p]))) {
        // Clamped at each digit, so the next step, at most 2147483647 * 10 + 9, fits a long long
        // and the negated value fits an int.
        value = std::min<long long>(value * 10 + (data_[p] - '0'), 2147483647LL);
        ++p;
    }
    pos_ = p;
    has = true;
    return static_cast<int>(negative ? -value : value);
}

int Parser::readHex2()
{
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        if (pos_ >= data_.size() || !std::isxdigit(static_cast<unsigned char>(data_[pos_])))
            return -1;
        const char c = char(std::tolower(static_cast<unsigned char>(data_[pos_])));
        // For "e9": 14, then 14 * 16 + 9 = 233.
        value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
        ++pos_;
    }
    return value;
}

void Parser::byte(unsigned char c)
{
    if (state().dest == Dest::Picture) {
        // Only hex digits are kept, so spaces and other characters between them do no harm.
        if (std::isxdigit(c))
            picture_.hex.append(char(c));
        return;
    }
    textByte(c);
}

// A byte of text, read in the code page of its font; what \uN's fallback skips.
void Parser::textByte(unsigned char c)
{
    if (skip_ > 0) {
        --skip_;
        return;
    }
    const int page = codePage();
    const std::optional<QChar> ch = decoder_.take(c, page);
    if (!ch)
        return;   // the lead byte of a pair
    if (page == kSymbolCodePage && state().dest == Dest::Text)
        symbolCharacter(ch->unicode());
    else
        character(*ch, false);
}

// A text character; `replaceable` ones are what \uN's fallback skips.
void Parser::character(QChar ch, bool replaceable)
{
    decoder_.reset();
    if (replaceable && skip_ > 0) {
        --skip_;
        return;
    }
    skip_ = 0;
    if (ch.unicode() < 0x20 && ch != u'\t')
        return;   // control characters carry nothing in RTF text
    switch (state().dest) {
    case Dest::Text:
        // Hidden text is neither kept nor counted against the bounds.
        if (!state().ch.hidden) {
            text_.append(ch);
            countText(ch);
        }
        break;
    case Dest::FontTable:
        fontTableText(ch);
        break;
    case Dest::Lists:
        listLevelText(ch);
        break;
    case Dest::ColourTable:
        colourTableText(ch);
        break;
    case Dest::FieldInstruction:
        if (state().field >= 0)
            fields_[state().field].instruction.append(ch);
        break;
    case Dest::ShapeName:
        shapeName_.append(ch);
        break;
    case Dest::ShapeValue:
        shapeValue_.append(ch);
        break;
    default:
        break;
    }
}

// ---- control words ---------------------------------------------------------------------

void Parser::controlWord(const QByteArray& name, bool hasParam, int param)
{
    if (state().dest == Dest::Shape && shape_.read(name, param))
        return;
    const auto found = words().constFind(name);
    const WordInfo info = found == words().constEnd() ? WordInfo{Word::Unknown} : *found;
    const Word word = info.word;
    State& s = state();
    // Any other word may change the formatting, so the text before it goes out first, in the old
    // one.
    if (word != Word::Unicode && word != Word::Char)
        flushText();
    // \* marks the group's first word as a destination that may be skipped if unknown.
    const bool starred = std::exchange(s.starred, false);
    // {\*\foo text} is skipped whole, while {\foo text} loses only the word and keeps its text.
    if (starred && word == Word::Unknown) {
        openDest(Dest::Skip);
        return;
    }
    // Words in the style sheet describe a style and must not reach the state of the text.
    if (s.dest == Dest::StyleSheet) {
        styleWord(word, {name, hasParam, param});
        return;
    }
    if (s.dest != Dest::FontTable && charWord(s.ch, info, hasParam, param))
        return;
    // Each word is taken by the one part of the reader that knows it.
    (void)(groupWord(name, info, hasParam, param) || sectionWord(name, info, hasParam, param) ||
           fontAndStyleWord(name, info, hasParam, param) || runWord(name, info, hasParam, param) ||
           paragraphWord(name, info, hasParam, param) || ruleWord(name, info, hasParam, param) ||
           tableWord(name, info, hasParam, param) || nestedTableWord(name, info, hasParam, param) ||
           pictureWord(name, info, hasParam, param) || listWord(name, info, hasParam, param));
}

// The file's own groups and words: skipped destinations, the program that wrote it, fields.
bool Parser::groupWord(const QByteArray&, const WordInfo& info, bool, int)
{
    State& s = state();
    switch (info.word) {
    case Word::Unknown: case Word::Rtf: case Word::Transparent: break;
    case Word::Skip: openDest(Dest::Skip); break;
    case Word::Generator:
        // blockFormat() reads this at each paragraph's end, so it affects only paragraphs ended
        // after this group.
        fromAnotherProgram_ = true;
        openDest(Dest::Skip);
        break;
    case Word::Field:
        // The state holds an index, not a pointer, as fields_ may move when it grows. A field
        // inside another gets its own entry, and the outer index returns when the group closes.
        fields_.push_back(Field{});
        s.field = int(fields_.size()) - 1;
        s.fieldResult = false;
        break;
    case Word::FieldInst:
        openDest(s.field >= 0 ? Dest::FieldInstruction : Dest::Skip);
        break;
    case Word::FieldResult:
        if (s.field >= 0) {
            s.fieldResult = true;
            // A second result group in the same field keeps the first one's id.
            if (fields_[s.field].id == 0)
                fields_[s.field].id = MergeFields::newFieldId();
        }
        break;
    default: return false;
    }
    return true;
}

void Parser::openDest(Dest dest)
{
    State& s = state();
    if (s.dest == Dest::Skip)
        return;   // nothing inside a skipped group comes back to life
    s.dest = dest;
    s.ownsDest = true;
}

// ---- bounds ----------------------------------------------------------------------------

// The first bound passed stops the reading: what is small in bytes may be slow to lay out.
void Parser::exceeds(bool over, RtfExcess excess)
{
    if (over && excess_ == RtfExcess::None)
        excess_ = excess;
}

void Parser::countText(QChar ch)
{
    if (!bounds_)
        return;
    // Counts characters in a row with no place for a line break. endParagraphOf() and
    // endNestedCell() set lastCharacter_ to a space, so that a word is not joined to the one
    // before across their ends.
    wordLength_ = mayBreakBetween(lastCharacter_, ch) ? 1 : wordLength_ + 1;
    lastCharacter_ = ch;
    // The bound itself is still allowed: with 100, the 101st character stops the reading.
    exceeds(++characters_ > bounds_->characters, RtfExcess::Text);
    exceeds(wordLength_ > bounds_->word, RtfExcess::Word);
}

void Parser::countCells(qint64 cells)
{
    if (!bounds_)
        return;
    cells_ += cells;
    exceeds(cells_ > bounds_->cells, RtfExcess::Cells);
    // Cells count as paragraphs too: with a bound of 1000, 600 paragraphs and 401 cells are too
    // many.
    exceeds(paragraphs_ + cells_ > bounds_->paragraphs, RtfExcess::Text);
}

// A paragraph's end is a character of its text too, as the plain text has it.
void Parser::countParagraph()
{
    if (!bounds_)
        return;
    exceeds(++characters_ > bounds_->characters, RtfExcess::Text);
    // endParagraphOf() has already added this paragraph to paragraphs_ before calling.
    exceeds(paragraphs_ + cells_ > bounds_->paragraphs, RtfExcess::Text);
}

} // namespace tavrin::Rtf

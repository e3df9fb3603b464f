// Lists: the file's list table, and its paragraphs that are items of a list (\ls, \ilvl). A
// list the program wrote itself comes back as a list; another program's items keep their
// number or bullet as text before a hanging indent, laid out as that program lays it out.
#include "RtfParser.h"

#include <QTextList>

namespace tavrin::Rtf {

namespace {

enum ListTag { Table = 1, OverrideTable, List, Level, NumberFormat, Id, Override, ItemLevel, LevelText, LevelOther };

constexpr int kLevelIndent = 720;   // what the writer adds to an item's indent for each level
constexpr int kHang = 360;          // and the hang of its number or bullet

QTextListFormat::Style styleOfNumberFormat(int format)
{
    switch (format) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return QTextListFormat::ListDisc;
    default: return QTextListFormat::ListDecimal;
    }
}

} // namespace

void addListWords(WordTable& t)
{
    t.tagged("listtable", Word::ListPart, Table);
    t.tagged("listoverridetable", Word::ListPart, OverrideTable);
    t.tagged("list", Word::ListPart, List);
    t.tagged("listlevel", Word::ListPart, Level);
    t.tagged("levelnfc", Word::ListPart, NumberFormat);
    t.tagged("listid", Word::ListPart, Id);
    t.tagged("ls", Word::ListPart, Override);
    t.tagged("ilvl", Word::ListPart, ItemLevel);
    t.tagged("leveltext", Word::ListPart, LevelText);
    for (const char* s : {"levelnumbers", "listname"})
        t.tagged(s, Word::ListPart, LevelOther);
}

bool Parser::listWord(const QByteArray&, const WordInfo& info, bool, int param)
{
    if (info.word != Word::ListPart)
        return false;
    State& s = state();
    const bool inTable = s.dest == Dest::Lists;
    switch (ListTag(info.ch)) {
    case Table: case OverrideTable:
        openDest(Dest::Lists);
        break;
    case List:
        if (inTable)
            listReading_ = ListLook{};
        break;
    case Level:
        if (inTable)
            ++listReading_.levels;
        break;
    case NumberFormat:
        if (inTable && listReading_.levels == 1)
            listReading_.style = styleOfNumberFormat(param);
        break;
    case LevelText:
        // Only the first level's text tells a bullet's shape.
        listLevelTextDepth_ = inTable && listReading_.levels == 1 ? int(stack_.size()) : -1;
        break;
    case LevelOther:
        listLevelTextDepth_ = -1;
        break;
    case Id:
        if (!inTable)
            break;
        if (listReading_.levels > 0)
            listLooks_.insert(param, std::exchange(listReading_, ListLook{}));
        listId_ = param;
        break;
    case Override:
        if (inTable)
            listOverrides_.insert(param, listId_);
        else
            s.para.list = std::max(0, param);
        break;
    case ItemLevel:
        if (!inTable)
            s.para.listLevel = std::clamp(param, 0, 8);
        break;
    }
    return true;
}

// A bullet's shape: the disc, the circle or the square.
void Parser::listLevelText(QChar ch)
{
    if (listLevelTextDepth_ != int(stack_.size()) || listReading_.style != QTextListFormat::ListDisc)
        return;
    switch (ch.unicode()) {
    case 0x25E6: case u'o': listReading_.style = QTextListFormat::ListCircle; break;
    case 0x25AA: case 0x25A0: case 0xF0A7: listReading_.style = QTextListFormat::ListSquare; break;
    default: break;
    }
}

bool Parser::ownList(const ParaState& p) const
{
    return !fromAnotherProgram_ && p.list > 0 && listLooks_.contains(listOverrides_.value(p.list, -1));
}

// An item of one of our lists: the indent and tab stop its number takes are the list's.
ParaState Parser::joinList(const ParaState& p) const
{
    if (!ownList(p))
        return p;
    ParaState item = p;
    const int level = p.listLevel + 1;
    const int hangingStop = std::max(0, p.left + p.first) + kHang;
    const int shift = kLevelIndent * level - kHang;
    item.tabs.clear();
    for (QTextOption::Tab tab : p.tabs)
        if (int(tab.position) != hangingStop) {
            tab.position -= shift;
            item.tabs.append(tab);
        }
    item.left = std::max(0, p.left - kLevelIndent * level);
    item.first = 0;
    item.listItem = false;
    return item;
}

void Parser::addToList(Sink& out, const ParaState& p)
{
    if (!ownList(p))
        return;
    const ListLook& look = listLooks_[listOverrides_[p.list]];
    const int level = p.listLevel + 1;
    QTextList*& list = listsMade_[{out.doc, p.list * 16 + level}];
    if (list) {
        list->add(out.cursor.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(look.style);
    format.setIndent(level);
    list = out.cursor.createList(format);
}

} // namespace tavrin::Rtf

/*
 * Builds the fixed table of tools behind the designer's menus and bars. Small helpers return one
 * DesignerTool by value, so wrapped calls such as off(opener(...)) finish a copy before it joins
 * the list. A menu title or submenu is linked to its contents by text alone: its `opens` holds the
 * same string as the `band` of the tools it drops down. The list is built on the first call of
 * designerTools() and is shared and constant afterwards, so state that changes while the designer
 * runs has to be kept elsewhere. Band captions sit in a separate table under the same band
 * strings.
 */
#include "DesignerTools.h"

#include <QHash>

namespace tavrin {

namespace {

// The braces fill DesignerTool by position, so the five texts must stay its first five fields in
// this order; swapping two of them in the struct would still compile and show the wrong text. The
// other fields keep their defaults: enabled, unchecked, not checkable, opening nothing.
DesignerTool tool(const char* band, const char* name, const char* caption, const char* tip = "",
                  const char* description = "")
{
    return {QString::fromUtf8(band), QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(tip),
            QString::fromUtf8(description)};
}

// Nothing checks `opens` against the bands in the table, so it must be spelled exactly like the
// band of the tools meant to drop down.
DesignerTool opener(const char* band, const char* name, const char* caption, const char* opens)
{
    DesignerTool t = tool(band, name, caption);
    t.opens = QString::fromUtf8(opens);
    return t;
}

// The tool keeps its place and texts in the list; only its starting state changes.
DesignerTool off(DesignerTool t)
{
    t.enabled = false;
    return t;
}

// This and off() set different fields, so they can be nested either way: btnHeadersAndFooters ends
// up checkable, unchecked and disabled.
DesignerTool checkable(DesignerTool t, bool checked = false)
{
    t.checkable = true;
    t.checked = checked;
    return t;
}

// The band is still needed, because it puts the line between the right neighbours. Separators of
// one band are equal in band and name, so a lookup by those two cannot tell them apart.
DesignerTool separator(const char* band)
{
    return tool(band, "", "");
}

// The Edit menu's tools stand again on the Standard bar.
QList<DesignerTool> editTools(const char* band, bool withDelete)
{
    // `band` goes into each entry, so the two calls in buildTools() give separate copies under the
    // same names, such as btnUndo in mnuEdit and in barStandard.
    QList<DesignerTool> tools{
        tool(band, "btnUndo", "&Undo", "Undo", "Reverses the last action"),
        tool(band, "btnRedo", "&Redo", "Redo", "Repeats the last command"),
        separator(band),
        tool(band, "btnCut", "C&ut", "Cut", "Cuts the selection and puts it on the clipboard"),
        tool(band, "btnCopy", "&Copy", "Copy", "Copies the selection and puts it on the clipboard"),
        tool(band, "btnPaste", "&Paste", "Paste", "Inserts the clipboard contents into the document"),
    };
    // The condition governs the whole chained statement: Delete, a separator and Select All. With
    // it the list has 13 entries, without it 10, and either way one separator stands before Find.
    if (withDelete)
        tools << tool(band, "btnDelete", "&Delete", "Clear", "Erases the selection") << separator(band)
              << tool(band, "btnSelectAll", "Select &All", "Select All", "Selects the entire document");
    tools << separator(band) << tool(band, "btnFind", "&Find...", "Find", "Finds the specified text")
          << tool(band, "btnFindNext", "Find &Next", "Find Next", "Repeats the last find operation")
          << tool(band, "btnReplace", "&Replace...", "Replace",
                  "Finds the specified text and replaces it with different text");
    return tools;
}

// Appending order is display order within a band, so a new tool goes in at the place where it
// should appear. Names repeat across bands: btnDelete in mnuFile is a plain tool, while in
// mnuTable it opens smnuTableDelete. Both band and name are needed to find a tool.
QList<DesignerTool> buildTools()
{
    QList<DesignerTool> t{
        opener("mnuMain", "btnFile", "&File", "mnuFile"),
        opener("mnuMain", "btnEdit", "&Edit", "mnuEdit"),
        opener("mnuMain", "btnView", "&View", "mnuView"),
        opener("mnuMain", "btnInsert", "&Insert", "mnuInsert"),
        opener("mnuMain", "btnFormat", "F&ormat", "mnuFormat"),
        opener("mnuMain", "btnTable", "&Table", "mnuTable"),
        off(opener("mnuMain", "btnHelp", "&Help", "mnuHelp")),

        tool("mnuFile", "btnNew", "&New Template"),
        tool("mnuFile", "btnDelete", "&Delete Template"),
        separator("mnuFile"),
        tool("mnuFile", "btnImport", "&Import..."),
        tool("mnuFile", "btnExport", "&Export..."),
        separator("mnuFile"),
        tool("mnuFile", "btnPrint", "&Print..."),
        tool("mnuFile", "btnPageSetup", "Page Setup"),
        off(tool("mnuFile", "btnPrintPreview", "P&rint Preview...")),
        separator("mnuFile"),
        tool("mnuFile", "btnExit", "E&xit"),
    };
    t << editTools("mnuEdit", true);
    // Normal, Page Layout and Centered Page Layout are separate checkable tools, and nothing in
    // the table makes one exclude another. Only the centered one starts checked.
    t << checkable(tool("mnuView", "btnNormal", "&Normal")) << checkable(tool("mnuView", "btnPageLayout", "&Page Layout"))
      << checkable(tool("mnuView", "btnCenteredPageLayout", "&Centered Page Layout"), true) << separator("mnuView")
      << checkable(off(tool("mnuView", "btnHeadersAndFooters", "&Headers and Footers"))) << separator("mnuView")
      << checkable(tool("mnuView", "btnToolBar", "&Tool Bar"), true)
      << checkable(tool("mnuView", "btnParagraphBar", "P&aragraph Bar"), true)
      << checkable(tool("mnuView", "btnRuler", "&Ruler"), true)
      << checkable(tool("mnuView", "btnStatusBar", "&Status Bar"), true) << separator("mnuView")
      << checkable(tool("mnuView", "btnControlCharacters", "C&ontrol Characters")) << separator("mnuView")
      << opener("mnuView", "btnZoom", "&Zoom", "smnuZoom");
    // The per cent sign is part of the name, so a lookup needs "btn75%" in full. Only 100% starts
    // checked, so a different starting zoom means moving the `true`.
    t << checkable(tool("smnuZoom", "btn30%", "&30%")) << checkable(tool("smnuZoom", "btn50%", "&50%"))
      << checkable(tool("smnuZoom", "btn75%", "&75%")) << checkable(tool("smnuZoom", "btn100%", "&100%"), true)
      << checkable(tool("smnuZoom", "btn200%", "&200%"));
    // opener() takes no tip or description, so they are set on a named copy. This has to happen
    // before the copy is appended below, since the list stores its own.
    DesignerTool picture = opener("mnuInsert", "btnPicture", "&Picture...", "smnuPicture");
    picture.tip = QStringLiteral("Picture");
    picture.description = QStringLiteral("Inserts a picture file into the document");
    t << tool("mnuInsert", "btnText", "&Text...") << separator("mnuInsert")
      << opener("mnuInsert", "btnFields", "&Fields", "smnuFields") << separator("mnuInsert") << picture;
    t << tool("smnuFields", "btnName", "Name Field") << tool("smnuFields", "btnMenuSelection", "Menu Selection")
      << tool("smnuFields", "btnTableName", "Table Name") << tool("smnuFields", "btnSeatNumber", "Seat Number");
    t << tool("smnuPicture", "btnAtCaretPosition", "&At Caret Position...")
      << tool("smnuPicture", "btnAsFixedObject", "As &Fixed Object...");
    t << off(tool("mnuFormat", "btnFont", "&Font...", "Font", "Selects the font settings for the current selection"))
      << tool("mnuFormat", "btnColor", "&Color...", "Change color", "Change the color of the current selection")
      << tool("mnuFormat", "btnParagraph", "&Paragraph...", "Format paragraph", "Formats current or selected paragraph");
    t << opener("mnuTable", "btnInsert", "&Insert", "smnuTableInsert")
      << opener("mnuTable", "btnDelete", "&Delete", "smnuTableDelete")
      << opener("mnuTable", "btnSelect", "&Select", "smnuTableSelect")
      << checkable(tool("mnuTable", "btnGridlines", "&Grid lines"), true)
      << tool("mnuTable", "btnTableProperties", "&Properties...");
    t << tool("smnuTableInsert", "btnInsertTable", "&Table") << separator("smnuTableInsert")
      << tool("smnuTableInsert", "btnInsertColLeft", "Column to the &Left")
      << tool("smnuTableInsert", "btnInsertColRight", "Column to the &Right") << separator("smnuTableInsert")
      << tool("smnuTableInsert", "btnInsertRowAbove", "Row &Above")
      << tool("smnuTableInsert", "btnInsertRowBelow", "Row &Below");
    t << tool("smnuTableDelete", "btnDeleteTable", "&Table") << tool("smnuTableDelete", "btnDeleteColumn", "&Column")
      << tool("smnuTableDelete", "btnDeleteRows", "&Rows");
    t << tool("smnuTableSelect", "btnSelectTable", "&Table") << tool("smnuTableSelect", "btnSelectRow", "&Row")
      << tool("smnuTableSelect", "btnSelectCell", "&Cell");
    // Turning off the Help title in mnuMain sets that one entry's flag; this tool keeps enabled =
    // true.
    t << tool("mnuHelp", "btnContents", "&Contents...", "Help", "Display the help contents dialog");

    t << off(tool("barStandard", "btnOpen", "&Open...", "Open", "Opens an existing document"))
      << tool("barStandard", "btnSave", "&Save", "Save", "Saves the active document") << separator("barStandard")
      << tool("barStandard", "btnPrint", "&Print...", "Print", "Prints the active document") << separator("barStandard");
    // The shorter form without Delete and Select All is used here. It ends with Replace, so the
    // separator before Date is added by hand.
    t << editTools("barStandard", false) << separator("barStandard")
      << off(tool("barStandard", "btnInsertDate", "&Date", "Date", "Insert today's date into the document"))
      << off(tool("barStandard", "btnInsertTime", "&Time", "Time", "Inserts current time into the document"));
    // These two have a name but no caption, so they are not separators. Code that looks for
    // separators must test the name, not the caption.
    t << tool("barFormat", "toolFormat", "") << tool("bndStatus", "ctlStatusBar", "");
    return t;
}

} // namespace

// The local static is filled once, on the first call, and lives until the program ends, so callers
// may keep the reference.
const QList<DesignerTool>& designerTools()
{
    static const QList<DesignerTool> tools = buildTools();
    return tools;
}

// A band missing from the table gives an empty string rather than an error, so a new band needs an
// entry here as well. Captions are not unique: mnuFormat and barFormat are both "Format".
QString designerBandCaption(const QString& band)
{
    static const QHash<QString, QString> captions{
        {"mnuMain", "Menu Bar"}, {"mnuFile", "&File"}, {"mnuEdit", "Edit"}, {"mnuView", "View"},
        {"smnuZoom", "&Zoom"}, {"mnuInsert", "Insert"}, {"smnuFields", "Fields"}, {"smnuPicture", "&Image"},
        {"mnuFormat", "Format"}, {"mnuTable", "&Table"}, {"smnuTableInsert", "Table Insert"},
        {"smnuTableDelete", "Table Delete"}, {"smnuTableSelect", "Band20"}, {"mnuHelp", "Help"},
        {"barStandard", "Standard"}, {"barFormat", "Format"}, {"bndStatus", "Status"},
    };
    return captions.value(band);
}

} // namespace tavrin

/*
 * Builds the RTF letters and database rows that designer tests start from, and reads back what a
 * session stored. The fixture writes items and templates straight into their tables, then opens a
 * loaded session on one of them. Its typeId ties these together: templates and sessions take the
 * value it has when they are made, so a test that needs another kind sets it first.
 */
#pragma once
#include "StationeryDesignSession.h"
#include "StationeryKit.h"

#include "CDBConnection.h"
#include "RtfReader.h"

#include <QFile>
#include <QSqlRecord>
#include <QTextBlock>
#include <QTextCursor>

namespace tavrin::test {

// Sizes are in twips, 1440 to the inch: the default page is 8.5 by 11 inches with one-inch
// margins. The text goes in unescaped, so braces and backslashes in it act as RTF. It is filled in
// last, so a "%1" in it stays as it is.
inline QString letterRtf(const QString& text, int width = 12240, int height = 15840)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw%1\\paperh%2"
                          "\\margl1440\\margr1440\\margt1440\\margb1440\n\\pard\\f0\\fs24 %3\\par}")
        .arg(width).arg(height).arg(text);
}

// Edits the document through a cursor of its own, without an editor or its caret.
inline void typeText(QTextDocument& doc, const QString& text)
{
    QTextCursor cursor(doc.firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(text);
}

// Items and templates of a new kind as the designer finds them.
class DesignerTest : public StationeryTest {
protected:
    // A file of the test's data folder, as a user would have it.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dataFolder() + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // The page is A4 in twips. The four margins all differ, so a mixed-up side shows. An empty
    // document is stored as NULL.
    long addNamedItem(const QString& name, const QString& document = QString(), int units = 0)
    {
        const long id = addItem(2, 9, 1, QStringLiteral("Office"));
        db().execute("UPDATE StationerySetup SET DocumentName = ?, Document = ?, Height = 16838, Width = 11906, "
                     "TopMargin = 720, BottomMargin = 1080, LeftMargin = 900, RightMargin = 1000, UnitsOfMeasure = ? "
                     "WHERE StationeryID = ?",
                     {name, document.isEmpty() ? QVariant() : QVariant(document), units, qlonglong(id)});
        return id;
    }

    // Its margins differ from those of addNamedItem, so a test can tell which of the two a value
    // came from.
    long addTemplate(const QString& style, const QString& text, int units = 0, int bin = 0)
    {
        return long(db().insert("INSERT INTO StationeryTemplates (StationeryTypeID, Style, Document, PrinterName, "
                                "PaperSize, PaperBin, Height, Width, TopMargin, BottomMargin, LeftMargin, RightMargin, "
                                "UnitsOfMeasure, Orientation) VALUES (?, ?, ?, 'Office \"Upstairs\"', 1, ?, 15840, "
                                "12240, 500, 600, 700, 800, ?, 2)",
                                {qlonglong(typeId), style, text.isEmpty() ? QString() : letterRtf(text), bin, units}));
    }

    // Five templates of a new kind, the item made from the third.
    long itemOnThirdOfFive()
    {
        // Set before the templates are added, because addTemplate files them under typeId.
        typeId = long(db().insert("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES ('Test Kind', 0)"));
        for (const char* style : {"A", "B", "C", "D", "E"})
            templateIds.append(addTemplate(QString::fromLatin1(style), QStringLiteral("Template %1").arg(style),
                                           style[0] == 'D' ? 1 : 0, style[0] == 'D' ? 2 : 0));
        const long id = addNamedItem(QStringLiteral("Invitation"));
        // Index 2 is template C. Only D, the next one, has units 1 and bin 2.
        db().execute("UPDATE StationerySetup SET TemplateID = ? WHERE StationeryID = ?",
                     {qlonglong(templateIds[2]), qlonglong(id)});
        return id;
    }

    std::unique_ptr<StationeryDesignSession> openSession(long id, int mode, const QString& party = QStringLiteral("Smith Wedding"))
    {
        auto session = std::make_unique<StationeryDesignSession>(db(), id, typeId, mode, party, partyId);
        session->load();
        return session;
    }

    // The row must exist, as the result is dereferenced unchecked.
    QSqlRecord item(long id) { return *db().selectOne("SELECT * FROM StationerySetup WHERE StationeryID = ?", {qlonglong(id)}); }
    QString templateDocument(long id)
    {
        return db().scalar("SELECT Document FROM StationeryTemplates WHERE TemplateID = ?", {qlonglong(id)}).toString();
    }
    static QString plainText(const QString& rtf)
    {
        auto doc = RichDocument::create();
        RtfReader::read(rtf.toLatin1(), *doc);
        return doc->toPlainText().trimmed();
    }

    // In the order added, so A to E are 0 to 4 after itemOnThirdOfFive.
    QList<long> templateIds;
    long typeId = 14;
};

} // namespace tavrin::test

#pragma once
#include "DesignerKit.h"
#include "DesignerDialogs.h"
#include "PagedView.h"
#include "frmStationeryDesign.h"

#include <QTextBlock>

namespace tavrin::test {

// The real designer window on an item, shown offscreen.
class DesignerWindowTest : public DesignerTest {
protected:
    std::unique_ptr<frmStationeryDesign> openItem(const QString& rtf, int units = 0)
    {
        const long id = addNamedItem(QStringLiteral("Invitation"), rtf, units);
        auto window = std::make_unique<frmStationeryDesign>(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
        window->load();
        window->show();
        return window;
    }

    static void placeCaret(frmStationeryDesign& window, int position)
    {
        QTextCursor cursor = window.editor()->textCursor();
        cursor.setPosition(position);
        window.editor()->setTextCursor(cursor);
    }

    static QString textOf(frmStationeryDesign& window)
    {
        return window.session().document().toPlainText().trimmed();
    }

    // The designer's Import command, answering its file dialog with `path`.
    void importThroughTheMenu(frmStationeryDesign& window, const QString& path)
    {
        promptStandIn.paths.enqueue(path);
        window.runTool("mnuFile", "btnImport");
    }

    // Insert > Text, answering its file dialog with `path`.
    void insertThroughTheMenu(frmStationeryDesign& window, const QString& path)
    {
        promptStandIn.paths.enqueue(path);
        window.runTool("mnuInsert", "btnText");
    }
};

} // namespace tavrin::test

#pragma once
#include "EditorRuler.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "UndoKinds.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin::test {

// A ruler above a paged view, as an editor window holds them, on a Letter page with inch
// margins holding `paragraphs` (RTF) as just opened.
class EditorRulerFixture : public ::testing::Test {
protected:
    void openOn(const QByteArray& paragraphs)
    {
        doc = RichDocument::create();
        RtfReader::read("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840\\margl1440"
                        "\\margr1440\\margt1440\\margb1440 " + paragraphs + "}",
                        *doc);
        doc->clearUndoRedoStacks();
        kinds = std::make_unique<UndoKinds>(doc.get());
        auto* layout = new QVBoxLayout(&window);
        view = new PagedView(&window);
        view->setDocument(doc.get());
        ruler = new EditorRuler(view, kinds.get(), &window);
        layout->addWidget(ruler);
        layout->addWidget(view, 1);
        window.resize(1100, 700);
        window.show();
        QApplication::processEvents();
    }

    QWidget window;
    std::unique_ptr<QTextDocument> doc;
    std::unique_ptr<UndoKinds> kinds;
    PagedView* view = nullptr;
    EditorRuler* ruler = nullptr;
};

} // namespace tavrin::test

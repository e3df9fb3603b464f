#pragma once
#include "CDocument.h"
#include "RichDocument.h"
#include "UndoKinds.h"

#include <QList>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace tavrin {

class CDBConnection;

// One template of the designer's template list.
struct DesignerTemplate {
    long id = 0;
    QString style;
    bool ticked = false;
};

// What one opening of the stationery designer loads, edits and stores: the item's own
// document (item mode) or the templates of its kind (template mode), the paper record and
// the questions asked on leaving a changed document. The window only wires widgets to it.
//
// Page values: the rows always get the paper record's page size and margins; the record
// follows the editor's page unless that page is one label of a stock.
class StationeryDesignSession {
public:
    enum EditMode { ItemMode = 0, TemplateMode = 1 };

    StationeryDesignSession(CDBConnection& cnn, long stationeryId, long stationeryTypeId, int editMode,
                            const QString& partyText, long partyId);
    ~StationeryDesignSession();

    // Reads the item (item mode) or the kind's templates, showing the item's template.
    void load();

    int editMode() const { return editMode_; }
    bool isTemplateMode() const { return editMode_ != ItemMode; }
    long partyId() const { return partyId_; }
    long stationeryTypeId() const { return stationeryTypeId_; }
    QString documentName() const { return documentName_; }
    QString headerText() const;
    // 1 for a metric ruler, 2 for inches.
    int rulerUnits() const { return rulerUnits_; }

    QTextDocument& document() { return *document_; }
    CDocument& paper() { return paper_; }
    const CDocument& paper() const { return paper_; }

    UndoKinds& undoKinds() { return *undoKinds_; }

    // Every edit of the document marks it changed; loading does not.
    bool documentChanged() const { return documentChanged_; }
    void setDocumentChanged(bool changed = true) { documentChanged_ = changed; }

    // Template mode.
    const QList<DesignerTemplate>& templates() const { return templates_; }
    int currentTemplateRow() const { return currentRow_; }   // -1 when none is shown
    long originalTemplateId() const { return originalTemplateId_; }
    long selectedTemplateId() const { return selectedTemplateId_; }
    // Shows the template of `row`, first offering to store a changed one shown until now.
    void showTemplate(int row);
    // Ticks the template of `row` for the item; the one ticked before loses its tick.
    void tickTemplate(int row);
    // Files a new, empty template named `name` and shows it. False when nothing was added.
    bool addTemplate(const QString& name);
    // Asks, then deletes the template shown and shows its neighbour. False when kept.
    bool deleteCurrentTemplate();

    // Inserts the merge field of a "Fields" tool (btnName, btnMenuSelection, btnTableName,
    // btnSeatNumber) at the cursor. False, changing nothing, inside a field or for another name.
    bool insertMergeField(QTextCursor& cursor, const QString& toolName);
    static QString guestNameField() { return QStringLiteral("<Guest's Name Here>"); }

    // The Save command: stores the document and the page when it changed.
    void save();
    // After "Page Setup" answered OK on the paper record: the editor's page follows it and
    // the row takes the page columns at once.
    void applyPageSetup();
    // The same as one formatting step of the document's undo: undo gives the record `before`
    // back and the editor and row follow it; redo gives the record as Page Setup left it.
    void applyPageSetupAsStep(const CDocument& before);
    // A page margin dragged on the ruler (twips wide): the record takes the left and right
    // margins and the editor and row follow as after Page Setup. Nothing for one label of a stock.
    void setPageMargins(int left, int right);
    // After an import brought page values into the editor.
    void takePageFromEditor();

    // Leaving the designer: the save question, then in template mode the template-change
    // question. False when the user cancelled and the designer stays open.
    bool close();

    static QString saveQuestionText();
    QString templateChangeQuestionText() const;
    static QString deleteQuestionText(const QString& name);

private:
    struct PageRow;
    void loadItem();
    void loadTemplates(long showTemplateId);
    void loadDocumentText(const QString& rtf);
    void fillRecordFromRow(const PageRow& row);
    void showRecordPage();
    void forgetEdits();
    QString documentRtf() const;
    void storeDocument(const QString& table, const QString& keyColumn, long key);
    void storeItemTemplateChoice();

    CDBConnection& cnn_;
    long stationeryId_;
    long stationeryTypeId_;
    int editMode_;
    QString partyText_;
    long partyId_;
    QString documentName_;
    CDocument paper_;
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<UndoKinds> undoKinds_;
    bool documentChanged_ = false;
    bool loading_ = false;
    int rulerUnits_ = 2;
    QList<DesignerTemplate> templates_;
    int currentRow_ = -1;
    long loadedTemplateId_ = 0;
    long originalTemplateId_ = 0;
    long selectedTemplateId_ = 0;
};

} // namespace tavrin

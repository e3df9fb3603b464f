#pragma once
#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolBar;

namespace tavrin {

class CDBConnection;
class EditorRuler;
class EditorStatusBar;
class FormatBar;
class PagedView;
class StationeryDesignSession;
class DesignerDialogs;

// "Stationery Designer": edits one stationery item's document, or the templates of its kind
// and which of them the item uses. Its menus and bars are the tools of designerTools(), each
// an action known by band and name; a click runs the command of that name.
class frmStationeryDesign : public QMainWindow {
    Q_OBJECT
public:
    frmStationeryDesign(long StationeryID, long StationeryTypeID, long EditMode, const QString& Party, long PartyID,
                        QWidget* owner = nullptr);
    ~frmStationeryDesign() override;

    // Opens the designer modally on an item (EditMode 0) or its kind's templates (1);
    // returns when it has closed.
    static void EditStationery(long StationeryID, long StationeryTypeID, long EditMode, const QString& Party,
                               long PartyID, QWidget* owner = nullptr);

    // Reads the document or the templates; EditStationery calls it before showing.
    void load();

    QAction* tool(const QString& band, const QString& name) const;
    QMenu* bandMenu(const QString& band) const;
    QToolBar* bandBar(const QString& band) const;
    // Runs the command of a tool, as a click on it does.
    void runTool(const QString& band, const QString& name);
    // Brings a band's tools up to date, as dropping it down does.
    void refreshBand(const QString& band);
    void EnableDocumentTools(bool enabled);
    // Find, Replace, Paragraph, table properties and pictures.
    DesignerDialogs& dialogs() { return *dialogs_; }
    // The number a dialog text begins with (the first comma read as a point, in place).
    static double MyVal(QString& text);

    StationeryDesignSession& session() { return *session_; }
    PagedView* editor() const { return editor_; }
    QTableWidget* templateGrid() const { return templateGrid_; }
    QLabel* header() const { return header_; }
    FormatBar* formatBar() const { return formatBar_; }
    EditorStatusBar* editorStatus() const { return statusFields_; }
    EditorRuler* ruler() const { return ruler_; }
    int rulerUnits() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCommand(const QString& band, const QString& name);
    void buildTools();
    void buildLayout();
    void fillTemplateGrid();
    void showTicks();
    void templateRowChanged(int row);
    void templateGridClicked(int row, int column);
    void afterTemplateLoad();
    void caretToDocumentStart();
    void followEditorState();
    void insertMergeField(const QString& name);
    void tableCommand(const QString& name);
    void newTemplate();
    void deleteTemplate();
    void pageSetup();
    void followPaperKind();
    void printDocument();
    void chooseTextColor();
    void setViewMode(const QString& name);
    void setZoom(const QString& name);
    void toggleHeadersAndFooters();

    std::unique_ptr<CDBConnection> cnn_;
    std::unique_ptr<StationeryDesignSession> session_;
    std::unique_ptr<DesignerDialogs> dialogs_;
    QHash<QString, QAction*> tools_;    // "band/name"
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> bars_;
    PagedView* editor_ = nullptr;
    QTableWidget* templateGrid_ = nullptr;
    QLabel* header_ = nullptr;
    EditorRuler* ruler_ = nullptr;
    FormatBar* formatBar_ = nullptr;
    EditorStatusBar* statusFields_ = nullptr;
    bool fillingGrid_ = false;
};

} // namespace tavrin

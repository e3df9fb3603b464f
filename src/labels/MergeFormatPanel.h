#pragma once
#include "MergeFormatSession.h"

#include <QObject>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QWidget;

namespace tavrin {

class CDBConnection;
class RecordGridModel;

// The address look of the label and envelope screens: the justification and font frames, the
// grid's display options and, on the envelope screen, the return address with its own font.
// It shows the loaded setup's choices, stores them as the user makes them, and styles the
// screen's grid of merge rows by them.
class MergeFormatPanel : public QObject {
    Q_OBJECT
public:
    MergeFormatPanel(const MergeScreenKind& kind, CDBConnection& cnn, RecordGridModel* rows, QTableView* grid,
                     QWidget* screen);

    // The pages the screen places: "Justification" and "Font" frames of the address, the
    // "Display Options" frame, and (envelopes) the return address's page.
    QWidget* formatPage() const { return formatPage_; }
    QWidget* displayOptions() const { return displayOptions_; }
    QWidget* returnPage() const { return returnPage_; }

    // Shows a setup's formatting (0: none) and styles the grid by it. A change still pending
    // on the setup shown before is stored first.
    void showSetup(long setupId);
    // The return address as the box holds it now (envelopes; empty on the label screen).
    QString returnAddress() const;
    // Stores the choices made but not yet stored (the control still has the focus).
    void commitPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FontFrame {
        QLineEdit* name = nullptr;
        QLineEdit* style = nullptr;
        QLineEdit* size = nullptr;
        QLineEdit* colour = nullptr;
        QGroupBox* frame = nullptr;
    };
    FontFrame buildFontFrame(FontTarget which);
    QGroupBox* buildJustification(const QString& namePrefix, QRadioButton*& left, QRadioButton*& centred);
    void buildDisplayOptions();
    void buildReturnPage();

    // The grid look: font and justification on the label text, or the grid's own look, then
    // the row heights by "Show only first line of label".
    void applyGridLook();
    void showFontText(FontTarget which);
    void applyGridFont();
    void justifyGrid();
    void setRowHeights(bool onlyFirstLine);
    void fontCommand(FontTarget which);
    void colourCommand(FontTarget which);
    void gridBoxReleased(QCheckBox* box);

    int shownJustification() const;
    Qt::Alignment alignmentOf(Qt::Alignment horizontal) const;
    Qt::Alignment justified() const;   // the chosen justification
    bool ticked(GridChoice choice) const;
    FontBoxTexts shownFont(FontTarget which) const;
    void storeJustification();
    void storeGridChoice(GridChoice choice);
    void storeReturnAddress();

    const MergeScreenKind& kind_;
    bool isLabels_;
    MergeFormatSession session_;
    RecordGridModel* rows_;
    QTableView* grid_;

    QWidget* formatPage_ = nullptr;
    QWidget* displayOptions_ = nullptr;
    QWidget* returnPage_ = nullptr;
    FontFrame address_, return_;
    QRadioButton* left_ = nullptr;
    QRadioButton* centred_ = nullptr;
    QRadioButton* returnLeft_ = nullptr;
    QRadioButton* returnCentred_ = nullptr;
    QCheckBox* applyBox_ = nullptr;
    QCheckBox* oneLineBox_ = nullptr;
    QPlainTextEdit* returnBox_ = nullptr;
    bool releasedByMouse_ = false;
    bool firstLineOnly_ = false;
};

} // namespace tavrin

#pragma once
#include "DialogNumbers.h"
#include "ParagraphSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrin {

class PagedView;
class UndoKinds;

// "Paragraph": indents, spacing, line spacing and alignment of the selected paragraphs.
// Indents show in the ruler's units, spacing in points; a box left empty keeps what each
// paragraph has.
class frmParagraph : public QDialog {
    Q_OBJECT
public:
    frmParagraph(const ParagraphSettings& settings, int rulerUnits, QWidget* parent = nullptr);

    // Shows the dialog on the editor's selection; OK sets it as one formatting step.
    static bool Edit(PagedView* editor, UndoKinds* undoKinds, int rulerUnits);

    // What the boxes hold; nullopt while a box holds a value out of range or text that is none.
    std::optional<ParagraphSettings> settings() const;
    // The message refusing the first box whose text is no number of its form; empty when none.
    QString refusal() const;

private:
    QLineEdit* lengthBox(const char* name, const QString& text);
    void followSpacingKind();
    void validate();
    void confirm();

    DialogLengths lengths_;
    QLineEdit* leftIndent_;
    QLineEdit* rightIndent_;
    QLineEdit* firstLine_;
    QLineEdit* spaceBefore_;
    QLineEdit* spaceAfter_;
    QComboBox* lineSpacing_;
    QLineEdit* lineSpacingAt_;
    QComboBox* alignment_;
    QPushButton* okButton_;
};

} // namespace tavrin

#pragma once
#include <QTextCharFormat>
#include <QWidget>

class QFontComboBox;
class QComboBox;
class QToolButton;
class QLabel;

namespace tavrin {

class PagedView;
class UndoKinds;

// The editor's format bar: font, size, bold, italic, underline and alignment of the
// selection, following the caret. Each change is noted as a formatting step.
class FormatBar : public QWidget {
    Q_OBJECT
public:
    FormatBar(PagedView* view, UndoKinds* undoKinds, QWidget* parent = nullptr);

    QToolButton* button(const QString& name) const;   // "bold", "italic", "underline", "left", ...

    // Applies to the selection or, without one, to the text typed next; one formatting step.
    void applyCharFormat(const QTextCharFormat& format);

private:
    void applyAlignment(Qt::Alignment alignment);
    void applyFamily(const QString& family);
    void takeTypedFamily();
    void followCaret();

    PagedView* view_;
    UndoKinds* undoKinds_;
    QFontComboBox* fontBox_;
    QComboBox* sizeBox_;
    QList<QToolButton*> buttons_;
    bool following_ = false;
    QString shownFamily_;   // the family the text at the caret has, or was last given
};

// The editor's status bar: "Page", "Line" and "Col" of the caret.
class EditorStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit EditorStatusBar(PagedView* view, QWidget* parent = nullptr);
    QString text() const;

private:
    void refresh();
    PagedView* view_;
    QList<QLabel*> fields_;
};

} // namespace tavrin

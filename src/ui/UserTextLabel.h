#pragma once
#include <QLabel>
#include <QStringList>

namespace tavrin {

// A label showing a text the user gave (a household's, party's, business's or category's name).
// It never asks its window for more than a short name's width: the text wraps at its blanks onto
// at most `lines` lines, a word wider than the label breaks where it must, and what still does not
// fit ends in "…", the whole text showing on hover. text() is always the whole text.
class UserTextLabel : public QLabel {
    Q_OBJECT
public:
    // The lines a household's names take at most: a couple's and their children's.
    static constexpr int kNameLines = 2;

    explicit UserTextLabel(int lines, QWidget* parent = nullptr);
    // A text of up to `chars` characters (a caption around a name of ordinary length) asks for
    // the least width that shows it whole in its lines; a longer one for a short name's width.
    void setWholeUpTo(int chars);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The lines the label shows of its text at its width.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QStringList linesFor(int textWidth) const;
    int textWidth(int labelWidth) const;
    int heightOf(int lineCount) const;
    bool wholeIn(int textWidth) const;
    int lines_;
    int wholeUpTo_ = 0;
};

} // namespace tavrin

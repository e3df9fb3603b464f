#pragma once
#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;
class QLabel;

namespace tavrin {

// The tips of the day, in their order: id and text.
const QList<QPair<int, QString>>& tipsOfTheDay();

// "Tip of the Day": one tip at random, "&Next Tip" steps through the others, and the check
// box decides whether the dialog comes up at the next start.
class frmTip : public QDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget* parent = nullptr);

    int currentTipId() const;
    QString currentTipText() const;
    void PickTip(bool Next);

private:
    bool LoadTips();
    void DisplayCurrentTip();
    void saveShowAtStartup();

    QList<QPair<int, QString>> tips_;
    int position_ = 0;   // 1-based; 0 while there is none
    QCheckBox* chkLoadTipsAtStartup_;
    QLabel* lblTipText_;
};

} // namespace tavrin

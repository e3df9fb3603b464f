#pragma once
#include "Prompt.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace tavrin {

// Printer, copies, page range and orientation before a print job.
class PrintChoiceDialog : public QDialog {
    Q_OBJECT
public:
    PrintChoiceDialog(const PrintChoice& initial, int minPage, int maxPage, QWidget* parent = nullptr);
    PrintChoice choice() const;

private:
    QComboBox* printer_;
    QSpinBox* copies_;
    QRadioButton* allPages_;
    QSpinBox* fromPage_;
    QSpinBox* toPage_;
    QComboBox* orientation_;
};

} // namespace tavrin

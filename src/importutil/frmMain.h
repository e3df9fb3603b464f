/*
 * Declares the import window, which keeps the chosen SourceOption next to the widgets that show it
 * and the ImportRun that does the work. The accessors give out plain pointers to child widgets
 * owned by the window through Qt parenthood, so they must not be deleted or kept beyond its life.
 */
#pragma once
#include "ImportRun.h"
#include "SourceOptions.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrin {

// The import utility's one window: choose the older product, confirm or browse for its
// database file, Import.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(ImportRun::SourceOpener opener = {}, QWidget* parent = nullptr);

    int selectedOption() const { return selected_; }
    void chooseOption(int index);
    void browse();
    bool import();

    QRadioButton* optionButton(int index) const { return optionButtons_[size_t(index)]; }
    QLineEdit* pathEdit() const { return pathEdit_; }
    QLabel* locationLabel() const { return locationLabel_; }
    QPushButton* browseButton() const { return browseButton_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* exitButton() const { return exitButton_; }

private:
    // Indexed by option number, 0 to kSourceOptionCount - 1.
    std::array<QRadioButton*, kSourceOptionCount> optionButtons_{};
    QLabel* locationLabel_;
    QLineEdit* pathEdit_;
    QPushButton* browseButton_;
    QPushButton* importButton_;
    QPushButton* exitButton_;
    int selected_ = 0;
    SourceOption option_;
    // Start values for the next file dialog; editing the path field by hand does not change them.
    QString browseFolder_, browseFile_;
    ImportRun run_;
};

} // namespace tavrin

#pragma once
#include "HouseholdTexts.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrin {

class CDBConnection;

// The dialog "Add  Family or Friend": one new household with its primary person and a
// significant other, or the Guest Of placeholder when no significant other is named.
class frmAddGuest : public QDialog {
    Q_OBJECT
public:
    // `CategoryID` 1: the caller shows every category and any may be chosen or typed;
    // otherwise the household gets `Category`, which cannot be changed.
    frmAddGuest(CDBConnection& cnnDB, const QString& Category, long CategoryID, QWidget* parent = nullptr);

    // Shows the dialog; on OK stores the household, adds its entry to `lstPGuests` and selects
    // it. False when cancelled or when storing failed (reported here).
    static bool Add(QListWidget* lstPGuests, CDBConnection& cnnDB, const QString& Category, long CategoryID,
                    QWidget* parent = nullptr);

    // Stores what the dialog holds and lists it; the new GroupID, or 0 after a reported failure.
    long store(QListWidget* lstPGuests);

private:
    void buildLayout();
    void load(const QString& category, long categoryId);
    void firstNameChanged();
    void lastNameChanged();
    bool namesGiven() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CDBConnection& cnn_;
    QComboBox* cboTitle_[2] = {};
    QComboBox* cboSuffix_[2] = {};
    QLineEdit* txtGFName_ = nullptr;
    QComboBox* cboGLName_ = nullptr;
    QComboBox* cboCategory_ = nullptr;
    QLineEdit* txtGCName_ = nullptr;
    QGroupBox* szrSignificantOther_ = nullptr;
    QLineEdit* txtSOName_[3] = {};
    QPushButton* cmdButton_[2] = {};
    bool partnerTitleChanged_ = false;
};

} // namespace tavrin

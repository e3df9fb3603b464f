#pragma once
#include <QWidget>

class QComboBox;
class QLabel;

namespace tavrin {

// The band across the top of a party screen: its caption, the party list and the "Options"
// link at the right end, in the active title colours.
class TitleBand : public QWidget {
    Q_OBJECT
public:
    TitleBand(const QString& caption, QComboBox* parties, QWidget* parent);
    QLabel* header() const { return header_; }
    QLabel* optionsLink() const { return options_; }

signals:
    void optionsClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* header_;
    QLabel* options_;
};

} // namespace tavrin

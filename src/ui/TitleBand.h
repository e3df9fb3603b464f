#pragma once
#include <QWidget>

class QComboBox;
class QLabel;

namespace tavrin {

// The band across the top of a screen: its caption, the party (or mode) list when the screen
// has one, and the "Options" link at the right end, in the active title colours.
class TitleBand : public QWidget {
    Q_OBJECT
public:
    // Party screens title in large print; the Parties and Reports screens in the screen's own size.
    enum class Caption { Large, Plain };

    // `parties` may be null; the band takes it over.
    TitleBand(const QString& caption, QComboBox* parties, QWidget* parent, Caption size = Caption::Large);
    QLabel* header() const { return header_; }
    QLabel* optionsLink() const { return options_; }

signals:
    // A click on the link while it is enabled.
    void optionsClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* header_;
    QLabel* options_;
};

} // namespace tavrin

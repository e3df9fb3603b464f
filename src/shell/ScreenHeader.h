#pragma once
#include <QLabel>

namespace tavrin {

// The coloured heading bar across the top of a screen.
class ScreenHeader : public QLabel {
    Q_OBJECT
public:
    explicit ScreenHeader(const QString& text, QWidget* parent = nullptr);
};

} // namespace tavrin

#pragma once
#include "FieldEdit.h"

#include <QDateTime>

namespace tavrin {

// A date with its time of day that may be empty, shown in the context's DateFormat, a blank and
// its GridTimeFormat, stored "yyyy-MM-dd HH:mm:ss". Typing takes what DateField and TimeField
// take, joined by a blank; a date alone is at midnight.
class DateTimeField : public FieldEdit {
    Q_OBJECT
public:
    explicit DateTimeField(QWidget* parent = nullptr);

    static QDateTime parseDateTime(const QString& text);
    static QString displayText(const QVariant& stored);

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;
};

} // namespace tavrin

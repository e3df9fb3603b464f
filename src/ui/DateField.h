#pragma once
#include "FieldEdit.h"

#include <QDate>

namespace tavrin {

// A date that may be empty, shown in the context's DateFormat, stored as ISO "yyyy-MM-dd".
// Typing accepts one- or two-digit days and months, two-digit years (00-29 are 20xx), the
// locale's short form and ISO. The button at the right opens a calendar.
class DateField : public FieldEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // Empty = the application context's DateFormat.
    void setDisplayFormat(const QString& qtPattern) { format_ = qtPattern; }
    QString displayFormat() const;

    QDate date() const;                  // invalid when empty or invalid text
    void setDate(const QDate& date);     // marks the field modified, as typing would

    static QDate parseDate(const QString& text, const QString& displayFormat);

    void showCalendar();

    // Wide enough for the widest date of its format beside the calendar button.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    QString widestDate() const;

    QString format_;
};

} // namespace tavrin

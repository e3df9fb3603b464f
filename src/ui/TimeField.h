#pragma once
#include "FieldEdit.h"

#include <QTime>

namespace tavrin {

// A time of day that may be empty, shown in the context's TimeFormat, stored "HH:mm:ss".
// Typing accepts the form shown ("15 h 30" under Canadian French), 24-hour and AM/PM forms with
// or without seconds, and "16h00".
class TimeField : public FieldEdit {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& qtPattern) { format_ = qtPattern; }   // empty = context's
    QString displayFormat() const;

    QTime time() const;

    static QTime parseTime(const QString& text, const QString& displayFormat);

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    QString format_;
};

} // namespace tavrin

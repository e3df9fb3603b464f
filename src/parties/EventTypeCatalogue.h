#pragma once
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tavrin {

class CDBConnection;

struct EventTypeEntry {
    long eventTypeId = 0;
    QString eventType;
};

// A typed event type that can't be used: empty, the prompt, or the name of a special type.
struct EventTypeRefused : std::runtime_error {
    explicit EventTypeRefused(const QString& typeName)
        : std::runtime_error(typeName.toStdString()), name(typeName) {}
    QString name;
};

// The ordinary event types (every type but holiday cards, greeting cards and family and friends).
class EventTypeCatalogue {
public:
    static QString promptText() { return QStringLiteral("Enter the type of event"); }
    // True when the text names a type: not empty and not the prompt.
    static bool isTypeText(const QString& text);

    static QList<EventTypeEntry> ordinaryTypes(CDBConnection& cnn);
    // The ordinary type of that name, blanks around it and letter case ignored.
    static std::optional<long> find(CDBConnection& cnn, const QString& typedText);
    // The id of the typed type, inserted when no ordinary type has its name.
    // Throws EventTypeRefused for an unusable name.
    static long findOrAdd(CDBConnection& cnn, const QString& typedText);
};

} // namespace tavrin

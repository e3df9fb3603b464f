#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

namespace tavrin {

// Keeps one copy of the program per user: the first listens on a local socket, a second
// start asks it to bring its window to the front and then ends. Claims are made one at a
// time under a lock file in `lockFolder` (the settings folder), so two copies started at
// once cannot both find nobody listening.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key = defaultKey(), const QString& lockFolder = settingsFolder(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True: this is the first instance and now listens. False: another one was asked to
    // come to the front; this one should end.
    bool claim();

    static QString defaultKey();
    static QString settingsFolder();

signals:
    void activationRequested();

private:
    bool listen();

    QString key_;
    QString lockFolder_;
    QLocalServer* server_ = nullptr;
};

} // namespace tavrin

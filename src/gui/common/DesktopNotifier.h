#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <QSystemTrayIcon>

// Tells the user something while the window is not in front: through the
// desktop's notification service (org.freedesktop.Notifications on the
// session bus), else as the tray icon's message. Tests observe it.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // The icon whose message is used when the desktop has no service.
    void setTrayIcon(QSystemTrayIcon* icon) { m_tray = icon; }
    // Sent: true when the service or the tray took it.
    bool notify(const QString& title, const QString& text);

    // Sees every notification before it goes; tests only.
    using Observer = std::function<void(const QString& title, const QString& text)>;
    static void setObserver(Observer observer);

private:
    QPointer<QSystemTrayIcon> m_tray;
};

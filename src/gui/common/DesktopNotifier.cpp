#include "gui/common/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace {
DesktopNotifier::Observer& observer()
{
    static DesktopNotifier::Observer watching;
    return watching;
}
} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent)
    : QObject(parent)
{
}

void DesktopNotifier::setObserver(Observer watching)
{
    observer() = std::move(watching);
}

bool DesktopNotifier::notify(const QString& title, const QString& text)
{
    if (observer())
        observer()(title, text);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        call << QStringLiteral("Vardelo") << 0u << QStringLiteral("mail-send") << title << text << QStringList()
             << QVariantMap() << -1;
        // A service that does not answer at once must not hold the window up.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    if (m_tray && m_tray->isVisible()) {
        m_tray->showMessage(title, text);
        return true;
    }
    return false;
}

// A desktop notification service of the test's own: it owns
// org.freedesktop.Notifications on the (private) session bus, answers
// Notify with a number and prints "NOTIFY<tab>summary<tab>body" for each.
// Prints "READY" once it owns the name; ends when its standard input closes.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

class Notifications : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Notify") || message.arguments().size() < 5)
            return false;
        const QString summary = message.arguments().at(3).toString();
        const QString body = message.arguments().at(4).toString();
        std::printf("NOTIFY\t%s\t%s\n", qPrintable(summary), qPrintable(QString(body).replace('\n', ' ')));
        std::fflush(stdout);
        connection.send(message.createReply(QVariant::fromValue(++m_count)));
        return true;
    }

private:
    uint m_count = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Notifications notifications;
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification_service: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    return app.exec();
}

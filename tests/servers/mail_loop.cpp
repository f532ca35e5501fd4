// For trying the program by hand: a private Postfix that takes every
// message and bounces those to bounce-*@example.net (no such user), and a
// private Dovecot whose inbox receives the bounces, as the sender's
// mailbox would. Prints the ports and runs until stopped. Needs root.
#include "servers/Dovecot.h"
#include "servers/PostfixSmtpd.h"
#include "TestCertificate.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestCertificate certificate;
    PostfixSmtpd postfix;
    Dovecot dovecot;
    if (!certificate.create(dir.path()) || !postfix.writeScript("nouser.sh", "echo 'no mailbox here by that name'; exit 67\n")
        || !postfix.start({"transport_maps = regexp:%ROOT%/etc/transport"},
                          {"nouser unix - n n - - pipe user=nobody argv=/bin/sh %ROOT%/nouser.sh"})) {
        std::fprintf(stderr, "Postfix did not start (it needs root)\n");
        return 1;
    }
    // The transport table is read when a message is routed: written after the start is soon enough.
    QFile table(postfix.spool() + QStringLiteral("/../etc/transport"));
    if (!table.open(QIODevice::WriteOnly) || table.write("/^bounce-.*@example\\.net$/ nouser\n") < 0)
        return 1;
    table.close();
    if (!dovecot.start(certificate.certificateFile, certificate.keyFile)) {
        std::fprintf(stderr, "Dovecot did not start:\n%s\n", dovecot.log().constData());
        return 1;
    }
    std::printf("SMTP 127.0.0.1:%u (plain)\nIMAP 127.0.0.1:%u (STARTTLS), 127.0.0.1:%u (SSL/TLS)\nmailbox user %s, "
                "password %s\nsender address %s\n",
                postfix.port(), dovecot.imapPort(), dovecot.imapsPort(), qPrintable(Dovecot::user()),
                qPrintable(Dovecot::password()), qPrintable(Dovecot::user()));
    std::fflush(stdout);
    QSet<QByteArray> handed;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        for (const QByteArray& message : postfix.messages()) {
            if (message.contains("report-type=delivery-status") && !handed.contains(message)) {
                handed.insert(message);
                dovecot.deliver(message);
                std::printf("a bounce went to the mailbox\n");
                std::fflush(stdout);
            }
        }
    });
    poll.start(1000);
    return app.exec();
}

// The layer check (tools/check_layers.cmake) on a small source tree of one
// file: an include that reaches above its layer, or from the engine into the
// mailbox client, stops it and is named; an include the layers allow does not.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_LayerCheck : public QObject
{
    Q_OBJECT

private slots:
    void includes_data()
    {
        QTest::addColumn<QString>("file"); // from src/
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("refused");
        const auto row = [](const char* name, const char* file, const char* include, bool refused) {
            QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(include) << refused;
        };
        // The core: no window, no GUI layer, however the path is written.
        row("core: a Qt Widgets header by module", "core/batch/X.cpp", "#include <QtWidgets/QWidget>", true);
        row("core: a Qt Widgets class", "core/batch/X.h", "#  include <QDialog>", true);
        row("core: the GUI's keyring", "core/batch/X.cpp", "#include \"gui/keyring/PasswordStore.h\"", true);
        row("core: the GUI by ../", "core/batch/X.cpp", "#include \"../../gui/keyring/PasswordStore.h\"", true);
        row("core: the GUI through core/..", "core/batch/X.h", "#include \"core/../gui/app/frmMain.h\"", true);
        row("core: the GUI in angle brackets", "core/X.h", "#include <gui/app/frmMain.h>", true);
        row("core: the layers below", "core/batch/X.cpp",
            "#include \"base/Result.h\"\n#include \"smtp/SmtpSession.h\"\n#include \"imap/ImapSession.h\"", false);
        row("core: its own folder by ../", "core/batch/X.cpp", "#include \"../recipients/Recipient.h\"", false);
        row("core: Qt Gui, Sql and Network", "core/batch/X.cpp",
            "#include <QtGui/QTextDocument>\n#include <QSqlQuery>\n#include <QtNetwork/QSslSocket>", false);
        // The engine: neither the mailbox client nor anything above.
        row("engine: the mailbox client", "smtp/X.h", "#include \"imap/ImapSession.h\"", true);
        row("engine: the mailbox client by ../", "smtp/X.cpp", "#include \"../imap/ImapSession.h\"", true);
        row("engine: the core", "smtp/X.cpp", "#include \"core/mailing/Mailing.h\"", true);
        row("engine: the GUI", "smtp/X.cpp", "#include \"gui/app/frmMain.h\"", true);
        row("engine: Qt Sql by module", "smtp/X.cpp", "#include <QtSql/QSqlQuery>", true);
        row("engine: a Qt Sql class", "smtp/X.cpp", "#include <QSqlDatabase>", true);
        row("engine: Qt Gui", "smtp/X.cpp", "#include <QtGui/QImage>", true);
        row("engine: Qt Widgets", "smtp/X.cpp", "#include <QWidget>", true);
        row("engine: base and Qt Network", "smtp/X.cpp", "#include \"base/Result.h\"\n#include <QtNetwork/QSslSocket>\n#include <QTimer>",
            false);
        // The mailbox client: the shared layer's certificate rules, neither the
        // engine beside it nor anything above.
        row("mailbox client: the shared layer", "imap/X.cpp", "#include \"net/TlsPeerCheck.h\"", false);
        row("mailbox client: the engine", "imap/X.cpp", "#include \"smtp/SmtpSession.h\"", true);
        row("mailbox client: the engine by ../", "imap/X.h", "#include \"../smtp/SmtpSession.h\"", true);
        row("mailbox client: the core", "imap/X.cpp", "#include \"core/mailbox/MailboxCheck.h\"", true);
        row("mailbox client: the core by ../", "imap/X.h", "#include \"../core/mailbox/MailboxCheck.h\"", true);
        row("mailbox client: the GUI", "imap/X.cpp", "#include \"gui/app/frmMain.h\"", true);
        row("mailbox client: Qt Sql", "imap/X.cpp", "#include <QtSql/QSqlQuery>", true);
        // The shared layer under both mail clients: base, Qt Core and Network.
        row("shared layer: the engine", "net/X.cpp", "#include \"smtp/SmtpSession.h\"", true);
        row("shared layer: the mailbox client", "net/X.h", "#include \"imap/ImapSession.h\"", true);
        row("shared layer: the core by ../", "net/X.cpp", "#include \"../core/mailing/Mailing.h\"", true);
        row("shared layer: Qt Sql", "net/X.cpp", "#include <QtSql/QSqlQuery>", true);
        row("shared layer: base and Qt Network", "net/X.cpp", "#include \"base/Result.h\"\n#include <QSslSocket>", false);
        row("engine: the shared layer", "smtp/X.cpp", "#include \"net/SaslMechanism.h\"", false);
        // The base: Qt Core alone.
        row("base: the engine", "base/X.h", "#include \"smtp/SmtpReply.h\"", true);
        row("base: the core", "base/X.h", "#include \"core/common/ErrorRecord.h\"", true);
        row("base: Qt Network", "base/X.h", "#include <QtNetwork/QTcpSocket>", true);
        row("base: Qt Core", "base/X.h", "#include <QString>\n#include <optional>", false);
        // The GUI: everything.
        row("GUI: every layer and Qt Widgets", "gui/app/X.cpp",
            "#include \"core/mailing/Mailing.h\"\n#include \"imap/ImapSession.h\"\n#include <QtWidgets/QWidget>", false);
    }

    void includes()
    {
        QFETCH(QString, file);
        QFETCH(QString, include);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString src = dir.filePath(QStringLiteral("src"));
        // A file of each layer that keeps to its own, beside the one tried.
        for (const char* sound : {"base/Sound.h", "net/Sound.cpp", "smtp/Sound.cpp", "imap/Sound.cpp", "core/Sound.cpp", "gui/Sound.cpp"})
            write(src + QLatin1Char('/') + QLatin1String(sound), "#include \"base/Result.h\"\n#include <QString>\n");
        write(src + QLatin1Char('/') + file, ("// tried\n#pragma once\n" + include + "\nint x;\n").toUtf8());

        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral(VARDELO_CMAKE),
                    {QStringLiteral("-DSOURCE_DIR=") + src, QStringLiteral("-P"), QStringLiteral(VARDELO_LAYER_CHECK)});
        QVERIFY(check.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(check.readAll());
        QCOMPARE(check.exitStatus(), QProcess::NormalExit);
        QVERIFY2((check.exitCode() != 0) == refused, qPrintable(output));
        // The offending file is named, and only it.
        QCOMPARE(output.contains(QFileInfo(file).fileName() + QLatin1Char(':')), refused);
        QVERIFY2(!output.contains(QStringLiteral("Sound.")), qPrintable(output));
    }

private:
    static void write(const QString& path, const QByteArray& text)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(text), text.size());
    }
};

QTEST_GUILESS_MAIN(tst_LayerCheck)
#include "tst_layercheck.moc"

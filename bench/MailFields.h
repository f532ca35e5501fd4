#pragma once

#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"

#include <QLineEdit>
#include <QTextEdit>

// The window ready to send to a local server: sender, server and port,
// subject and text, as a user types them. Send's question before a large
// batch is answered at once with Send and "Do not ask again", as a user
// who sends such batches would; the measured time holds no waiting for it.
// So is the question before the same batch goes to everyone again, which
// the rounds of a benchmark do on purpose.
inline void fillMailFields(frmMain& window, quint16 port, const QString& subject, const QString& body)
{
    window.findChild<QLineEdit*>("txtEmail")->setText("ann@example.org");
    window.findChild<QLineEdit*>("txtSMTPServer")->setText("127.0.0.1");
    window.findChild<QLineEdit*>("txtSMTPPort")->setText(QString::number(port));
    window.findChild<QLineEdit*>("txtSubject")->setText(subject);
    window.findChild<QTextEdit*>("rtxtBody")->setPlainText(body);
    MessageBox::setObserver([](const MessageBox::Shown&) {});
    MessageBox::setAnswerer([](const MessageBox::Shown& box) {
        return !box.checkBox.isEmpty() || box.text.contains(QLatin1String("already received this mailing"));
    });
    MessageBox::setTicker([](const MessageBox::Shown&) { return true; });
}

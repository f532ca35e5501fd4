#pragma once

#include "gui/app/frmMain.h"

#include <QLineEdit>
#include <QTextEdit>

// The window ready to send to a local server: sender, server and port,
// subject and text, as a user types them.
inline void fillMailFields(frmMain& window, quint16 port, const QString& subject, const QString& body)
{
    window.findChild<QLineEdit*>("txtEmail")->setText("ann@example.org");
    window.findChild<QLineEdit*>("txtSMTPServer")->setText("127.0.0.1");
    window.findChild<QLineEdit*>("txtSMTPPort")->setText(QString::number(port));
    window.findChild<QLineEdit*>("txtSubject")->setText(subject);
    window.findChild<QTextEdit*>("rtxtBody")->setPlainText(body);
}

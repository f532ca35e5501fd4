/*
 * Gets the password from the installed script while there is one, and from Qt's masked input
 * dialog otherwise. Setting an empty script brings the dialog back. OK on an empty field gives an
 * empty string, not nullopt.
 */
#include "gui/common/PasswordPrompt.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

PasswordPrompt::Script& script()
{
    static PasswordPrompt::Script instance;
    return instance;
}

} // namespace

std::optional<QString> PasswordPrompt::ask(QWidget* parent, const QString& prompt)
{
    if (script())
        return script()(prompt);
    bool ok = false;
    const QString password =
        QInputDialog::getText(parent, QStringLiteral("Vardelo"), prompt, QLineEdit::Password, QString(), &ok);
    return ok ? std::optional<QString>(password) : std::nullopt;
}

void PasswordPrompt::setScript(Script newScript)
{
    script() = std::move(newScript);
}

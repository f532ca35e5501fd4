#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks for a password in a masked field. Tests install a script that
// answers in place of the user.
class PasswordPrompt
{
public:
    using Script = std::function<std::optional<QString>(const QString& prompt)>;

    // The password typed, or nothing when the user cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& prompt);
    static void setScript(Script script);
};

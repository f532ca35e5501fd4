#pragma once

#include "core/common/ErrorRecord.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// The one place where the program shows a message box. Tests install an
// observer: boxes are then recorded instead of shown, so nothing blocks.
class MessageBox
{
public:
    struct Shown
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QString helpFile;
        std::int32_t helpContext = 0;
        QStringList buttons; // a question's own button texts, when not Yes and No
        QString checkBox = {}; // a box the user may tick ("Do not ask again"), when not empty
        int defaultButton = -1; // the own button that Enter presses, by index (-1: the first of a question's two)
    };
    using Observer = std::function<void(const Shown&)>;
    using HelpOpener = std::function<void(const QString& helpFile, std::int32_t helpContext)>;
    // Answers a question in tests: true for Yes.
    using Answerer = std::function<bool(const Shown&)>;
    // Answers a choice in tests: the index of the button.
    using Chooser = std::function<int(const Shown&)>;

    static constexpr const char* ProductName = "Vardelo";

    // Input the user must correct: exclamation icon, title "Vardelo".
    static void ShowWarning(QWidget* parent, const QString& prompt);
    // A result the user asked for: information icon, title "Vardelo".
    static void Inform(QWidget* parent, const QString& prompt);
    // A caught failure: critical icon, title "VardeloError".
    static void ReportError(QWidget* parent, const ErrorRecord& error);

    // A question with Yes and No, title "Vardelo"; true for Yes.
    static bool Ask(QWidget* parent, const QString& prompt);
    // A warning that asks: the first button goes ahead (true), the second,
    // the default, does not.
    static bool Confirm(QWidget* parent, const QString& prompt, const QString& goText, const QString& backText);
    // Whether to trust a certificate that could not be verified: Enter and
    // Escape answer "Do Not Trust" (false).
    static bool AskTrust(QWidget* parent, const QString& prompt);
    // The same with a box to tick under the text; ticked tells how it was left.
    static bool Confirm(QWidget* parent, const QString& prompt, const QString& goText, const QString& backText,
                        const QString& checkText, bool& ticked);

    // A question with buttons of its own: the index of the one chosen, -1
    // when the box was closed. The last button is Cancel.
    static int Choose(QWidget* parent, const QString& prompt, const QStringList& buttons, int defaultButton = 0);

    // A box's own button texts as shown: each without an access key gets
    // one, on its first letter no other button of the box has.
    static QStringList withAccessKeys(const QStringList& texts);

    // "Error  53 occurred in Source:\rDescription!"
    static QString errorPrompt(const ErrorRecord& error);

    // The box exactly as it would be shown, for inspection.
    static std::unique_ptr<QMessageBox> build(QWidget* parent, const Shown& box);
    // A question's box as it would be shown: its buttons, the default and
    // the one Escape presses; buttons() tells the one clicked.
    static std::unique_ptr<QMessageBox> buildQuestion(QWidget* parent, const Shown& box, QList<QAbstractButton*>* buttons = nullptr);

    static void setObserver(Observer observer);
    // With an observer, questions are answered by this (No without one).
    static void setAnswerer(Answerer answerer);
    // With an observer, choices are answered by this (closed without one).
    static void setChooser(Chooser chooser);
    // With an observer, whether a question's box is ticked (not without one).
    static void setTicker(Answerer ticker);
    // Where the box's Help button sends the user; without one, no Help button.
    static void setHelpOpener(HelpOpener opener);

private:
    static void show(QWidget* parent, const Shown& box);
    static bool question(QWidget* parent, const Shown& box);
};

/*
 * Builds and runs the program's modal message boxes. A call packs icon, title, text and buttons
 * into a Shown; if an observer is installed it gets that Shown and no dialog runs, otherwise a
 * QMessageBox is made from it and executed. Notices go through show() and build(), two-way
 * questions through question() and buildQuestion(), while Choose and the Confirm with a tick box
 * run dialogs of their own. The installed callbacks live in function-local statics shared by the
 * whole program; the answerer, chooser and ticker are asked only while an observer is set.
 */
#include "gui/common/MessageBox.h"

#include "gui/common/AccessKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Hands out the one observer by reference, so setObserver assigns to the same object the box calls
// test. A static local is made on first use, which frees it from initialisation order; the
// accessors below work alike.
MessageBox::Observer& observer()
{
    static MessageBox::Observer instance;
    return instance;
}

MessageBox::Answerer& answerer()
{
    static MessageBox::Answerer instance;
    return instance;
}

MessageBox::Chooser& chooser()
{
    static MessageBox::Chooser instance;
    return instance;
}

MessageBox::Answerer& ticker()
{
    static MessageBox::Answerer instance;
    return instance;
}

MessageBox::HelpOpener& helpOpener()
{
    static MessageBox::HelpOpener instance;
    return instance;
}

// A number as text with a blank in front of zero or a positive number, where a
// negative one carries its minus sign.
QString signedNumberText(std::int32_t number)
{
    // 53 gives " 53" and -5 gives "-5", so errorPrompt shows two blanks after "Error" for 53 and
    // one for -5.
    return number >= 0 ? QStringLiteral(" %1").arg(number) : QString::number(number);
}

} // namespace

void MessageBox::ShowWarning(QWidget* parent, const QString& prompt)
{
    show(parent, Shown{QMessageBox::Warning, QString::fromLatin1(ProductName), prompt, {}, 0, {}});
}

void MessageBox::Inform(QWidget* parent, const QString& prompt)
{
    show(parent, Shown{QMessageBox::Information, QString::fromLatin1(ProductName), prompt, {}, 0, {}});
}

void MessageBox::ReportError(QWidget* parent, const ErrorRecord& error)
{
    show(parent, Shown{QMessageBox::Critical, QString::fromLatin1(ProductName) + QStringLiteral("Error"),
                       errorPrompt(error), error.helpFile, error.helpContext, {}});
}

bool MessageBox::Ask(QWidget* parent, const QString& prompt)
{
    return question(parent, Shown{QMessageBox::Question, QString::fromLatin1(ProductName), prompt, {}, 0, {}});
}

bool MessageBox::Confirm(QWidget* parent, const QString& prompt, const QString& goText, const QString& backText)
{
    // The 1 makes the second button, backText, the default, so Enter does not go ahead.
    return question(parent,
                    Shown{QMessageBox::Warning, QString::fromLatin1(ProductName), prompt, {}, 0, {goText, backText}, {}, 1});
}

bool MessageBox::AskTrust(QWidget* parent, const QString& prompt)
{
    // Trusting is never what Enter does: a stranger's certificate would pass.
    return Confirm(parent, prompt, QCoreApplication::translate("MessageBox", "&Trust This Certificate"),
                   QCoreApplication::translate("MessageBox", "Do &Not Trust"));
}

bool MessageBox::Confirm(QWidget* parent, const QString& prompt, const QString& goText, const QString& backText,
                         const QString& checkText, bool& ticked)
{
    const Shown box{QMessageBox::Question, QString::fromLatin1(ProductName), prompt, {}, 0, {goText, backText}, checkText, 0};
    if (observer()) {
        observer()(box);
        // ticked is written on this path too, so the caller's variable never keeps its old value.
        ticked = ticker() ? ticker()(box) : false;
        return answerer() ? answerer()(box) : false;
    }
    QMessageBox dialog(box.icon, box.title, box.text, QMessageBox::NoButton, parent);
    dialog.setTextFormat(Qt::PlainText);
    // The three texts get their keys in one call because the buttons and the tick box share a
    // dialog; separate calls could hand out the same letter twice.
    const QStringList shown = withAccessKeys({goText, backText, checkText});
    QPushButton* go = dialog.addButton(shown[0], QMessageBox::AcceptRole);
    QPushButton* back = dialog.addButton(shown[1], QMessageBox::RejectRole);
    // Going ahead is what the user set out to do: it is the default here.
    dialog.setDefaultButton(go);
    dialog.setEscapeButton(back);
    auto* check = new QCheckBox(shown[2], &dialog);
    dialog.setCheckBox(check);
    dialog.exec();
    ticked = check->isChecked();
    return dialog.clickedButton() == go;
}

int MessageBox::Choose(QWidget* parent, const QString& prompt, const QStringList& buttons, int defaultButton)
{
    const Shown box{QMessageBox::Question, QString::fromLatin1(ProductName), prompt, {}, 0, buttons, {}, defaultButton};
    if (observer()) {
        observer()(box);
        // The chooser's index is returned as it is: a test that stands for closing the box must
        // give -1 itself, since the mapping at the end is not reached.
        return chooser() ? chooser()(box) : -1;
    }
    QMessageBox dialog(box.icon, box.title, box.text, QMessageBox::NoButton, parent);
    dialog.setTextFormat(Qt::PlainText);
    QList<QPushButton*> added;
    const QStringList shown = withAccessKeys(buttons);
    for (int i = 0; i < buttons.size(); ++i)
        added << dialog.addButton(shown[i], i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    // An index outside the list is skipped here rather than used to read past the buttons.
    if (defaultButton >= 0 && defaultButton < added.size())
        dialog.setDefaultButton(added[defaultButton]);
    if (!added.isEmpty())
        dialog.setEscapeButton(added.last());
    dialog.exec();
    const int chosen = static_cast<int>(added.indexOf(qobject_cast<QPushButton*>(dialog.clickedButton())));
    // With Save, Discard and Cancel, a click on Discard gives 1; Cancel is 2, and 2 + 1 equals the
    // size, so -1 comes back. Escape counts as the last button. For an empty list indexOf gives
    // -1, and -1 + 1 equals 0, so the answer is -1 as well.
    return chosen + 1 == added.size() ? -1 : chosen;
}

bool MessageBox::question(QWidget* parent, const Shown& box)
{
    if (observer()) {
        observer()(box);
        return answerer() ? answerer()(box) : false;
    }
    QList<QAbstractButton*> buttons;
    // The dialog owns the buttons in the list, so it must stay alive until they have been compared
    // below.
    const std::unique_ptr<QMessageBox> dialog = buildQuestion(parent, box, &buttons);
    dialog->exec();
    // Yes, or going ahead, is the first button.
    return !buttons.isEmpty() && dialog->clickedButton() == buttons.first();
}

// The caller owns the returned dialog and must destroy it before its parent, which would otherwise
// delete it as a child.
std::unique_ptr<QMessageBox> MessageBox::buildQuestion(QWidget* parent, const Shown& box, QList<QAbstractButton*>* buttons)
{
    auto dialog = std::make_unique<QMessageBox>(box.icon, box.title, box.text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    if (box.buttons.isEmpty()) {
        added << dialog->addButton(QMessageBox::Yes) << dialog->addButton(QMessageBox::No);
    } else {
        // Going ahead is the first button; the second goes back.
        dialog->setTextFormat(Qt::PlainText);
        // value() yields an empty text for a missing entry, so a list of one still makes two
        // buttons.
        const QStringList shown = withAccessKeys({box.buttons.value(0), box.buttons.value(1)});
        added << dialog->addButton(shown[0], QMessageBox::AcceptRole) << dialog->addButton(shown[1], QMessageBox::RejectRole);
    }
    // -1 clamps to 0, which makes Yes the default for Ask; Confirm's 1 selects the second button.
    dialog->setDefaultButton(qobject_cast<QPushButton*>(added.value(std::clamp(box.defaultButton, 0, 1))));
    dialog->setEscapeButton(added.last());
    if (buttons)
        *buttons = added;
    return dialog;
}

QStringList MessageBox::withAccessKeys(const QStringList& texts)
{
    return AccessKeys::given(texts);
}

QString MessageBox::errorPrompt(const ErrorRecord& error)
{
    // The three-argument arg() fills all places in one pass, so a "%2" inside the source or
    // description stays as text.
    return QCoreApplication::translate("MessageBox", "Error %1 occurred in %2:\r%3!")
        .arg(signedNumberText(error.number), error.source, error.description);
}

std::unique_ptr<QMessageBox> MessageBox::build(QWidget* parent, const Shown& box)
{
    auto dialog = std::make_unique<QMessageBox>(parent);
    dialog->setIcon(box.icon);
    dialog->setWindowTitle(box.title);
    dialog->setTextFormat(Qt::PlainText);
    // The prompt keeps its lone carriage return; the label breaks the line there.
    QString shownText = box.text;
    shownText.replace(QChar(u'\r'), QChar(u'\n'));
    dialog->setText(shownText);
    dialog->setStandardButtons(QMessageBox::Ok);
    dialog->setDefaultButton(QMessageBox::Ok);
    if (!box.helpFile.isEmpty() && helpOpener()) {
        QPushButton* help = dialog->addButton(QMessageBox::Help);
        const QString file = box.helpFile;
        // The click handler keeps copies, because the Shown passed in may be gone by the time Help
        // is clicked.
        const std::int32_t context = box.helpContext;
        // The Help role would close the box; keep it open while help is shown.
        help->disconnect();
        QObject::connect(help, &QPushButton::clicked, dialog.get(), [file, context] {
            // Tested again at the click, since the opener may have been cleared after the box was
            // built.
            if (helpOpener())
                helpOpener()(file, context);
        });
    }
    return dialog;
}

void MessageBox::setObserver(Observer newObserver)
{
    observer() = std::move(newObserver);
}

void MessageBox::setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

void MessageBox::setChooser(Chooser newChooser)
{
    chooser() = std::move(newChooser);
}

void MessageBox::setTicker(Answerer newTicker)
{
    ticker() = std::move(newTicker);
}

void MessageBox::setHelpOpener(HelpOpener opener)
{
    helpOpener() = std::move(opener);
}

void MessageBox::show(QWidget* parent, const Shown& box)
{
    if (observer()) {
        observer()(box);
        return;
    }
    build(parent, box)->exec();
}

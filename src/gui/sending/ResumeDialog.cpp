/*
 * Builds a question out of the record of an earlier batch and keeps the answer for the caller. The
 * constructor puts together the summary, then a section each for uncertain and refused recipients
 * where there are some, then the three buttons. Each button stores its choice before it closes the
 * dialog, so the caller reads choice() afterwards, and the two tick boxes along with it. The
 * window's size is handed over for remembering as the dialog hides.
 */
#include "gui/sending/ResumeDialog.h"

#include "gui/common/AccessKeys.h"

#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// The second argument matters for Done alone, the one state in which the batch reached its end and
// the reason has to come from what is left over. The results are clauses without a capital or full
// stop, since the summary sets them after a colon and adds the full stop.
QString ResumeDialog::endedText(DeliveryJournal::State state, bool refused)
{
    switch (state) {
    case DeliveryJournal::State::Stopped:
        return tr("it was stopped");
    case DeliveryJournal::State::Failed:
        return tr("it ended with an error");
    case DeliveryJournal::State::Capped:
        return tr("the limit of messages in 24 hours was reached");
    case DeliveryJournal::State::Exited:
        return tr("the program was closed while it ran");
    case DeliveryJournal::State::Interrupted:
        return tr("the program ended unexpectedly while it ran");
    case DeliveryJournal::State::Done:
        // It went to the end of its list: what is left was refused, or
        // joined the list since.
        return refused ? tr("some recipients were refused") : tr("the list has recipients it did not reach");
    default:
        return tr("it did not finish");
    }
}

// The record is only read while the dialog is built: its texts are copied into the widgets and the
// button handlers capture nothing but the dialog. It need not outlive this call.
ResumeDialog::ResumeDialog(const DeliveryJournal::Resumable& earlier, QWidget* parent)
    : QDialog(parent)
{
    // Continue keeps to a batch's own rows: say so where it was for part of the list.
    const auto partText = [](DeliveryJournal::Part part) {
        // The blank line before the paragraph is part of the result, so a batch for the whole list
        // can return an empty string and leave no gap at the end of the summary.
        switch (part) {
        case DeliveryJournal::Part::Selected:
            return QStringLiteral("\n\n") + QCoreApplication::translate("ResumeDialog", "The batch was for the rows selected in the list, "
                                                                                         "not the whole list: Continue goes on with those rows alone.");
        case DeliveryJournal::Part::Shown:
            return QStringLiteral("\n\n") + QCoreApplication::translate("ResumeDialog", "The batch was for the rows the list showed, not the "
                                                                                         "whole list: Continue goes on with those rows alone.");
        case DeliveryJournal::Part::Whole: break;
        }
        return QString();
    };
    const DeliveryJournal::Batch& batch = earlier.batch;
    const QStringList& uncertain = earlier.uncertain;
    setObjectName(QStringLiteral("ResumeDialog"));
    // The context "ResumeDialog" is the one tr() uses in endedText(), so both find their texts in
    // the same place of a translation. It has to follow the class name if that changes.
    setWindowTitle(QCoreApplication::translate("ResumeDialog", "Continue Sending?"));
    setModal(true);
    setFont(DesignFont::windowFont());
    const QLocale locale;

    // Numbers agree with their nouns: "1 recipient", "2 recipients".
    const QString reached = earlier.alreadySent == 1
                                ? QCoreApplication::translate("ResumeDialog", "1 recipient")
                                : QCoreApplication::translate("ResumeDialog", "%1 recipients").arg(locale.toString(earlier.alreadySent));
    const QString rest = earlier.remaining == 1
                             ? QCoreApplication::translate("ResumeDialog", "Continue sends it to the 1 recipient who does not have it yet.")
                             : QCoreApplication::translate("ResumeDialog", "Continue sends it to the %1 recipients who do not have it yet.")
                                   .arg(locale.toString(earlier.remaining));
    // With 1 sent, 30 remaining and state Stopped this reads "This message went to 1 recipient of
    // this list on (date), and the batch did not finish: it was stopped." and, after a blank line,
    // "Continue sends it to the 30 recipients who do not have it yet. Start Over sends it to
    // everyone on the list again." A count of 0 takes the plural wording.
    lblSummary = new QLabel(
        QCoreApplication::translate("ResumeDialog", "This message went to %1 of this list on %2, and the batch did not finish: %3.")
            .arg(reached, locale.toString(batch.started, QLocale::ShortFormat), endedText(batch.state, !earlier.refused.isEmpty()))
        + QStringLiteral("\n\n") + rest + QLatin1Char(' ')
        + QCoreApplication::translate("ResumeDialog", "Start Over sends it to everyone on the list again.")
        + partText(batch.part));
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);

    // The list and its box are made even when there is nothing to list, so the public pointers and
    // resendUncertain() can be used in either case. They get the dialog as parent here because the
    // layout, which would otherwise adopt them, may never receive them.
    lstUncertain = new QListWidget(this);
    lstUncertain->setObjectName(QStringLiteral("lstUncertain"));
    lstUncertain->setAccessibleName(QCoreApplication::translate("ResumeDialog", "Recipients whose delivery is uncertain"));
    lstUncertain->addItems(uncertain);
    // A few rows at a time; the list scrolls.
    lstUncertain->setMaximumHeight(lstUncertain->fontMetrics().height() * 7);
    chkResendUncertain = new QCheckBox(QCoreApplication::translate("ResumeDialog", "Send to &these recipients again as well"), this);
    chkResendUncertain->setObjectName(QStringLiteral("chkResendUncertain"));
    if (!uncertain.isEmpty()) {
        auto* note = new QLabel(
            (uncertain.size() == 1 ? QCoreApplication::translate("ResumeDialog", "For this recipient, the message was on its way when the batch "
                                                                                 "ended, and the server never confirmed it: it may or may not "
                                                                                 "have arrived.")
                                   : QCoreApplication::translate("ResumeDialog", "For these %1 recipients, the message was on its way when the "
                                                                                 "batch ended, and the server never confirmed it: it may or may "
                                                                                 "not have arrived.")
                                         .arg(locale.toString(uncertain.size())))
            + (uncertain.size() == 1 ? QCoreApplication::translate("ResumeDialog", " Continue leaves it alone unless you tick the box.")
                                     : QCoreApplication::translate("ResumeDialog", " Continue leaves them alone unless you tick the box.")));
        // Both wordings keep T as the access key, apart from the R of the box for refused
        // recipients.
        if (uncertain.size() == 1)
            chkResendUncertain->setText(QCoreApplication::translate("ResumeDialog", "Send to &this recipient again as well"));
        note->setWordWrap(true);
        layout->addWidget(note);
        layout->addWidget(lstUncertain);
        layout->addWidget(chkResendUncertain);
    } else {
        // Left out of the layout but still children of the dialog, they would be drawn over its
        // top left corner if they were not hidden.
        lstUncertain->hide();
        chkResendUncertain->hide();
    }

    // Refused for good: sent to first again, they would end the batch again at once.
    const QStringList& refused = earlier.refused;
    // Built the same way as the uncertain section and independent of it: the dialog can show both,
    // either or neither. The box starts unticked, so retrying takes a deliberate tick.
    lstRefused = new QListWidget(this);
    lstRefused->setObjectName(QStringLiteral("lstRefused"));
    lstRefused->setAccessibleName(QCoreApplication::translate("ResumeDialog", "Recipients the server refused"));
    lstRefused->addItems(refused);
    lstRefused->setMaximumHeight(lstRefused->fontMetrics().height() * 7);
    chkRetryRefused = new QCheckBox(QCoreApplication::translate("ResumeDialog", "Try the &refused recipients again"), this);
    chkRetryRefused->setObjectName(QStringLiteral("chkRetryRefused"));
    if (!refused.isEmpty()) {
        auto* note = new QLabel(refused.size() == 1
                                    ? QCoreApplication::translate("ResumeDialog", "The server refused this recipient for good. Continue "
                                                                                  "leaves it alone unless you tick the box; correct the "
                                                                                  "address on the Recipients page, and it is sent to.")
                                    : QCoreApplication::translate("ResumeDialog", "The server refused these %1 recipients for good. "
                                                                                  "Continue leaves them alone unless you tick the box; "
                                                                                  "an address you correct on the Recipients page is sent to.")
                                          .arg(locale.toString(refused.size())));
        note->setWordWrap(true);
        layout->addWidget(note);
        layout->addWidget(lstRefused);
        layout->addWidget(chkRetryRefused);
    } else {
        lstRefused->hide();
        chkRetryRefused->hide();
    }

    // The box's own accepted and rejected signals stay unconnected. Each button has its own
    // handler, because m_choice must be set before the dialog closes, and the destructive role of
    // Start Over emits neither signal.
    auto* buttons = new QDialogButtonBox;
    cmdContinue = buttons->addButton(QCoreApplication::translate("ResumeDialog", "&Continue"), QDialogButtonBox::AcceptRole);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdStartOver = buttons->addButton(QCoreApplication::translate("ResumeDialog", "Start &Over"), QDialogButtonBox::DestructiveRole);
    cmdStartOver->setObjectName(QStringLiteral("cmdStartOver"));
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter goes to Continue, so a hasty key press does not send the message to the whole list
    // again.
    cmdContinue->setDefault(true);
    connect(cmdContinue, &QPushButton::clicked, this, [this] {
        m_choice = Choice::Continue;
        accept();
    });
    // Start Over closes with accept() just as Continue does. The dialog's result code therefore
    // cannot tell the two apart; only choice() can.
    connect(cmdStartOver, &QPushButton::clicked, this, [this] {
        m_choice = Choice::StartOver;
        accept();
    });
    // Escape and the window's close button do not come through here, but m_choice starts as
    // Cancel, so they give the same answer.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_choice = Choice::Cancel;
        reject();
    });
    layout->addWidget(buttons);
    setMinimumWidth(480);
    AccessKeys::giveToButtons(this);
}

// Reports the tick whichever button closed the dialog, so it has to be read together with
// choice(). With no uncertain recipients the box is hidden and unticked, and this is false.
bool ResumeDialog::resendUncertain() const
{
    return chkResendUncertain->isChecked();
}

// Follows the same rule as resendUncertain(): the bare state of the box, false when nobody was
// refused.
bool ResumeDialog::retryRefused() const
{
    return chkRetryRefused->isChecked();
}

// The name passed here is the one hideEvent() passes to rememberSize(), so the two have to be
// changed together.
void ResumeDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QStringLiteral("Continue"));
    QDialog::showEvent(event);
}

// Accepting, rejecting and closing all hide the window, so the size is taken here once instead of
// in each button's handler.
void ResumeDialog::hideEvent(QHideEvent* event)
{
    WindowPlacement::rememberSize(*this, QStringLiteral("Continue"));
    QDialog::hideEvent(event);
}

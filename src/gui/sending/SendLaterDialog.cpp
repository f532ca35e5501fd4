/*
 * Asks when a batch is to start and turns the answer into one date and time. The moment handed to
 * the constructor serves throughout: it gives the evening on the label, the picker's first value
 * and its minimum, and chosen() works from it as well, so time spent in the open dialog changes
 * nothing.
 */
#include "gui/sending/SendLaterDialog.h"

#include "core/batch/BatchResume.h"
#include "core/batch/BatchSchedule.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

SendLaterDialog::SendLaterDialog(const QDateTime& now, QWidget* parent)
    : QDialog(parent)
    , m_now(now)
{
    setObjectName(QStringLiteral("SendLaterDialog"));
    setWindowTitle(tr("Send Later"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Start sending the batch:"), this));
    const QDateTime evening(now.date(), QTime(BatchSchedule::TonightHour, 0));
    optTonight = new QRadioButton(
        tr("&Tonight from %1").arg(BatchResume::whenText(evening.toMSecsSinceEpoch(), evening.toMSecsSinceEpoch())), this);
    optTonight->setObjectName(QStringLiteral("optTonight"));
    optAt = new QRadioButton(tr("&At this date and time:"), this);
    optAt->setObjectName(QStringLiteral("optAt"));
    // Proposes one hour ahead: opened at 14:10, the picker shows 15:10.
    dtpAt = new QDateTimeEdit(now.addSecs(3600), this);
    dtpAt->setObjectName(QStringLiteral("dtpAt"));
    dtpAt->setCalendarPopup(true);
    // To the minute, as the Status page shows it.
    QString format = QLocale().dateTimeFormat(QLocale::ShortFormat);
    // remove() edits format in place, so a locale's "H:mm:ss" becomes "H:mm".
    dtpAt->setDisplayFormat(format.remove(QLatin1String(":ss")).remove(QLatin1String(".ss")));
    dtpAt->setMinimumDateTime(now);
    dtpAt->setAccessibleName(tr("Date and time"));
    layout->addWidget(optTonight);
    layout->addWidget(optAt);
    layout->addWidget(dtpAt);
    auto* note = new QLabel(tr("The batch starts only while the program runs. You can keep it running in the "
                               "background when you exit."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(optAt, &QRadioButton::toggled, dtpAt, &QWidget::setEnabled);
    setMinimumWidth(380);
    optTonight->setChecked(true);
    // Checking optTonight does not toggle optAt, which was unchecked already, so the connection
    // above stays silent and the picker must be disabled by hand.
    dtpAt->setEnabled(false);
}

QDateTime SendLaterDialog::chosen() const
{
    if (optTonight->isChecked())
        return BatchSchedule::tonight(m_now);
    QDateTime at = dtpAt->dateTime();
    // The picker still carries the seconds it was given: 15:10:42 becomes 15:10:00.
    at.setTime(QTime(at.time().hour(), at.time().minute())); // the minute shown
    return at;
}

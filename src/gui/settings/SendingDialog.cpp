/*
 * Builds the modal dialog for the sending options and carries them between its controls and a
 * SendingOptions value. A caller fills it with setOptions() and setReplyTo(), then reads options()
 * and replyTo() back; OK only closes the dialog as accepted and stores nothing. The preset box and
 * the pacing numbers follow each other: picking a preset writes the numbers, and changing a number
 * selects the preset that matches, or Custom. While code writes several of these controls,
 * m_applying is set, so that their change signals do not act on a half-written set.
 */
#include "gui/settings/SendingDialog.h"

#include "gui/common/AccessKeys.h"

#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

// The controls are made without a parent; the layouts give them one, so they end up owned by the
// dialog and are deleted with it. The pacing signals are connected only after their boxes have
// items and ranges, so filling the boxes sets nothing off.
SendingDialog::SendingDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SendingDialog"));
    setWindowTitle(tr("Sending"));
    setModal(true);
    setFont(DesignFont::windowFont());

    auto* replies = new QGroupBox(tr("Replies"));
    txtReplyTo = new QLineEdit;
    txtReplyTo->setObjectName(QStringLiteral("txtReplyTo"));
    txtReplyTo->setPlaceholderText(tr("the sender's address"));
    auto* replyLabel = new QLabel(tr("Re&ply-To address:"));
    replyLabel->setBuddy(txtReplyTo);
    auto* repliesLayout = new QHBoxLayout(replies);
    repliesLayout->addWidget(replyLabel);
    repliesLayout->addWidget(txtReplyTo, 1);

    auto* refusals = new QGroupBox(QCoreApplication::translate("SendingDialog", "When the server refuses a recipient"));
    chkGoOn = new QCheckBox(QCoreApplication::translate("SendingDialog", "&Go on with the next recipient; after \"try again later\", wait and try "
                                                                         "again"));
    chkGoOn->setObjectName(QStringLiteral("chkGoOn"));
    auto* refusalsNote = new QLabel(QCoreApplication::translate("SendingDialog", "Off: the first refusal ends the batch. Either way, a failed sign-in or connection ends it, and Export "
                                                                                 "Results... on the Status page lists who was refused."));
    refusalsNote->setWordWrap(true);
    auto* refusalsLayout = new QVBoxLayout(refusals);
    refusalsLayout->addWidget(chkGoOn);
    refusalsLayout->addWidget(refusalsNote);

    auto* pacing = new QGroupBox(tr("Pacing"));
    cboPreset = new QComboBox;
    cboPreset->setObjectName(QStringLiteral("cboPreset"));
    // Presets go in first and in the order of presets(), because applyPreset() and
    // showMatchingPreset() use a row as an index into that list. Custom therefore has the row
    // presets().size(): with four presets they would be rows 0 to 3 and Custom row 4.
    for (const SendingOptions::Preset& preset : SendingOptions::presets())
        cboPreset->addItem(preset.name);
    cboPreset->addItem(tr("Custom"));
    // A count where 0 means no limit.
    const auto limitBox = [](const char* name, int most, const QString& spoken) {
        auto* box = new QSpinBox;
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, most);
        // A spin box shows this text in place of its minimum, which is 0 here; value() still
        // returns 0, so options() needs no special case.
        box->setSpecialValueText(tr("no limit"));
        box->setAccessibleName(spoken);
        return box;
    };
    spnPace = limitBox("spnPace", 100000, QCoreApplication::translate("SendingDialog", "Messages at most"));
    cboPer = new QComboBox;
    cboPer->setObjectName(QStringLiteral("cboPer"));
    // Row 0 is the minute and row 1 the hour. setOptions(), options() and applyPreset() depend on
    // these positions, so reordering or adding a unit means changing all three.
    cboPer->addItems({tr("a minute"), tr("an hour")});
    cboPer->setAccessibleName(QStringLiteral("Per"));
    spnDailyLimit = limitBox("spnDailyLimit", 1000000, QCoreApplication::translate("SendingDialog", "Messages in 24 hours at most"));

    auto* presetLabel = new QLabel(QCoreApplication::translate("SendingDialog", "&Server kind:"));
    presetLabel->setBuddy(cboPreset);
    auto* paceLabel = new QLabel(QCoreApplication::translate("SendingDialog", "&Messages at most:"));
    paceLabel->setBuddy(spnPace);
    auto* dailyLabel = new QLabel(QCoreApplication::translate("SendingDialog", "In &24 hours at most:"));
    dailyLabel->setBuddy(spnDailyLimit);
    auto* grid = new QGridLayout(pacing);
    grid->addWidget(presetLabel, 0, 0);
    grid->addWidget(cboPreset, 0, 1, 1, 2);
    grid->addWidget(paceLabel, 1, 0);
    grid->addWidget(spnPace, 1, 1);
    grid->addWidget(cboPer, 1, 2);
    grid->addWidget(dailyLabel, 2, 0);
    grid->addWidget(spnDailyLimit, 2, 1);
    // The hours of the day the batch may send in; the window may cross midnight.
    chkHours = new QCheckBox(tr("Send only &between"));
    chkHours->setObjectName(QStringLiteral("chkHours"));
    // The two start times remain until setOptions() brings hours that are set. A user who ticks
    // the box for the first time so begins with 20:00 to 07:00, a window across midnight.
    tmeHoursFrom = new QTimeEdit(QTime(20, 0));
    tmeHoursFrom->setObjectName(QStringLiteral("tmeHoursFrom"));
    tmeHoursFrom->setDisplayFormat(QStringLiteral("HH:mm"));
    tmeHoursFrom->setAccessibleName(tr("Sending starts at"));
    tmeHoursTo = new QTimeEdit(QTime(7, 0));
    tmeHoursTo->setObjectName(QStringLiteral("tmeHoursTo"));
    tmeHoursTo->setDisplayFormat(QStringLiteral("HH:mm"));
    tmeHoursTo->setAccessibleName(tr("Sending ends at"));
    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(tmeHoursFrom);
    hoursRow->addWidget(new QLabel(tr("and")));
    hoursRow->addWidget(tmeHoursTo);
    hoursRow->addStretch();
    grid->addWidget(chkHours, 3, 0);
    grid->addLayout(hoursRow, 3, 1, 1, 2);
    connect(chkHours, &QCheckBox::toggled, tmeHoursFrom, &QWidget::setEnabled);
    connect(chkHours, &QCheckBox::toggled, tmeHoursTo, &QWidget::setEnabled);
    // toggled is emitted only on a change and the box starts unticked, so the first state of the
    // two time fields has to be set by hand.
    tmeHoursFrom->setEnabled(false);
    tmeHoursTo->setEnabled(false);
    auto* pacingNote = new QLabel(tr("Messages are spread evenly. A batch held by the 24-hour limit or the hours goes on by "
                                     "itself when it may."));
    pacingNote->setWordWrap(true);
    grid->addWidget(pacingNote, 4, 0, 1, 3);
    chkAskLarge = new QCheckBox(QCoreApplication::translate("SendingDialog", "As&k before sending to more than %1 recipients")
                                    .arg(SendingOptions::LargeBatch));
    chkAskLarge->setObjectName(QStringLiteral("chkAskLarge"));
    grid->addWidget(chkAskLarge, 5, 0, 1, 3);

    // activated comes only from the user's choice. currentIndexChanged would also fire when
    // showMatchingPreset() moves the box, and would send the numbers round again.
    connect(cboPreset, &QComboBox::activated, this, &SendingDialog::applyPreset);
    // By default a spin box reports each step of typing: entering 500 looks for a match at 5, 50
    // and 500. From here to the end of the constructor these three controls must keep their
    // values, because showMatchingPreset() calls options(), which reads the two Keep boxes made
    // below.
    connect(spnPace, &QSpinBox::valueChanged, this, &SendingDialog::showMatchingPreset);
    connect(spnDailyLimit, &QSpinBox::valueChanged, this, &SendingDialog::showMatchingPreset);
    connect(cboPer, &QComboBox::currentIndexChanged, this, &SendingDialog::showMatchingPreset);

    // How much the journal keeps: a user who sends often need not keep
    // every batch's results for ever.
    auto* results = new QGroupBox(tr("Results"));
    spnKeepBatches = new QSpinBox;
    spnKeepBatches->setObjectName(QStringLiteral("spnKeepBatches"));
    spnKeepBatches->setRange(0, 100000);
    // Shown for the minimum 0, which options() returns as it is; the months' box below does the
    // same with its own word.
    spnKeepBatches->setSpecialValueText(tr("all"));
    spnKeepBatches->setAccessibleName(tr("Batches whose results are kept"));
    auto* keepLabel = new QLabel(tr("Keep the res&ults of the last"));
    keepLabel->setBuddy(spnKeepBatches);
    auto* keepRow = new QHBoxLayout;
    keepRow->addWidget(keepLabel);
    keepRow->addWidget(spnKeepBatches);
    keepRow->addWidget(new QLabel(tr("batches")));
    keepRow->addStretch();
    spnKeepMonths = new QSpinBox;
    spnKeepMonths->setObjectName(QStringLiteral("spnKeepMonths"));
    spnKeepMonths->setRange(0, 1200);
    spnKeepMonths->setSpecialValueText(tr("never"));
    spnKeepMonths->setAccessibleName(tr("Months after which results are forgotten"));
    auto* monthsLabel = new QLabel(tr("and &forget results older than"));
    monthsLabel->setBuddy(spnKeepMonths);
    auto* monthsRow = new QHBoxLayout;
    monthsRow->addWidget(monthsLabel);
    monthsRow->addWidget(spnKeepMonths);
    monthsRow->addWidget(new QLabel(tr("months")));
    monthsRow->addStretch();
    auto* keepNote = new QLabel(tr("Older batches are forgotten: their results can no longer be exported, their bounces "
                                   "no longer matched, and a new version of their mailing no longer knows who had it. A "
                                   "batch that can still be continued, and the do-not-mail list, are always kept."));
    keepNote->setWordWrap(true);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addLayout(keepRow);
    resultsLayout->addLayout(monthsRow);
    resultsLayout->addWidget(keepNote);

    cmdUnsubscribe = new QPushButton(QCoreApplication::translate("SendingDialog", "U&nsubscribe..."));
    cmdUnsubscribe->setObjectName(QStringLiteral("cmdUnsubscribe"));
    // A push button in a dialog is auto-default unless told otherwise. With that on, Enter would
    // press this button while it has the focus, instead of reaching OK.
    cmdUnsubscribe->setAutoDefault(false);
    // Whether receivers will take the mail: the domain's records, TLS, a test read back.
    cmdCheckSending = new QPushButton(QCoreApplication::translate("SendingDialog", "C&heck My Sending..."));
    cmdCheckSending->setObjectName(QStringLiteral("cmdCheckSending"));
    cmdCheckSending->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdUnsubscribe);
    bottom->addWidget(cmdCheckSending);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(replies);
    layout->addWidget(refusals);
    layout->addWidget(pacing);
    layout->addWidget(results);
    layout->addLayout(bottom);
    setMinimumWidth(460);
    // Comes last, when the layouts have made the buttons children of the dialog and they can be
    // found from it.
    AccessKeys::giveToButtons(this);
}

// Shows the given options. The flag holds back showMatchingPreset() while the controls change one
// by one, and a single call at the end selects the preset for the complete set.
void SendingDialog::setOptions(const SendingOptions& options)
{
    m_applying = true;
    chkGoOn->setChecked(options.goOnPastRefusals);
    // A spin box limits what it is given to its range: a pace of 200000 becomes 100000 here, and
    // options() then returns 100000.
    spnPace->setValue(options.pace);
    cboPer->setCurrentIndex(options.per == SendingOptions::Per::Hour ? 1 : 0);
    spnDailyLimit->setValue(options.dailyCap);
    chkAskLarge->setChecked(options.askBeforeLargeBatch);
    chkHours->setChecked(options.hours.isSet());
    // Hours are minutes after midnight: 1230 gives 1230 / 60 = 20 and 1230 % 60 = 30, so 20:30.
    // When no hours are set the fields keep their times and only the tick is removed.
    if (options.hours.isSet()) {
        tmeHoursFrom->setTime(QTime(options.hours.fromMinute / 60, options.hours.fromMinute % 60));
        tmeHoursTo->setTime(QTime(options.hours.toMinute / 60, options.hours.toMinute % 60));
    }
    spnKeepBatches->setValue(options.keepBatches);
    spnKeepMonths->setValue(options.keepMonths);
    m_applying = false;
    showMatchingPreset();
}

// Reads the controls into a new value. It has no memory of what setOptions() was given, so a new
// field in SendingOptions must be added to both methods or it falls back to its default here.
SendingOptions SendingDialog::options() const
{
    SendingOptions options;
    options.goOnPastRefusals = chkGoOn->isChecked();
    options.pace = spnPace->value();
    options.per = cboPer->currentIndex() == 1 ? SendingOptions::Per::Hour : SendingOptions::Per::Minute;
    options.dailyCap = spnDailyLimit->value();
    options.askBeforeLargeBatch = chkAskLarge->isChecked();
    // Unticked, the hours stay as a new SendingOptions has them, whatever the disabled fields
    // show. Ticked, 20:00 and 07:00 become 1200 and 420; a start later than the end is passed on
    // as it is, since the window may cross midnight.
    if (chkHours->isChecked()) {
        const auto minuteOf = [](const QTime& time) { return time.hour() * 60 + time.minute(); };
        options.hours = SendingHours{minuteOf(tmeHoursFrom->time()), minuteOf(tmeHoursTo->time())};
    }
    options.keepBatches = spnKeepBatches->value();
    options.keepMonths = spnKeepMonths->value();
    return options;
}

// Writes the chosen preset's numbers into the pacing controls. The row the user picked stays
// selected, even if an earlier preset has the same numbers, because no match is looked for
// afterwards.
void SendingDialog::applyPreset(int index)
{
    const QList<SendingOptions::Preset> presets = SendingOptions::presets();
    // Custom lies one past the last preset and ends here, so choosing it leaves the numbers alone
    // for the user to edit.
    if (index < 0 || index >= presets.size())
        return;
    // Without the flag the first setValue() would look for a match with the new pace but the old
    // unit and limit, and could move the box to Custom in the middle of the change.
    m_applying = true;
    spnPace->setValue(presets[index].pace);
    cboPer->setCurrentIndex(presets[index].per == SendingOptions::Per::Hour ? 1 : 0);
    spnDailyLimit->setValue(presets[index].dailyCap);
    m_applying = false;
}

// Compares the pace, its unit and the daily limit with each preset in turn; the first match wins.
// The other options play no part in the choice.
void SendingDialog::showMatchingPreset()
{
    if (m_applying)
        return;
    const SendingOptions now = options();
    const QList<SendingOptions::Preset> presets = SendingOptions::presets();
    int match = static_cast<int>(presets.size()); // Custom
    for (int i = 0; i < presets.size(); ++i) {
        // With no pace limit the unit means nothing, so it is left out of the comparison: 0 an
        // hour matches a preset with 0 a minute if the daily limits agree. A pace of 60 needs the
        // same unit too.
        const bool samePace = presets[i].pace == now.pace && (now.pace == 0 || presets[i].per == now.per);
        if (samePace && presets[i].dailyCap == now.dailyCap) {
            match = i;
            break;
        }
    }
    // Moving the box from code does not emit activated, so applyPreset() does not run and the
    // user's numbers stay.
    cboPreset->setCurrentIndex(match);
}

// Placed before the base class handles the event, and again each time the dialog is shown.
void SendingDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this);
    QDialog::showEvent(event);
}

void SendingDialog::setReplyTo(const QString& address)
{
    txtReplyTo->setText(address);
}

// Spaces around the address are dropped on reading, so a field with only spaces gives an empty
// string, the same as one left blank.
QString SendingDialog::replyTo() const
{
    return txtReplyTo->text().trimmed();
}

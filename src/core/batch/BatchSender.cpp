#include "core/batch/BatchSender.h"
#include "core/mailbox/CopySpool.h"

#include "core/batch/RefusalAdvice.h"
#include "smtp/DateClock.h"
#include "smtp/SmtpMessageBuilder.h"
#include "core/batch/BatchResume.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace {
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;
} // namespace

BatchSender::BatchSender(MailTransfer* transfer, RecipientListModel* list, Window window, QObject* parent)
    : QObject(parent)
    , m_transfer(transfer)
    , m_list(list)
    , m_window(std::move(window))
    , m_clock(new BatchClock(this))
{
    connect(transfer, &MailTransfer::InputProgress, this, &BatchSender::OnInputProgress);
    connect(transfer, &MailTransfer::TransferState, this, &BatchSender::OnTransferState);
    connect(transfer, &MailTransfer::MessagesDropped, this, &BatchSender::onDropped);
    connect(transfer, &MailTransfer::ContentAboutToGo, this, &BatchSender::onContentAboutToGo);
}

BatchSender::Run BatchSender::newRun(DeliveryJournal& journal, const QByteArray& digest, const QString& sender,
                                     const QString& subject, const QString& server, int port,
                                     const QList<Recipient>& list, const QString& mailing, bool passOverEarlier)
{
    return startedRun(journal, journal.beginBatch(digest, sender, subject, server, port, list, mailing, passOverEarlier),
                      passOverEarlier);
}

BatchSender::Run BatchSender::startedRun(DeliveryJournal& journal, std::int64_t batch, bool passOverEarlier)
{
    Run run;
    run.batch = batch;
    if (run.batch && passOverEarlier)
        run.known = journal.outcomes(run.batch);
    return run;
}

std::optional<BatchSender::Run> BatchSender::continuedRun(DeliveryJournal& journal, std::int64_t batch,
                                                          const QList<Recipient>& list, bool resendUncertain,
                                                          bool retryRefused)
{
    Run run;
    if (!journal.continueBatch(batch, list))
        return std::nullopt;
    run.batch = batch;
    run.continuing = true;
    run.resendUncertain = resendUncertain;
    run.retryRefused = retryRefused;
    run.known = journal.outcomes(batch);
    // Every row of the list is in the batch by now: none read means a failed read.
    if (run.known.isEmpty() && !list.isEmpty())
        return std::nullopt;
    return run;
}

void BatchSender::setClock(BatchClock* clock)
{
    m_clock->cancelWait();
    m_clock = clock;
}

void BatchSender::Start(Plan plan)
{
    m_run = std::move(plan.run);
    m_messages = std::move(plan.messages);
    m_ownFile = m_messages.ownFile();
    m_firstMessage.clear();
    m_state = State::Sending;
    m_tries = 0;
    m_tokenRetried = false;
    m_lastStartMs = -1;
    m_record = m_run.batch ? Record::Kept : Record::None; // without one, the user chose that before the start
    m_unrecorded.clear();
    m_inFlight.clear();
    m_settled.clear();
    m_transfer->SetServerHost(plan.server);
    m_transfer->SetServerPort(plan.port);
    m_transfer->SetSecurity(plan.security);
    intCurrent = std::clamp(m_run.startAt, 1, m_list->count() + 1);
    strSenderEMail = plan.sender;

    // The daily cap counts what went out through this server in the last
    // 24 hours: from the journal when there is one, else this run's own.
    // Without a cap the journal is not asked: a long history costs a moment.
    const std::int64_t t = now();
    if (m_journal && m_journal->isOpen()) {
        const QList<std::int64_t> times =
            m_options.dailyCap > 0 ? m_journal->sendTimesSince(plan.server, t - kDayMs) : QList<std::int64_t>();
        m_recentSends.assign(times.begin(), times.end());
    }
    Run::Counts counts = m_run.counts.value_or(Run::Counts{});
    if (!m_run.counts && !m_run.known.isEmpty()) {
        for (const Recipient& row : m_list->recipients())
            counts.add(m_run, m_run.known.value(Recipient::addressKey(row.email)));
    }
    m_progress.start(t, m_list->count(), counts.alreadySent, counts.leftAlone, counts.refusedBefore);
    m_endWhy.clear();
    m_endAdvice.clear();
    m_adviceTellsSend = false;
    m_hold.reset();
    m_unknown.clear();
    m_listedSkipped = 0;
    m_progress.setPaceIntervalMs(m_options.intervalMs());
    emit progressChanged();
    sendCurrent();
}

const DoNotMailList::Entry* BatchSender::listed(const Recipient& row) const
{
    // Without a list no key is made: this is asked for every row.
    if (m_doNotMail.isEmpty())
        return nullptr;
    const auto found = m_doNotMail.constFind(Recipient::addressKey(row.email));
    return found == m_doNotMail.cend() ? nullptr : &found.value();
}

bool BatchSender::skipListed(int position)
{
    // Asked for every row passed by: no copy of the row without a list.
    if (m_doNotMail.isEmpty())
        return false;
    const Recipient row = m_list->at(position);
    const DoNotMailList::Entry* entry = listed(row);
    if (!entry)
        return false;
    const QString why = DoNotMailList::describe(*entry);
    m_window.showStatus(tr("Skipped %1: %2").arg(row.email.trimmed(), why));
    record(Slot{position, row}, DeliveryJournal::Outcome::Skipped, nullptr, Commit::Now, why);
    m_progress.messageSkipped();
    ++m_listedSkipped;
    emit progressChanged();
    return true;
}

bool BatchSender::Run::passesOver(DeliveryJournal::Outcome outcome) const
{
    if (outcome == DeliveryJournal::Outcome::Earlier)
        return true;
    if (!continuing)
        return false;
    // A refused address is tried again only when asked; an address changed
    // since is another key, so pending.
    return outcome == DeliveryJournal::Outcome::Sent || (outcome == DeliveryJournal::Outcome::Uncertain && !resendUncertain)
        || (outcome == DeliveryJournal::Outcome::Refused && !retryRefused);
}

void BatchSender::Run::Counts::add(const Run& run, DeliveryJournal::Outcome outcome)
{
    if (!run.passesOver(outcome))
        return;
    // Those who received an earlier version have the mailing.
    if (outcome == DeliveryJournal::Outcome::Sent || outcome == DeliveryJournal::Outcome::Earlier)
        ++alreadySent;
    else if (outcome == DeliveryJournal::Outcome::Refused)
        ++refusedBefore;
    else
        ++leftAlone;
}

bool BatchSender::passedOver(int position) const
{
    if (m_run.known.isEmpty())
        return false;
    const QString key = Recipient::addressKey(m_list->field(position, RecipientListModel::EmailColumn));
    return m_run.passesOver(m_run.known.value(key, DeliveryJournal::Outcome::Pending));
}

void BatchSender::sendCurrent()
{
    m_state = State::Sending;
    m_progress.endWait();
    m_progress.setTotal(m_list->count());
    // A continued batch goes on with those who have not had the message;
    // rows settled while Ending are not sent again.
    while (intCurrent >= 1 && intCurrent <= m_list->count()
           && (passedOver(intCurrent) || m_settled.contains(intCurrent) || skipListed(intCurrent)))
        ++intCurrent;
    // Rows are read only within the list as it is now; a list that shrank
    // below the position ends the batch.
    if (intCurrent < 1 || intCurrent > m_list->count()) {
        finishBatch();
        return;
    }
    if (m_record == Record::Failed) {
        // Nothing more goes out unrecorded unless the user says so.
        m_state = State::Holding;
        emit progressChanged();
        emit journalCannotRecord(
            tr("%1.\n\nNot recorded:\n%2\n\n"
               "Sending has stopped before the next message. Stop here, make room (on a full disk), and "
               "press Send: the program offers to continue with those who have not had the message. If you "
               "go on instead, the rest of this batch is sent without a record: it cannot be continued "
               "later, and if it is interrupted, sending it again starts from the first recipient.")
                .arg(m_journal->errorText(), m_unrecorded));
        return;
    }
    const Recipient row = m_list->at(intCurrent);
    strCurrentRecipient = row.label();
    const std::int64_t t = now();

    if (m_options.dailyCap > 0 || m_options.hours.isSet()) {
        while (!m_recentSends.empty() && m_recentSends.front() <= t - kDayMs)
            m_recentSends.pop_front();
        // Held by the daily limit or outside the sending hours: the batch
        // ends here and the window continues it when it may.
        if (const std::optional<BatchResume::Hold> hold = BatchResume::holdAt(m_options, t, m_recentSends)) {
            m_hold = hold;
            if (m_run.batch && m_record == Record::Kept)
                m_window.showStatus(BatchResume::logText(*hold, m_options, t));
            else // nothing to continue from: only Send goes on
                m_window.showStatus(tr("Sending is held until %1; without a record it cannot go on by itself. Press "
                                       "Send then.")
                                        .arg(BatchResume::whenText(hold->atMs, t)));
            m_endWhy = hold->reason == BatchResume::Reason::DailyLimit ? tr("the limit of messages in 24 hours was reached")
                                                                        : tr("the sending hours are over");
            halt(DeliveryJournal::State::Capped);
            return;
        }
    }
    // Paced: the next message starts one interval after the last, never sooner.
    const std::int64_t interval = m_options.intervalMs();
    if (interval > 0 && m_lastStartMs >= 0 && t < m_lastStartMs + interval) {
        waitThenSend(m_lastStartMs + interval - t, false);
        return;
    }
    if (m_tokens && !m_tokens->fresh()) {
        renewThenSend();
        return;
    }
    m_lastStartMs = t;
    if (const Result<> handed = handOver(Slot{intCurrent, row}); !handed) {
        m_endWhy = tr("a message could not be made");
        failBatch(handed.message());
    }
}

Result<> BatchSender::handOver(Slot slot)
{
    // In its place before the transfer has it: ContentAboutToGo counts
    // the messages on their way.
    const int position = slot.position;
    m_inFlight.push_back(slot);
    const Result<> taken = ComposeAndSend(slot.row);
    const bool placed = !m_inFlight.empty() && m_inFlight.back().position == position;
    if (!taken) {
        if (placed)
            m_inFlight.pop_back();
        return taken;
    }
    if (placed)
        m_inFlight.back().messageId = handedOverId();
    return {};
}

Result<> BatchSender::ComposeAndSend(const Recipient& recipient)
{
    TransferInput* input = m_transfer->MessageInput();
    objHeaders = &input->HeaderCollection();
    const Result<BatchMessages::Message> made = m_messages.make(*objHeaders, recipient, strSenderEMail);
    if (!made)
        return made.failure();
    input->setAlternativeHtml(made->html);
    // The shared files stay for the next message; the recipient's own goes with this one alone.
    input->setAttachmentParts(made->attachmentParts);
    input->setOwnParts(made->ownParts);
    input->setRelatedParts(made->relatedParts);
    if ((m_keepsFirst && m_firstMessage.isEmpty()) || m_copies) {
        // Built as the transfer builds it (the same headers, so the same Date
        // and Message-ID), for the copy in the Sent folder: once, or each.
        const Result<SmtpMessage> built = SmtpMessageBuilder::build(
            *objHeaders, made->body, DateClock::now(), made->html, made->attachmentParts + made->ownParts,
            made->relatedParts);
        const QByteArray wire = built ? built->dataFor(true, SmtpMessage::Framing::Chunk) : QByteArray();
        if (m_keepsFirst && m_firstMessage.isEmpty())
            m_firstMessage = wire;
        if (m_copies && !wire.isEmpty() && !m_copies->add(Recipient::addressKey(recipient.email), wire)) {
            m_window.showStatus(tr("The copies of each message cannot be kept for the Sent folder (%1); one copy of the "
                                   "mailing goes there instead.")
                                    .arg(m_copies->failure()));
            m_copies.reset();
        }
    }
    if (m_transfer->TransmitMessage(*objHeaders, made->body))
        return {};
    return Failure{Failure::Kind::Refused, input->ErrorText()};
}

void BatchSender::sendingEnded()
{
    // The batch's encoded files are let go with it.
    m_messages = {};
    m_transfer->MessageInput()->setAttachmentParts({});
    m_transfer->MessageInput()->setOwnParts({});
    m_transfer->MessageInput()->setRelatedParts({});
    m_window.setSending(false);
}

QString BatchSender::handedOverId() const
{
    if (!m_transfer)
        return {};
    QString id = m_transfer->MessageInput()->HeaderCollection().value(QStringLiteral("Message-Id")).trimmed();
    if (id.startsWith(QLatin1Char('<')) && id.endsWith(QLatin1Char('>')))
        id = id.mid(1, id.size() - 2);
    return id;
}

bool BatchSender::frontIsCurrent() const
{
    // Those behind the current message have later places in the list.
    return !m_inFlight.empty() && m_inFlight.front().position == intCurrent;
}

std::size_t BatchSender::behindCurrent() const
{
    return m_inFlight.size() - (frontIsCurrent() ? 1 : 0);
}

void BatchSender::waitThenSend(std::int64_t ms, bool backOff)
{
    m_state = State::Waiting;
    // What the server answered is on disk before the wait: a kill during it
    // must not turn an accepted message into an uncertain one.
    if (m_journal && m_record == Record::Kept && !m_journal->flush())
        journalFailed();
    m_progress.waitUntil(now() + ms, backOff);
    emit progressChanged();
    m_clock->wait(ms, [this] {
        if (m_state == State::Waiting)
            sendCurrent();
    });
}

void BatchSender::setAccountTokens(AccountTokens* tokens)
{
    if (m_tokens)
        disconnect(m_tokens, nullptr, this, nullptr);
    m_tokens = tokens;
    if (m_tokens)
        connect(m_tokens, &AccountTokens::renewed, this, &BatchSender::onRenewed);
}

void BatchSender::renewThenSend()
{
    if (m_state == State::Renewing)
        return;
    m_state = State::Renewing;
    // A wait like the others: what the server answered goes to disk first.
    if (m_journal && m_record == Record::Kept && !m_journal->flush())
        journalFailed();
    m_window.showStatus(tr("Renewing the sign-in..."));
    m_tokens->renew();
}

void BatchSender::onRenewed(bool ok)
{
    if (m_state != State::Renewing)
        return;
    if (!ok) {
        m_endWhy = tr("the sign-in could not be renewed");
        m_endAdvice = m_tokens->expiredText();
        m_adviceTellsSend = true;
        failBatch(QStringLiteral("%1 (%2)").arg(m_tokens->expiredText(), m_tokens->error()));
        return;
    }
    // The next connection signs in with the new token; an open one stays.
    SmtpSecurity security = m_transfer->Security();
    security.accessToken = m_tokens->accessToken();
    m_transfer->SetSecurity(security);
    sendCurrent();
}

void BatchSender::SendToNextRecipient()
{
    m_tries = 0;
    if (!m_inFlight.empty()) {
        // Already with the transfer, "sending" in the journal: its progress
        // comes from there.
        const Slot& next = m_inFlight.front();
        intCurrent = next.position;
        strCurrentRecipient = next.row.label();
        m_lastStartMs = now();
        m_progress.setTotal(m_list->count());
        return;
    }
    ++intCurrent;
    sendCurrent();
}

void BatchSender::goOnWithoutRecord()
{
    if (m_state != State::Holding)
        return;
    m_record = Record::None;
    if (m_journal)
        m_journal->dropKept();
    m_window.showStatus(tr("Sending goes on without a record."));
    sendCurrent();
}

void BatchSender::lookAhead()
{
    if (m_state != State::Sending || m_options.intervalMs() > 0 || m_record == Record::Failed
        || (m_tokens && !m_tokens->fresh()))
        return;
    while (m_transfer->AcceptsNextMessage()) {
        int p = (m_inFlight.empty() ? intCurrent : m_inFlight.back().position) + 1;
        while (p <= m_list->count() && (passedOver(p) || m_settled.contains(p)))
            ++p;
        // A listed row is written to the log and recorded in its turn, not ahead of it.
        if (p > m_list->count() || listed(m_list->at(p)))
            return;
        if (m_options.dailyCap > 0) {
            const std::int64_t t = now();
            while (!m_recentSends.empty() && m_recentSends.front() <= t - kDayMs)
                m_recentSends.pop_front();
            if (m_recentSends.size() + m_inFlight.size() >= static_cast<std::size_t>(m_options.dailyCap))
                return;
        }
        // Written down when its content is about to go (onContentAboutToGo),
        // not before: until then a crash leaves it pending.
        const Slot slot{p, m_list->at(p), {}, true};
        record(slot, DeliveryJournal::Outcome::Sending, nullptr, Commit::WhenItsContentGoes);
        if (!handOver(slot)) {
            // It goes in its turn instead, and fails there if it must.
            record(slot, DeliveryJournal::Outcome::Pending);
            return;
        }
    }
}

void BatchSender::onContentAboutToGo(int behind)
{
    if (!m_journal || m_record != Record::Kept)
        return;
    // The messages handed over after it are the newest of those on their way.
    const auto i = static_cast<std::ptrdiff_t>(m_inFlight.size()) - 1 - behind;
    const int position = i >= 0 ? m_inFlight[static_cast<std::size_t>(i)].position : 0;
    // A message it cannot place: whatever is held goes to disk.
    if ((position == 0 || m_journal->holdsAhead(position)) && !m_journal->commitAhead(position))
        journalFailed();
}

void BatchSender::onDropped(int count)
{
    for (int i = 0; i < count && behindCurrent() > 0; ++i) {
        record(m_inFlight.back(), DeliveryJournal::Outcome::Pending);
        m_inFlight.pop_back();
    }
    if (m_state == State::Ending && m_inFlight.empty())
        afterEnding();
}

void BatchSender::afterEnding()
{
    switch (m_then) {
    case Then::Retry:
        retryAfterWait();
        break;
    case Then::Renew:
        sendCurrent();
        break;
    case Then::Halt:
        halt(DeliveryJournal::State::Failed);
        break;
    }
}

void BatchSender::retryAfterWait()
{
    const std::int64_t wait = std::min(kFirstBackOffMs << (m_tries - 1), kLongestBackOffMs);
    m_window.showStatus(tr("Trying again in %1.").arg(BatchProgress::duration(wait)));
    waitThenSend(wait, true);
}

void BatchSender::settleInFlight()
{
    // The current message may have arrived once its commands were out; for
    // those behind it the transfer knows which have their content out. The
    // rest cannot arrive and are pending again.
    const QList<bool> onTheWire = m_transfer->ContentOnTheWire();
    const qsizetype offset = onTheWire.size() - static_cast<qsizetype>(m_inFlight.size());
    const bool current = frontIsCurrent();
    for (std::size_t i = 0; i < m_inFlight.size(); ++i) {
        const Slot& slot = m_inFlight[i];
        if (i == 0 && current) {
            if (slot.marked)
                m_progress.messageUncertain();
        } else if (onTheWire.value(offset + static_cast<qsizetype>(i), true)) {
            m_progress.messageUncertain();
        } else {
            record(slot, DeliveryJournal::Outcome::Pending);
        }
    }
    m_inFlight.clear();
}

void BatchSender::finishBatch()
{
    const bool open = isRunning();
    m_state = State::Idle;
    sendingEnded();
    m_window.showStatus(tr("Done!"));
    endRun(DeliveryJournal::State::Done, open);
    m_window.showStatus(m_progress.summary(now()));
    emit finished();
}

void BatchSender::endRun(DeliveryJournal::State state, bool open)
{
    m_clock->cancelWait();
    m_progress.endWait();
    if (!open)
        return;
    if (m_journal && m_run.batch && m_record == Record::None) {
        // Its record has gaps: Continue would send some recipients a second copy.
        m_journal->endLater(m_run.batch, DeliveryJournal::State::Closed);
    } else if (m_journal && m_run.batch && !m_journal->endBatch(m_run.batch, state, now())) {
        // Kept, with what could not be written, until the disk has room.
        journalFailed();
    }
    emit progressChanged();
}

void BatchSender::record(const Slot& slot, DeliveryJournal::Outcome outcome, const TransferInput* input,
                         Commit commit, const QString& why)
{
    if (slot.position < 1)
        return;
    const Recipient& row = slot.row;
    // A list that repeats an address: a continued batch sends it once. A
    // new batch sends to every row, so it need not remember whom it sent to.
    if (outcome == DeliveryJournal::Outcome::Sent && m_run.continuing)
        m_run.known.insert(Recipient::addressKey(row.email), outcome);
    if (!m_journal || !m_run.batch || m_record == Record::None)
        return;
    DeliveryJournal::Change change{m_run.batch, slot.position, row, outcome, now(), 0, {}, {}, slot.messageId};
    // The file that went (or may have gone) with the message.
    if (m_ownFile.isSet() && outcome != DeliveryJournal::Outcome::Pending && outcome != DeliveryJournal::Outcome::Skipped
        && outcome != DeliveryJournal::Outcome::Earlier)
        change.attachment = m_ownFile.pathFor(row);
    if (input) {
        change.replyCode = input->ReplyCode();
        change.enhancedCode = input->EnhancedStatusCode();
        change.reply = input->ReplyText();
        // Passed by before reaching the server: the reason is the program's own.
        if (outcome == DeliveryJournal::Outcome::Skipped && change.reply.isEmpty())
            change.reply = input->ErrorText();
    }
    if (change.reply.isEmpty())
        change.reply = why;
    // "sent" goes to disk with the next commit: until then the journal
    // says "sending", which can only turn into "uncertain".
    if (outcome == DeliveryJournal::Outcome::Sent) {
        m_journal->recordWithNext(change);
        return;
    }
    if (commit == Commit::WhenItsContentGoes)
        m_journal->recordAhead(change);
    else if (!m_journal->record(change))
        journalFailed();
}

void BatchSender::journalFailed()
{
    // Said once a run; the journal keeps what it could not write and tries
    // again with each later change.
    if (m_record != Record::Kept)
        return;
    m_record = Record::Failed;
    QStringList lines;
    for (const DeliveryJournal::Change& change : m_journal->takeUnrecorded())
        lines << tr("%1: %2").arg(change.recipient.label(), DeliveryJournal::outcomeText(change.outcome));
    lines.removeDuplicates();
    constexpr qsizetype kShown = 10;
    if (lines.size() > kShown) {
        const qsizetype more = lines.size() - kShown;
        lines.resize(kShown);
        lines << tr("and %1 more").arg(QLocale().toString(more));
    }
    m_unrecorded = lines.join(QLatin1Char('\n'));
    // %1 is the journal's reason, %2 the messages it could not record.
    m_window.showStatus(tr("%1. Not recorded: %2.").arg(m_journal->errorText(), lines.join(QStringLiteral("; "))));
}

void BatchSender::OnInputProgress(TransferInput* input)
{
    const std::int32_t state = input->InputState();
    if (state == TransferInput::Failed) {
        onFailure(input);
        return;
    }
    // Once the batch has ended, and for the messages behind a failed one,
    // only failures are written to the log.
    if (m_state == State::Halted || m_state == State::Ending)
        return;
    switch (state) {
    case TransferInput::Connecting:
        m_window.showStatus(tr("Connecting to %1...").arg(m_window.serverField()));
        break;
    case TransferInput::Sending:
        m_window.showStatus(tr("Sending to %1...").arg(strCurrentRecipient));
        break;
    case TransferInput::WritingContent:
        if (m_state == State::Sending && frontIsCurrent()) {
            // A message handed over ahead was written down then.
            if (!std::exchange(m_inFlight.front().marked, true))
                record(m_inFlight.front(), DeliveryJournal::Outcome::Sending);
            lookAhead();
        }
        break;
    default:
        break;
    }
}

void BatchSender::onFailure(TransferInput* input)
{
    const QString reason = reasonOf(input);
    if (m_state == State::Halted) {
        // Said whatever the flag; the batch stays where it ended.
        logFailure(strCurrentRecipient, reason);
        sendingEnded();
        return;
    }
    if (m_inFlight.empty()) {
        // No message of this batch on its way: it cannot go on.
        failBatch(reason);
        return;
    }
    Slot& slot = m_inFlight.front();
    if (slot.failed)
        return; // its one failure was dealt with
    if (m_state == State::Ending)
        failedBehind(slot, input, reason);
    else
        currentFailed(slot, input, reason);
}

void BatchSender::currentFailed(Slot& slot, TransferInput* input, const QString& reason)
{
    using Outcome = DeliveryJournal::Outcome;
    slot.failed = true;
    const bool marked = std::exchange(slot.marked, false);
    const TransferInput::Failure kind = input->FailureKind();
    m_endWhy = whyEnded(kind);
    // Failed before any content went out: the message did not arrive.
    if (marked && kind == TransferInput::Failure::Connection)
        record(slot, Outcome::Pending, input);
    const bool temporary = input->ReplyCode() / 100 == 4;

    // A sign-in that could not even begin (no sign-in the settings can
    // use is offered): the same settings fail the same way, so the report
    // says what is wrong instead of inviting Send again.
    if (kind == TransferInput::Failure::Connection && input->ConnectionFailure() == SmtpFailureKind::SignIn
        && input->ReplyCode() == 0) {
        m_endWhy = tr("the sign-in could not be made");
        m_endAdvice = reason;
        m_adviceTellsSend = true;
    }
    // An access token the server refused although it had time left (taken
    // back at the service): renewed once, then this recipient again.
    if (m_tokens && kind == TransferInput::Failure::Connection && input->ReplyCode() == 535 && !m_tokenRetried) {
        m_tokenRetried = true;
        logFailure(strCurrentRecipient, reason);
        m_tokens->markStale();
        m_state = State::Ending;
        m_then = Then::Renew;
        return;
    }
    if (kind == TransferInput::Failure::Unanswered) {
        record(slot, Outcome::Uncertain, input);
        m_progress.messageUncertain();
        failBatch(reason);
        return;
    }
    if (!m_options.goOnPastRefusals) {
        if (kind == TransferInput::Failure::Refused)
            recordRefusal(slot, input);
        failBatch(reason);
        return;
    }
    if (temporary && kind != TransferInput::Failure::None && m_tries < kRetries) {
        logFailure(strCurrentRecipient, reason);
        if (marked && kind == TransferInput::Failure::Refused)
            record(slot, Outcome::Pending, input);
        ++m_tries;
        m_state = State::Ending;
        m_then = Then::Retry;
        return;
    }
    if (kind == TransferInput::Failure::Refused) {
        // Its end brings the next recipient.
        logFailure(strCurrentRecipient, reason);
        recordRefusal(slot, input);
        return;
    }
    failBatch(reason);
}

void BatchSender::failedBehind(Slot& slot, const TransferInput* input, const QString& reason)
{
    using Outcome = DeliveryJournal::Outcome;
    slot.failed = true;
    m_endWhy = whyEnded(input->FailureKind());
    logFailure(slot.row.label(), reason);
    switch (input->FailureKind()) {
    case TransferInput::Failure::Unanswered:
        record(slot, Outcome::Uncertain, input);
        m_progress.messageUncertain();
        m_settled.insert(slot.position);
        break;
    case TransferInput::Failure::Refused:
        if (input->ReplyCode() / 100 != 4) {
            recordRefusal(slot, input);
            m_settled.insert(slot.position);
            break;
        }
        [[fallthrough]];
    default:
        // Not taken: it goes again in its turn, if the batch goes on.
        record(slot, Outcome::Pending, input);
        break;
    }
}

void BatchSender::recordRefusal(const Slot& slot, const TransferInput* input)
{
    // Refused before reaching the server: the message could not be made.
    if (input->ReplyCode() == 0) {
        record(slot, DeliveryJournal::Outcome::Skipped, input);
        m_progress.messageSkipped();
    } else {
        record(slot, DeliveryJournal::Outcome::Refused, input);
        m_progress.messageRefused();
        m_unknown.note(slot.row.email, input->ReplyCode(), input->EnhancedStatusCode(), input->ReplyText(), m_run.batch,
                       slot.messageId);
    }
}

QString BatchSender::reasonOf(const TransferInput* input)
{
    // The engine's words, then what the refusal means where it is one the
    // large providers give bulk senders.
    const QString reason = input->ErrorText();
    const QString advice = RefusalAdvice::forReply(input->ReplyCode(), input->EnhancedStatusCode(), input->ReplyText());
    if (advice.isEmpty() || reason.isEmpty())
        return reason;
    return tr("%1 — %2").arg(reason, advice);
}

void BatchSender::logFailure(const QString& label, const QString& reason)
{
    m_window.showStatus(tr("Error occurred while sending to %1").arg(label));
    // Why, in the words of the engine: the server's reply or the connection failure.
    m_window.showStatus(tr("Reason: %1").arg(reason.isEmpty() ? tr("unknown") : reason));
}

void BatchSender::noteSent(const Slot& slot)
{
    record(slot, DeliveryJournal::Outcome::Sent, m_transfer->MessageInput());
    m_recentSends.push_back(now());
    m_progress.messageSent(now());
    m_window.showStatus(tr("Sent to %1").arg(slot.row.label()));
}

void BatchSender::OnTransferState(std::int16_t state)
{
    if (state != MailTransfer::TransferEnded || (m_state != State::Sending && m_state != State::Ending)
        || m_inFlight.empty())
        return;
    const Slot slot = std::move(m_inFlight.front());
    m_inFlight.pop_front();
    if (m_state == State::Sending) {
        // The current message: sent, or refused and the batch goes on.
        if (!slot.failed) {
            m_tokenRetried = false;
            noteSent(slot);
        }
        emit progressChanged();
        SendToNextRecipient();
        return;
    }
    // Ending: the failed current message, or one of those behind it.
    if (!slot.failed) {
        noteSent(slot);
        m_settled.insert(slot.position);
    }
    if (slot.position != intCurrent)
        emit progressChanged();
    if (m_inFlight.empty())
        afterEnding();
}

void BatchSender::failBatch(const QString& reason)
{
    logFailure(strCurrentRecipient, reason);
    if (behindCurrent() > 0 && m_transfer->isBusy()) {
        // The batch ends once the messages already on their way have ended.
        m_state = State::Ending;
        m_then = Then::Halt;
        return;
    }
    halt(DeliveryJournal::State::Failed);
}

void BatchSender::halt(DeliveryJournal::State state)
{
    const bool open = isRunning();
    m_state = State::Halted;
    // The failed message's end, if still to come, is ignored from here.
    m_inFlight.clear();
    sendingEnded();
    endRun(state, open);
    if (open)
        endedEarly(false);
}

QString BatchSender::whyEnded(TransferInput::Failure kind)
{
    switch (kind) {
    case TransferInput::Failure::Refused:
        return tr("the server refused a recipient");
    case TransferInput::Failure::Unanswered:
        return tr("the server did not confirm a message");
    case TransferInput::Failure::Connection:
        return tr("the connection to the server failed");
    default:
        return tr("a message could not be sent");
    }
}

void BatchSender::endedEarly(bool byUser)
{
    if (m_endWhy.isEmpty())
        m_endWhy = byUser ? tr("you stopped it") : tr("a message could not be sent");
    if (m_hold && !byUser && m_run.batch && m_record == Record::Kept) {
        // Not an end: the window takes it up again at that time.
        m_progress.held(BatchResume::heldText(*m_hold, now()));
        m_window.showStatus(m_progress.summary(now()));
        emit progressChanged();
        emit held(m_hold->atMs);
        return;
    }
    m_progress.stopped(m_endWhy);
    m_window.showStatus(m_progress.summary(now()));
    emit progressChanged();
    const QLocale locale;
    // Those on the do-not-mail list never get it: they are not among those
    // Send would go on with, passed by already or still ahead.
    int listedAhead = 0;
    for (int p = intCurrent + 1; !m_doNotMail.isEmpty() && p <= m_list->count(); ++p)
        listedAhead += m_doNotMail.contains(Recipient::addressKey(m_list->field(p, RecipientListModel::EmailColumn))) ? 1 : 0;
    const int left = std::max(0, m_progress.notReached() - m_listedSkipped - listedAhead);
    QString report = tr("Sending stopped: %1.").arg(m_endWhy) + QLatin1Char(' ');
    report += tr("%Ln of the %1 recipients ha(s|ve) not received the message yet.", nullptr, left)
                  .arg(locale.toString(m_progress.total()));
    if (!m_endAdvice.isEmpty())
        report += QStringLiteral("\n\n") + m_endAdvice;
    if (left > 0 && m_run.batch && m_record != Record::None && !m_adviceTellsSend)
        report += QStringLiteral("\n\n") + tr("Press Send to go on: it offers to continue with those who have not received it.");
    if (m_progress.refused() > 0 && !m_options.goOnPastRefusals)
        report += QStringLiteral("\n\n") + tr("A refused recipient ends the batch. To go on past refusals instead, tick "
                                              "\"Go on with the next recipient\" under Options, Sending....");
    emit stoppedEarly(report, byUser);
}

void BatchSender::Stop()
{
    const bool open = isRunning();
    m_state = State::Halted;
    settleInFlight();
    m_transfer->CancelTransfer();
    m_window.showStatus(tr("Sending is stopped."));
    sendingEnded();
    endRun(DeliveryJournal::State::Stopped, open);
    m_endWhy.clear();
    m_endAdvice.clear();
    if (open)
        endedEarly(true);
}

void BatchSender::abandon()
{
    if (!isRunning())
        return;
    m_state = State::Halted;
    settleInFlight();
    endRun(DeliveryJournal::State::Exited, true);
}

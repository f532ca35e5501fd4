/*
 * The main window: it joins the pages' controls to the list's history, the mailing's keeper, the
 * delivery journal and the batch engine. The constructor builds the widgets and the engine; the
 * first showing loads settings, list and mailing in that order, and OnExit() stores them. Send, a
 * scheduled batch and the test message share one path: planWith() steps a SendController with
 * fresh snapshots until it has a plan, refuses or gives up. While a batch runs or is held, m_held
 * is set, and handlers such as OnDeleteRecipient() and attach() look at it before they act.
 */
#include "gui/app/frmMain.h"

#include "gui/app/HelpWindow.h"
#include "gui/app/KeyPreview.h"
#include "gui/app/frmAbout.h"
#include "gui/app/MailPage.h"
#include "gui/app/OptionsPage.h"
#include "core/app/ProgramLanguage.h"
#include "gui/app/RecipientsPage.h"
#include "gui/app/StatusPage.h"
#include "gui/common/AccessKeys.h"
#include "gui/common/TabbedPages.h"
#include "gui/common/Twips.h"
#include "gui/common/DesignFont.h"
#include "gui/common/LineListBox.h"
#include "gui/common/MessageBox.h"
#include "gui/common/PasswordPrompt.h"
#include "gui/common/VirtualKey.h"
#include "gui/common/WindowPlacement.h"
#include "gui/recipients/ImportProgress.h"
#include "core/checking/QtDnsResolver.h"
#include "core/recipients/RecipientCsv.h"
#include "core/recipients/DelimitedText.h"
#include "core/recipients/ListAddresses.h"
#include "core/recipients/RecipientImport.h"
#include "core/recipients/RecipientListFile.h"
#include "core/recipients/RecipientStore.h"
#include "gui/recipients/ImportDialog.h"
#include "gui/settings/CheckSendingDialog.h"
#include "gui/keyring/PasswordStore.h"
#include "gui/settings/SecurityDialog.h"
#include "gui/settings/SendingDialog.h"
#include "gui/settings/UnsubscribeDialog.h"
#include "gui/recipients/frmRecipient.h"
#include "gui/sending/AttachmentBar.h"
#include "gui/sending/FormattingBar.h"
#include "core/composing/MailingLanguage.h"
#include "core/composing/MessageComposer.h"
#include "core/composing/OutgoingMessage.h"
#include "core/composing/MergeBranches.h"
#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePreview.h"
#include "core/batch/TestMessage.h"
#include "gui/sending/PreviewDialog.h"
#include "gui/sending/RecipientAttachmentDialog.h"
#include "core/composing/MergeTemplate.h"
#include "core/composing/MessageFile.h"
#include "core/recipients/DoNotMailCsv.h"
#include "core/recipients/DoNotMailList.h"
#include "core/mailing/MailingFile.h"
#include "gui/keyring/TokenSecretStore.h"
#include "gui/recipients/DoNotMailDialog.h"
#include "gui/mailbox/MailboxDialog.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "core/journal/JournalTidying.h"
#include "core/journal/ResultsExport.h"
#include "gui/sending/SlicedProgress.h"
#include "core/settings/SettingsStore.h"
#include "smtp/DateClock.h"
#include "smtp/SmtpMessageBuilder.h"
#include "smtp/SmtpTransfer.h"
#include "gui/sending/StatusProgress.h"
#include "gui/recipients/RecipientFilterModel.h"
#include "gui/sending/PartSendCommands.h"
#include "gui/sending/ResumeDialog.h"
#include "gui/sending/LaterSending.h"
#include "core/batch/AutomaticAnswers.h"

#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QToolButton>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QLocale>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <limits>
#include <map>

namespace {

// Qt keeps override pointers on a stack. Main() has already pushed the waiting one when the window
// first loads, so a second is pushed only where there is none.
void setBusyPointer()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Empties the whole stack instead of taking one entry off, so the pointer that Main() pushed
// before the window existed goes as well. Don't call it inside work that still needs its own
// override pointer.
void restoreNormalPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

// A transfer handed in becomes this window's child through setParent() below, so it must be made
// with new and the caller must not delete it. Without one the window makes an SmtpTransfer.
// Loading waits for showEvent(): after construction the fields are still empty.
frmMain::frmMain(MailTransfer* transfer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , dlgCommon(std::make_unique<CommonDialog>(this))
    , smtpCtrl(transfer ? transfer : new SmtpTransfer(this))
    , m_testMessage(new TestMessage(this))
    , m_endProcess([] { QCoreApplication::exit(0); })
{
    // Registers the compiled-in resources before buildWindow() reads the icons from them. In a
    // static library the linker may otherwise leave them out.
    Q_INIT_RESOURCE(vardelo);
    smtpCtrl->setParent(this);
    setObjectName(QStringLiteral("frmMain"));
    m_keeper = std::make_unique<MailingKeeper>(MailingFile::keptPath());
    // Held as a function, so the keyring is asked only when a message uses the token, and another
    // source can be put in its place.
    m_tokenSecretSource = [this] { return TokenSecretStore::secret(this); };
    m_journal = std::make_unique<JournalAccess>(DeliveryJournal::defaultPath());
    // Comes before the engine and the schedule below, which are given the list model, the progress
    // band, the schedule label and its button that are made here.
    buildWindow();
    new KeyPreview(this, [this](std::int16_t key) { OnShortcutKey(key); }); // child of the window
    // An error box whose failure names a help file offers it in the help
    // viewer. The topics have no numbers, so the viewer opens at its finder.
    MessageBox::setHelpOpener([this](const QString& helpFile, std::int32_t) {
        if (!m_helpWindow)
            m_helpWindow = new HelpWindow(this);
        m_helpWindow->showFinder(helpFile);
    });
    // The engine gets functions instead of widgets: it reads the server's text when it needs it,
    // writes its log lines through ShowStatus() and reports the start and end of sending through
    // setSending(). The list given here is only the first one; start() sets the list for each
    // batch.
    m_batch = new BatchSender(
        smtpCtrl, m_recipients,
        BatchSender::Window{[this] { return txtSMTPServer->text(); }, [this](const QString& line) { ShowStatus(line); },
                            [this](bool sending) { setSending(sending); }},
        this);
    m_progress->watch(m_batch);
    // Asked once the engine's handler has returned: the box runs its own loop.
    connect(
        m_batch, &BatchSender::journalCannotRecord, this,
        [this](const QString& question) {
            const bool goOn = MessageBox::Confirm(this, question, tr("Go On Without a Record"), tr("Stop Sending"));
            if (!m_batch->awaitsJournalAnswer())
                return; // stopped or ended meanwhile
            if (goOn)
                m_batch->goOnWithoutRecord();
            else
                m_batch->Stop();
        },
        Qt::QueuedConnection);
    // Said once the batch's handlers have returned, and not while the program ends.
    connect(
        m_batch, &BatchSender::stoppedEarly, this,
        [this](const QString& report, bool byUser) {
            if (m_exiting)
                return;
            // The copies are taken before the box opens, so they are on their way while the user
            // reads the report.
            copyBatchToSent();
            m_later->ended(report);
            if (byUser)
                MessageBox::Inform(this, report);
            else
                MessageBox::ShowWarning(this, report);
            offerUnknownAddresses();
        },
        Qt::QueuedConnection);
    // Three handlers for finished are connected in this constructor. The one that tells m_later
    // runs directly; the two queued ones run afterwards in the order they were connected, so the
    // copies leave before offerUnknownAddresses() can open a box.
    connect(m_batch, &BatchSender::finished, this, &frmMain::copyBatchToSent, Qt::QueuedConnection);
    m_later = new LaterSending(this, lblSchedule, cmdCancelSchedule, [this](const BatchSchedule& schedule) {
        sendScheduled(schedule);
    });
    connect(m_batch, &BatchSender::finished, m_later, [this] {
        m_later->ended(tr("The batch is done: %1.").arg(m_batch->progress().doneLine()));
    });
    // Held, not ended: the window keeps holding what the batch reads, and
    // continues it when the time comes.
    connect(
        m_batch, &BatchSender::held, this,
        [this](std::int64_t atMs) {
            if (m_exiting)
                return;
            // A held batch sends nothing for now but still needs its rows and texts unchanged, so
            // the window stays as it is during sending: editing held, Stop enabled, Send disabled.
            setSending(true);
            m_later->held(m_batch->batchId(), atMs, mailingId(),
                          tr("Sending is held: %1").arg(m_batch->progress().line(m_batch->clock()->nowMs())));
        },
        Qt::QueuedConnection);
    connect(m_batch, &BatchSender::finished, this, &frmMain::offerUnknownAddresses, Qt::QueuedConnection);
    m_sentCopy = new SentCopy(this);
    connect(m_sentCopy, &SentCopy::reported, this, &frmMain::ShowStatus);
}

// Gives no value only when the mailbox signs in with an account and no token came, whether the
// source is not set, the user cancelled or the sign-in failed. A password that cannot be read does
// not end it here: the credentials then go on with an empty one.
std::optional<MailboxCheck::Credentials> frmMain::mailboxCredentials()
{
    MailboxCheck::Credentials credentials;
    credentials.authorities = m_mailboxAuthorities;
    // The accepted certificate is stored as hexadecimal text for this server and port. Two digits
    // make one byte, so "3f0a" becomes the bytes 3F and 0A.
    const QString hex = SettingsStore::trustedCertificate(m_mailbox.server, m_mailbox.portNumber());
    if (!hex.isEmpty())
        credentials.trusted = {QByteArray::fromHex(hex.toLatin1())};
    if (m_mailbox.useAccount) {
        const std::optional<QString> token = m_mailboxPasswords.token ? m_mailboxPasswords.token(m_mailbox) : std::nullopt;
        if (!token)
            return std::nullopt;
        credentials.accessToken = *token;
    } else {
        credentials.password = m_mailboxPasswords.read ? m_mailboxPasswords.read(m_mailbox) : QString();
    }
    return credentials;
}

// Puts either one message (copy) or a spool of messages (each) into the Sent folder; the spool
// wins when both are given. Nothing happens when the mailbox is not set, copying is off, there is
// nothing to copy or the program is ending. The sign-in is asked for after these tests, so no one
// is asked for a copy that would not be made.
void frmMain::copyToSent(const QByteArray& copy, const QString& what, std::shared_ptr<CopySpool> each)
{
    if (!m_mailbox.isSet() || !m_mailbox.copyToSent || (copy.isEmpty() && !each) || m_exiting)
        return;
    const std::optional<MailboxCheck::Credentials> credentials = mailboxCredentials();
    if (!credentials) {
        ShowStatus(tr("No copy of %1 is in the Sent folder: the mailbox sign-in was not given.").arg(what));
        return;
    }
    // Goes on its own: the batch and the window wait for none of it.
    if (each)
        m_sentCopy->putEach(m_mailbox, *credentials, std::move(each));
    else
        m_sentCopy->put(m_mailbox, *credentials, copy, what);
}

// Chooses between a copy of each message and one copy for the whole batch. The first message and
// the spool are taken from the engine even when nobody received anything. With 3 received and 3
// messages left in the spool, the spool goes; when filtering leaves the spool empty, one copy made
// from the first message and the number 3 goes instead.
void frmMain::copyBatchToSent()
{
    const int received = m_batch->progress().sentThisRun();
    const QByteArray first = m_batch->takeFirstMessage();
    const std::shared_ptr<CopySpool> each = m_batch->takeCopySpool();
    DeliveryJournal* journal = m_journal->opened();
    if (each && received > 0 && journal && m_batch->batchId() != 0) {
        // Those the journal has as sent in this batch: no copy of a refused message.
        const QHash<QString, DeliveryJournal::Outcome> outcomes = journal->outcomes(m_batch->batchId());
        each->keepOnly([&outcomes](const QString& key) { return outcomes.value(key) == DeliveryJournal::Outcome::Sent; });
        if (each->count() > 0) {
            copyToSent({}, tr("each message"), each);
            return;
        }
    }
    if (received > 0)
        copyToSent(SentCopy::batchCopy(first, received), tr("the mailing"));
}

// The addresses are taken from the engine before the question, so a "Not Now" does not bring the
// same ones back later. Adding stops at the first failure; the entries added before it stay, and
// the marks in the list are renewed either way.
void frmMain::offerUnknownAddresses()
{
    const UnknownAddresses unknown = m_batch->takeUnknownAddresses();
    if (unknown.isEmpty() || m_exiting || m_batch->isRunning())
        return;
    DeliveryJournal* store = journal();
    if (!store || !MessageBox::Confirm(this, unknown.question(), tr("&Add to the List"), tr("&Not Now")))
        return;
    DoNotMailList list(store->database());
    for (const DoNotMailList::Entry& entry : unknown.entries(QDateTime::currentDateTimeUtc())) {
        if (const Result<> added = list.add(entry); !added) {
            MessageBox::ShowWarning(this, added.failure().message);
            break;
        }
    }
    showDoNotMail();
}

frmMain::~frmMain()
{
    // The widgets' own destruction moves the focus: nothing of this window
    // may hear of it by then.
    disconnect(m_focusWatch);
    // The opener set in the constructor captures this window. It is cleared so that an error box
    // shown later cannot call into a destroyed one.
    MessageBox::setHelpOpener({});
    // Catches a list change not yet written when the window goes without OnExit(). The store is
    // null when the journal could not be opened at the start.
    if (m_store && m_store->savePending())
        m_store->saveNow();
}

// The order counts. The models come before the pages that show them, the pages before the wire
// methods that copy their pointers, and the Mail page's wiring before the Recipients page's, which
// adds to the Mailing button's menu. The focus order comes last, because it names controls from
// everywhere.
void frmMain::buildWindow()
{
    using Follow = DesignPlacements::Follow;
    setWindowTitle(tr("Vardelo 1.0"));
    setFont(DesignFont::windowFont());
    QIcon icon;
    icon.addFile(QStringLiteral(":/vardelo/vardelo-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/vardelo/vardelo-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    resize(Twips::size(7335, 4650));
    // The designed size is the least; a larger window gives the room to the
    // list, the message and the log.
    setMinimumSize(Twips::size(7335, 4650));
    setAcceptDrops(true);

    tabMail = new TabbedPages(4, Twips::toPixels(300), this);
    tabMail->setObjectName(QStringLiteral("tabMail"));
    tabMail->setAccessibleName(QStringLiteral("Pages"));
    // Rectangles are in the same units as the window's size: 120 + 7095 + 120 = 7335, the designed
    // width, which leaves an equal margin on both sides.
    m_placements.place(tabMail, this, QRect(120, 120, 7095, 3735), Follow::Widens | Follow::Deepens);
    connect(tabMail, &TabbedPages::pagesPlaced, this, &frmMain::applyPlacements);

    m_recipients = new RecipientListModel(this);
    m_history = new RecipientListHistory(m_recipients, this);
    m_statusLog = new StatusLogModel(this);
    // The leading :: picks the page classes. Inside frmMain the bare names MailPage,
    // RecipientsPage, OptionsPage and StatusPage are the pages' numbers.
    m_mailPage = new ::MailPage(&m_attachments, m_placements, tabMail);
    m_recipientsPage = new ::RecipientsPage(m_recipients, m_placements, tabMail);
    m_optionsPage = new ::OptionsPage(m_placements, tabMail);
    m_statusPage = new ::StatusPage(m_statusLog, m_placements, tabMail);
    // Tabs are numbered in the order they are added. The page numbers given to setCurrentIndex()
    // and compared with currentIndex() rely on this order, so a new or moved page must be changed
    // in both places.
    tabMail->addTab(m_mailPage, tr("&Mail"));
    tabMail->addTab(m_recipientsPage, tr("&Recipients"));
    tabMail->addTab(m_optionsPage, tr("&Options"));
    tabMail->addTab(m_statusPage, tr("S&tatus"));
    wireMailPage();
    wireRecipientsPage();
    wireOptionsPage();
    wireStatusPage();

    cmdAbout = m_placements.button(this, "cmdAbout", tr("&About"), this, QRect(120, 4080, 975, 375), Follow::MovesDown);
    cmdHelp = m_placements.button(this, "cmdHelp", tr("&Help"), this, QRect(1200, 4080, 975, 375), Follow::MovesDown);
    cmdSend = m_placements.button(this, "cmdSend", tr("&Send"), this, QRect(2280, 4080, 975, 375), Follow::MovesDown);
    cmdStop = m_placements.button(this, "cmdStop", tr("Sto&p"), this, QRect(3360, 4080, 975, 375), Follow::MovesDown);
    cmdExit = m_placements.button(this, "cmdExit", tr("E&xit"), this, QRect(4440, 4080, 975, 375), Follow::MovesDown);
    // The click has no use for the answer of exitRequested(); closeEvent() calls the same method
    // and does use it.
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::exitRequested);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::OnHelp);
    connect(cmdAbout, &QPushButton::clicked, this, &frmMain::showAbout);
    connect(cmdSend, &QPushButton::clicked, this, &frmMain::OnSendMail);
    // Stop serves a batch that is sending and one that is held for later, so both the schedule and
    // the engine are told.
    connect(cmdStop, &QPushButton::clicked, this, [this] {
        m_later->stopped();
        m_batch->Stop();
    });
    // At the free end of the row: the designed buttons keep their places.
    cmdSendLater = m_placements.button(this, "cmdSendLater", tr("Send &Later..."), this, QRect(5520, 4080, 1200, 375),
                                       Follow::MovesDown);
    cmdSendLater->setToolTip(tr("Starts the batch at a time you choose"));
    connect(cmdSendLater, &QPushButton::clicked, this, &frmMain::sendLater);

    tabMail->setCurrentIndex(RecipientsPage);
    setFocusOrder();
    cmdAbout->setFocus();
    applyPlacements();
}

// Copies the page's control pointers into the window's members, which the rest of the code uses;
// the page goes on owning the controls. Then it connects them, the fields menu, the mailing
// commands and the timer that keeps the mailing.
void frmMain::wireMailPage()
{
    txtSubject = m_mailPage->txtSubject;
    rtxtBody = m_mailPage->rtxtBody;
    m_attachmentBar = m_mailPage->attachmentBar;
    m_formattingBar = m_mailPage->formattingBar;
    cmdBrowse = m_mailPage->cmdBrowse;
    cmdInsertField = m_mailPage->cmdInsertField;
    cmdPreview = m_mailPage->cmdPreview;
    cmdAttach = m_mailPage->cmdAttach;
    cmdMailing = m_mailPage->cmdMailing;
    // Files dropped on the text are attached, not pasted as their names.
    connect(rtxtBody, &MessageEditor::filesDropped, this, [this](const QStringList& files) {
        if (cmdAttach->isEnabled())
            attach(files);
    });
    connect(m_attachmentBar->formattingBox(), &QCheckBox::toggled, this, [this](bool keep) {
        // Said at most once a run, and only when the user unticks the box and there is formatting
        // to lose. showMailing() sets the box too and must not bring up the message, hence the
        // test of m_showingMailing.
        if (keep || m_showingMailing || m_toldPlainText || !MessageHtml::hasFormatting(*rtxtBody->document()))
            return;
        m_toldPlainText = true;
        MessageBox::Inform(this, tr("The message will go as plain text: its bold, italics, colours, lists, links "
                                             "and pictures are left out. Turn Keep formatting on again to send them."));
    });
    connect(m_attachmentBar, &AttachmentBar::removeRequested, this, [this](int index) {
        if (mailingHeld())
            return;
        m_attachments.remove(index);
        m_attachmentBar->refresh();
        mailingChanged();
    });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMain::onBrowseClicked);
    QMenu* fields = m_mailPage->fieldsMenu;
    // The program's fields, then the list's own, as the list stands when
    // the menu opens.
    connect(fields, &QMenu::aboutToShow, fields, [this, fields] {
        fields->clear();
        for (const QString& name : MergeTemplate::fieldNames())
            fields->addAction(name, this, [this, name] { insertField(name); });
        const QStringList& listFields = m_recipients->rows().fieldNames();
        if (!listFields.isEmpty())
            fields->addSeparator();
        // A menu reads a single & as the mark of an access key, so it is doubled for display: a
        // field "R&D" is written "R&&D" and shows as "R&D". The handler captures the plain name,
        // because that is what must stand in the message.
        for (const QString& name : listFields)
            fields->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                              [this, name] { insertField(name); });
        // Conditional text on any of them, around what is selected.
        fields->addSeparator();
        QMenu* conditions = fields->addMenu(tr("&If ... End If"));
        conditions->setObjectName(QStringLiteral("mnuCondition"));
        for (const QString& name : MergeTemplate::fieldNames() + listFields)
            conditions->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                                  [this, name] { insertCondition(name); });
        AccessKeys::giveTo(fields);
        AccessKeys::giveTo(conditions);
    });
    connect(cmdAttach, &QPushButton::clicked, this, &frmMain::attachFiles);
    connect(cmdPreview, &QPushButton::clicked, this, &frmMain::showPreview);
    connect(m_mailPage->actNewMailing, &QAction::triggered, this, &frmMain::newMailing);
    connect(m_mailPage->actOpenMailing, &QAction::triggered, this, &frmMain::openMailing);
    connect(m_mailPage->actSaveMailingAs, &QAction::triggered, this, &frmMain::saveMailingAs);
    connect(m_mailPage->actSendLater, &QAction::triggered, this, &frmMain::sendLater);
    // The language of the words the program puts into the messages: shown
    // ticked as the mailing has it (none: the program's own).
    connect(m_mailPage->mnuMailingLanguage, &QMenu::aboutToShow, this, [this] {
        const QString current = m_unsubscribe.language.isEmpty() ? MailingLanguage::programLanguage() : m_unsubscribe.language;
        for (QAction* choice : m_mailPage->mnuMailingLanguage->actions())
            choice->setChecked(choice->data().toString() == current);
    });
    for (QAction* choice : m_mailPage->mnuMailingLanguage->actions())
        connect(choice, &QAction::triggered, this, [this, choice] {
            // Choosing the language the mailing already has is no change, so the keeper is not
            // told of one.
            if (mailingHeld() || m_unsubscribe.language == choice->data().toString())
                return;
            m_unsubscribe.language = choice->data().toString();
            mailingChanged();
        });
    connect(m_mailPage->actAttachmentPerRecipient, &QAction::triggered, this, &frmMain::choosePerRecipientAttachment);
    connect(m_mailPage->actMailingDoNotMailList, &QAction::triggered, this, &frmMain::showDoNotMailList);
    connect(m_mailPage->actMailingCheckMailbox, &QAction::triggered, this, [this] { checkMailbox(this); });
    // The mailing is kept a moment after each change, as the list is.
    m_mailingSaver = new QTimer(this);
    // Each change starts the second anew, so nothing is written while the user types. Changes at
    // 0, 400 and 900 milliseconds are kept once, at 1900.
    m_mailingSaver->setSingleShot(true);
    m_mailingSaver->setInterval(1000);
    connect(m_mailingSaver, &QTimer::timeout, this, &frmMain::keepMailing);
    connect(txtSubject, &QLineEdit::textChanged, this, &frmMain::mailingChanged);
    connect(rtxtBody->document(), &QTextDocument::contentsChanged, this, &frmMain::mailingChanged);
    connect(m_attachmentBar->formattingBox(), &QCheckBox::toggled, this, &frmMain::mailingChanged);
    // Remembers which of the two texts had the focus last, because the button or menu that inserts
    // a field may take the focus away. insertField() and insertCondition() use it, and anything
    // but the subject means the body. The connection is kept so that the destructor can cut it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == txtSubject || now == rtxtBody)
            m_fieldTarget = now;
    });
}

void frmMain::wireRecipientsPage()
{
    lstvwRecipients = m_recipientsPage->lstvwRecipients;
    txtFind = m_recipientsPage->txtFind;
    cmdInsert = m_recipientsPage->cmdInsert;
    cmdChange = m_recipientsPage->cmdChange;
    cmdDelete = m_recipientsPage->cmdDelete;
    cmdImport = m_recipientsPage->cmdImport;
    cmdExport = m_recipientsPage->cmdExport;
    // Enter or a double click on a row changes it.
    connect(lstvwRecipients, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        // The index only shows that a real row was activated; OnChangeRecipient() itself works on
        // the selected row.
        if (lstvwRecipients->positionOf(index) > 0)
            OnChangeRecipient();
    });
    connect(lstvwRecipients, &RecipientListView::removeDuplicatesRequested, this, &frmMain::removeDuplicates);
    connect(lstvwRecipients, &RecipientListView::doNotMailListRequested, this, &frmMain::showDoNotMailList);
    connect(lstvwRecipients, &RecipientListView::checkMailboxRequested, this, [this] { checkMailbox(this); });
    // Undo and Redo of the list, where the list has the focus, and in its menu.
    connect(m_recipientsPage, &::RecipientsPage::undoRequested, this, [this] {
        // The shortcuts stay alive during a batch, so the test is made here; the list's menu
        // disables its entries instead.
        if (!listHeld())
            m_history->undo();
    });
    connect(m_recipientsPage, &::RecipientsPage::redoRequested, this, [this] {
        if (!listHeld())
            m_history->redo();
    });
    connect(m_history, &RecipientListHistory::changed, this, [this] {
        lstvwRecipients->scrollToPosition(m_recipients->selectedPosition());
    });
    connect(lstvwRecipients, &QWidget::customContextMenuRequested, this, &frmMain::showListMenu);
    // Send to part of the list, in the Mailing menu and the list's menu.
    m_partSend = new PartSendCommands(lstvwRecipients, this);
    cmdMailing->menu()->addSeparator();
    m_partSend->addTo(cmdMailing->menu());
    connect(m_partSend, &PartSendCommands::sendRequested, this, &frmMain::sendToPart);
    connect(cmdInsert, &QPushButton::clicked, this, &frmMain::OnInsertRecipient);
    connect(cmdChange, &QPushButton::clicked, this, &frmMain::OnChangeRecipient);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMain::OnDeleteRecipient);
    connect(cmdImport, &QPushButton::clicked, this, &frmMain::onImportClicked);
    connect(cmdExport, &QPushButton::clicked, this, &frmMain::onExportClicked);
}

void frmMain::wireOptionsPage()
{
    fraSender = m_optionsPage->fraSender;
    fraServer = m_optionsPage->fraServer;
    txtUserName = m_optionsPage->txtUserName;
    txtOrganization = m_optionsPage->txtOrganization;
    txtEmail = m_optionsPage->txtEmail;
    txtSMTPServer = m_optionsPage->txtSMTPServer;
    txtSMTPPort = m_optionsPage->txtSMTPPort;
    cmdUseDefault = m_optionsPage->cmdUseDefault;
    cmdSecurity = m_optionsPage->cmdSecurity;
    cmdSending = m_optionsPage->cmdSending;
    // The port of the chosen security: 25 is blocked on many home connections.
    connect(cmdUseDefault, &QPushButton::clicked, this, [this] { txtSMTPPort->setText(Settings::defaultPort(m_securityMode)); });
    connect(cmdSecurity, &QPushButton::clicked, this, &frmMain::onSecurityClicked);
    connect(cmdSending, &QPushButton::clicked, this, &frmMain::onSendingClicked);
    // Kept at once; the windows were made in the language read at start.
    QComboBox* language = m_optionsPage->cboLanguage;
    // findData() gives -1 for a value the box does not hold; max() turns that into 0, the entry
    // for the system's language.
    language->setCurrentIndex(std::max(0, language->findData(ProgramLanguage::settingValue(
                                               ProgramLanguage::fromSetting(SettingsStore::language())))));
    // activated comes from the user's choice and not from setCurrentIndex(). Choosing the language
    // already stored ends quietly, so the message about the next start appears only after a real
    // change.
    connect(language, &QComboBox::activated, this, [this, language](int index) {
        const QString chosen = language->itemData(index).toString();
        if (chosen == ProgramLanguage::settingValue(ProgramLanguage::fromSetting(SettingsStore::language())))
            return;
        SettingsStore::setLanguage(chosen);
        MessageBox::Inform(this, index == 0 ? tr("Vardelo speaks the system's language from its next start.")
                                            : tr("Vardelo speaks %1 from its next start.").arg(language->itemText(index)));
    });
}

void frmMain::onSendingClicked()
{
    // The reply-to address and the unsubscribe lines go into each message.
    if (mailingHeld())
        return;
    // The dialog works on copies that are taken over with OK. The unsubscribe settings are the
    // exception: their own dialog stores them at its OK, so they stay even when this dialog is
    // cancelled afterwards.
    SendingDialog dialog(this);
    dialog.setOptions(m_sendingOptions);
    dialog.setReplyTo(m_replyTo);
    connect(dialog.cmdUnsubscribe, &QPushButton::clicked, &dialog, [this, &dialog] { onUnsubscribeClicked(&dialog); });
    connect(dialog.cmdCheckSending, &QPushButton::clicked, &dialog, [this, &dialog] { checkSending(&dialog); });
    if (dialog.exec() == QDialog::Accepted) {
        m_sendingOptions = dialog.options();
        m_replyTo = dialog.replyTo();
        // Tidying works by the sending options, so it starts again now that they may have changed.
        tidyJournal();
    }
}

CheckSendingDialog* frmMain::checkSendingDialog() const
{
    return m_checkSending.data();
}

void frmMain::checkSending(QWidget* parent)
{
    // One check at a time. A second request brings the open window forward, still with the
    // settings it began with.
    if (m_checkSending) {
        m_checkSending->raise();
        return;
    }
    QWidget* over = parent ? parent : this;
    if (txtEmail->text().trimmed().isEmpty()) {
        MessageBox::ShowWarning(over, tr("Please specify your E-Mail address."));
        return;
    }
    if (txtSMTPServer->text().trimmed().isEmpty()) {
        MessageBox::ShowWarning(over, tr("Please specify a SMTP mail server first."));
        return;
    }
    auto resolver = std::make_unique<QtDnsResolver>();
    if (!m_checkNameserver.isNull())
        resolver->setNameserver(m_checkNameserver);
    CheckSendingDialog::Setup setup;
    // The address, server and port are copied now. The check is not modal, so the fields may be
    // edited while it runs, and it must stay with the sender it began with.
    setup.sender = txtEmail->text().trimmed();
    setup.server = txtSMTPServer->text().trimmed();
    setup.port = txtSMTPPort->text().trimmed().toInt();
    setup.security = SendController::securityFor(m_securityMode, QString(), QString(), setup.server, setup.port);
    setup.timeoutScale = m_checkTimeoutScale;
    setup.readbackWaitMs = m_checkWait.first;
    setup.readbackIntervalMs = m_checkWait.second;
    // The test is the message of the first recipient, so the check needs a list with at least one
    // row. The result comes back through the function given, which keeps sendTest() from showing
    // its own closing box.
    setup.sendTest = [this](std::function<void(bool, const QByteArray&, const QString&)> ended) {
        sendTest(1, std::move(ended));
    };
    if (m_mailbox.isSet())
        setup.mailbox = m_mailbox;
    setup.mailboxCredentials = [this] { return mailboxCredentials(); };
    // Its own window, not modal, so that a long wait for the test message
    // holds nothing else up; over the dialog it came from, which would
    // otherwise keep it from being used (and ends it when it closes).
    m_checkSending = new CheckSendingDialog(std::move(resolver), std::move(setup), over);
    m_checkSending->setAttribute(Qt::WA_DeleteOnClose);
    // A finished check counts: that sender's batches no longer offer one.
    connect(m_checkSending, &CheckSendingDialog::checked, this,
            [sender = txtEmail->text().trimmed()] { SettingsStore::setSenderChecked(sender); });
    m_checkSending->show();
    m_checkSending->start();
}

// Does nothing until LoadSteps() has made the tidying. Called again whenever its work may have
// grown: after a batch and after a change of the sending options.
void frmMain::tidyJournal()
{
    if (m_tidying)
        m_tidying->start();
}

void frmMain::onUnsubscribeClicked(QWidget* parent)
{
    UnsubscribeDialog dialog(parent);
    dialog.setUnsubscribe(m_unsubscribe);
    dialog.setListFields(m_recipients->rows().fieldNames());
    dialog.setTokenSecretSource([this] { return m_tokenSecretSource(); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The assignment below replaces all the unsubscribe settings at once. The old footer is kept
    // to see whether the mailing changed, and the language to be put back. The other settings
    // belong to the options and are saved on exit, so a change to them does not mark the mailing.
    const QString footerText = m_unsubscribe.footerText;
    const QString language = m_unsubscribe.language;
    m_unsubscribe = dialog.unsubscribe();
    m_unsubscribe.language = language; // the mailing's, not the dialog's
    // The footer's words belong to the mailing, kept with it.
    if (m_unsubscribe.footerText != footerText)
        mailingChanged();
}

void frmMain::wireStatusPage()
{
    lstStatus = m_statusPage->lstStatus;
    m_progress = m_statusPage->progress;
    cmdExportResults = m_statusPage->cmdExportResults;
    connect(lstStatus, &QWidget::customContextMenuRequested, this, &frmMain::showStatusMenu);
    connect(cmdExportResults, &QPushButton::clicked, this, [this] { exportResults(); });
    lblSchedule = m_statusPage->lblSchedule;
    cmdCancelSchedule = m_statusPage->cmdCancelSchedule;
}

// The menu is made anew for each opening, so each entry's state is that of the list at this moment
// and needs no upkeep elsewhere.
void frmMain::showListMenu(const QPoint& where)
{
    QMenu menu(this);
    QAction* undo = menu.addAction(m_history->undoText(), m_history, &RecipientListHistory::undo);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(m_history->canUndo() && !m_held);
    undo->setObjectName(QStringLiteral("actUndo"));
    QAction* redo = menu.addAction(m_history->redoText(), m_history, &RecipientListHistory::redo);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redo->setEnabled(m_history->canRedo() && !m_held);
    redo->setObjectName(QStringLiteral("actRedo"));
    menu.addSeparator();
    // While a batch runs, Change shows the recipient without changing it.
    menu.addAction(tr("&Insert..."), this, &frmMain::OnInsertRecipient)->setEnabled(!m_held);
    menu.addAction(tr("&Change..."), this, &frmMain::OnChangeRecipient)->setEnabled(GetSelectedIndex() > 0);
    menu.addAction(tr("&Delete"), this, &frmMain::OnDeleteRecipient)->setEnabled(GetSelectedIndex() > 0 && !m_held);
    menu.addAction(tr("&Remove Duplicates"), this, &frmMain::removeDuplicates)
        ->setEnabled(m_recipients->duplicateCount() > 0 && !m_held);
    menu.addSeparator();
    const int selected = GetSelectedIndex();
    // The position is captured when the menu is built, so the command acts on the row that was
    // selected then.
    QAction* listRow = menu.addAction(tr("&Add to Do-Not-Mail List"), this, [this, selected] { addToDoNotMail(selected); });
    listRow->setObjectName(QStringLiteral("actAddToDoNotMail"));
    // A row marked Listed is on the do-not-mail list already, and one marked Invalid has no usable
    // address to put there. A Duplicate can still be added.
    listRow->setEnabled(selected > 0 && m_recipients->markAt(selected) != RecipientListModel::Mark::Listed
                        && m_recipients->markAt(selected) != RecipientListModel::Mark::Invalid);
    menu.addAction(tr("Do-Not-Mail &List..."), this, &frmMain::showDoNotMailList)->setObjectName(QStringLiteral("actDoNotMailList"));
    menu.addAction(tr("Check &Mailbox..."), this, [this] { checkMailbox(this); })->setObjectName(QStringLiteral("actCheckMailbox"));
    // For a scroll area Qt gives the place of the click in the viewport's coordinates. That is why
    // it goes to indexAt() as it is and is mapped through the viewport below.
    addPartCommands(menu, lstvwRecipients->indexAt(where));
    AccessKeys::giveTo(&menu);
    menu.exec(lstvwRecipients->viewport()->mapToGlobal(where));
}

void frmMain::showStatusMenu(const QPoint& where)
{
    QMenu menu(this);
    QAction* last = menu.addAction(tr("&Export Results..."), this, [this] { exportResults(); });
    QMenu* earlier = menu.addMenu(tr("Export Results &of"));
    // At most 20 batches are listed. Asking for the journal may open it and show its notice;
    // without a journal the list stays empty and both export entries are disabled.
    const QList<DeliveryJournal::Batch> batches = journal() ? journal()->recentBatches(20) : QList<DeliveryJournal::Batch>();
    last->setEnabled(!batches.isEmpty());
    earlier->setEnabled(!batches.isEmpty());
    const QLocale locale;
    for (const DeliveryJournal::Batch& b : batches) {
        const QString subject = b.subject.isEmpty() ? tr("(no subject)") : b.subject.left(40);
        const QString started = locale.toString(b.started, QLocale::ShortFormat);
        // A batch for part of the list says so: its total is of those rows.
        const QString part = b.part == DeliveryJournal::Part::Selected ? tr(" (selected rows)")
                             : b.part == DeliveryJournal::Part::Shown  ? tr(" (rows shown)")
                                                                       : QString();
        // A batch with its numbers counted reads like "..., News: 3 of 10 sent"; one not counted
        // yet has no numbers to show and is called under way. The id is captured by value, since b
        // refers to a list that lives only in this method.
        earlier->addAction((b.counted ? tr("%1, %2: %3 of %4 sent")
                                            .arg(started, subject, locale.toString(b.sent), locale.toString(b.total))
                                      : tr("%1, %2: under way").arg(started, subject))
                               + part,
                           this, [this, id = b.id] { exportResults(id); });
    }
    AccessKeys::giveTo(earlier);
    menu.exec(lstStatus->viewport()->mapToGlobal(where));
}

// Opens the journal when needed and shows its notice, which is taken so that it appears once. The
// result may be null, so callers test it. As a box may open here, code that should stay quiet,
// such as the tidying and copyBatchToSent(), uses m_journal->opened().
DeliveryJournal* frmMain::journal()
{
    DeliveryJournal* opened = m_journal->open();
    const QString notice = m_journal->takeNotice();
    if (!notice.isEmpty())
        MessageBox::ShowWarning(this, notice);
    return opened;
}

void frmMain::exportResults(std::int64_t batchId)
{
    DeliveryJournal* store = journal();
    if (!store)
        return;
    // Zero asks for the last batch. If it is still zero after the look into the journal, none has
    // been recorded.
    if (batchId == 0) {
        batchId = store->lastBatchId();
        if (batchId == 0) {
            MessageBox::ShowWarning(this, tr("No batch has been sent yet: there are no results to export."));
            return;
        }
    }
    dlgCommon->setFileName(QStringLiteral("results.csv"));
    dlgCommon->setDialogTitle(tr("Export Results"));
    const QChar usual = DelimitedText::spreadsheetDelimiter(QLocale());
    dlgCommon->setFirstFileTypes(CommonDialog::csvFileTypes(usual));
    const std::optional<QString> path = dlgCommon->choosePathToSave(this, QStringLiteral(".csv"));
    if (!path)
        return;
    const QChar delimiter = CommonDialog::csvDelimiterOf(dlgCommon->chosenFileType(), usual);
    // A slice at a time: a long batch keeps the window answering, and its
    // rows never stand in memory all at once. One export at a time.
    if (std::exchange(m_exporting, true))
        return;
    // Made after the test above, so a second call that is turned away does not clear the flag of
    // the export still running.
    const auto done = qScopeGuard([this] { m_exporting = false; });
    // Each step writes up to 500 rows, and the progress is given in thousandths: 250 of 2000 rows
    // give 125. The test for a total above zero keeps a batch without rows from dividing by zero.
    ResultsExport writer(*store, batchId, *path, delimiter);
    const bool finished = SlicedProgress::run(
        this, tr("Exporting results..."), [&writer] { return writer.step(500); },
        [&writer] { return writer.total() > 0 ? static_cast<int>(writer.written() * 1000 / writer.total()) : 0; });
    if (!finished)
        return; // cancelled: nothing written
    if (const Result<> written = writer.finish(); !written)
        MessageBox::ShowWarning(this, written.failure().message);
}

void frmMain::setFocusOrder()
{
    // The page control hands the focus on to its tab row: both stand at the
    // tabs' place in the order.
    const QList<QWidget*> order{cmdAbout,        cmdHelp,     cmdSend,       cmdStop,     cmdExit, cmdSendLater, tabMail,
                                tabMail->tabBar(), txtSubject,  rtxtBody,      m_attachmentBar->formattingBox(),
                                m_attachmentBar->removeButton(), txtUserName, txtOrganization,
                                txtEmail,        txtSMTPServer, txtSMTPPort, cmdUseDefault, cmdSecurity, cmdSending, lstStatus, cmdExportResults,
                                cmdCancelSchedule,
                                lstvwRecipients, cmdInsert,   cmdChange,     cmdDelete,   txtFind,     cmdImport,
                                cmdExport,       lstvwRecipients->doNotMailButton(), cmdBrowse,   cmdInsertField, cmdPreview, cmdAttach, cmdMailing};
    // Each call puts the second widget directly after the first, so the pairs must run from front
    // to back: for A, B, C first A-B, then B-C.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmMain::applyPlacements()
{
    // Placing the page control resizes it, which asks for this again: the
    // pass under way already covers it.
    if (m_placing)
        return;
    // The rollback clears the flag at the end of the pass, whichever way it is left, so the next
    // resize is handled again.
    const QScopedValueRollback placing(m_placing, true);
    // What the window has beyond its designed size; every control that
    // follows the window's edges takes all of it, so frames and the pages
    // grow with their contents.
    const QSize designed = Twips::size(7335, 4650);
    // A window 100 pixels wider than designed gives an extra of 100 to each control that follows
    // its right edge. A smaller size, which may occur while the window is being laid out, counts
    // as zero and not as a negative extra.
    m_placements.apply(std::max(0, width() - designed.width()), std::max(0, height() - designed.height()));
}

void frmMain::showEvent(QShowEvent* event)
{
    // Loads once, at the first showing. Main() shows the window again whenever a second start
    // calls it up, and loading then would overwrite what the user has typed since.
    if (!m_loaded) {
        m_loaded = true;
        LoadSteps();
    }
    QWidget::showEvent(event);
}

// The settings come first because the mailing, restored after them, replaces the footer and the
// language inside m_unsubscribe. The tidying is made last, when restoreList() has tried to open
// the journal it works on.
void frmMain::LoadSteps()
{
    setBusyPointer();
    WindowPlacement::restore(*this, QStringLiteral("Main Window"));
    const Settings settings = Settings::load();
    txtUserName->setText(settings.userName);
    txtOrganization->setText(settings.organization);
    txtEmail->setText(settings.email);
    txtSMTPServer->setText(settings.server);
    txtSMTPPort->setText(settings.port);
    m_securityMode = settings.security;
    m_signInUser = settings.signInUser;
    m_account = settings.account;
    m_unsubscribe = settings.unsubscribe; // the footer's words come with the mailing, below
    m_sendingOptions = settings.sending;
    m_mailbox = settings.mailbox;
    m_replyTo = settings.replyTo;
    cmdStop->setEnabled(false);
    // The batch, made with the window, is Idle: its stop flag is clear.
    applyPlacements();
    restoreList();
    restoreMailing();
    restoreNormalPointer();
    // Ended batches are counted and old ones forgotten a little at a
    // time, while nothing is sent.
    m_tidying = new JournalTidying({[this] { return m_journal->opened(); }, [this] { return m_batch->isRunning(); },
                                    [this] { return m_sendingOptions; }},
                                   this);
    tidyJournal();
}

// Gathers the mailing from the controls. toHtml() gives a whole document even for an empty text,
// so an empty body gets no HTML, which showMailing() reads as plain text. The unsubscribe settings
// are left out here; saveMailingAs() adds them.
Mailing frmMain::mailing() const
{
    Mailing m;
    m.id = m_keeper->id();
    m.subject = txtSubject->text();
    m.text = rtxtBody->toPlainText();
    m.html = m.text.isEmpty() ? QString() : rtxtBody->toHtml();
    m.keepFormatting = m_attachmentBar->keepsFormatting();
    if (!m.html.isEmpty())
        m.pictures = MessagePictures::inDocument(*rtxtBody->document());
    m.attachments = m_attachments.files();
    m.recipientAttachment = m_attachments.perRecipient();
    m.footerText = m_unsubscribe.footerText;
    m.language = m_unsubscribe.language;
    return m;
}

void frmMain::showMailing(const Mailing& mailing)
{
    // The setters below fire the same signals as typing does. The flag makes mailingChanged() and
    // the notice about plain text ignore them, and the guard clears it at the end.
    m_showingMailing = true;
    const auto done = qScopeGuard([this] { m_showingMailing = false; });
    txtSubject->setText(mailing.subject);
    if (mailing.html.isEmpty()) {
        rtxtBody->setPlainText(mailing.text);
    } else {
        // The text names its pictures: they are in the document first.
        MessagePictures::addTo(*rtxtBody->document(), mailing.pictures);
        rtxtBody->setHtml(MessageHtml::withoutDocumentFont(mailing.html));
    }
    // The plain text tells one version from another: it must come back exactly.
    if (rtxtBody->toPlainText() != mailing.text)
        rtxtBody->setPlainText(mailing.text);
    m_attachmentBar->formattingBox()->setChecked(mailing.keepFormatting);
    m_attachments.setFiles(mailing.attachments);
    m_attachments.setPerRecipient(mailing.recipientAttachment);
    m_attachmentBar->refresh();
    // Only a mailing that carries unsubscribe settings, as saveMailingAs() writes them, replaces
    // the current ones. The footer and the language are set after that, because the assignment
    // would overwrite them.
    if (mailing.unsubscribe)
        m_unsubscribe = *mailing.unsubscribe;
    m_unsubscribe.footerText = mailing.footerText;
    m_unsubscribe.language = mailing.language;
}

void frmMain::mailingChanged()
{
    if (m_showingMailing)
        return;
    m_keeper->changed();
    m_mailingSaver->start();
}

void frmMain::keepMailing()
{
    // This is also called directly, for instance at exit and after opening a mailing, so a pending
    // timer is stopped before it can do the same work again.
    m_mailingSaver->stop();
    if (!m_keeper->needsKeeping())
        return;
    if (const QString notice = m_keeper->keep(mailing()); !notice.isEmpty())
        MessageBox::ShowWarning(this, notice);
}

void frmMain::restoreMailing()
{
    const MailingKeeper::Restored restored = m_keeper->restore();
    if (restored.mailing)
        showMailing(*restored.mailing);
    if (!restored.notice.isEmpty())
        MessageBox::ShowWarning(this, restored.notice);
}

// True means the caller may replace the mailing on the page. The keeper decides from the present
// content whether that needs the user's word.
bool frmMain::mailingMayGo()
{
    if (m_keeper->mayGoUnasked(mailing()))
        return true;
    return MessageBox::Confirm(this, tr("The mailing on the Mail page is not saved in a file. Let it go? (Save Mailing As... keeps it.)"),
                               tr("Let It Go"), tr("Cancel"));
}

void frmMain::newMailing()
{
    if (mailingHeld() || !mailingMayGo())
        return;
    showMailing(m_keeper->fresh());
    // showMailing() silences mailingChanged(), so the timer was not started for the new mailing;
    // it is kept here instead. openMailing() does the same.
    keepMailing();
    txtSubject->setFocus();
}

void frmMain::openMailing()
{
    if (mailingHeld() || !mailingMayGo())
        return;
    dlgCommon->setDialogTitle(tr("Open Mailing"));
    dlgCommon->setFileName(QString());
    dlgCommon->setExtraFileTypes({tr("Vardelo mailings (*.vardelo-mailing)")});
    if (dlgCommon->ShowOpen().number == ErrorRecord::DialogCancelled)
        return;
    const QString path = dlgCommon->fileName();
    // The file is read completely before anything on the page changes, so a failure leaves the old
    // mailing standing.
    const Result<Mailing> opened = m_keeper->open(path);
    if (!opened) {
        MessageBox::ShowWarning(this, tr("The mailing %1 was not opened. %2 The Mail page is as it was.")
                                          .arg(QDir::toNativeSeparators(path), opened.failure().message));
        return;
    }
    showMailing(opened.value());
    keepMailing();
}

void frmMain::saveMailingAs()
{
    dlgCommon->setDialogTitle(tr("Save Mailing As"));
    dlgCommon->setFileName(QString());
    dlgCommon->setExtraFileTypes({tr("Vardelo mailings (*.vardelo-mailing)")});
    const std::optional<QString> chosen = dlgCommon->choosePathToSave(this, QStringLiteral(".vardelo-mailing"));
    if (!chosen)
        return;
    Mailing saved = mailing();
    // A mailing file takes the unsubscribe settings along, so that it can be opened elsewhere. The
    // copy kept from run to run does without them, as the options hold them.
    saved.unsubscribe = m_unsubscribe;
    if (const Result<void> written = m_keeper->saveAs(*chosen, saved); !written) {
        MessageBox::ShowWarning(this, tr("The mailing could not be saved as %1: %2")
                                          .arg(QDir::toNativeSeparators(*chosen), written.failure().message));
        return;
    }
    keepMailing();
}

void frmMain::restoreList()
{
    // The journal's rows are read through (a damaged file is noticed now) on
    // a worker thread while the window paints; no change comes meanwhile.
    m_journal->checkAhead();
    SlicedProgress::run(
        this, tr("Checking the delivery journal..."), [this] { return m_journal->checking(5); }, [] { return 0; }, false);
    // One word for the journal's file and the list it kept.
    DeliveryJournal* store = m_journal->open();
    QString notice = m_journal->takeNotice();
    // Joins the notices with an empty line between them, and puts none before the first, so that
    // one box can show them all.
    const auto add = [&notice](const QString& more) {
        if (!more.isEmpty())
            notice += (notice.isEmpty() ? QString() : QStringLiteral("\n\n")) + more;
    };
    // Without a journal m_store stays null and the list is not saved in this run. Code that saves
    // the list tests the pointer for this reason.
    if (!store) {
        showDoNotMail(); // from the list's own file
        add(RecipientStore::unusableNotice(DeliveryJournal::defaultPath()));
        if (!notice.isEmpty())
            MessageBox::ShowWarning(this, notice);
        return;
    }
    showDoNotMail();
    m_store = new RecipientStore(m_recipients, store->database(), this);
    m_store->beginLoad();
    // A long list is read a chunk at a time: the window paints and, after
    // a moment, says what it is doing; no change of the list comes meanwhile.
    const qint64 saved = m_store->savedRows();
    if (saved > RecipientStore::ChunkRows) {
        SlicedProgress::run(
            this, tr("Restoring the recipient list..."), [this] { return m_store->loadSlice(); },
            [this, saved] { return static_cast<int>(m_store->loadedRows() * 1000 / saved); }, false);
    }
    // Reads a short list whole. After the sliced loading above there is nothing left, and the
    // first call ends the loop.
    while (m_store->loadSlice())
        ;
    RecipientStore::Restored restored = m_store->takeLoaded();
    // The rows go into the model directly and not through m_history, so Undo cannot take the
    // restored list away again.
    m_recipients->appendAll(std::move(restored.recipients));
    add(restored.notice());
    if (!notice.isEmpty())
        MessageBox::ShowWarning(this, notice);
    // Watching starts after the rows are in, so that filling the list from the store is not itself
    // taken for a change to save.
    m_store->watch();
    connect(m_store, &RecipientStore::saveFailed, this, [this](const QString& reason) {
        MessageBox::ShowWarning(this, tr("The recipient list could not be saved (%1). It stays as it "
                                         "is until the program ends; use Export to keep a copy.")
                                          .arg(reason));
    });
    // What was read of a damaged list takes the damaged one's place now.
    if (restored.damaged)
        m_store->saveNow();
}

void frmMain::showDoNotMailList()
{
    DeliveryJournal* store = journal();
    if (!store)
        return;
    DoNotMailList list(store->database());
    DoNotMailDialog dialog(list, dlgCommon.get(), this);
    connect(dialog.cmdCheckMailbox, &QPushButton::clicked, &dialog, [this, &dialog] {
        // A mailbox check can put addresses on the list that the dialog behind it is showing, so
        // the dialog reads it again.
        checkMailbox(&dialog);
        dialog.refresh();
    });
    dialog.exec();
    // The journal access hears of an import before showDoNotMail() asks it for the list.
    if (dialog.imported())
        m_journal->doNotMailImported();
    if (dialog.changed() || dialog.imported())
        showDoNotMail();
}

void frmMain::checkMailbox(QWidget* parent)
{
    DeliveryJournal* store = journal();
    if (!store)
        return;
    DoNotMailList list(store->database());
    MailboxCheck check(*store, list);
    // Not set yet: offered from the sending settings, kept once changed.
    const MailboxSettings shown = m_mailbox.filledFrom(txtSMTPServer->text(), m_signInUser, txtEmail->text());
    MailboxDialog dialog(check, shown, m_unsubscribe, m_mailboxPasswords, parent ? parent : this);
    dialog.setAuthorities(m_mailboxAuthorities);
    dialog.exec();
    // Suggestions the user left as they were are not stored, so an unset mailbox goes on following
    // the mail server's fields. Once it is set or changed, the dialog's settings are taken however
    // the dialog was closed.
    if (m_mailbox.isSet() || dialog.settings() != shown)
        m_mailbox = dialog.settings();
    if (dialog.applied())
        showDoNotMail();
}

// Gives the mailbox dialog and the Sent copies three functions: read a password, write one, and
// get an account token. A password that is not there and one that cannot be read look alike to the
// reader: both give an empty text. The functions capture this window and must not outlive it.
MailboxDialog::Passwords frmMain::keyringPasswords()
{
    return {[this](const MailboxSettings& s) {
                const Result<QString> r = PasswordStore::read(this, s.keyringServer(), s.user);
                return r ? r.value() : QString();
            },
            [this](const MailboxSettings& s, const QString& password) {
                const Result<> r = PasswordStore::write(this, s.keyringServer(), s.user, password);
                return r.message();
            },
            [this](const MailboxSettings& s) -> std::optional<QString> {
                const auto signIn = MailboxSettings::accountSignIn(m_account, txtSMTPServer->text(), s.user);
                // No sign-in means the mail server uses a password, so there is no account to
                // borrow; a sign-in with a problem text cannot be used either. Both are explained
                // in a box, and the caller gets no token.
                if (!signIn || !signIn->problem.isEmpty()) {
                    MessageBox::ShowWarning(this, signIn ? signIn->problem
                                                         : tr("The mail server signs in with a password: choose the "
                                                              "account under Security... on the Options page, or "
                                                              "untick the account sign-in for the mailbox."));
                    return std::nullopt;
                }
                const std::optional<QString> token = m_mailboxAccess.accessToken(
                    this, signIn->provider, signIn->clientId, AccountSettings::builtInClientSecret(signIn->provider), s.user);
                // A sign-in the user cancelled needs no explanation; only a failed one is
                // reported.
                if (!token && !m_mailboxAccess.cancelled())
                    MessageBox::ShowWarning(this, tr("The sign-in with your %1 did not succeed: %2")
                                                      .arg(signIn->provider.name, m_mailboxAccess.error()));
                return token;
            }};
}

void frmMain::addToDoNotMail(int position)
{
    DeliveryJournal* store = journal();
    // The position is tested again because it was taken when the menu opened, and asking for the
    // journal may have shown a box since.
    if (!store || !m_recipients->isValidPosition(position))
        return;
    const Result<> added = DoNotMailList(store->database())
                               .add({m_recipients->at(position).email, DoNotMailList::Reason::ByHand,
                                     QDateTime::currentDateTimeUtc(), 0, {}, {}});
    if (!added)
        MessageBox::ShowWarning(this, added.failure().message);
    showDoNotMail();
}

// Marks the rows whose address is on the do-not-mail list and gives the list back. No value means
// that it could not be read, which callers tell apart from an empty list; the marks are cleared in
// that case.
std::optional<QHash<QString, DoNotMailList::Entry>> frmMain::showDoNotMail()
{
    std::optional<QHash<QString, DoNotMailList::Entry>> listed = m_journal->doNotMail();
    QHash<QString, QString> why;
    if (listed) {
        for (auto it = listed->cbegin(); it != listed->cend(); ++it)
            why.insert(it.key(), DoNotMailList::describe(it.value()));
    }
    m_recipients->setDoNotMail(std::move(why));
    return listed;
}

// Lets the user pick a file to stand in for an unreadable do-not-mail list. True only when the
// list can be read afterwards, since askQuestion() lets sending go on by this answer.
bool frmMain::importDoNotMailToSend()
{
    dlgCommon->setFileName(QString());
    dlgCommon->setDialogTitle(tr("Import Do-Not-Mail List"));
    dlgCommon->setFirstFileTypes({tr("CSV files (*.csv *.txt)")});
    if (dlgCommon->ShowOpen().number == ErrorRecord::DialogCancelled)
        return false;
    const QString path = dlgCommon->fileName();
    const Result<DoNotMailCsv::Read> read = DoNotMailCsv::read(path, QDateTime::currentDateTimeUtc());
    if (!read) {
        MessageBox::ShowWarning(this, tr("%1 could not be read: %2").arg(QFileInfo(path).fileName(), read.failure().message));
        return false;
    }
    // Kept for this run even when it cannot be written: the batch skips them.
    if (const Result<> kept = m_journal->importDoNotMail(read->entries); !kept)
        MessageBox::ShowWarning(this, kept.failure().message);
    // snapshot() remembers whether the list could be read. Forgetting it here makes the next step
    // of the plan look again and see the import.
    m_doNotMailKnown.reset();
    return showDoNotMail().has_value();
}

// The values are matched to the members of Settings by position. Several neighbours are plain
// texts, so swapping two would compile and save them in each other's place.
Settings frmMain::settingsFromFields() const
{
    return Settings{txtUserName->text(),   txtOrganization->text(), txtEmail->text(),
                    txtSMTPServer->text(), txtSMTPPort->text(),     m_securityMode,
                    m_signInUser,          m_account,               m_unsubscribe,
                    m_sendingOptions,      m_mailbox,               m_replyTo};
}

void frmMain::OnExit()
{
    if (m_exiting)
        return;
    // Set first: the queued handlers of the engine and a second call see it and return, even while
    // one of the boxes below is open. What follows ends the batch, then saves the options, the
    // list and the mailing, and ends the process last.
    m_exiting = true;
    WindowPlacement::remember(*this, QStringLiteral("Main Window"));
    // The journal learns that the batch ended here, before the transfer goes.
    m_batch->abandon();
    smtpCtrl->CancelTransfer();
    if (!settingsFromFields().save())
        MessageBox::ShowWarning(this, tr("The options could not be saved in %1 (the disk may be full, or the file "
                                         "not writable). The file was left as it was, so the next start shows the "
                                         "options saved before.")
                                          .arg(QDir::toNativeSeparators(SettingsStore::fileName())));
    if (m_store && m_store->savePending())
        m_store->saveNow();
    keepMailing();
    m_endProcess();
}

// Replaces QCoreApplication::exit(0) as the last step of OnExit(). The replacement runs after
// everything has been saved; it must not be empty, since it is called without a test.
void frmMain::setProcessEnder(std::function<void()> ender)
{
    m_endProcess = std::move(ender);
}

// Asks before leaving when a batch waits or runs, and gives true when OnExit() was carried out.
// The schedule's question is the last part of its condition, so it appears only when there is a
// schedule, nothing is running and the program is not already ending.
bool frmMain::exitRequested()
{
    if (!m_batch->isRunning() && !m_exiting && m_later->hasSchedule()
        && m_later->askAtExit() != LaterSending::AtExit::Exit)
        return false;
    if (m_batch->isRunning() && !m_exiting) {
        const BatchProgress& progress = m_batch->progress();
        const QLocale locale;
        if (!MessageBox::Confirm(this, tr("%1 of %2 sent so far. Stop sending and exit?").arg(locale.toString(progress.sent()), locale.toString(progress.total())),
                                 tr("Stop and E&xit"), tr("&Keep Sending")))
            return false;
    }
    OnExit();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Once OnExit() has begun, later close events pass without a second question. Otherwise the
    // window closes only if exitRequested() went ahead.
    if (m_exiting || exitRequested())
        event->accept();
    else
        event->ignore();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyPlacements();
}

namespace {

// A control where Insert and Delete edit text: the keys are its own there.
bool editsText(const QWidget* widget)
{
    // A read-only field does not edit text, so there Insert and Delete may still reach the list.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

} // namespace

void frmMain::OnShortcutKey(std::int16_t keyCode)
{
    // Insert and Delete act on the list only where it is seen: pressed on
    // another page they would change rows the user cannot see.
    if ((keyCode == VirtualKey::Insert || keyCode == VirtualKey::Delete)
        && (tabMail->currentIndex() != RecipientsPage || editsText(QApplication::focusWidget())))
        return;
    switch (keyCode) {
    case VirtualKey::Insert: OnInsertRecipient(); break;
    case VirtualKey::Delete: OnDeleteRecipient(); break;
    case VirtualKey::F1: OnHelp(); break;
    default: break;
    }
}

// Positions count from 1, and 0 stands for no selection, which callers test with <= 0. Row numbers
// count from 0: position 5 is row 4.
int frmMain::GetSelectedIndex() const
{
    return m_recipients->selectedPosition();
}

void frmMain::AddToRecipientList(const QString& strEMail, const QString& strFirstName, const QString& strLastName,
                                 std::optional<int> intIndex)
{
    // Without a position the row goes to the end. With 10 rows the positions 1 to 11 are valid, 11
    // meaning after the last; anything else is reported and nothing is added.
    const int position = intIndex.value_or(m_recipients->count() + 1);
    if (position < 1 || position > m_recipients->count() + 1) {
        MessageBox::ReportError(this, ErrorRecord{ErrorRecord::SubscriptOutOfRange, QStringLiteral("Vardelo"),
                                                  tr("Position %1 is outside the recipient list")
                                                      .arg(position),
                                                  {}, 0});
        return;
    }
    addRecipient(Recipient{strEMail, strFirstName, strLastName}, position);
}

void frmMain::addRecipient(const Recipient& recipient, int position)
{
    // Tested here again, because a batch may have begun while the dialog that made the recipient
    // was open.
    if (listHeld())
        return;
    // Goes through the history, so that the addition can be undone. The new row is selected
    // afterwards, when it stands at its position.
    m_history->insert(position, recipient);
    m_recipients->select(position);
    lstvwRecipients->scrollToPosition(position);
}

frmRecipient& frmMain::ensureRecipientDialog()
{
    if (!m_frmRecipient) {
        m_frmRecipient = new frmRecipient(this);
        // holdForBatch() sets the state of a dialog that exists. One made during a batch has to be
        // given it here.
        m_frmRecipient->setReadOnly(m_held, listHeldText());
    }
    return *m_frmRecipient;
}

void frmMain::OnInsertRecipient()
{
    if (listHeld())
        return;
    frmRecipient& dialog = ensureRecipientDialog();
    dialog.txtEMailAddress->clear();
    dialog.txtFirstName->clear();
    dialog.txtLastName->clear();
    // Copied before the dialog opens, so that the values typed in match these names even if the
    // list's fields change meanwhile.
    const QStringList names = m_recipients->rows().fieldNames();
    dialog.setFields(names, {});
    dialog.exec();
    if (!dialog.blnOK)
        return;
    // Read after the dialog has closed, so it is the selection as it is now. With row 3 selected
    // the new one becomes 4; with none selected in a list of 10 it becomes 11.
    const int selected = GetSelectedIndex();
    addRecipient(Recipient{dialog.txtEMailAddress->text(), dialog.txtFirstName->text(), dialog.txtLastName->text(), names,
                           dialog.fieldValues()},
                 selected <= 0 ? m_recipients->count() + 1 : selected + 1);
}

void frmMain::OnChangeRecipient()
{
    const int selected = GetSelectedIndex();
    if (selected <= 0)
        return;
    frmRecipient& dialog = ensureRecipientDialog();
    const Recipient& row = m_recipients->at(selected);
    dialog.txtEMailAddress->setText(row.email);
    dialog.txtFirstName->setText(row.firstName);
    dialog.txtLastName->setText(row.lastName);
    dialog.setFields(row.fieldNames, row.fieldValues);
    // While a batch runs the dialog shows the row, read only.
    dialog.exec();
    // The dialog may have been opened before a batch began, so m_held is tested now and not only
    // on entry.
    if (!dialog.blnOK || m_held)
        return;
    // Starts from the row as it stands, so whatever the dialog does not edit is carried over.
    Recipient changed = m_recipients->at(selected);
    changed.email = dialog.txtEMailAddress->text();
    changed.firstName = dialog.txtFirstName->text();
    changed.lastName = dialog.txtLastName->text();
    // The dialog's fields are the row's when the list did not change under it.
    if (changed.fieldNames == row.fieldNames)
        changed.fieldValues = dialog.fieldValues();
    m_history->change(selected, changed);
}

void frmMain::OnDeleteRecipient()
{
    if (listHeld())
        return;
    const int selected = GetSelectedIndex();
    if (selected <= 0)
        return;
    m_history->remove(selected);
    // The selection stays at the same position, which now holds the next row. Of 5 rows, deleting
    // row 2 selects the old row 3; deleting row 5 leaves 4 and selects row 4; deleting the only
    // row selects none.
    const int remaining = m_recipients->count();
    if (selected <= remaining)
        m_recipients->select(selected);
    else if (remaining > 0)
        m_recipients->select(selected - 1);
    else
        m_recipients->select(0);
}

void frmMain::removeDuplicates()
{
    if (listHeld())
        return;
    m_history->removeDuplicates();
    lstvwRecipients->scrollToPosition(m_recipients->selectedPosition());
}

void frmMain::ReadListFromTextFile(const QString& strFName)
{
    if (listHeld())
        return;
    // Read on a worker thread: a long file keeps the window painting and
    // can be cancelled, which leaves the list as it was.
    RecipientListFile::ReadResult result;
    // The worker fills result through a reference, which works because run() comes back only when
    // the reading is over. After a cancel the result is left unused.
    const bool finished = ImportProgress::run(this, tr("Importing recipients..."),
                                              [&result, &strFName](ImportControl& control) {
                                                  result = RecipientListFile::read(strFName, &control);
                                              });
    if (!finished)
        return;
    // The two tests are separate on purpose: a file that opened and then failed on the way still
    // replaces the list with the rows that were read, and the error is shown after that.
    if (result.opened)
        showImported(std::move(result.recipients), true);
    if (result.error)
        MessageBox::ReportError(this, *result.error);
}

// Both ways go through the history, so one Undo brings the earlier list back.
void frmMain::showImported(RecipientRows recipients, bool replace)
{
    if (replace)
        m_history->replaceAll(std::move(recipients));
    else
        m_history->appendAll(std::move(recipients));
    // As when each row is added on its own: the last one read is selected.
    if (m_recipients->count() > 0) {
        m_recipients->select(m_recipients->count());
        lstvwRecipients->scrollToPosition(m_recipients->count());
    }
}

void frmMain::SaveListToTextFile(const QString& strFName)
{
    // A name ending in .csv asks for a spreadsheet's CSV; any other, the list file.
    const bool csv = RecipientCsv::isCsvName(strFName);
    const std::optional<ErrorRecord> error = csv ? RecipientCsv::write(strFName, m_recipients->rows(), m_csvDelimiter)
                                                 : RecipientListFile::write(strFName, m_recipients->rows());
    if (error) {
        MessageBox::ReportError(this, *error);
        return;
    }
    // The list file holds three fields a row: shown once a run.
    const QStringList& fields = m_recipients->rows().fieldNames();
    // The flag is exchanged last in the condition, so it is set only when the message really
    // appears; an export to .csv or of a list without further fields does not use it up.
    if (!csv && !fields.isEmpty() && !std::exchange(m_toldListFileFields, true))
        MessageBox::Inform(this, tr("The list file holds the address and the two names of each recipient; the "
                                    "list's other fields (%1) were not written. Export to a file whose name ends "
                                    "in .csv to keep them.")
                                     .arg(fields.join(QStringLiteral(", "))));
}

void frmMain::onImportClicked()
{
    if (m_importing || listHeld())
        return;
    // dropEvent() uses the same flag, so a file dropped while the dialog is open does not begin a
    // second import.
    m_importing = true;
    const auto done = qScopeGuard([this] { m_importing = false; });
    dlgCommon->setFileName(QString());
    dlgCommon->setDialogTitle(tr("Import Recipient List"));
    dlgCommon->setFirstFileTypes({tr("All supported files (*.txt *.csv *.tsv *.vcf)")});
    dlgCommon->setExtraFileTypes({tr("Spreadsheet and address book files (*.csv *.tsv *.tab *.vcf)")});
    if (dlgCommon->ShowOpen().number == ErrorRecord::DialogCancelled)
        return;
    importFile(dlgCommon->fileName());
}

void frmMain::importFile(const QString& fileName)
{
    if (listHeld())
        return;
    // Read, recognised and decoded on a worker: a large file keeps the
    // window answering, and Cancel leaves the list as it was. The worker
    // also indexes the list's addresses, which an addition is checked
    // against: for a long list that takes a while.
    QByteArray bytes;
    std::optional<ErrorRecord> error;
    RecipientImport::Detected detected;
    QString text;
    auto known = std::make_shared<ListAddresses>(m_recipients->rows());
    bool listChanged = false;
    const QMetaObject::Connection watch =
        connect(m_history, &RecipientListHistory::changed, this, [&listChanged] { listChanged = true; });
    // The handler writes to listChanged, which lives in this method. The connection has to end
    // with it, on each of the many ways out.
    const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
    // Runs on the worker and fills the locals above, which are read only after run() has returned.
    // A stop is looked for between the steps, since each may take long. Decoding and indexing are
    // done just for tables and vCards, the kinds that go on to the import dialog.
    const bool read = ImportProgress::run(this, tr("Reading the file..."), [&](ImportControl& control) {
        error = RecipientImport::load(fileName, bytes);
        if (error || control.stopRequested())
            return;
        detected = RecipientImport::detect(bytes);
        if (control.stopRequested()
            || (detected.kind != RecipientImport::Kind::Table && detected.kind != RecipientImport::Kind::VCard))
            return;
        text = TextDecoding::decode(bytes, detected.settings.encoding);
        if (!control.stopRequested())
            known->index();
    });
    if (!read)
        return;
    if (error) {
        MessageBox::ReportError(this, *error);
        return;
    }
    // List files, and empty ones, go to their own reader, which opens the file again and replaces
    // the list without a dialog; the bytes are dropped first so that a large file is not held
    // twice. A binary file is refused. The other kinds go on below.
    switch (detected.kind) {
    case RecipientImport::Kind::Empty:
    case RecipientImport::Kind::ListFile:
        bytes.clear();
        ReadListFromTextFile(fileName);
        return;
    case RecipientImport::Kind::Binary:
        MessageBox::ShowWarning(this, tr("\"%1\" is not a text file, so no recipients can be read from "
                                         "it.\n\nSave the spreadsheet as CSV (comma- or semicolon-"
                                         "separated values), or export the address book as vCard, and "
                                         "import that file. The list was not changed.")
                                          .arg(QFileInfo(fileName).fileName()));
        return;
    case RecipientImport::Kind::Table:
    case RecipientImport::Kind::VCard:
        break;
    }
    // The list changed while the file was read (a row deleted meanwhile):
    // its addresses are taken again as they are.
    if (listChanged) {
        known = std::make_shared<ListAddresses>(m_recipients->rows());
        known->index();
    }
    ImportDialog dialog(fileName, std::move(bytes), std::move(text), detected, known, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Names of files in its fields are looked for beside it first.
    SettingsStore::setListFolder(QFileInfo(fileName).absolutePath());
    const bool replace = dialog.replacesList();
    RecipientImport::Result result;
    const bool finished = ImportProgress::run(this, tr("Importing recipients..."),
                                              [&](ImportControl& control) {
                                                  // When the list is being replaced there are no old
                                                  // addresses to compare with, so none are handed
                                                  // over. Otherwise known lets the reader tell which
                                                  // addresses the list already holds.
                                                  result = RecipientImport::read(dialog.text(), dialog.kind(),
                                                                                 dialog.settings(),
                                                                                 replace ? nullptr : known.get(), &control);
                                              });
    if (!finished || result.cancelled)
        return;
    showImported(std::move(result.recipients), replace);
}

void frmMain::onExportClicked()
{
    if (m_recipients->count() == 0) {
        MessageBox::ShowWarning(this, tr("The recipient list is empty. Export is not valid."));
        return;
    }
    dlgCommon->setFileName(QString());
    dlgCommon->setDialogTitle(tr("Export Recipient List"));
    const QChar usual = DelimitedText::spreadsheetDelimiter(QLocale());
    dlgCommon->setExtraFileTypes(CommonDialog::csvFileTypes(usual));
    if (const std::optional<QString> path = dlgCommon->choosePathToSave(this)) {
        // The separator goes with the file type picked in the dialog. It must be set before the
        // call below, which uses it when the name ends in .csv.
        m_csvDelimiter = CommonDialog::csvDelimiterOf(dlgCommon->chosenFileType(), usual);
        SaveListToTextFile(*path);
    }
}

// Collects what the controller needs for one step of the plan. planWith() takes a new one for each
// step, so a change made while a question was open is seen. The list, the attachments and the
// formatted text are given as pointers to the live objects, so a snapshot is for use at once and
// not for keeping.
SendController::Snapshot frmMain::snapshot() const
{
    SendController::Snapshot snapshot;
    snapshot.subject = txtSubject->text();
    snapshot.text = MessagePlainText::fromDocument(*rtxtBody->document(), m_unsubscribe.language);
    if (m_attachmentBar->keepsFormatting()) {
        snapshot.formattedText = MessageHtml::mergeText(*rtxtBody->document());
        snapshot.formatted = rtxtBody->document();
    }
    snapshot.senderEmail = txtEmail->text();
    snapshot.senderName = txtUserName->text();
    snapshot.organization = txtOrganization->text();
    // Also true when the offer to check new senders is switched off, so the controller needs to
    // know only one answer.
    snapshot.senderChecked = !SettingsStore::offersSenderCheck() || SettingsStore::senderChecked(txtEmail->text());
    snapshot.copyEach = m_mailbox.isSet() && m_mailbox.copyToSent && m_mailbox.copyEach;
    snapshot.server = txtSMTPServer->text();
    snapshot.portText = txtSMTPPort->text();
    snapshot.recipients = &m_recipients->rows();
    m_recipients->finishMarks(); // Send asks about the marked rows
    snapshot.invalidRows = m_recipients->invalidCount();
    snapshot.duplicateRows = m_recipients->duplicateCount();
    if (m_sendPart != DeliveryJournal::Part::Whole) {
        // The marks that count are those of the rows the batch is for.
        snapshot.part = m_sendPart;
        snapshot.partRows = m_sendPartRows;
        snapshot.invalidRows = snapshot.duplicateRows = 0;
        // Counts the marks of just the chosen rows, in place of the whole list's numbers. Rows
        // count from 0 and positions from 1, so rows 0 and 4 are looked up at 1 and 5; one that
        // has since left the list is passed over.
        for (const qsizetype row : m_sendPartRows) {
            const int position = int(row + 1);
            if (!m_recipients->isValidPosition(position))
                continue;
            const RecipientListModel::Mark mark = m_recipients->markAt(position);
            snapshot.invalidRows += mark == RecipientListModel::Mark::Invalid ? 1 : 0;
            snapshot.duplicateRows += mark == RecipientListModel::Mark::Duplicate ? 1 : 0;
        }
    }
    snapshot.unsubscribe = m_unsubscribe;
    snapshot.replyTo = m_replyTo;
    // Empty until readTokenSecret() has fetched it, which is why the sending methods call that
    // before planning.
    snapshot.tokenSecret = m_tokenSecret.value_or(QByteArray());
    snapshot.attachments = &m_attachments;
    snapshot.pictures = sentPictures();
    snapshot.security = m_securityMode;
    snapshot.signInUser = m_signInUser;
    snapshot.account = m_account;
    snapshot.mailingId = m_keeper->id();
    snapshot.sending = m_sendingOptions;
    // Whether the do-not-mail list can be read is found out once per plan and then remembered,
    // because a snapshot is taken at every step. planWith() and an import forget it.
    if (!m_doNotMailKnown)
        m_doNotMailKnown = m_journal->doNotMail().has_value();
    snapshot.doNotMailKnown = *m_doNotMailKnown;
    // Opened, and a failure shown, only when the plan needs it.
    snapshot.journal = [this] { return const_cast<frmMain*>(this)->journal(); };
    return snapshot;
}

// Brings the page in question forward before the box appears, so the user sees the field it speaks
// of. at() throws for a page not in this map, so a page newly used by the controller has to be
// entered here. The result is false in every case.
bool frmMain::refuse(const SendController::Refusal& refusal)
{
    static const std::map<SendController::Page, Page> pages{{SendController::Page::Mail, MailPage},
                                                            {SendController::Page::Recipients, RecipientsPage},
                                                            {SendController::Page::Options, OptionsPage}};
    if (refusal.page)
        tabMail->setCurrentIndex(pages.at(*refusal.page));
    MessageBox::ShowWarning(this, refusal.text);
    return false;
}

std::optional<QString> frmMain::accountToken(const OAuthProvider& provider, const QString& clientId)
{
    const std::optional<QString> token = m_accountAccess.accessToken(this, provider, clientId,
                                                                      AccountSettings::builtInClientSecret(provider), m_signInUser);
    if (!token && !m_accountAccess.cancelled())
        MessageBox::ShowWarning(this, tr("The sign-in with your %1 did not succeed: %2").arg(provider.name, m_accountAccess.error()));
    return token;
}

std::optional<QString> frmMain::askPassword(const QString& server, const QString& prompt)
{
    // A password already known is used without a question. One typed now is kept under the server
    // and the user, so the next Send finds it. No value means the prompt was cancelled, which
    // differs from an empty password.
    if (std::optional<QString> known = m_passwords.find(this, server, m_signInUser))
        return known;
    const std::optional<QString> typed = PasswordPrompt::ask(this, prompt);
    if (typed)
        m_passwords.keep(server, m_signInUser, *typed);
    return typed;
}

// Each way through gives the controller an answer before planWith() asks for the next step, and in
// the form its kind calls for: yes or no, a password, a token or a choice. A new kind of question
// needs its own case here.
void frmMain::askQuestion(SendController& controller, const SendController::Question& question)
{
    using Kind = SendController::Question::Kind;
    if (m_automatic) {
        // While a scheduled batch starts, the answers follow from its schedule. Yes and GiveUp are
        // put in the form each kind expects; Ask leaves the switch and falls through to the boxes
        // below.
        switch (AutomaticAnswers::forQuestion(*m_automatic, question)) {
        case AutomaticAnswers::Action::Yes:
            if (question.kind == Kind::CopyEach)
                controller.answerCopies(SendController::CopiesChoice::CopyEach);
            else
                controller.answer(true);
            return;
        case AutomaticAnswers::Action::Continue: controller.answerContinue(SendController::ContinueChoice::Continue); return;
        case AutomaticAnswers::Action::GiveUp:
            if (question.kind == Kind::ContinueBatch)
                controller.answerContinue(std::nullopt);
            else if (question.kind == Kind::EarlierVersion)
                controller.answerEarlier(std::nullopt);
            else
                controller.answer(false);
            return;
        case AutomaticAnswers::Action::Ask: break;
        }
    }
    switch (question.kind) {
    case Kind::MarkedRows:
    case Kind::LargeAttachments:
    case Kind::WithoutRecord:
    case Kind::AlreadyReceived: // Cancel, the default, sends nothing
        controller.answer(MessageBox::Confirm(this, question.text, question.yes, question.no));
        return;
    case Kind::LargeBatch: {
        bool dontAsk = false;
        // The tick counts only together with sending. Ticked and then cancelled, the question
        // comes again next time.
        const bool send = MessageBox::Confirm(this, question.text, question.yes, question.no, tr("&Do not ask again"), dontAsk);
        // Said again under Options, Sending....
        if (send && dontAsk)
            m_sendingOptions.askBeforeLargeBatch = false;
        controller.answer(send);
        return;
    }
    case Kind::UncheckedSender: {
        // Check First is the default: Enter never sends a new sender's
        // first batch unchecked; sending without is a choice, remembered.
        const bool send = MessageBox::Confirm(this, question.text, question.yes, question.no);
        if (send)
            SettingsStore::setSenderChecked(txtEmail->text());
        controller.answer(send);
        return;
    }
    case Kind::CopyEach: {
        // One copy, the default, is the cautious answer; the last button cancels Send.
        const int chosen = MessageBox::Choose(this, question.text, {question.yes, question.no, tr("Cancel")}, 0);
        controller.answerCopies(chosen == 0   ? std::optional(SendController::CopiesChoice::OneCopy)
                                : chosen == 1 ? std::optional(SendController::CopiesChoice::CopyEach)
                                              : std::nullopt);
        return;
    }
    case Kind::Password:
        controller.answerPassword(askPassword(txtSMTPServer->text(), question.text));
        return;
    case Kind::AccountSignIn:
        controller.answerAccessToken(accountToken(*question.provider, question.clientId));
        return;
    case Kind::DoNotMailUnreadable:
        // Cancel is the default: importing is a choice the user makes.
        controller.answer(MessageBox::Choose(this, question.text, {question.yes, question.no}, 1) == 0
                          && importDoNotMailToSend());
        return;
    case Kind::ContinueBatch: {
        ResumeDialog dialog(question.earlier, this);
        dialog.exec();
        switch (dialog.choice()) {
        case ResumeDialog::Choice::Cancel: controller.answerContinue(std::nullopt); return;
        case ResumeDialog::Choice::StartOver: controller.answerContinue(SendController::ContinueChoice::StartOver); return;
        case ResumeDialog::Choice::Continue:
            controller.answerContinue(dialog.resendUncertain() ? SendController::ContinueChoice::ContinueResendingUncertain
                                                               : SendController::ContinueChoice::Continue,
                                      dialog.retryRefused());
            return;
        }
        return;
    }
    case Kind::EarlierVersion: {
        // Sending to those who have not is offered (first, the default) only when there are some.
        QStringList buttons;
        // Leaving this button out moves the others: "Send to Everyone" is button 1 when some have
        // not received the mailing and button 0 when all have. The test of notReceived after the
        // box tells the two cases of 0 apart.
        if (question.versions.notReceived > 0)
            buttons << SendController::haveNotText(question.versions);
        buttons << tr("Send to Everyone") << tr("Cancel");
        // When everyone has a version, Enter sends nobody a second one.
        const int chosen = MessageBox::Choose(this, question.text, buttons, question.versions.notReceived > 0 ? 0 : 1);
        if (chosen < 0)
            controller.answerEarlier(std::nullopt);
        else if (chosen == 0 && question.versions.notReceived > 0)
            controller.answerEarlier(SendController::EarlierChoice::ThoseWhoHaveNot);
        else
            controller.answerEarlier(SendController::EarlierChoice::Everyone);
        return;
    }
    }
}

// Takes the user to where the declined matter can be settled: the Mail page for large attachments,
// the sending check for an unchecked sender, the first marked row for marked rows. Other kinds
// need nothing.
void frmMain::reviewDeclined(SendController::Question::Kind declined)
{
    if (declined == SendController::Question::Kind::LargeAttachments) {
        tabMail->setCurrentIndex(MailPage);
        return;
    }
    if (declined == SendController::Question::Kind::UncheckedSender) {
        checkSending();
        return;
    }
    if (declined != SendController::Question::Kind::MarkedRows)
        return;
    tabMail->setCurrentIndex(RecipientsPage);
    for (int p = 1; p <= m_recipients->count(); ++p) {
        // Any mark will do here, so a row on the do-not-mail list is found as well as an invalid
        // or a duplicate one.
        if (m_recipients->markAt(p) != RecipientListModel::Mark::None) {
            m_recipients->select(p);
            lstvwRecipients->scrollToPosition(p);
            break;
        }
    }
    lstvwRecipients->setFocus();
}

void frmMain::sendToPart(DeliveryJournal::Part part, const QList<qsizetype>& rows)
{
    if (rows.isEmpty() || part == DeliveryJournal::Part::Whole)
        return;
    // The part is held in members only while OnSendMail() runs, because snapshot() reads it at
    // each step. The guard resets it even when Send is refused or given up, so the next Send is
    // for the whole list again. By then start() has copied the rows it needs.
    m_sendPart = part;
    m_sendPartRows = rows;
    const auto whole = qScopeGuard([this] {
        m_sendPart = DeliveryJournal::Part::Whole;
        m_sendPartRows.clear();
    });
    OnSendMail();
}

void frmMain::addPartCommands(QMenu& menu, const QModelIndex& cell)
{
    menu.addSeparator();
    // Narrowed to the value under the mouse: the rows of a group, picked
    // without sorting by hand.
    const int position = lstvwRecipients->positionOf(cell);
    if (position > 0 && cell.column() >= 0) {
        const int column = cell.column(); // the view's models keep the list's columns
        const QString value = m_recipients->field(position, column).trimmed().toString();
        const QString heading = m_recipients->headerData(column, Qt::Horizontal).toString();
        if (!value.isEmpty()) {
            // A value of more than 30 characters is cut to 29 and an ellipsis, which makes 30
            // again. Only the menu's text is shortened; the filter compares with the full value.
            const QString shown = value.size() > 30 ? value.left(29) + QChar(0x2026) : value;
            menu.addAction(tr("Show &Only %1 \"%2\"").arg(heading, QString(shown).replace('&', QStringLiteral("&&"))), this,
                           [this, column, value] { lstvwRecipients->showValueOnly(column, value); })
                ->setObjectName(QStringLiteral("actShowValueOnly"));
        }
    }
    if (lstvwRecipients->shown()->valueColumn() >= 0)
        menu.addAction(tr("Show All &Values"), this, [this] { lstvwRecipients->showValueOnly(-1, {}); })
            ->setObjectName(QStringLiteral("actShowAllValues"));
    // Brings the part commands up to date with the present selection and filter before they go
    // into the menu.
    m_partSend->update();
    menu.addAction(m_partSend->selectedAction());
    menu.addAction(m_partSend->shownAction());
}

void frmMain::OnSendMail()
{
    if (m_batch->isRunning())
        return;
    // The secret is fetched before planning, since the snapshots carry it; without it a message
    // that uses the token could not be made.
    if (!readTokenSecret())
        return;
    // The first Send gives the mailing its identity.
    if (m_keeper->ensureId())
        keepMailing();
    SendController controller;
    if (const std::optional<SendController::Plan> plan = planWith(controller))
        start(*plan);
}

void frmMain::sendLater()
{
    if (m_batch->isRunning() || m_later->holdsBatch())
        return;
    // What Send would refuse is said now, not when nobody is there to fix it.
    if (m_keeper->ensureId())
        keepMailing();
    // Only a refusal counts here. Any question the controller has is left for the time when the
    // batch starts.
    if (const auto checked = SendController::check(snapshot()); std::holds_alternative<SendController::Refusal>(checked)) {
        refuse(std::get<SendController::Refusal>(checked));
        return;
    }
    m_later->sendLater(mailingId());
}

void frmMain::takeUpSchedule()
{
    m_later->takeUp();
}

// Starts or continues a batch with nobody at the keyboard. m_automatic is set for the whole
// attempt: askQuestion() then answers by the schedule, planWith() opens no page for a declined
// question, and start() keeps the log of a continued batch. The test at the top also stops a
// second attempt while this one is planning.
void frmMain::sendScheduled(const BatchSchedule& schedule)
{
    if (m_batch->isRunning() || m_exiting || m_automatic)
        return;
    m_automatic = schedule;
    std::optional<SendController::Plan> plan;
    if (readTokenSecret()) {
        SendController controller;
        plan = planWith(controller);
    }
    // A held batch goes on only as itself: a new batch recorded in its
    // place (its message changed meanwhile) is closed unsent.
    if (plan && !AutomaticAnswers::fits(schedule, *plan)) {
        // A batch number of 0 means that nothing was recorded, so there is nothing to close in the
        // journal.
        if (DeliveryJournal* store = journal(); store && plan->run.batch)
            store->endBatch(plan->run.batch, DeliveryJournal::State::Closed);
        plan.reset();
    }
    if (plan) {
        // A batch may have begun by other means while the plan was made. In that case it stays
        // undisturbed; only when nothing runs is the schedule dropped and the user told.
        start(*plan);
    } else if (!m_batch->isRunning()) {
        const QString why = schedule.kind == BatchSchedule::Kind::Start
                                ? tr("The scheduled batch did not start. Press Send to start it.")
                                : tr("The held batch could not go on by itself. Press Send to continue it.");
        (void)m_later->scheduler()->cancel();
        // A held batch kept the list and the mailing locked. It will not go on by itself now, so
        // they are released.
        setSending(false);
        ShowStatus(why);
        m_later->ended(why);
    }
    m_automatic.reset();
}

// Drives the controller until it reaches an end. Each turn hands it a fresh snapshot and deals
// with the step it returns: a refusal or a declined question ends without a plan, work on the
// journal and questions are answered and lead to the next turn, and a plan is returned. Boxes and
// progress windows run the event loop, so the state of the window may have changed after each of
// them.
std::optional<SendController::Plan> frmMain::planWith(SendController& controller)
{
    m_doNotMailKnown.reset();
    for (;;) {
        const SendController::Step step = controller.next(snapshot());
        if (const auto* refusal = std::get_if<SendController::Refusal>(&step)) {
            refuse(*refusal);
            return std::nullopt;
        }
        if (const auto* abandoned = std::get_if<SendController::Abandoned>(&step)) {
            if (abandoned->declined && !m_automatic)
                reviewDeclined(*abandoned->declined);
            return std::nullopt;
        }
        // The journal's work on a long list, a slice at a time.
        const auto sliced = [this](const QString& label, const auto& work) {
            return SlicedProgress::run(this, label, [work] { return work->step(); }, [work] { return work->progress(); });
        };
        if (const auto* work = std::get_if<SendController::Recording>(&step))
            controller.answerRecording(sliced(tr("Recording the recipients of the batch..."), work->recording));
        else if (const auto* lookup = std::get_if<SendController::LookingUp>(&step))
            controller.answerLookingUp(sliced(tr("Looking up who already received this mailing..."), lookup->lookup));
        else if (const auto* going = std::get_if<SendController::Continuing>(&step))
            controller.answerContinuing(sliced(tr("Taking up the batch where it stopped..."), going->continuation));
        if (std::holds_alternative<SendController::Recording>(step) || std::holds_alternative<SendController::LookingUp>(step)
            || std::holds_alternative<SendController::Continuing>(step)) {
            // The window went on handling events while the slices ran, so a batch may have started
            // or the program may be ending; a plan made now would come too late.
            if (m_batch->isRunning() || m_exiting)
                return std::nullopt;
            continue;
        }
        if (const auto* question = std::get_if<SendController::Question>(&step)) {
            askQuestion(controller, *question);
            // A question may have been open while a batch began or the
            // program was asked to end.
            if (m_batch->isRunning() || m_exiting)
                return std::nullopt;
            continue;
        }
        // The plan is the one kind of step left at this point. get() throws for any other, so a
        // new kind has to be dealt with above.
        return std::get<SendController::Plan>(step);
    }
}

// Hands the plan to the engine. The window is locked first, so nothing can change the list or the
// message between here and the engine's first reading. All the setters come before Start(), and
// each is called for every batch, so nothing is left over from the one before.
void frmMain::start(const SendController::Plan& plan)
{
    // Without an account the engine gets null, which takes away the tokens of an earlier batch.
    m_batch->setAccountTokens(plan.account ? m_accountAccess.tokens() : nullptr);
    setSending(true);
    tabMail->setCurrentIndex(StatusPage);
    // A held batch that goes on keeps its log.
    if (!m_automatic || m_automatic->kind != BatchSchedule::Kind::Continue)
        m_statusLog->clear();
    m_later->batchStarting();
    m_batch->setOptions(m_sendingOptions);
    m_batch->setJournal(m_journal->opened());
    m_batch->setDoNotMail(showDoNotMail().value_or(QHash<QString, DoNotMailList::Entry>()));
    // A batch for part of the list goes through a list of its rows alone.
    if (!plan.rows.isEmpty()) {
        if (!m_partList)
            m_partList = new RecipientListModel(this);
        // The list for a part is made once and used again, so the rows of the last part are
        // cleared out first. For rows 0 and 4 it then holds two recipients, at positions 1 and 2.
        m_partList->clear();
        m_partList->appendAll(SendController::rowsOf(m_recipients->rows(), plan.rows));
    }
    m_batch->setList(plan.rows.isEmpty() ? m_recipients : m_partList);
    m_batch->setKeepsFirstMessage(m_mailbox.isSet() && m_mailbox.copyToSent);
    // A spool is made only when the plan asks for a copy of each message and the mailbox can take
    // it. Otherwise null, and copyBatchToSent() falls back on the first message.
    m_batch->setCopySpool(plan.copyEach && m_mailbox.isSet() && m_mailbox.copyToSent ? std::make_shared<CopySpool>()
                                                                                      : nullptr);
    m_batch->Start(plan.forBatch());
}

// Decides what dropped files would do on the page in view. Both drag events ask here, so the
// pointer promises what the drop then does. One file on the Recipients page is an import, two are
// nothing; on the Mail page any number is attached. The buttons' enabled state keeps drops out
// during a batch.
frmMain::DropUse frmMain::dropUse(const QMimeData* mime) const
{
    const QStringList files = MessageEditor::localFiles(mime);
    if (files.isEmpty())
        return DropUse::None;
    if (tabMail->currentIndex() == RecipientsPage && files.size() == 1 && cmdImport->isEnabled() && !m_importing)
        return DropUse::Import;
    if (tabMail->currentIndex() == MailPage && cmdAttach->isEnabled())
        return DropUse::Attach;
    return DropUse::None;
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (dropUse(event->mimeData()) != DropUse::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const DropUse use = dropUse(event->mimeData());
    if (use == DropUse::None)
        return;
    event->acceptProposedAction();
    const QStringList files = MessageEditor::localFiles(event->mimeData());
    if (use == DropUse::Attach) {
        attach(files);
        return;
    }
    // Acted on once the drop is over: the import asks questions of its own.
    QTimer::singleShot(0, this, [this, file = files.constFirst()] {
        // The drop was accepted a moment ago, and another import may have begun before the timer
        // fired, so the flag is tested and set again here.
        if (std::exchange(m_importing, true))
            return;
        const auto done = qScopeGuard([this] { m_importing = false; });
        importFile(file);
    });
}

void frmMain::attach(const QStringList& files)
{
    if (mailingHeld())
        return;
    // add() tells how many files were taken. If there were none, the mailing is unchanged and need
    // not be kept again, but the bar is still refreshed.
    if (m_attachments.add(files) > 0)
        mailingChanged();
    m_attachmentBar->refresh();
}

void frmMain::attachFiles()
{
    if (mailingHeld())
        return;
    dlgCommon->setFileName(QString());
    dlgCommon->setDialogTitle(tr("Attach Files"));
    if (dlgCommon->ShowOpenFiles().number == ErrorRecord::DialogCancelled)
        return;
    attach(dlgCommon->fileNames());
}

QList<MessagePictures::Picture> frmMain::sentPictures() const
{
    return m_attachmentBar->keepsFormatting() ? MessagePictures::inDocument(*rtxtBody->document())
                                              : QList<MessagePictures::Picture>();
}

// Gives the parts a message is built from, for the preview and the test. The formatted text is a
// pointer to the editor's own document, so the result is to be used before the text changes; null
// means a plain text message.
MailingContent frmMain::mailingContent(bool withFormatting) const
{
    return MailingContent{txtSubject->text(),
                          MessagePlainText::fromDocument(*rtxtBody->document(), m_unsubscribe.language),
                          withFormatting && m_attachmentBar->keepsFormatting() ? rtxtBody->document() : nullptr,
                          txtEmail->text(),
                          txtUserName->text(),
                          txtOrganization->text(),
                          m_unsubscribe,
                          m_tokenSecret.value_or(QByteArray()),
                          m_replyTo};
}

// True when the mailing does not use the token or its secret is at hand. A mailing without the
// token thus never touches the keyring. Once read, the secret is kept for the rest of the run; a
// failure is shown and tried again at the next call.
bool frmMain::readTokenSecret()
{
    if (m_tokenSecret || !SendController::tokenUsed(txtSubject->text(), rtxtBody->toPlainText(), m_unsubscribe))
        return true;
    const Result<QByteArray> secret = m_tokenSecretSource();
    if (!secret) {
        MessageBox::ShowWarning(this, tr("The {Unsubscribe Token} field needs its secret from the system keyring: %1.")
                                          .arg(secret.failure().message));
        return false;
    }
    m_tokenSecret = secret.value();
    return true;
}

// Called by the engine, by start() and when a batch is held, so the same state may be set twice in
// a row; holdForBatch() passes over a repeat. The end of sending is also the moment for the
// journal's tidying, which rests while a batch runs.
void frmMain::setSending(bool sending)
{
    holdForBatch(sending);
    if (sending) {
        cmdStop->setEnabled(true);
        cmdSend->setEnabled(false);
    } else {
        tidyJournal();
        cmdSend->setEnabled(true);
        cmdStop->setEnabled(false);
    }
}

QString frmMain::listHeldText()
{
    return tr("The list can be changed when the batch has ended or been stopped.");
}

QString frmMain::mailingHeldText()
{
    return tr("The mailing can be changed when the batch has ended or been stopped.");
}

// Not a mere test: when the list is held it also tells the user why. Use it only in answer to
// something the user did; code that just needs the state reads m_held. mailingHeld() works the
// same way.
bool frmMain::listHeld()
{
    if (!m_held)
        return false;
    MessageBox::Inform(this, listHeldText());
    return true;
}

bool frmMain::mailingHeld()
{
    if (!m_held)
        return false;
    MessageBox::Inform(this, mailingHeldText());
    return true;
}

void frmMain::holdForBatch(bool held)
{
    // More than a shortcut: a second call with true would store the held tips as the controls'
    // own, and they would stay after the batch.
    if (held == m_held)
        return;
    m_held = held;
    m_partSend->setHeld(held);
    // The batch reads each row, the subject, the text and the sender's
    // fields when a message is made, and the journal records the version
    // it started with as the one everybody received.
    m_history->setHeld(held);
    if (!held) {
        // Puts back the tips that were saved when the hold began. A control that no longer exists
        // is skipped.
        for (const auto& [control, tip] : m_heldToolTips) {
            if (control)
                control->setToolTip(tip);
        }
        m_heldToolTips.clear();
    }
    // Saves a control's tip and shows the reason in its place. On release it does nothing, since
    // the saved tips have been put back already.
    const auto say = [this, held](QWidget* control, const QString& why) {
        if (held) {
            m_heldToolTips.emplace_back(control, control->toolTip());
            control->setToolTip(why);
        }
    };
    // Export and the find field are not in this row of commands: both only read the list. Change
    // is disabled here, but a double click or the menu still opens its dialog, read only.
    for (QWidget* command : std::initializer_list<QWidget*>{cmdInsert, cmdChange, cmdDelete, cmdImport,
                                                          lstvwRecipients->removeDuplicatesButton()}) {
        command->setEnabled(!held);
        say(command, listHeldText());
    }
    // The Sending button is held with the mailing, because its dialog holds the reply-to address
    // and leads to the unsubscribe lines, which go into the messages.
    for (QWidget* command : std::initializer_list<QWidget*>{cmdBrowse, cmdInsertField, cmdAttach, cmdMailing,
                                                          m_formattingBar, m_attachmentBar, cmdSending}) {
        command->setEnabled(!held);
        say(command, mailingHeldText());
    }
    // Still to be read, scrolled and copied from.
    for (QLineEdit* field : {txtSubject, txtUserName, txtOrganization, txtEmail}) {
        field->setReadOnly(held);
        say(field, mailingHeldText());
    }
    rtxtBody->setReadOnly(held);
    say(rtxtBody, mailingHeldText());
    if (m_frmRecipient)
        m_frmRecipient->setReadOnly(held, listHeldText());
}

void frmMain::ShowStatus(const QString& strLine)
{
    m_statusLog->append(strLine);
    // Rows count from 0, so the line just added is count - 1. Making it current and scrolling
    // there keeps the newest line in view.
    lstStatus->setCurrentRow(m_statusLog->count() - 1);
    lstStatus->scrollToRow(m_statusLog->count() - 1);
}

void frmMain::onBrowseClicked()
{
    if (mailingHeld())
        return;
    dlgCommon->setDialogTitle(tr("Browse for Message File"));
    dlgCommon->setFileName(QString());
    dlgCommon->setFirstFileTypes({tr("Message files (*.txt *.rtf *.htm *.html)")});
    dlgCommon->setExtraFileTypes({tr("RTF files (*.rtf)"), tr("HTML files (*.htm *.html)")});
    if (dlgCommon->ShowOpen().number == ErrorRecord::DialogCancelled)
        return;
    const MessageFile::Loaded loaded = MessageFile::load(dlgCommon->fileName());
    if (loaded.error) {
        MessageBox::ReportError(this, *loaded.error);
        return;
    }
    // HTML is given the folder of its file, from which relative names inside it can be resolved.
    // Every other kind goes in as plain text.
    if (loaded.kind == MessageFile::Kind::Html)
        rtxtBody->setMessageHtml(loaded.text, QFileInfo(dlgCommon->fileName()).absolutePath());
    else
        rtxtBody->setPlainText(loaded.text);
}

void frmMain::insertField(const QString& name)
{
    if (mailingHeld())
        return;
    const QString field = QLatin1Char('{') + name + QLatin1Char('}');
    // The subject is used only if it had the focus last. If neither text has had it yet, the field
    // goes into the body.
    if (m_fieldTarget == txtSubject) {
        txtSubject->insert(field);
        txtSubject->setFocus();
    } else {
        rtxtBody->insertPlainText(field);
        rtxtBody->setFocus();
    }
}

void frmMain::insertCondition(const QString& name)
{
    const QString start = QStringLiteral("{If ") + name + QLatin1Char('}');
    const QString end = QStringLiteral("{End If}");
    if (m_fieldTarget == txtSubject) {
        txtSubject->insert(start + txtSubject->selectedText() + end);
        txtSubject->setFocus();
        return;
    }
    // Around the selection, which keeps its formatting; one step to undo.
    QTextCursor cursor = rtxtBody->textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // The end goes in first, so that the start position stays right. With "Anna" selected at 6 to
    // 10 and the field City, "{End If}" goes in at 10 and the 9 characters of "{If City}" at 6,
    // which leaves the cursor at 15, just before "Anna". The other way round the end would land 9
    // characters too early.
    cursor.beginEditBlock();
    cursor.setPosition(to);
    cursor.insertText(end);
    cursor.setPosition(from);
    cursor.insertText(start);
    cursor.endEditBlock();
    cursor.setPosition(from + int(start.size()));
    rtxtBody->setTextCursor(cursor);
    rtxtBody->setFocus();
}

MergeBranches frmMain::mergeBranches() const
{
    return MergeBranches(txtSubject->text(), MessagePlainText::fromDocument(*rtxtBody->document(), m_unsubscribe.language));
}

// Builds the message of one recipient with the same OutgoingMessage::build() that the test message
// uses, so the preview shows what would be sent. The call fills headers and html and returns the
// plain text; an empty html means there is nothing formatted to show, and no pictures are
// gathered.
MessagePreview::Shown frmMain::renderForPreview(int position) const
{
    HeaderList headers;
    QString html;
    const Recipient& recipient = m_recipients->at(position);
    const QString body = OutgoingMessage::build(headers, html, mailingContent(true), recipient, txtEmail->text(),
                                                recipient.email, MessageComposer::nameOf(recipient), DateClock::now());
    const bool attached = !m_attachments.isEmpty() || !m_attachments.perRecipient().pathFor(recipient).isEmpty();
    return MessagePreview::show(headers, body, html, attached, QDateTime::currentDateTime(),
                                html.isEmpty() ? QList<MessagePictures::Picture>() : sentPictures());
}

QStringList frmMain::attachmentLines() const
{
    QStringList lines;
    for (const MessageAttachments::File& file : m_attachments.files())
        lines << QStringLiteral("%1 (%2)").arg(QFileInfo(file.path).fileName(), MessageAttachments::sizeText(file.size));
    return lines;
}

// Describes the recipient's own file for the preview: no name in the field, a file not found, a
// file refused with its reason, or the name with its size. Separators are turned into Qt's form
// first, so that fileName() can cut off the folder.
QString frmMain::ownAttachmentLine(int position) const
{
    const RecipientAttachment& own = m_attachments.perRecipient();
    const QString value = m_recipients->at(position).fieldValue(own.field).value_or(QString());
    if (value.trimmed().isEmpty())
        return tr("(no file of this recipient's own)");
    const QString name = QFileInfo(QDir::fromNativeSeparators(value.trimmed())).fileName();
    const Result<QString> file = own.fileFor(value);
    if (!file)
        return file.failure().kind == Failure::Kind::Missing ? tr("%1 (NOT FOUND, this recipient's own)").arg(name)
                                                             : tr("%1 (REFUSED, this recipient's own: %2)").arg(name, file.failure().message);
    return tr("%1 (%2, this recipient's own)").arg(name, MessageAttachments::sizeText(QFileInfo(file.value()).size()));
}

void frmMain::choosePerRecipientAttachment()
{
    if (mailingHeld())
        return;
    const QString listFolder = SettingsStore::listFolder();
    RecipientAttachmentDialog dialog(m_recipients->rows(), m_attachments.perRecipient(),
                                     listFolder.isEmpty() ? QDir::homePath() : listFolder, this);
    // OK without a different choice is no change, so the mailing is neither marked nor kept again.
    if (dialog.exec() != QDialog::Accepted || dialog.choice() == m_attachments.perRecipient())
        return;
    m_attachments.setPerRecipient(dialog.choice());
    m_attachmentBar->refresh();
    mailingChanged();
}

void frmMain::showPreview()
{
    if (m_recipients->count() == 0) {
        tabMail->setCurrentIndex(RecipientsPage);
        MessageBox::ShowWarning(this, tr("There is no recipient for the message."));
        return;
    }
    if (!readTokenSecret())
        return;
    const int selected = GetSelectedIndex();
    // The preview asks through these functions each time it moves to another recipient, so it
    // needs no copy of the list. Positions run from 1 to the count.
    PreviewDialog preview(PreviewDialog::Source{[this] { return m_recipients->count(); },
                                          [this](int position) { return m_recipients->at(position).label(); },
                                          [this](int position) { return renderForPreview(position); },
                                          [this](int position) { sendTest(position); },
                                          attachmentLines(),
                                          m_attachments.perRecipient().isSet()
                                              ? std::function<QString(int)>([this](int position) { return ownAttachmentLine(position); })
                                              : std::function<QString(int)>(),
                                          [this](int position) { return MergeBranches::line(mergeBranches().of(m_recipients->at(position))); },
                                          [this](int position) {
                                              // Turns a position into a row and back. From
                                              // position 3 the search starts at row 2; a find at
                                              // row 6 comes back as position 7, and 0 says there
                                              // is no further recipient with a different text.
                                              const std::optional<qsizetype> row = mergeBranches().nextDifferent(m_recipients->rows(), position - 1);
                                              return row ? int(*row) + 1 : 0;
                                          }},
                       1, this);
    // From the top of the list, as the batch goes; the selected row one click away.
    preview.setSelectedRow(selected);
    preview.exec();
}

// Sends one recipient's message to the user's own address. With ended given, each outcome goes
// there, including the early ways out; without it the outcome of the sending is shown in a box,
// and the early ways out say nothing more here. Planning may ask its questions in both cases.
void frmMain::sendTest(int position, std::function<void(bool ok, const QByteArray& messageId, const QString& reason)> ended)
{
    const auto notSent = [ended](const QString& reason) {
        if (ended)
            ended(false, {}, reason);
    };
    if (position < 1 || position > m_recipients->count()) {
        notSent(tr("the recipient list is empty, and the test message is the first recipient's message"));
        return;
    }
    if (m_testMessage->isBusy()) {
        notSent(tr("another test message is on its way"));
        return;
    }
    if (!readTokenSecret()) {
        notSent(tr("the unsubscribe token's secret could not be read"));
        return;
    }
    // Goes through the same planning as a batch, so the sender, server and sign-in are tested and
    // asked for alike; the purpose tells the controller that this is just a test.
    SendController controller(SendController::Purpose::TestMessage);
    const std::optional<SendController::Plan> plan = planWith(controller);
    // The list may have changed under a question.
    if (!plan || position > m_recipients->count()) {
        notSent(tr("Send did not go ahead"));
        return;
    }
    // The message of this recipient, addressed to the user alone.
    const Recipient recipient = m_recipients->at(position);
    HeaderList headers;
    QString html;
    const QString body = OutgoingMessage::build(headers, html, mailingContent(true), recipient, txtEmail->text(),
                                                txtEmail->text(), txtUserName->text(), DateClock::now());
    // Handed back with the result, so that the caller can recognise this very message in a
    // mailbox.
    const QByteArray messageId = headers.value(QStringLiteral("Message-Id")).toLatin1();
    // The label and the address are copied, because the sending ends later, when the row or the
    // field may have changed.
    const auto report = [this, label = recipient.label(), address = txtEmail->text(), ended, messageId](bool ok, const QString& reason) {
        if (ended) {
            ended(ok, messageId, reason);
            return;
        }
        // The test is often started from the preview, which is modal. The box has to stand over
        // that dialog, as a box of the blocked main window might end up behind it.
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
        if (ok)
            MessageBox::Inform(parent, tr("The test message for %1 was sent to %2.").arg(label, address));
        else
            MessageBox::ShowWarning(parent, tr("The test message could not be sent: %1").arg(reason));
    };
    const Result<QList<QByteArray>> shared = m_attachments.load();
    if (!shared) {
        report(false, shared.failure().message);
        return;
    }
    // The test carries the recipient's own file, as their message would.
    const Result<QList<QByteArray>> files = m_attachments.perRecipient().partsFor(recipient, shared.value());
    if (!files) {
        report(false, files.failure().message);
        return;
    }
    const QList<QByteArray> pictures = MessagePictures::parts(sentPictures());
    // Built now and kept until the sending has ended well. A copy that cannot be built is no
    // reason to hold back the test: it stays empty, and copyToSent() ignores an empty one.
    QByteArray copy;
    if (m_mailbox.isSet() && m_mailbox.copyToSent) {
        const Result<SmtpMessage> built = SmtpMessageBuilder::build(headers, body, DateClock::now(), html, files.value(), pictures);
        if (built.ok())
            copy = SentCopy::testCopy(built->dataFor(true, SmtpMessage::Framing::Chunk));
    }
    const Result<> handed = m_testMessage->send(plan->server, plan->port, plan->security, headers, body, html, files.value(),
                                                pictures);
    if (handed) {
        // Both connections last for one signal, so the next test does not report this one again.
        // They run in the order they are made: the result first, then the copy for the Sent
        // folder.
        connect(m_testMessage, &TestMessage::ended, this, report, Qt::SingleShotConnection);
        connect(m_testMessage, &TestMessage::ended, this, [this, copy](bool ok) {
            if (ok)
                copyToSent(copy, tr("the test message"));
        }, Qt::SingleShotConnection);
    }
    else
        report(false, handed.failure().message);
}

QString frmMain::helpFilePath()
{
    return helpFilePathFor(QCoreApplication::applicationDirPath(), MailingLanguage::programLanguage());
}

// Looks for the help beside the program and then in the shared folder. For "de" and a program in
// /usr/bin it tries Vardelo.de.HLP in /usr/bin and /usr/share/vardelo, then Vardelo.HLP in the
// same two places. When nothing is found it still gives the English path beside the program, never
// an empty one.
QString frmMain::helpFilePathFor(const QString& programFolder, const QString& language)
{
    // Beside the program in a build tree; ../share/vardelo/ once installed.
    // The help in the program's language (Vardelo.de.HLP), else the English.
    const QDir folder(programFolder);
    const auto pathsOf = [&folder](const QString& name) {
        return QStringList{folder.filePath(name), QDir::cleanPath(folder.filePath(QStringLiteral("../share/vardelo/") + name))};
    };
    if (!language.isEmpty() && language != QLatin1String("en"))
        for (const QString& path : pathsOf(QStringLiteral("Vardelo.%1.HLP").arg(language)))
            if (QFileInfo::exists(path))
                return path;
    const QStringList english = pathsOf(QStringLiteral("Vardelo.HLP"));
    if (!QFileInfo::exists(english[0]) && QFileInfo::exists(english[1]))
        return english[1];
    return english[0];
}

void frmMain::OnHelp()
{
    // The viewer is made at its first use and kept. Error boxes that offer help use the same one.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    m_helpWindow->showFinder(helpFilePath());
}

void frmMain::showAbout()
{
    // Not deleted here: the box does that itself when it closes.
    auto* about = new frmAbout(this);
    about->exec();
}

void frmMain::onSecurityClicked()
{
    const QString server = txtSMTPServer->text();
    SecurityDialog dialog(this);
    dialog.setSecurityMode(m_securityMode);
    dialog.setServer(server);
    dialog.setPort(txtSMTPPort->text());
    // The dialog shows only the password of this user on this server.
    const Result<QString> stored = m_signInUser.isEmpty() || server.isEmpty()
        ? Result<QString>(Failure{Failure::Kind::Missing, {}})
        : PasswordStore::read(this, server, m_signInUser);
    // A password used in this run comes before the one in the keyring, as it is the newer of the
    // two. The tick for remembering follows the keyring alone.
    const std::optional<QString> cached =
        m_signInUser.isEmpty() ? std::nullopt : m_passwords.cached(server, m_signInUser);
    dialog.setSignIn(m_signInUser, cached.value_or(stored ? stored.value() : QString()));
    dialog.setRemember(stored.ok());
    dialog.setAccount(m_account);
    dialog.setAccountTokenSource([this, &dialog](const OAuthProvider& provider, const QString& clientId) {
        // The user as typed in the dialog, before OK.
        const QString kept = std::exchange(m_signInUser, dialog.user());
        std::optional<QString> token = accountToken(provider, clientId);
        m_signInUser = kept;
        return token;
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_securityMode = dialog.securityMode();
    m_signInUser = dialog.user();
    m_account = dialog.account();
    // An empty password makes the program forget the one it had for this user and server, and Send
    // asks again. The server is the one in the field when the dialog opened; the dialog is modal,
    // so it cannot change in between.
    if (!m_signInUser.isEmpty() && !server.isEmpty()) {
        if (dialog.password().isEmpty())
            m_passwords.forget(server, m_signInUser);
        else
            m_passwords.keep(server, m_signInUser, dialog.password());
    }
    if (dialog.port() != txtSMTPPort->text())
        txtSMTPPort->setText(dialog.port());
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BatchResume</name>
    <message numerus="yes">
        <source>The limit of %Ln messages in 24 hours is reached. Sending goes on by itself at %1.</source>
        <translation>
            <numerusform>The limit of %Ln message in 24 hours is reached. Sending goes on by itself at %1.</numerusform>
            <numerusform>The limit of %Ln messages in 24 hours is reached. Sending goes on by itself at %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchSender</name>
    <message numerus="yes">
        <source>%Ln of the %1 recipients ha(s|ve) not received the message yet.</source>
        <translation>
            <numerusform>%Ln of the %1 recipients has not received the message yet.</numerusform>
            <numerusform>%Ln of the %1 recipients have not received the message yet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckSendingDialog</name>
    <message numerus="yes">
        <source>Waiting for the test message in your mailbox (up to %n seconds)...</source>
        <translation>
            <numerusform>Waiting for the test message in your mailbox (up to %n second)...</numerusform>
            <numerusform>Waiting for the test message in your mailbox (up to %n seconds)...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DoNotMailDialog</name>
    <message numerus="yes">
        <source>%Ln address(es)</source>
        <translation>
            <numerusform>%Ln address</numerusform>
            <numerusform>%Ln addresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) was/were added.</source>
        <translation>
            <numerusform>%Ln address was added.</numerusform>
            <numerusform>%Ln addresses were added.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) did not hold a valid address and was/were left out.</source>
        <translation>
            <numerusform>%Ln row did not hold a valid address and was left out.</numerusform>
            <numerusform>%Ln rows did not hold a valid address and were left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Take these %Ln addresses off the do-not-mail list? Mailings will go to them again.</source>
        <translation>
            <numerusform>Take these %Ln addresses off the do-not-mail list? Mailings will go to them again.</numerusform>
            <numerusform>Take these %Ln addresses off the do-not-mail list? Mailings will go to them again.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DoNotMailList</name>
    <message numerus="yes">
        <source>%Ln address(es)</source>
        <translation>
            <numerusform>%Ln address</numerusform>
            <numerusform>%Ln addresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln entr(y|ies) (was|were) changed on disk</source>
        <translation>
            <numerusform>an entry was changed on disk</numerusform>
            <numerusform>%Ln entries were changed on disk</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message numerus="yes">
        <source>(%Ln more field(s))</source>
        <translation>
            <numerusform>(%Ln more field)</numerusform>
            <numerusform>(%Ln more fields)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In the first %Ln row(s)</source>
        <translation>
            <numerusform>In the first %Ln row</numerusform>
            <numerusform>In the first %Ln rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s)</source>
        <translation>
            <numerusform>%Ln row</numerusform>
            <numerusform>%Ln rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln invalid address(es)</source>
        <translation>
            <numerusform>%Ln invalid address</numerusform>
            <numerusform>%Ln invalid addresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate(s)</source>
        <translation>
            <numerusform>%Ln duplicate</numerusform>
            <numerusform>%Ln duplicates</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them will be imported; the rest is counted when importing.</source>
        <translation>
            <numerusform>%Ln of them will be imported; the rest is counted when importing.</numerusform>
            <numerusform>%Ln of them will be imported; the rest is counted when importing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln will be imported.</source>
        <translation>
            <numerusform>%Ln will be imported.</numerusform>
            <numerusform>%Ln will be imported.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MailboxDialog</name>
    <message numerus="yes">
        <source>%Ln handled message(s) moved to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%Ln handled message moved to &quot;%1&quot;.</numerusform>
            <numerusform>%Ln handled messages moved to &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln new message(s) read</source>
        <translation>
            <numerusform>%Ln new message read</numerusform>
            <numerusform>%Ln new messages read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bounce(s)</source>
        <translation>
            <numerusform>%Ln bounce</numerusform>
            <numerusform>%Ln bounces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln complaint(s)</source>
        <translation>
            <numerusform>%Ln complaint</numerusform>
            <numerusform>%Ln complaints</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unsubscribe request(s)</source>
        <translation>
            <numerusform>%Ln unsubscribe request</numerusform>
            <numerusform>%Ln unsubscribe requests</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln delay(s)</source>
        <translation>
            <numerusform>%Ln delay</numerusform>
            <numerusform>%Ln delays</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln other message(s) left alone</source>
        <translation>
            <numerusform>%Ln other message left alone</numerusform>
            <numerusform>%Ln other messages left alone</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln more message(s) wait(s) for the next check.</source>
        <translation>
            <numerusform>%Ln more message waits for the next check.</numerusform>
            <numerusform>%Ln more messages wait for the next check.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) added to the do-not-mail list.</source>
        <translation>
            <numerusform>%Ln address added to the do-not-mail list.</numerusform>
            <numerusform>%Ln addresses added to the do-not-mail list.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageAttachments</name>
    <message numerus="yes">
        <source>%Ln byte(s)</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientAttachment</name>
    <message numerus="yes">
        <source>%Ln recipient(s)&apos; own attachment(s) (field &quot;%1&quot;) cannot be used, so nothing was sent:</source>
        <translation>
            <numerusform>%Ln recipient&apos;s own attachment (field &quot;%1&quot;) cannot be used, so nothing was sent:</numerusform>
            <numerusform>%Ln recipients&apos; own attachments (field &quot;%1&quot;) cannot be used, so nothing was sent:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientAttachmentDialog</name>
    <message numerus="yes">
        <source>%Ln row(s) name(s) no file and go(es) without one.</source>
        <translation>
            <numerusform>%Ln row names no file and goes without one.</numerusform>
            <numerusform>%Ln rows name no file and go without one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cannot be used, and nothing is sent until it/they can:</source>
        <translation>
            <numerusform>%Ln cannot be used, and nothing is sent until it can:</numerusform>
            <numerusform>%Ln cannot be used, and nothing is sent until they can:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientListView</name>
    <message numerus="yes">
        <source>%Ln recipient(s)</source>
        <translation>
            <numerusform>%Ln recipient</numerusform>
            <numerusform>%Ln recipients</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln invalid address(es)</source>
        <translation>
            <numerusform>%Ln invalid address</numerusform>
            <numerusform>%Ln invalid addresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate(s)</source>
        <translation>
            <numerusform>%Ln duplicate</numerusform>
            <numerusform>%Ln duplicates</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientStore</name>
    <message numerus="yes">
        <source>%Ln recipient(s)</source>
        <translation>
            <numerusform>%Ln recipient</numerusform>
            <numerusform>%Ln recipients</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s)</source>
        <translation>
            <numerusform>%Ln row</numerusform>
            <numerusform>%Ln rows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResumeDialog</name>
    <message numerus="yes">
        <source>This message went to %Ln recipient(s) of this list on %1, and the batch did not finish: %2.</source>
        <translation>
            <numerusform>This message went to %Ln recipient of this list on %1, and the batch did not finish: %2.</numerusform>
            <numerusform>This message went to %Ln recipients of this list on %1, and the batch did not finish: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Continue sends it to the %Ln recipient(s) who do(es) not have it yet.</source>
        <translation>
            <numerusform>Continue sends it to the %Ln recipient who does not have it yet.</numerusform>
            <numerusform>Continue sends it to the %Ln recipients who do not have it yet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>For the %Ln recipient(s), the message was on its way when the batch ended, and the server never confirmed it: it may or may not have arrived. Continue leaves it (them) alone unless you tick the box.</source>
        <translation>
            <numerusform>For this recipient, the message was on its way when the batch ended, and the server never confirmed it: it may or may not have arrived. Continue leaves it alone unless you tick the box.</numerusform>
            <numerusform>For these %Ln recipients, the message was on its way when the batch ended, and the server never confirmed it: it may or may not have arrived. Continue leaves them alone unless you tick the box.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server refused the %Ln recipient(s) for good. Continue leaves it (them) alone unless you tick the box; an address you correct on the Recipients page is sent to.</source>
        <translation>
            <numerusform>The server refused this recipient for good. Continue leaves it alone unless you tick the box; correct the address on the Recipients page, and it is sent to.</numerusform>
            <numerusform>The server refused these %Ln recipients for good. Continue leaves them alone unless you tick the box; an address you correct on the Recipients page is sent to.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendController</name>
    <message numerus="yes">
        <source>%Ln row(s) ha(s|ve) (an) address(es) that (is|are) not (a) valid e-mail address(es); the server will refuse (it|them) or the message(s) will not arrive.</source>
        <translation>
            <numerusform>%Ln row has an address that is not a valid e-mail address; the server will refuse it or the message will not arrive.</numerusform>
            <numerusform>%Ln rows have addresses that are not valid e-mail addresses; the server will refuse them or the messages will not arrive.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) repeat(s) an earlier address; (that address|those addresses) will get the message (twice|once for every row).</source>
        <translation>
            <numerusform>%Ln row repeats an earlier address; that address will get the message twice.</numerusform>
            <numerusform>%Ln rows repeat an earlier address; those addresses will get the message once for every row.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s) already received this mailing.</source>
        <translation>
            <numerusform>%Ln recipient already received this mailing.</numerusform>
            <numerusform>%Ln recipients already received this mailing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s) already received an earlier version of this mailing.</source>
        <translation>
            <numerusform>%Ln recipient already received an earlier version of this mailing.</numerusform>
            <numerusform>%Ln recipients already received an earlier version of this mailing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

Send it to (all of) them again?</source>
        <translation>
            <numerusform>

Send it to them again?</numerusform>
            <numerusform>

Send it to all of them again?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

Send this version to (all of) them as well?</source>
        <translation>
            <numerusform>

Send this version to them as well?</numerusform>
            <numerusform>

Send this version to all of them as well?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more (their names head the columns on the Recipients page)</source>
        <translation>
            <numerusform>%1 and %n more (their names head the columns on the Recipients page)</numerusform>
            <numerusform>%1 and %n more (their names head the columns on the Recipients page)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnknownAddresses</name>
    <message numerus="yes">
        <source>%Ln address(es) do(es) not exist. Add it/them to the do-not-mail list?</source>
        <translation>
            <numerusform>%Ln address does not exist. Add it to the do-not-mail list?</numerusform>
            <numerusform>%Ln addresses do not exist. Add them to the do-not-mail list?</numerusform>
        </translation>
    </message>
</context>
</TS>

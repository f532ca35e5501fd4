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
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
</TS>

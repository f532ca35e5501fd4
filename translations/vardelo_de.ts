<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AccountAccess</name>
    <message>
        <source>Renewing the sign-in...</source>
        <translation>Anmeldung wird erneuert...</translation>
    </message>
    <message>
        <source>the sign-in service did not answer</source>
        <translation>Der Anmeldedienst hat nicht geantwortet</translation>
    </message>
</context>
<context>
    <name>AccountSettings</name>
    <message>
        <source>Automatic signs in with the password until a server is given on the Options page.</source>
        <translation>Automatisch gewählt: Anmeldung mit dem Passwort, bis auf der Seite „Optionen“ ein Server angegeben ist.</translation>
    </message>
    <message>
        <source>Automatic signs in with the password: %1 is not a Microsoft or Google server.</source>
        <translation>Automatisch gewählt: Anmeldung mit dem Passwort, da %1 kein Server von Microsoft oder Google ist.</translation>
    </message>
    <message>
        <source>Automatic signs in with your %1: %2 is its server, and the application (client) id below is typed for it.</source>
        <translation>Automatisch gewählt: Anmeldung mit Ihrem %1, da %2 dessen Server ist und die Anwendungs-ID (Client-ID) unten dafür eingegeben ist.</translation>
    </message>
    <message>
        <source>Automatic signs in with your %1: %2 is its server, and this copy of Vardelo brings an application (client) id for it.</source>
        <translation>Automatisch gewählt: Anmeldung mit Ihrem %1, da %2 dessen Server ist und diese Vardelo-Ausgabe eine Anwendungs-ID (Client-ID) dafür mitbringt.</translation>
    </message>
    <message>
        <source>Automatic signs in with the password: %1 is Google&apos;s, but this copy of Vardelo has no application (client) id for signing in with a Google account. Type an app password (a personal Google account takes no other; see Help), or choose Google account here and type your organisation&apos;s id.</source>
        <translation>Automatisch gewählt: Anmeldung mit dem Passwort. %1 gehört zu Google, aber diese Vardelo-Ausgabe hat keine Anwendungs-ID (Client-ID) für die Anmeldung mit einem Google-Konto. Geben Sie ein App-Passwort ein (ein privates Google-Konto nimmt kein anderes; siehe Hilfe), oder wählen Sie hier „Google-Konto“ und geben Sie die ID Ihrer Organisation ein.</translation>
    </message>
    <message>
        <source>Automatic signs in with the password: %1 is Microsoft&apos;s, but this copy of Vardelo has no application (client) id for signing in with a Microsoft account. Microsoft takes a password only where SMTP sign-in is allowed for the mailbox; otherwise choose Microsoft account here and type your organisation&apos;s id (see Help).</source>
        <translation>Automatisch gewählt: Anmeldung mit dem Passwort. %1 gehört zu Microsoft, aber diese Vardelo-Ausgabe hat keine Anwendungs-ID (Client-ID) für die Anmeldung mit einem Microsoft-Konto. Microsoft nimmt ein Passwort nur an, wo die SMTP-Anmeldung für das Postfach erlaubt ist; wählen Sie sonst hier „Microsoft-Konto“ und geben Sie die ID Ihrer Organisation ein (siehe Hilfe).</translation>
    </message>
    <message>
        <source>The sign-in service&apos;s addresses and scopes are not set: give them under Options, Security..., or choose another sign-in there.</source>
        <translation>Die Adressen und Bereiche (Scopes) des Anmeldedienstes sind nicht eingestellt: Geben Sie sie unter „Optionen“, „Sicherheit...“ an, oder wählen Sie dort eine andere Anmeldung.</translation>
    </message>
    <message>
        <source>Signing in with a %1 needs an application (client) id, and this copy of Vardelo was built without one: type your organisation&apos;s under Options, Security..., Application (client) id (the help says how to register one), or choose Password as the Sign-in there and use an app password.</source>
        <translation>Die Anmeldung mit einem %1 braucht eine Anwendungs-ID (Client-ID), und diese Vardelo-Ausgabe wurde ohne eine erstellt: Geben Sie die Ihrer Organisation unter „Optionen“, „Sicherheit...“, „Anwendungs-ID (Client-ID)“ ein (die Hilfe beschreibt, wie man eine registriert), oder wählen Sie dort als Anmeldung „Passwort“ und verwenden Sie ein App-Passwort.</translation>
    </message>
</context>
<context>
    <name>AccountSignIn</name>
    <message>
        <source>no address on this computer could be opened for the sign-in&apos;s answer</source>
        <translation>Auf diesem Computer konnte keine Adresse für die Antwort der Anmeldung geöffnet werden</translation>
    </message>
    <message>
        <source>the sign-in service sent no access token</source>
        <translation>Der Anmeldedienst hat kein Zugriffstoken gesendet</translation>
    </message>
    <message>
        <source>the sign-in service&apos;s access token is far longer than a token</source>
        <translation>Das Zugriffstoken des Anmeldedienstes ist viel länger als ein Token</translation>
    </message>
    <message>
        <source>the sign-in service&apos;s access token has characters a token cannot have</source>
        <translation>Das Zugriffstoken des Anmeldedienstes enthält Zeichen, die ein Token nicht haben kann</translation>
    </message>
    <message>
        <source>the sign-in service&apos;s refresh token is not one a service sends</source>
        <translation>Das Aktualisierungstoken des Anmeldedienstes ist keines, das ein Dienst sendet</translation>
    </message>
    <message>
        <source>the sign-in service gave its token a lifetime out of range (expires_in %1)</source>
        <translation>Der Anmeldedienst hat seinem Token eine ungültige Lebensdauer gegeben (expires_in %1)</translation>
    </message>
    <message>
        <source>the sign-in service did not answer as expected</source>
        <translation>Der Anmeldedienst hat nicht wie erwartet geantwortet</translation>
    </message>
    <message>
        <source>the sign-in was cancelled</source>
        <translation>Die Anmeldung wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>AccountTokens</name>
    <message>
        <source>there is no sign-in to renew</source>
        <translation>Es gibt keine Anmeldung zu erneuern</translation>
    </message>
    <message>
        <source>account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Your %1 sign-in has expired or was revoked. Press Send to sign in again.</source>
        <translation>Ihre Anmeldung mit Ihrem %1 ist abgelaufen oder wurde widerrufen. Klicken Sie auf „Senden“, um sich erneut anzumelden.</translation>
    </message>
</context>
<context>
    <name>AddressSyntax</name>
    <message>
        <source>The e-mail address is empty.</source>
        <translation>Die E-Mail-Adresse ist leer.</translation>
    </message>
    <message>
        <source>The e-mail address holds a damaged character, which cannot be sent as written.</source>
        <translation>Die E-Mail-Adresse enthält ein beschädigtes Zeichen und kann so nicht gesendet werden.</translation>
    </message>
    <message>
        <source>The e-mail address holds an invisible or control character (U+%1), which can make it look like another address.</source>
        <translation>Die E-Mail-Adresse enthält ein unsichtbares oder ein Steuerzeichen (U+%1), durch das sie wie eine andere Adresse aussehen kann.</translation>
    </message>
    <message>
        <source>The e-mail address has no @.</source>
        <translation>Die E-Mail-Adresse enthält kein @.</translation>
    </message>
    <message>
        <source>The e-mail address has nothing before the @.</source>
        <translation>Die E-Mail-Adresse hat nichts vor dem @.</translation>
    </message>
    <message>
        <source>The e-mail address has no domain after the @.</source>
        <translation>Die E-Mail-Adresse hat keine Domain nach dem @.</translation>
    </message>
    <message>
        <source>The part before the @ is in quotes; this program sends only to addresses without them.</source>
        <translation>Der Teil vor dem @ steht in Anführungszeichen; dieses Programm sendet nur an Adressen ohne Anführungszeichen.</translation>
    </message>
    <message>
        <source>The e-mail address has more than one @.</source>
        <translation>Die E-Mail-Adresse enthält mehr als ein @.</translation>
    </message>
    <message>
        <source>The part before the @ holds a blank or a character that is not allowed there, or dots in the wrong places.</source>
        <translation>Der Teil vor dem @ enthält ein Leerzeichen oder ein dort nicht erlaubtes Zeichen, oder Punkte an der falschen Stelle.</translation>
    </message>
    <message>
        <source>The part before the @ is longer than 64 characters.</source>
        <translation>Der Teil vor dem @ ist länger als 64 Zeichen.</translation>
    </message>
    <message>
        <source>The domain after the @ is not a valid domain name.</source>
        <translation>Die Domain nach dem @ ist kein gültiger Domainname.</translation>
    </message>
    <message>
        <source>The e-mail address is longer than 254 characters.</source>
        <translation>Die E-Mail-Adresse ist länger als 254 Zeichen.</translation>
    </message>
</context>
<context>
    <name>AppDatabase</name>
    <message>
        <source>The delivery journal %1 could not be opened</source>
        <translation>Das Zustellprotokoll %1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The folder of the delivery journal %1 could not be made</source>
        <translation>Der Ordner des Zustellprotokolls %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>The delivery journal cannot be kept: SQLite is not available to Qt</source>
        <translation>Das Zustellprotokoll kann nicht geführt werden: SQLite steht Qt nicht zur Verfügung</translation>
    </message>
    <message>
        <source>its header is damaged</source>
        <translation>sein Kopf ist beschädigt</translation>
    </message>
    <message>
        <source>no write-ahead log</source>
        <translation>kein Write-Ahead-Log</translation>
    </message>
    <message>
        <source>no SQLite handle</source>
        <translation>kein SQLite-Handle</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>es wurde von einer neueren Version des Programms geschrieben</translation>
    </message>
    <message>
        <source>the database is not open</source>
        <translation>die Datenbank ist nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>AttachmentBar</name>
    <message>
        <source>&amp;Keep formatting</source>
        <translation>&amp;Formatierung beibehalten</translation>
    </message>
    <message>
        <source>Sends the message&apos;s fonts, bold, italic, colours, lists, links and pictures as well (HTML), with the plain text for mail programs that show no formatting</source>
        <translation>Sendet auch Schriften, Fett, Kursiv, Farben, Listen, Links und Bilder der Nachricht (HTML), dazu den reinen Text für E-Mail-Programme, die keine Formatierung zeigen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove an attachment</source>
        <translation>Einen Anhang entfernen</translation>
    </message>
    <message>
        <source>each recipient&apos;s own file from &quot;%1&quot;</source>
        <translation>die eigene Datei jedes Empfängers aus „%1“</translation>
    </message>
    <message>
        <source>No attachments</source>
        <translation>Keine Anhänge</translation>
    </message>
    <message>
        <source>%1 (MOVED OR DELETED)</source>
        <translation>%1 (VERSCHOBEN ODER GELÖSCHT)</translation>
    </message>
    <message>
        <source>%1 (%2, CHANGED since it was attached)</source>
        <translation>%1 (%2, GEÄNDERT seit dem Anhängen)</translation>
    </message>
    <message>
        <source>%1 in all</source>
        <translation>%1 insgesamt</translation>
    </message>
    <message>
        <source>Attachments: %1</source>
        <translation>Anhänge: %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>%1 attachments · %2 in all</source>
        <translation>%1 Anhänge · %2 insgesamt</translation>
    </message>
</context>
<context>
    <name>BatchMessages</name>
    <message>
        <source>there is no message to send</source>
        <translation>Es gibt keine Nachricht zu senden</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>%1 of %2 sent</source>
        <translation>%1 von %2 gesendet</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 abgelehnt</translation>
    </message>
    <message>
        <source>%1 uncertain</source>
        <translation>%1 unsicher</translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation>angehalten: %1</translation>
    </message>
    <message>
        <source>trying again in %1</source>
        <translation>neuer Versuch in %1</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>noch etwa %1</translation>
    </message>
    <message>
        <source>Done — %1 sent</source>
        <translation>Fertig — %1 gesendet</translation>
    </message>
    <message>
        <source>, %1 refused</source>
        <translation>, %1 abgelehnt</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 übersprungen</translation>
    </message>
    <message>
        <source>, %1 uncertain</source>
        <translation>, %1 unsicher</translation>
    </message>
    <message>
        <source>, %1 passed over</source>
        <translation>, %1 übergangen</translation>
    </message>
    <message>
        <source>Sent: %1, refused: %2, skipped: %3, uncertain: %4; time taken: %5.</source>
        <translation>Gesendet: %1, abgelehnt: %2, übersprungen: %3, unsicher: %4; Dauer: %5.</translation>
    </message>
</context>
<context>
    <name>BatchResume</name>
    <message>
        <source>held by the daily limit: goes on at %1</source>
        <translation>vom Tageslimit angehalten: geht um %1 weiter</translation>
    </message>
    <message>
        <source>outside the sending hours: goes on at %1</source>
        <translation>außerhalb der Versandzeiten: geht um %1 weiter</translation>
    </message>
    <message numerus="yes">
        <source>The limit of %Ln messages in 24 hours is reached. Sending goes on by itself at %1.</source>
        <translation>
            <numerusform>Das Limit von %Ln Nachricht in 24 Stunden ist erreicht. Der Versand geht um %1 von selbst weiter.</numerusform>
            <numerusform>Das Limit von %Ln Nachrichten in 24 Stunden ist erreicht. Der Versand geht um %1 von selbst weiter.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sending is allowed from %1 to %2 only. It goes on by itself at %3.</source>
        <translation>Gesendet werden darf nur von %1 bis %2. Der Versand geht um %3 von selbst weiter.</translation>
    </message>
</context>
<context>
    <name>BatchSchedule</name>
    <message>
        <source>The batch is scheduled to start at %1.</source>
        <translation>Der Versand soll um %1 beginnen.</translation>
    </message>
    <message>
        <source>The batch goes on by itself at %1.</source>
        <translation>Der Versand geht um %1 von selbst weiter.</translation>
    </message>
    <message>
        <source>The batch scheduled for %1 did not start, because the program was not running then. Start it now?</source>
        <translation>Der für %1 geplante Versand hat nicht begonnen, weil das Programm zu der Zeit nicht lief. Jetzt starten?</translation>
    </message>
    <message>
        <source>The batch held until %1 did not go on, because the program was not running then. Continue it now?</source>
        <translation>Der bis %1 angehaltene Versand ging nicht weiter, weil das Programm zu der Zeit nicht lief. Jetzt fortsetzen?</translation>
    </message>
    <message>
        <source>The scheduled batch in %1 could not be read.</source>
        <translation>Der geplante Versand in %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The scheduled batch in %1 is damaged; nothing was scheduled from it.</source>
        <translation>Der geplante Versand in %1 ist beschädigt; daraus wurde nichts geplant.</translation>
    </message>
    <message>
        <source>The scheduled batch could not be kept in %1, so it will not outlive Exit.</source>
        <translation>Der geplante Versand konnte nicht in %1 gespeichert werden und bleibt daher nach dem Beenden nicht erhalten.</translation>
    </message>
    <message>
        <source>The schedule in %1 could not be removed.</source>
        <translation>Der Zeitplan in %1 konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>BatchSender</name>
    <message>
        <source>Skipped %1: %2</source>
        <translation>%1 übersprungen: %2</translation>
    </message>
    <message>
        <source>%1.

Not recorded:
%2

Sending has stopped before the next message. Stop here, make room (on a full disk), and press Send: the program offers to continue with those who have not had the message. If you go on instead, the rest of this batch is sent without a record: it cannot be continued later, and if it is interrupted, sending it again starts from the first recipient.</source>
        <translation>%1.

Nicht protokolliert:
%2

Der Versand wurde vor der nächsten Nachricht angehalten. Halten Sie hier an, schaffen Sie Platz (bei voller Festplatte) und klicken Sie auf „Senden“: Das Programm bietet an, mit denen fortzufahren, die die Nachricht noch nicht erhalten haben. Wenn Sie stattdessen weitermachen, wird der Rest dieses Versands ohne Protokoll gesendet: Er kann später nicht fortgesetzt werden, und wenn er unterbrochen wird, beginnt ein erneuter Versand beim ersten Empfänger.</translation>
    </message>
    <message>
        <source>the limit of messages in 24 hours was reached</source>
        <translation>Das Limit an Nachrichten in 24 Stunden wurde erreicht</translation>
    </message>
    <message>
        <source>a message could not be made</source>
        <translation>Eine Nachricht konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Renewing the sign-in...</source>
        <translation>Anmeldung wird erneuert...</translation>
    </message>
    <message>
        <source>the sign-in could not be renewed</source>
        <translation>Die Anmeldung konnte nicht erneuert werden</translation>
    </message>
    <message>
        <source>Sending goes on without a record.</source>
        <translation>Der Versand geht ohne Protokoll weiter.</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Grund: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Sent to %1</source>
        <translation>Gesendet an %1</translation>
    </message>
    <message>
        <source>Trying again in %1.</source>
        <translation>Neuer Versuch in %1.</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Fertig!</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Sending to %1...</source>
        <translation>Senden an %1...</translation>
    </message>
    <message>
        <source>the sign-in could not be made</source>
        <translation>Die Anmeldung war nicht möglich</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>the server refused a recipient</source>
        <translation>Der Server hat einen Empfänger abgelehnt</translation>
    </message>
    <message>
        <source>the server did not confirm a message</source>
        <translation>Der Server hat eine Nachricht nicht bestätigt</translation>
    </message>
    <message>
        <source>the connection to the server failed</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>a message could not be sent</source>
        <translation>Eine Nachricht konnte nicht gesendet werden</translation>
    </message>
    <message>
        <source>you stopped it</source>
        <translation>Sie haben ihn angehalten</translation>
    </message>
    <message>
        <source>Sending stopped: %1.</source>
        <translation>Versand angehalten: %1.</translation>
    </message>
    <message>
        <source>Press Send to go on: it offers to continue with those who have not received it.</source>
        <translation>Klicken Sie auf „Senden“, um weiterzumachen: Das Programm bietet an, mit denen fortzufahren, die sie noch nicht erhalten haben.</translation>
    </message>
    <message>
        <source>A refused recipient ends the batch. To go on past refusals instead, tick &quot;Go on with the next recipient&quot; under Options, Sending....</source>
        <translation>Ein abgelehnter Empfänger beendet den Versand. Um trotz Ablehnungen weiterzumachen, kreuzen Sie unter „Optionen“, „Versand...“ die Option &quot;Mit dem nächsten Empfänger weitermachen&quot; an.</translation>
    </message>
    <message>
        <source>Sending is stopped.</source>
        <translation>Der Versand ist angehalten.</translation>
    </message>
    <message>
        <source>Sending is held until %1; without a record it cannot go on by itself. Press Send then.</source>
        <translation>Der Versand ist bis %1 angehalten; ohne Protokoll kann er nicht von selbst weitergehen. Klicken Sie dann auf „Senden“.</translation>
    </message>
    <message>
        <source>the sending hours are over</source>
        <translation>Die Versandzeiten sind vorbei</translation>
    </message>
    <message>
        <source>The copies of each message cannot be kept for the Sent folder (%1); one copy of the mailing goes there instead.</source>
        <translation>Die Kopien der einzelnen Nachrichten können nicht für den Ordner „Gesendet“ aufbewahrt werden (%1); stattdessen kommt eine Kopie der Aussendung dorthin.</translation>
    </message>
    <message>
        <source>%1. Not recorded: %2.</source>
        <translation>%1. Nicht protokolliert: %2.</translation>
    </message>
    <message>
        <source>Error occurred while sending to %1</source>
        <translation>Fehler beim Senden an %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln of the %1 recipients ha(s|ve) not received the message yet.</source>
        <translation>
            <numerusform>%Ln der %1 Empfänger hat die Nachricht noch nicht erhalten.</numerusform>
            <numerusform>%Ln der %1 Empfänger haben die Nachricht noch nicht erhalten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckSendingDialog</name>
    <message>
        <source>Check My Sending</source>
        <translation>Meinen Versand prüfen</translation>
    </message>
    <message>
        <source>What receivers such as Gmail, Yahoo and Outlook.com will find about mail from %1, and what to do about it.</source>
        <translation>Was Empfangsdienste wie Gmail, Yahoo und Outlook.com über E-Mails von %1 feststellen werden, und was dagegen zu tun ist.</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Looking up your domain, %1...</source>
        <translation>Ihre Domain %1 wird nachgeschlagen...</translation>
    </message>
    <message>
        <source>Trying the connection to %1...</source>
        <translation>Die Verbindung mit %1 wird getestet...</translation>
    </message>
    <message>
        <source>Sending the test message to %1...</source>
        <translation>Die Testnachricht wird an %1 gesendet...</translation>
    </message>
    <message>
        <source>the mailbox&apos;s password or sign-in could not be had</source>
        <translation>Passwort oder Anmeldung des Postfachs waren nicht verfügbar</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for the test message in your mailbox (up to %n seconds)...</source>
        <translation>
            <numerusform>Warten auf die Testnachricht in Ihrem Postfach (bis zu %n Sekunde)...</numerusform>
            <numerusform>Warten auf die Testnachricht in Ihrem Postfach (bis zu %n Sekunden)...</numerusform>
        </translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Advice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>CSV, separated by semicolons (*.csv)</source>
        <translation>CSV, durch Semikolon getrennt (*.csv)</translation>
    </message>
    <message>
        <source>CSV, separated by commas (*.csv)</source>
        <translation>CSV, durch Komma getrennt (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cancel was selected.</source>
        <translation>„Abbrechen“ wurde gewählt.</translation>
    </message>
</context>
<context>
    <name>CopySpool</name>
    <message>
        <source>the kept copy is missing</source>
        <translation>Die aufbewahrte Kopie fehlt</translation>
    </message>
</context>
<context>
    <name>DeliveryJournal</name>
    <message>
        <source>The file in which the program keeps its delivery journal and the recipient list was damaged and could not be read. It was kept as %1, and a new one was started: batches sent before cannot be continued.</source>
        <translation>Die Datei, in der das Programm sein Zustellprotokoll und die Empfängerliste aufbewahrt, war beschädigt und konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt, und eine neue wurde angelegt: Früher gesendete Versände können nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>.

Messages can still be sent, but a batch that is interrupted cannot be continued without sending some recipients a second copy, and results cannot be exported. The recipient list is not kept for the next run either: use Export to keep it. The file was left as it is.</source>
        <translation>.

Nachrichten können weiter gesendet werden, aber ein unterbrochener Versand kann nicht fortgesetzt werden, ohne manchen Empfängern eine zweite Kopie zu senden, und Ergebnisse können nicht exportiert werden. Auch die Empfängerliste wird nicht für den nächsten Start aufbewahrt: Sichern Sie sie mit „Exportieren“. Die Datei wurde unverändert gelassen.</translation>
    </message>
    <message>
        <source>The delivery journal %1 could not be written</source>
        <translation>Das Zustellprotokoll %1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>DeviceCodeSignIn</name>
    <message>
        <source>this sign-in service offers no sign-in with a code</source>
        <translation>Dieser Anmeldedienst bietet keine Anmeldung mit einem Code an</translation>
    </message>
    <message>
        <source>the code expired before it was entered; start again</source>
        <translation>Der Code ist abgelaufen, bevor er eingegeben wurde; beginnen Sie neu</translation>
    </message>
    <message>
        <source>the sign-in was declined</source>
        <translation>Die Anmeldung wurde abgelehnt</translation>
    </message>
    <message>
        <source>the sign-in was cancelled</source>
        <translation>Die Anmeldung wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>DmarcRecord</name>
    <message>
        <source>it does not begin with &quot;v=DMARC1&quot;</source>
        <translation>Er beginnt nicht mit &quot;v=DMARC1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a tag</source>
        <translation>&quot;%1&quot; ist kein Tag</translation>
    </message>
    <message>
        <source>its policy (p=) does not come right after v=DMARC1</source>
        <translation>Seine Richtlinie (p=) folgt nicht direkt auf v=DMARC1</translation>
    </message>
    <message>
        <source>its policy &quot;%1&quot; is none of none, quarantine or reject</source>
        <translation>Seine Richtlinie &quot;%1&quot; ist weder none noch quarantine noch reject</translation>
    </message>
    <message>
        <source>it has no policy (p=)</source>
        <translation>Er hat keine Richtlinie (p=)</translation>
    </message>
</context>
<context>
    <name>DoNotMailCsv</name>
    <message>
        <source>The do-not-mail list could not be written to %1: %2.</source>
        <translation>Die Sperrliste konnte nicht in %1 geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The file is far larger than a list of addresses.</source>
        <translation>Die Datei ist viel größer als eine Liste von Adressen.</translation>
    </message>
</context>
<context>
    <name>DoNotMailDialog</name>
    <message>
        <source>Do-Not-Mail List</source>
        <translation>Sperrliste</translation>
    </message>
    <message>
        <source>No mailing goes to these addresses: sending passes them by and says why.</source>
        <translation>An diese Adressen geht keine Aussendung: Der Versand übergeht sie und sagt, warum.</translation>
    </message>
    <message>
        <source>Search, or an address to add</source>
        <translation>Suchen, oder eine Adresse zum Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Adds the address typed above, as added by hand</source>
        <translation>Fügt die oben eingegebene Adresse als „von Hand hinzugefügt“ hinzu</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Check &amp;Mailbox...</source>
        <translation>&amp;Postfach prüfen...</translation>
    </message>
    <message>
        <source>Reads the bounces, complaints and unsubscribe requests in the sender&apos;s mailbox</source>
        <translation>Liest die Rückläufer, Beschwerden und Abmeldewünsche im Postfach des Absenders</translation>
    </message>
    <message>
        <source>%1 shown of %2</source>
        <translation>%1 von %2 angezeigt</translation>
    </message>
    <message>
        <source>Take %1 off the do-not-mail list? Mailings will go to them again.</source>
        <translation>%1 von der Sperrliste nehmen? Aussendungen gehen dann wieder an sie.</translation>
    </message>
    <message>
        <source>Import Do-Not-Mail List</source>
        <translation>Sperrliste importieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt)</source>
        <translation>CSV-Dateien (*.csv *.txt)</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Export Do-Not-Mail List</source>
        <translation>Sperrliste exportieren</translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es)</source>
        <translation>
            <numerusform>%Ln Adresse</numerusform>
            <numerusform>%Ln Adressen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) was/were added.</source>
        <translation>
            <numerusform>%Ln Adresse wurde hinzugefügt.</numerusform>
            <numerusform>%Ln Adressen wurden hinzugefügt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) did not hold a valid address and was/were left out.</source>
        <translation>
            <numerusform>%Ln Zeile enthielt keine gültige Adresse und wurde ausgelassen.</numerusform>
            <numerusform>%Ln Zeilen enthielten keine gültige Adresse und wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Take these %Ln addresses off the do-not-mail list? Mailings will go to them again.</source>
        <translation>
            <numerusform>Diese %Ln Adresse von der Sperrliste nehmen? Aussendungen gehen dann wieder an sie.</numerusform>
            <numerusform>Diese %Ln Adressen von der Sperrliste nehmen? Aussendungen gehen dann wieder an sie.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DoNotMailList</name>
    <message>
        <source>The do-not-mail list could not be changed (%1).</source>
        <translation>Die Sperrliste konnte nicht geändert werden (%1).</translation>
    </message>
    <message>
        <source>unsubscribed</source>
        <translation>abgemeldet</translation>
    </message>
    <message>
        <source>bounced</source>
        <translation>unzustellbar</translation>
    </message>
    <message>
        <source>complained</source>
        <translation>Beschwerde</translation>
    </message>
    <message>
        <source>added by hand</source>
        <translation>von Hand hinzugefügt</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 am %2</translation>
    </message>
    <message>
        <source>An empty address cannot be listed.</source>
        <translation>Eine leere Adresse kann nicht aufgenommen werden.</translation>
    </message>
    <message>
        <source>The copy of the do-not-mail list %1 could not be written: %2.</source>
        <translation>Die Kopie der Sperrliste %1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>the file is damaged: it is not as it was written</source>
        <translation>Die Datei ist beschädigt: Sie ist nicht so, wie sie geschrieben wurde</translation>
    </message>
    <message>
        <source>The do-not-mail list was lost with a damaged file, and none was imported since.</source>
        <translation>Die Sperrliste ging mit einer beschädigten Datei verloren, und seitdem wurde keine importiert.</translation>
    </message>
    <message>
        <source>was missing from the database</source>
        <translation>fehlte in der Datenbank</translation>
    </message>
    <message>
        <source>was damaged in the database (%1)</source>
        <translation>war in der Datenbank beschädigt (%1)</translation>
    </message>
    <message>
        <source>The do-not-mail list %1, and its copy %2 could not be read; it was read back from the damaged file: %3.</source>
        <translation>Die Sperrliste %1, und ihre Kopie %2 konnte nicht gelesen werden; sie wurde aus der beschädigten Datei zurückgelesen: %3.</translation>
    </message>
    <message>
        <source>The do-not-mail list %1; it was restored from its copy %2: %3.</source>
        <translation>Die Sperrliste %1; sie wurde aus ihrer Kopie %2 wiederhergestellt: %3.</translation>
    </message>
    <message>
        <source>The database could not take it back (%1): this run uses the copy.</source>
        <translation>Die Datenbank konnte sie nicht zurücknehmen (%1): Dieser Lauf verwendet die Kopie.</translation>
    </message>
    <message>
        <source>The do-not-mail list %1, and it has no copy beside it (%2).</source>
        <translation>Die Sperrliste %1, und neben ihr liegt keine Kopie (%2).</translation>
    </message>
    <message>
        <source>The do-not-mail list %1, and its copy %2 cannot be read either (%3).</source>
        <translation>Die Sperrliste %1, und auch ihre Kopie %2 kann nicht gelesen werden (%3).</translation>
    </message>
    <message>
        <source>No batch is sent until a do-not-mail list can be read: import one from a CSV file (an export of the list, or the addresses that asked not to be mailed).</source>
        <translation>Es wird kein Versand gesendet, bis eine Sperrliste gelesen werden kann: Importieren Sie eine aus einer CSV-Datei (ein Export der Liste oder die Adressen, die keine E-Mails mehr wollten).</translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es)</source>
        <translation>
            <numerusform>%Ln Adresse</numerusform>
            <numerusform>%Ln Adressen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln entr(y|ies) (was|were) changed on disk</source>
        <translation>
            <numerusform>ein Eintrag wurde auf der Festplatte geändert</numerusform>
            <numerusform>%Ln Einträge wurden auf der Festplatte geändert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DomainCheck</name>
    <message>
        <source>the name has no address</source>
        <translation>Der Name hat keine Adresse</translation>
    </message>
</context>
<context>
    <name>FormattingBar</name>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Web or e-mail address:</source>
        <translation>Web- oder E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Fett (Strg+B)</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Kursiv (Strg+I)</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Unterstrichen (Strg+U)</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Strike out</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>•</source>
        <translation>•</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>≡</source>
        <translation>≡</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Insert or Edit &amp;Link...</source>
        <translation>&amp;Link einfügen oder bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Remove Link</source>
        <translation>Link &amp;entfernen</translation>
    </message>
    <message>
        <source>Link to a web page or an e-mail address (Ctrl+K)</source>
        <translation>Link auf eine Webseite oder eine E-Mail-Adresse (Strg+K)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Insert &amp;Picture...</source>
        <translation>&amp;Bild einfügen...</translation>
    </message>
    <message>
        <source>Insert a picture (or paste or drop one in the text)</source>
        <translation>Ein Bild einfügen (oder eines in den Text einfügen oder ziehen)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear formatting: plain text again</source>
        <translation>Formatierung löschen: wieder reiner Text</translation>
    </message>
    <message>
        <source>↶</source>
        <translation>↶</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)</source>
        <translation>Rückgängig (Strg+Z)</translation>
    </message>
    <message>
        <source>↷</source>
        <translation>↷</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Shift+Z)</source>
        <translation>Wiederholen (Strg+Umschalt+Z)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a link: a link is a web address (http:// or https://) or an e-mail address.</source>
        <translation>&quot;%1&quot; kann kein Link sein: Ein Link ist eine Webadresse (http:// oder https://) oder eine E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Vardelo Help</source>
        <translation>Vardelo-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Type the word you are looking for:</source>
        <translation>Geben Sie das gesuchte &amp;Wort ein:</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>In&amp;dex</translation>
    </message>
    <message>
        <source>&amp;Words to find:</source>
        <translation>&amp;Zu suchende Wörter:</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Finden</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Gefundene Themen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source># Help is not available

The help file could not be opened:

`%1`

%2.

Reinstalling Vardelo puts the help file back where the program looks for it.</source>
        <translation># Hilfe nicht verfügbar

Die Hilfedatei konnte nicht geöffnet werden:

`%1`

%2.

Wenn Sie Vardelo neu installieren, liegt die Hilfedatei wieder dort, wo das Programm sie sucht.</translation>
    </message>
    <message>
        <source>Vardelo Help - %1</source>
        <translation>Vardelo-Hilfe - %1</translation>
    </message>
    <message>
        <source>(no topic holds these words)</source>
        <translation>(kein Thema enthält diese Wörter)</translation>
    </message>
</context>
<context>
    <name>ImapSession</name>
    <message>
        <source>the server sent a line too long to be a reply</source>
        <translation>Der Server hat eine Zeile gesendet, die zu lang für eine Antwort ist</translation>
    </message>
    <message>
        <source>the server sent more than a message may hold</source>
        <translation>Der Server hat mehr gesendet, als eine Nachricht enthalten darf</translation>
    </message>
    <message>
        <source>the server sent more in one answer than an answer may hold</source>
        <translation>Der Server hat in einer Antwort mehr gesendet, als eine Antwort enthalten darf</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: %2.</source>
        <translation>Die sichere Verbindung mit %1 konnte nicht hergestellt werden: %2.</translation>
    </message>
    <message>
        <source>Security: %1, %2.</source>
        <translation>Sicherheit: %1, %2.</translation>
    </message>
    <message>
        <source>The connection to %1 was tampered with: data arrived after the server agreed to STARTTLS.</source>
        <translation>In die Verbindung mit %1 wurde eingegriffen: Nachdem der Server STARTTLS zugestimmt hatte, kamen noch Daten an.</translation>
    </message>
    <message>
        <source>a line longer than %1</source>
        <translation>eine Zeile, länger als %1</translation>
    </message>
    <message>
        <source>a message of %1 where at most %2 was asked for</source>
        <translation>eine Nachricht von %1, wo höchstens %2 angefordert war</translation>
    </message>
    <message>
        <source>more than %1 in one answer</source>
        <translation>mehr als %1 in einer Antwort</translation>
    </message>
    <message>
        <source>The mailbox server %1 sent %2, more than a mailbox ever needs; the connection was ended.</source>
        <translation>Der Postfach-Server %1 hat %2 gesendet, mehr als ein Postfach je braucht; die Verbindung wurde beendet.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: this port does not speak TLS from the start. Choose STARTTLS for this port, or SSL/TLS with port 993.</source>
        <translation>Die sichere Verbindung mit %1 konnte nicht hergestellt werden: Dieser Port spricht nicht von Anfang an TLS. Wählen Sie für diesen Port STARTTLS, oder SSL/TLS mit Port 993.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: the server agreed to STARTTLS, then went on without TLS.</source>
        <translation>Die sichere Verbindung mit %1 konnte nicht hergestellt werden: Der Server hat STARTTLS zugestimmt und dann ohne TLS weitergemacht.</translation>
    </message>
    <message>
        <source>The mailbox server %1 closed the connection.</source>
        <translation>Der Postfach-Server %1 hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The mailbox server %1 could not be reached: %2.</source>
        <translation>Der Postfach-Server %1 war nicht erreichbar: %2.</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not greet. If this port speaks TLS from the start (usually 993), choose SSL/TLS.</source>
        <translation>Der Postfach-Server %1 hat nicht gegrüßt. Wenn dieser Port von Anfang an TLS spricht (meist 993), wählen Sie SSL/TLS.</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not answer in time.</source>
        <translation>Der Postfach-Server %1 hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The mailbox server %1 took more than %2 seconds over one answer; the connection was ended.</source>
        <translation>Der Postfach-Server %1 hat für eine Antwort mehr als %2 Sekunden gebraucht; die Verbindung wurde beendet.</translation>
    </message>
    <message>
        <source>The mailbox server %1 refused the connection: %2</source>
        <translation>Der Postfach-Server %1 hat die Verbindung abgelehnt: %2</translation>
    </message>
    <message>
        <source>Greeting: %1</source>
        <translation>Begrüßung: %1</translation>
    </message>
    <message>
        <source>The mailbox server %1 signed in before the connection was secure.</source>
        <translation>Der Postfach-Server %1 hat die Anmeldung vorgenommen, bevor die Verbindung sicher war.</translation>
    </message>
    <message>
        <source>The mailbox server %1 asked for more where nothing follows.</source>
        <translation>Der Postfach-Server %1 hat nach mehr gefragt, wo nichts mehr folgt.</translation>
    </message>
    <message>
        <source>The mailbox server %1 listed more than %2 new messages, more than a mailbox holds; the connection was ended.</source>
        <translation>Der Postfach-Server %1 hat mehr als %2 neue Nachrichten aufgeführt, mehr als ein Postfach enthält; die Verbindung wurde beendet.</translation>
    </message>
    <message>
        <source>The mailbox server %1 does not offer STARTTLS, so the connection cannot be made secure.</source>
        <translation>Der Postfach-Server %1 bietet kein STARTTLS an, daher kann die Verbindung nicht gesichert werden.</translation>
    </message>
    <message>
        <source>Sign-in: none asked for.</source>
        <translation>Anmeldung: keine verlangt.</translation>
    </message>
    <message>
        <source>The mailbox server %1 offers no sign-in this program can use here.</source>
        <translation>Der Postfach-Server %1 bietet keine Anmeldung an, die dieses Programm hier verwenden kann.</translation>
    </message>
    <message>
        <source>The mailbox server %1 accepts only plain-letter user names and passwords (LOGIN), and these are not.</source>
        <translation>Der Postfach-Server %1 nimmt nur Benutzernamen und Passwörter aus einfachen Buchstaben an (LOGIN), und diese sind es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder name.</source>
        <translation>&quot;%1&quot; ist kein Ordnername.</translation>
    </message>
    <message>
        <source>The mailbox server %1 cannot move messages (it offers neither MOVE nor UIDPLUS).</source>
        <translation>Der Postfach-Server %1 kann keine Nachrichten verschieben (er bietet weder MOVE noch UIDPLUS an).</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not say what it offers: %2</source>
        <translation>Der Postfach-Server %1 hat nicht gesagt, was er anbietet: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 refused STARTTLS: %2</source>
        <translation>Der Postfach-Server %1 hat STARTTLS abgelehnt: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 refused the sign-in: %2</source>
        <translation>Der Postfach-Server %1 hat die Anmeldung abgelehnt: %2</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Angemeldet als %1.</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not list its folders: %2</source>
        <translation>Der Postfach-Server %1 hat seine Ordner nicht aufgeführt: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 marks no folder as the Sent folder; choose one in the mailbox settings.</source>
        <translation>Der Postfach-Server %1 kennzeichnet keinen Ordner als Ordner „Gesendet“; wählen Sie einen in den Postfach-Einstellungen.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be opened: %2</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Folder &quot;%1&quot; opened read-only.</source>
        <translation>Ordner &quot;%1&quot; schreibgeschützt geöffnet.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; changed since it was read; nothing was moved.</source>
        <translation>Der Ordner &quot;%1&quot; wurde seit dem Lesen geändert; es wurde nichts verschoben.</translation>
    </message>
    <message>
        <source>The mailbox server %1 could not list the new messages: %2</source>
        <translation>Der Postfach-Server %1 konnte die neuen Nachrichten nicht aufführen: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 could not give the messages: %2</source>
        <translation>Der Postfach-Server %1 konnte die Nachrichten nicht liefern: %2</translation>
    </message>
    <message>
        <source>The messages could not be moved to &quot;%1&quot;: %2</source>
        <translation>Die Nachrichten konnten nicht nach &quot;%1&quot; verschoben werden: %2</translation>
    </message>
    <message>
        <source>The copy could not be put in &quot;%1&quot;: %2</source>
        <translation>Die Kopie konnte nicht in &quot;%1&quot; abgelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import Recipients</source>
        <translation>Empfänger importieren</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>First &amp;row holds column names</source>
        <translation>Erste &amp;Zeile enthält Spaltennamen</translation>
    </message>
    <message>
        <source>En&amp;coding:</source>
        <translation>&amp;Kodierung:</translation>
    </message>
    <message>
        <source>Deli&amp;miter:</source>
        <translation>&amp;Trennzeichen:</translation>
    </message>
    <message>
        <source>A column with whole names, split at the last blank: &quot;Anna Marie Dupont&quot; gives the first name &quot;Anna Marie&quot; and the last name &quot;Dupont&quot;. Used for the names no column is chosen for.</source>
        <translation>Eine Spalte mit ganzen Namen, geteilt am letzten Leerzeichen: „Anna Marie Dupont“ ergibt den Vornamen „Anna Marie“ und den Nachnamen „Dupont“. Verwendet für die Namen, für die keine Spalte gewählt ist.</translation>
    </message>
    <message>
        <source>&amp;E-Mail Address:</source>
        <translation>&amp;E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>&amp;First Name:</source>
        <translation>&amp;Vorname:</translation>
    </message>
    <message>
        <source>&amp;Last Name:</source>
        <translation>&amp;Nachname:</translation>
    </message>
    <message>
        <source>F&amp;ull Name:</source>
        <translation>&amp;Ganzer Name:</translation>
    </message>
    <message>
        <source>Other columns, kept as fields of the list</source>
        <translation>Weitere Spalten, als Felder der Liste übernommen</translation>
    </message>
    <message>
        <source>Keep as field</source>
        <translation>Als Feld übernehmen</translation>
    </message>
    <message>
        <source>Column in the file</source>
        <translation>Spalte in der Datei</translation>
    </message>
    <message>
        <source>First value</source>
        <translation>Erster Wert</translation>
    </message>
    <message>
        <source>Untick a column to leave it out; type over a name to rename the field. The fields can be merged into the message as {Name}.</source>
        <translation>Entfernen Sie das Häkchen bei einer Spalte, um sie auszulassen; überschreiben Sie einen Namen, um das Feld umzubenennen. Die Felder können als {Name} in die Nachricht eingefügt werden.</translation>
    </message>
    <message>
        <source>Other c&amp;olumns, kept as fields of the list (merged as {Name}):</source>
        <translation>&amp;Weitere Spalten, als Felder der Liste übernommen (eingefügt als {Name}):</translation>
    </message>
    <message>
        <source>Preview of the first rows as they will be imported</source>
        <translation>Vorschau der ersten Zeilen, wie sie importiert werden</translation>
    </message>
    <message>
        <source>Show only the rows that will be s&amp;kipped</source>
        <translation>Nur die &amp;übersprungenen Zeilen zeigen</translation>
    </message>
    <message>
        <source>Sa&amp;ve Skipped Rows...</source>
        <translation>Übersprungene Zeilen &amp;speichern...</translation>
    </message>
    <message>
        <source>Writes the rows that will be skipped, with their line numbers and why, to a CSV file you can correct and import</source>
        <translation>Schreibt die Zeilen, die übersprungen werden, mit ihren Zeilennummern und dem Grund in eine CSV-Datei, die Sie korrigieren und importieren können</translation>
    </message>
    <message>
        <source>Skip rows &amp;with invalid addresses</source>
        <translation>Zeilen mit ungültigen &amp;Adressen überspringen</translation>
    </message>
    <message>
        <source>Skip &amp;duplicates</source>
        <translation>&amp;Doppelte überspringen</translation>
    </message>
    <message>
        <source>Re&amp;place the list</source>
        <translation>Liste e&amp;rsetzen</translation>
    </message>
    <message>
        <source>&amp;Add to the list</source>
        <translation>Zur Liste &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Invalid address: skipped</source>
        <translation>Ungültige Adresse: übersprungen</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>Duplicate: skipped</source>
        <translation>Doppelt: übersprungen</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Karte %1</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>The rows that will be skipped, with their places in the file</source>
        <translation>Die Zeilen, die übersprungen werden, mit ihrer Stelle in der Datei</translation>
    </message>
    <message>
        <source>No row will be skipped.</source>
        <translation>Keine Zeile wird übersprungen.</translation>
    </message>
    <message>
        <source>Save Skipped Rows</source>
        <translation>Übersprungene Zeilen speichern</translation>
    </message>
    <message>
        <source>-skipped.csv</source>
        <translation>-übersprungen.csv</translation>
    </message>
    <message>
        <source>The skipped rows could not be saved as %1: %2</source>
        <translation>Die übersprungenen Zeilen konnten nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 skipped rows were saved as %2. Correct them there, then import that file.</source>
        <translation>%1 übersprungene Zeilen wurden als %2 gespeichert. Korrigieren Sie sie dort und importieren Sie dann diese Datei.</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Komma (,)</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Semikolon (;)</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Vertical bar (|)</source>
        <translation>Senkrechter Strich (|)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keines)</translation>
    </message>
    <message numerus="yes">
        <source>(%Ln more field(s))</source>
        <translation>
            <numerusform>(%Ln weiteres Feld)</numerusform>
            <numerusform>(%Ln weitere Felder)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In the first %Ln row(s)</source>
        <translation>
            <numerusform>In der ersten Zeile</numerusform>
            <numerusform>In den ersten %Ln Zeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s)</source>
        <translation>
            <numerusform>%Ln Zeile</numerusform>
            <numerusform>%Ln Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 valid, %3, %4.</source>
        <translation>%1: %2 gültig, %3, %4.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln invalid address(es)</source>
        <translation>
            <numerusform>%Ln ungültige Adresse</numerusform>
            <numerusform>%Ln ungültige Adressen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate(s)</source>
        <translation>
            <numerusform>%Ln Duplikat</numerusform>
            <numerusform>%Ln Duplikate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them will be imported; the rest is counted when importing.</source>
        <translation>
            <numerusform>Davon wird %Ln importiert; der Rest wird beim Importieren gezählt.</numerusform>
            <numerusform>Davon werden %Ln importiert; der Rest wird beim Importieren gezählt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln will be imported.</source>
        <translation>
            <numerusform>Zu importieren: %Ln.</numerusform>
            <numerusform>Zu importieren: %Ln.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LaterSending</name>
    <message>
        <source>&amp;Start Now</source>
        <translation>Jetzt &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Cancel the Schedule</source>
        <translation>Zeitplan &amp;aufheben</translation>
    </message>
    <message>
        <source>Vardelo</source>
        <translation>Vardelo</translation>
    </message>
    <message>
        <source>It will not start unless the program is running then. Keep the program running in the background?</source>
        <translation>Der Versand beginnt nur, wenn das Programm dann läuft. Soll das Programm im Hintergrund weiterlaufen?</translation>
    </message>
    <message>
        <source>Keep Running in the &amp;Background</source>
        <translation>Im &amp;Hintergrund weiterlaufen</translation>
    </message>
    <message>
        <source>E&amp;xit Anyway</source>
        <translation>Trotzdem &amp;beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vardelo: a batch is scheduled</source>
        <translation>Vardelo: ein Versand ist geplant</translation>
    </message>
</context>
<context>
    <name>MailPage</name>
    <message>
        <source>Subject: </source>
        <translation>Betreff: </translation>
    </message>
    <message>
        <source>Message: </source>
        <translation>Nachricht: </translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>L&amp;aden</translation>
    </message>
    <message>
        <source>Fi&amp;eld</source>
        <translation>Fe&amp;ld</translation>
    </message>
    <message>
        <source>Insert field</source>
        <translation>Feld einfügen</translation>
    </message>
    <message>
        <source>Inserts a merge field, filled in for each recipient</source>
        <translation>Fügt ein Serienbrief-Feld ein, das für jeden Empfänger ausgefüllt wird</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Atta&amp;ch...</source>
        <translation>Anhan&amp;g...</translation>
    </message>
    <message>
        <source>Adds files that go with every message</source>
        <translation>Fügt Dateien hinzu, die mit jeder Nachricht mitgehen</translation>
    </message>
    <message>
        <source>Shows the message as each recipient will receive it</source>
        <translation>Zeigt die Nachricht so, wie jeder Empfänger sie erhalten wird</translation>
    </message>
    <message>
        <source>Mailin&amp;g</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Starts a new mailing, or opens or saves one as a file</source>
        <translation>Beginnt eine neue Aussendung, oder öffnet oder speichert eine als Datei</translation>
    </message>
    <message>
        <source>&amp;New Mailing</source>
        <translation>&amp;Neue Aussendung</translation>
    </message>
    <message>
        <source>&amp;Open Mailing...</source>
        <translation>Aussendung ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Mailing As...</source>
        <translation>Aussendung speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Send &amp;Later...</source>
        <translation>Sp&amp;äter senden...</translation>
    </message>
    <message>
        <source>Attachment per &amp;Recipient...</source>
        <translation>Anhang pro &amp;Empfänger...</translation>
    </message>
    <message>
        <source>&amp;Do-Not-Mail List...</source>
        <translation>&amp;Sperrliste...</translation>
    </message>
    <message>
        <source>Check Mail&amp;box...</source>
        <translation>&amp;Postfach prüfen...</translation>
    </message>
    <message>
        <source>Language of the &amp;Messages</source>
        <translation>Sp&amp;rache der Nachrichten</translation>
    </message>
</context>
<context>
    <name>MailTransfer</name>
    <message>
        <source>A transfer is already under way.</source>
        <translation>Es läuft bereits eine Übertragung.</translation>
    </message>
</context>
<context>
    <name>MailboxCheck</name>
    <message>
        <source>a delay: the server goes on trying</source>
        <translation>eine Verzögerung: Der Server versucht es weiter</translation>
    </message>
    <message>
        <source>no message was sent to this address</source>
        <translation>An diese Adresse wurde keine Nachricht gesendet</translation>
    </message>
    <message>
        <source>the report does not say which message it answers</source>
        <translation>Der Bericht sagt nicht, auf welche Nachricht er antwortet</translation>
    </message>
    <message>
        <source>not a message this program sent</source>
        <translation>keine Nachricht, die dieses Programm gesendet hat</translation>
    </message>
    <message>
        <source>reported for %1</source>
        <translation>gemeldet für %1</translation>
    </message>
    <message>
        <source>already on the do-not-mail list</source>
        <translation>bereits auf der Sperrliste</translation>
    </message>
    <message>
        <source>mailbox %1, UID %2, from %3: %4</source>
        <translation>Postfach %1, UID %2, von %3: %4</translation>
    </message>
    <message>
        <source>applied</source>
        <translation>übernommen</translation>
    </message>
</context>
<context>
    <name>MailboxDialog</name>
    <message>
        <source>bounced</source>
        <translation>unzustellbar</translation>
    </message>
    <message>
        <source>delayed</source>
        <translation>verzögert</translation>
    </message>
    <message>
        <source>complained</source>
        <translation>Beschwerde</translation>
    </message>
    <message>
        <source>unsubscribed</source>
        <translation>abgemeldet</translation>
    </message>
    <message>
        <source>Check Mailbox</source>
        <translation>Postfach prüfen</translation>
    </message>
    <message>
        <source>Reads the new messages in the mailbox that bounces, complaints and unsubscribe requests come back to, without changing it, and shows what they are about. Nothing is added to the do-not-mail list until you choose Apply.</source>
        <translation>Liest die neuen Nachrichten in dem Postfach, an das Rückläufer, Beschwerden und Abmeldewünsche zurückgehen, ohne es zu ändern, und zeigt, worum es darin geht. Nichts kommt auf die Sperrliste, bevor Sie „Übernehmen“ wählen.</translation>
    </message>
    <message>
        <source>imap.example.org</source>
        <translation>imap.example.org</translation>
    </message>
    <message>
        <source>SSL/TLS</source>
        <translation>SSL/TLS</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Sign in with the acc&amp;ount the mail server uses (Microsoft, Google)</source>
        <translation>Mit dem K&amp;onto anmelden, das der Mail-Server verwendet (Microsoft, Google)</translation>
    </message>
    <message>
        <source>Uses the account sign-in set under Security... on the Options page instead of a password</source>
        <translation>Verwendet statt eines Passworts die Kontoanmeldung, die unter „Sicherheit...“ auf der Seite „Optionen“ eingestellt ist</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>T&amp;rust Certificate...</source>
        <translation>Zert&amp;ifikat vertrauen...</translation>
    </message>
    <message>
        <source>&amp;Check Mailbox</source>
        <translation>Postfach p&amp;rüfen</translation>
    </message>
    <message>
        <source>Mailbox</source>
        <translation>Postfach</translation>
    </message>
    <message>
        <source>IMAP &amp;server:</source>
        <translation>IMAP-&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Securit&amp;y:</source>
        <translation>Sic&amp;herheit:</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Benutzer:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>Or&amp;dner:</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>Server&apos;s Words</source>
        <translation>Worte des Servers</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>&amp;Move handled messages to a folder:</source>
        <translation>Bearbeitete Nachrichten in einen Ordner &amp;verschieben:</translation>
    </message>
    <message>
        <source>Put a copy of what is sent &amp;in the folder:</source>
        <translation>Eine &amp;Kopie des Gesendeten ablegen im Ordner:</translation>
    </message>
    <message>
        <source>the one the server marks as Sent</source>
        <translation>„Gesendet“ des Servers</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Adds the ticked addresses to the do-not-mail list</source>
        <translation>Nimmt die angekreuzten Adressen in die Sperrliste auf</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>The handled messages were not moved: %1</source>
        <translation>Die bearbeiteten Nachrichten wurden nicht verschoben: %1</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The check was stopped. Nothing was applied; the next check reads these messages again.</source>
        <translation>Die Prüfung wurde abgebrochen. Nichts wurde übernommen; die nächste Prüfung liest diese Nachrichten erneut.</translation>
    </message>
    <message>
        <source>Moving was stopped; some handled messages may still be in the folder read.</source>
        <translation>Das Verschieben wurde abgebrochen; einige bearbeitete Nachrichten sind möglicherweise noch im gelesenen Ordner.</translation>
    </message>
    <message>
        <source>The connection test was stopped.</source>
        <translation>Der Verbindungstest wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The password could not be kept in the keyring: %1</source>
        <translation>Das Passwort konnte nicht im Schlüsselbund gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Type the mailbox&apos;s IMAP server and port first.</source>
        <translation>Geben Sie zuerst den IMAP-Server und den Port des Postfachs ein.</translation>
    </message>
    <message>
        <source>Connecting to %1, port %2...</source>
        <translation>Verbindung mit %1, Port %2, wird hergestellt...</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>Die Verbindung funktioniert.</translation>
    </message>
    <message>
        <source>Trust this certificate for %1, port %2, although it could not be verified? Only do so if you know it is your server&apos;s.

%3</source>
        <translation>&quot;Diesem Zertifikat für %1, Port %2, vertrauen, obwohl es nicht geprüft werden konnte? Tun Sie das nur, wenn Sie wissen, dass es das Ihres Servers ist.

%3&quot;</translation>
    </message>
    <message>
        <source>This certificate is now trusted for this server and port; a different one will be refused again.</source>
        <translation>Diesem Zertifikat wird jetzt für diesen Server und Port vertraut; ein anderes wird wieder abgelehnt.</translation>
    </message>
    <message>
        <source>Reading the new messages in %1 on %2...</source>
        <translation>Die neuen Nachrichten in %1 auf %2 werden gelesen...</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(unbekannt)</translation>
    </message>
    <message>
        <source>From %1: %2</source>
        <translation>Von %1: %2</translation>
    </message>
    <message>
        <source>Showing what was found: %1 of %2...</source>
        <translation>Gefundenes wird angezeigt: %1 von %2...</translation>
    </message>
    <message>
        <source>No new messages since the last check.</source>
        <translation>Keine neuen Nachrichten seit der letzten Prüfung.</translation>
    </message>
    <message>
        <source>Only the first %1 findings are shown.</source>
        <translation>Nur die ersten %1 Ergebnisse werden angezeigt.</translation>
    </message>
    <message>
        <source>Nothing to apply; the next check reads only newer messages.</source>
        <translation>Nichts zu übernehmen; die nächste Prüfung liest nur neuere Nachrichten.</translation>
    </message>
    <message>
        <source>Moving the handled messages...</source>
        <translation>Die bearbeiteten Nachrichten werden verschoben...</translation>
    </message>
    <message>
        <source>one copy of the mailing</source>
        <translation>eine Kopie der Aussendung</translation>
    </message>
    <message>
        <source>a copy of each message</source>
        <translation>eine Kopie jeder Nachricht</translation>
    </message>
    <message>
        <source>Copies of a batch</source>
        <translation>Kopien eines Versands</translation>
    </message>
    <message>
        <source>A copy of each message puts every recipient&apos;s message, merged fields and all, in the folder; a batch of more than %1 asks first.</source>
        <translation>Eine Kopie jeder Nachricht legt die Nachricht jedes Empfängers mit allen eingesetzten Feldern im Ordner ab; bei einem Versand an mehr als %1 wird vorher gefragt.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln handled message(s) moved to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%Ln bearbeitete Nachricht nach &quot;%1&quot; verschoben.</numerusform>
            <numerusform>%Ln bearbeitete Nachrichten nach &quot;%1&quot; verschoben.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln new message(s) read</source>
        <translation>
            <numerusform>%Ln neue Nachricht gelesen</numerusform>
            <numerusform>%Ln neue Nachrichten gelesen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bounce(s)</source>
        <translation>
            <numerusform>%Ln Rückläufer</numerusform>
            <numerusform>%Ln Rückläufer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln complaint(s)</source>
        <translation>
            <numerusform>%Ln Beschwerde</numerusform>
            <numerusform>%Ln Beschwerden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unsubscribe request(s)</source>
        <translation>
            <numerusform>%Ln Abmeldewunsch</numerusform>
            <numerusform>%Ln Abmeldewünsche</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln delay(s)</source>
        <translation>
            <numerusform>%Ln Verzögerung</numerusform>
            <numerusform>%Ln Verzögerungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln other message(s) left alone</source>
        <translation>
            <numerusform>%Ln andere Nachricht nicht angetastet</numerusform>
            <numerusform>%Ln andere Nachrichten nicht angetastet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln more message(s) wait(s) for the next check.</source>
        <translation>
            <numerusform>%Ln weitere Nachricht wartet auf die nächste Prüfung.</numerusform>
            <numerusform>%Ln weitere Nachrichten warten auf die nächste Prüfung.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) added to the do-not-mail list.</source>
        <translation>
            <numerusform>%Ln Adresse in die Sperrliste aufgenommen.</numerusform>
            <numerusform>%Ln Adressen in die Sperrliste aufgenommen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MailboxReadState</name>
    <message>
        <source>How far the mailbox was read could not be kept (%1).</source>
        <translation>Wie weit das Postfach gelesen wurde, konnte nicht gespeichert werden (%1).</translation>
    </message>
</context>
<context>
    <name>MailingFile</name>
    <message>
        <source>It is not a Vardelo mailing file, or it is damaged (%1).</source>
        <translation>Dies ist keine Vardelo-Aussendungsdatei, oder sie ist beschädigt (%1).</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>it is far larger than a mailing</source>
        <translation>Sie ist viel größer als eine Aussendung</translation>
    </message>
    <message>
        <source>no mailing format named</source>
        <translation>kein Aussendungsformat angegeben</translation>
    </message>
    <message>
        <source>no version number</source>
        <translation>keine Versionsnummer</translation>
    </message>
    <message>
        <source>It was saved by a newer version of Vardelo (mailing format %1; this version reads format %2). Open it with the newer version.</source>
        <translation>Sie wurde von einer neueren Version von Vardelo gespeichert (Aussendungsformat %1; diese Version liest Format %2). Öffnen Sie sie mit der neueren Version.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not what it should be</source>
        <translation>&quot;%1&quot; ist nicht so, wie es sein sollte</translation>
    </message>
</context>
<context>
    <name>MailingKeeper</name>
    <message>
        <source>The mailing kept from the last run could not be read: %1 %2</source>
        <translation>Die vom letzten Lauf aufbewahrte Aussendung konnte nicht gelesen werden: %1 %2</translation>
    </message>
    <message>
        <source>the copy kept beside it, as it was at %1, is on the Mail page.</source>
        <translation>Die daneben aufbewahrte Kopie, Stand %1, ist auf der Seite „Nachricht“.</translation>
    </message>
    <message>
        <source>It was moved to %1; the Mail page starts empty.</source>
        <translation>Sie wurde nach %1 verschoben; die Seite „Nachricht“ beginnt leer.</translation>
    </message>
    <message>
        <source>The Mail page starts empty.</source>
        <translation>Die Seite „Nachricht“ beginnt leer.</translation>
    </message>
    <message>
        <source>The mailing on the Mail page could not be kept in %1 (%2). Use Save Mailing As... to keep a copy.</source>
        <translation>Die Aussendung auf der Seite „Nachricht“ konnte nicht in %1 aufbewahrt werden (%2). Sichern Sie mit „Aussendung speichern unter...“ eine Kopie.</translation>
    </message>
    <message>
        <source>It was moved to %1; the copy kept beside it, as it was at %2, is on the Mail page.</source>
        <translation>Sie wurde nach %1 verschoben; die daneben aufbewahrte Kopie, Stand %2, ist auf der Seite „Nachricht“.</translation>
    </message>
</context>
<context>
    <name>MergeBranches</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Conditions: %1</source>
        <translation>Bedingungen: %1</translation>
    </message>
</context>
<context>
    <name>MessageAttachments</name>
    <message>
        <source>The attachment &quot;%1&quot; cannot be read: %2. Nothing was sent; attach it again or remove it on the Mail page.</source>
        <translation>Der Anhang &quot;%1&quot; kann nicht gelesen werden: %2. Es wurde nichts gesendet; hängen Sie ihn erneut an oder entfernen Sie ihn auf der Seite „Nachricht“.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s)</source>
        <translation>
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Byte</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Trust This Certificate</source>
        <translation>Diesem Zertifikat &amp;vertrauen</translation>
    </message>
    <message>
        <source>Do &amp;Not Trust</source>
        <translation>&amp;Nicht vertrauen</translation>
    </message>
    <message>
        <source>Error %1 occurred in %2:<byte value="xd"/>%3!</source>
        <translation>Fehler %1 in %2:<byte value="xd"/>%3!</translation>
    </message>
</context>
<context>
    <name>MessageEditor</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Alternative text (read where pictures are not shown):</source>
        <translation>Alternativtext (wird gelesen, wo keine Bilder angezeigt werden):</translation>
    </message>
    <message>
        <source>The picture cannot be put in the message: %1</source>
        <translation>Das Bild kann nicht in die Nachricht eingefügt werden: %1</translation>
    </message>
</context>
<context>
    <name>MessageFile</name>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>this is not a file</source>
        <translation>Dies ist keine Datei</translation>
    </message>
</context>
<context>
    <name>MessagePictures</name>
    <message>
        <source>[picture]</source>
        <translation>[Bild]</translation>
    </message>
    <message>
        <source>[picture: %1]</source>
        <translation>[Bild: %1]</translation>
    </message>
    <message>
        <source>It is not a picture Vardelo can read (%1).</source>
        <translation>Dies ist kein Bild, das Vardelo lesen kann (%1).</translation>
    </message>
    <message>
        <source>The picture is empty.</source>
        <translation>Das Bild ist leer.</translation>
    </message>
</context>
<context>
    <name>MessagePreview</name>
    <message>
        <source>This message cannot be sent: %1</source>
        <translation>Diese Nachricht kann nicht gesendet werden: %1</translation>
    </message>
    <message>
        <source>multipart/related: HTML and its pictures</source>
        <translation>multipart/related: HTML und seine Bilder</translation>
    </message>
    <message>
        <source>multipart/mixed (the text and the attachments)</source>
        <translation>multipart/mixed (der Text und die Anhänge)</translation>
    </message>
    <message>
        <source>multipart/mixed (multipart/alternative: the plain text and %1; the attachments)</source>
        <translation>multipart/mixed (multipart/alternative: der reine Text und %1; die Anhänge)</translation>
    </message>
    <message>
        <source>multipart/alternative (the plain text and %1)</source>
        <translation>multipart/alternative (der reine Text und %1)</translation>
    </message>
</context>
<context>
    <name>MimeAttachment</name>
    <message>
        <source>it is not a file</source>
        <translation>Es ist keine Datei</translation>
    </message>
    <message>
        <source>it no longer exists</source>
        <translation>Es existiert nicht mehr</translation>
    </message>
</context>
<context>
    <name>OAuthProvider</name>
    <message>
        <source>account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Microsoft account</source>
        <translation>Microsoft-Konto</translation>
    </message>
    <message>
        <source>Google account</source>
        <translation>Google-Konto</translation>
    </message>
</context>
<context>
    <name>OptionsPage</name>
    <message>
        <source>Sender Information</source>
        <translation>Absenderangaben</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation:</translation>
    </message>
    <message>
        <source>E-Mail Address:</source>
        <translation>E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>SMTP Mail Server</source>
        <translation>SMTP-Mail-Server</translation>
    </message>
    <message>
        <source>Server Name:</source>
        <translation>Servername:</translation>
    </message>
    <message>
        <source>Server Port:</source>
        <translation>Server-Port:</translation>
    </message>
    <message>
        <source>&amp;Use Default</source>
        <translation>Standa&amp;rd</translation>
    </message>
    <message>
        <source>Se&amp;curity...</source>
        <translation>Si&amp;cherheit...</translation>
    </message>
    <message>
        <source>Sen&amp;ding...</source>
        <translation>&amp;Versand...</translation>
    </message>
    <message>
        <source>The language of the program&apos;s windows and help; it changes at the next start</source>
        <translation>Die Sprache der Fenster und der Hilfe; sie wechselt beim nächsten Start</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>Spr&amp;ache:</translation>
    </message>
</context>
<context>
    <name>PartSendCommands</name>
    <message>
        <source>Sends the message to the rows selected in the list, and to no other</source>
        <translation>Sendet die Nachricht an die in der Liste ausgewählten Zeilen und an niemanden sonst</translation>
    </message>
    <message>
        <source>Sends the message to the rows the list shows now (found, or narrowed to a value)</source>
        <translation>Sendet die Nachricht an die Zeilen, die die Liste gerade zeigt (gefunden oder auf einen Wert eingeschränkt)</translation>
    </message>
    <message>
        <source>Send to the %1 Selec&amp;ted</source>
        <translation>An die %1 &amp;Ausgewählten senden</translation>
    </message>
    <message>
        <source>Send to the Selec&amp;ted</source>
        <translation>An die &amp;Ausgewählten senden</translation>
    </message>
    <message>
        <source>Send to the %1 Sho&amp;wn</source>
        <translation>An die %1 An&amp;gezeigten senden</translation>
    </message>
    <message>
        <source>Send to the Sho&amp;wn</source>
        <translation>An die An&amp;gezeigten senden</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>Waiting for the system keyring...</source>
        <translation>Warten auf den Schlüsselbund des Systems...</translation>
    </message>
    <message>
        <source>no password is stored</source>
        <translation>Es ist kein Passwort gespeichert</translation>
    </message>
    <message>
        <source>no keyring service is running on this system</source>
        <translation>Auf diesem System läuft kein Schlüsselbund-Dienst</translation>
    </message>
    <message>
        <source>the keyring did not allow it (it may be locked, or the request was declined)</source>
        <translation>Der Schlüsselbund hat es nicht erlaubt (er ist vielleicht gesperrt, oder die Anfrage wurde abgelehnt)</translation>
    </message>
    <message>
        <source>the keyring has no unlocked default keyring to keep it in; create or unlock one in the system&apos;s password manager</source>
        <translation>Der Schlüsselbund hat keinen entsperrten Standard-Schlüsselbund, um es aufzubewahren; legen Sie in der Passwortverwaltung des Systems einen an oder entsperren Sie einen</translation>
    </message>
    <message>
        <source>the keyring could not do it</source>
        <translation>Der Schlüsselbund konnte es nicht tun</translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>Formatted message</source>
        <translation>Formatierte Nachricht</translation>
    </message>
    <message>
        <source>Plain text of the message</source>
        <translation>Reiner Text der Nachricht</translation>
    </message>
    <message>
        <source>&amp;Formatted</source>
        <translation>&amp;Formatiert</translation>
    </message>
    <message>
        <source>Plain Te&amp;xt</source>
        <translation>&amp;Reiner Text</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>Anhänge:</translation>
    </message>
    <message>
        <source>Show &amp;Headers</source>
        <translation>&amp;Kopfzeilen zeigen</translation>
    </message>
    <message>
        <source>Address or name</source>
        <translation>Adresse oder Name</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>S&amp;uchen:</translation>
    </message>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Vorherige</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Nächste &gt;</translation>
    </message>
    <message>
        <source>Next &amp;Different</source>
        <translation>Nächste &amp;andere</translation>
    </message>
    <message>
        <source>Shows the next recipient whose message takes other conditional text</source>
        <translation>Zeigt den nächsten Empfänger, dessen Nachricht einen anderen bedingten Text enthält</translation>
    </message>
    <message>
        <source>&amp;Selected Row</source>
        <translation>Ausge&amp;wählte Zeile</translation>
    </message>
    <message>
        <source>Send &amp;Test to Me</source>
        <translation>&amp;Test an mich senden</translation>
    </message>
    <message>
        <source>Sends this message to your own e-mail address (Options page) through your server; nobody on the list receives it.</source>
        <translation>Sendet diese Nachricht über Ihren Server an Ihre eigene E-Mail-Adresse (Seite „Optionen“); niemand auf der Liste erhält sie.</translation>
    </message>
    <message>
        <source>&amp;Selected Row (%1)</source>
        <translation>Ausge&amp;wählte Zeile (%1)</translation>
    </message>
    <message>
        <source>The recipient list is empty.</source>
        <translation>Die Empfängerliste ist leer.</translation>
    </message>
    <message>
        <source>As %1 will receive it (%2 of %3):</source>
        <translation>So wird %1 sie erhalten (%2 von %3):</translation>
    </message>
    <message>
        <source>This message goes as plain text only</source>
        <translation>Diese Nachricht geht nur als reiner Text</translation>
    </message>
    <message>
        <source>Every recipient on the list gets the same conditional text.</source>
        <translation>Jeder Empfänger auf der Liste erhält denselben bedingten Text.</translation>
    </message>
</context>
<context>
    <name>ProgramLanguage</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>ProgressBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>waiting for the keyring was cancelled</source>
        <translation>Das Warten auf den Schlüsselbund wurde abgebrochen</translation>
    </message>
    <message>
        <source>the keyring did not answer</source>
        <translation>Der Schlüsselbund hat nicht geantwortet</translation>
    </message>
</context>
<context>
    <name>QtDnsResolver</name>
    <message>
        <source>the name server did not answer in time for %1</source>
        <translation>Der Namensserver hat für %1 nicht rechtzeitig geantwortet</translation>
    </message>
</context>
<context>
    <name>RecipientAttachment</name>
    <message>
        <source>is outside the folder for attachments (%1)</source>
        <translation>liegt außerhalb des Ordners für Anhänge (%1)</translation>
    </message>
    <message>
        <source>the name leads out of the folder for attachments</source>
        <translation>Der Name führt aus dem Ordner für Anhänge hinaus</translation>
    </message>
    <message>
        <source>not found (%1)</source>
        <translation>nicht gefunden (%1)</translation>
    </message>
    <message>
        <source>leads out of the folder for attachments through a link (%1)</source>
        <translation>führt über eine Verknüpfung aus dem Ordner für Anhänge hinaus (%1)</translation>
    </message>
    <message>
        <source>not a file (%1)</source>
        <translation>keine Datei (%1)</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>
• Row %1, %2: &quot;%3&quot; %4</source>
        <translation>
• Zeile %1, %2: &quot;%3&quot; %4</translation>
    </message>
    <message>
        <source>
• and %1 more</source>
        <translation>
• und %1 weitere</translation>
    </message>
    <message>
        <source>

Correct the names on the Recipients page, put the files in place, or choose another folder with Attachment per Recipient... in the Mailing menu of the Mail page.</source>
        <translation>

Korrigieren Sie die Namen auf der Seite „Empfänger“, legen Sie die Dateien an ihren Platz, oder wählen Sie mit „Anhang pro Empfänger...“ im Menü „Datei“ der Seite „Nachricht“ einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The own attachment of %1, &quot;%2&quot;, %3.</source>
        <translation>Der eigene Anhang von %1, &quot;%2&quot;, %3.</translation>
    </message>
    <message>
        <source>The own attachment of %1, &quot;%2&quot;, cannot be read: %3.</source>
        <translation>Der eigene Anhang von %1, &quot;%2&quot;, kann nicht gelesen werden: %3.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s)&apos; own attachment(s) (field &quot;%1&quot;) cannot be used, so nothing was sent:</source>
        <translation>
            <numerusform>Der eigene Anhang von %Ln Empfänger (Feld &quot;%1&quot;) kann nicht verwendet werden, daher wurde nichts gesendet:</numerusform>
            <numerusform>Die eigenen Anhänge von %Ln Empfängern (Feld &quot;%1&quot;) können nicht verwendet werden, daher wurde nichts gesendet:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientAttachmentDialog</name>
    <message>
        <source>Attachment per Recipient</source>
        <translation>Anhang pro Empfänger</translation>
    </message>
    <message>
        <source>Each recipient can get a file of their own beside the attachments every message carries: an invoice, a certificate. Choose the list&apos;s field that names it, as a whole path or as a name in the folder below.</source>
        <translation>Jeder Empfänger kann neben den Anhängen, die jede Nachricht trägt, eine eigene Datei erhalten: eine Rechnung, eine Urkunde. Wählen Sie das Feld der Liste, das sie nennt, als ganzen Pfad oder als Namen im Ordner unten.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keines)</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>&amp;Feld:</translation>
    </message>
    <message>
        <source>F&amp;older:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Folder of the Recipients&apos; Files</source>
        <translation>Ordner der Empfängerdateien</translation>
    </message>
    <message>
        <source>The list has no fields besides the address and the names. Import a table whose column names each recipient&apos;s file.</source>
        <translation>Die Liste hat außer der Adresse und den Namen keine Felder. Importieren Sie eine Tabelle, deren Spalte die Datei jedes Empfängers nennt.</translation>
    </message>
    <message>
        <source>No recipient gets a file of their own.</source>
        <translation>Kein Empfänger erhält eine eigene Datei.</translation>
    </message>
    <message>
        <source>%1 of %2 recipients&apos; files are in place; the largest is %3.</source>
        <translation>%1 von %2 Empfängerdateien sind vorhanden; die größte hat %3.</translation>
    </message>
    <message>
        <source>
• %1: &quot;%2&quot; %3</source>
        <translation>
• %1: &quot;%2&quot; %3</translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) name(s) no file and go(es) without one.</source>
        <translation>
            <numerusform>%Ln Zeile nennt keine Datei und geht ohne eine.</numerusform>
            <numerusform>%Ln Zeilen nennen keine Datei und gehen ohne eine.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cannot be used, and nothing is sent until it/they can:</source>
        <translation>
            <numerusform>%Ln kann nicht verwendet werden, und nichts wird gesendet, bis sie verwendet werden kann:</numerusform>
            <numerusform>%Ln können nicht verwendet werden, und nichts wird gesendet, bis sie verwendet werden können:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientCsv</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>this is a folder</source>
        <translation>Dies ist ein Ordner</translation>
    </message>
</context>
<context>
    <name>RecipientImport</name>
    <message>
        <source>Cannot open</source>
        <translation>Kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>this is not a file</source>
        <translation>Dies ist keine Datei</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>No address</source>
        <translation>Keine Adresse</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
</context>
<context>
    <name>RecipientListFile</name>
    <message>
        <source>Cannot open</source>
        <translation>Kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>this is not a file</source>
        <translation>Dies ist keine Datei</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation>Kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>Es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>this is a folder</source>
        <translation>Dies ist ein Ordner</translation>
    </message>
</context>
<context>
    <name>RecipientListHistory</name>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Remove Duplicates</source>
        <translation>Doppelte entfernen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 wiederholen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>RecipientListModel</name>
    <message>
        <source>On the do-not-mail list (%1): sending passes it by.</source>
        <translation>Auf der Sperrliste (%1): Der Versand übergeht sie.</translation>
    </message>
    <message>
        <source>Duplicate: the same address as row %1.</source>
        <translation>Doppelt: dieselbe Adresse wie Zeile %1.</translation>
    </message>
    <message>
        <source>Not a valid e-mail address: %1</source>
        <translation>Keine gültige E-Mail-Adresse: %1</translation>
    </message>
</context>
<context>
    <name>RecipientListView</name>
    <message>
        <source>Remove D&amp;uplicates</source>
        <translation>&amp;Doppelte entfernen</translation>
    </message>
    <message>
        <source>Removes every row that repeats an earlier row&apos;s address</source>
        <translation>Entfernt jede Zeile, die die Adresse einer früheren Zeile wiederholt</translation>
    </message>
    <message>
        <source>Do-&amp;Not-Mail</source>
        <translation>&amp;Sperrliste</translation>
    </message>
    <message>
        <source>The addresses never mailed, and the mailbox check that finds them</source>
        <translation>Die Adressen, die nie angeschrieben werden, und die Postfachprüfung, die sie findet</translation>
    </message>
    <message>
        <source>Do-Not-Mail &amp;List...</source>
        <translation>&amp;Sperrliste...</translation>
    </message>
    <message>
        <source>Check &amp;Mailbox...</source>
        <translation>&amp;Postfach prüfen...</translation>
    </message>
    <message>
        <source>The list has no fields besides the address and the names</source>
        <translation>Die Liste hat außer der Adresse und den Namen keine Felder</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Alle zeigen</translation>
    </message>
    <message>
        <source>Shows every row of the list again</source>
        <translation>Zeigt wieder jede Zeile der Liste</translation>
    </message>
    <message>
        <source>Shows only the marked rows: invalid, duplicate or on the do-not-mail list</source>
        <translation>Zeigt nur die markierten Zeilen: ungültig, doppelt oder auf der Sperrliste</translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s)</source>
        <translation>
            <numerusform>%Ln Empfänger</numerusform>
            <numerusform>%Ln Empfänger</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln invalid address(es)</source>
        <translation>
            <numerusform>%Ln ungültige Adresse</numerusform>
            <numerusform>%Ln ungültige Adressen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate(s)</source>
        <translation>
            <numerusform>%Ln Duplikat</numerusform>
            <numerusform>%Ln Duplikate</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on the do-not-mail list</source>
        <translation>%1 auf der Sperrliste</translation>
    </message>
    <message>
        <source>%1 shown of %2</source>
        <translation>%1 von %2 angezeigt</translation>
    </message>
    <message>
        <source>only %1 &quot;%2&quot;</source>
        <translation>nur %1 &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>RecipientStore</name>
    <message>
        <source>The saved recipient list could not be read (%1).</source>
        <translation>Die gespeicherte Empfängerliste konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The saved recipient list could not be read from the damaged file, so the list starts empty.</source>
        <translation>Die gespeicherte Empfängerliste konnte nicht aus der beschädigten Datei gelesen werden, daher beginnt die Liste leer.</translation>
    </message>
    <message>
        <source>The recipient list was read back from the damaged file: %1.</source>
        <translation>Die Empfängerliste wurde aus der beschädigten Datei zurückgelesen: %1.</translation>
    </message>
    <message>
        <source>The saved recipient list was damaged. %1 came back as saved.</source>
        <translation>Die gespeicherte Empfängerliste war beschädigt. %1 kamen wie gespeichert zurück.</translation>
    </message>
    <message>
        <source>What could not be read (%1) could not be saved either: %2.</source>
        <translation>Was nicht gelesen werden konnte (%1), konnte auch nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>What could not be read (%1) was made out as well as it could be and saved as %2: check it, and use Import to add what belongs to the list.</source>
        <translation>Was nicht gelesen werden konnte (%1), wurde so gut wie möglich entziffert und als %2 gespeichert: Prüfen Sie es, und fügen Sie mit „Importieren“ hinzu, was zur Liste gehört.</translation>
    </message>
    <message>
        <source>A saved recipient list of %1 is in that file; it cannot be used now and is left as it is, for the next start once the folder %2 can be written.</source>
        <translation>In dieser Datei steht eine gespeicherte Empfängerliste mit %1; sie kann jetzt nicht verwendet werden und bleibt unverändert für den nächsten Start, sobald in den Ordner %2 geschrieben werden kann.</translation>
    </message>
    <message>
        <source>no SQLite handle</source>
        <translation>kein SQLite-Handle</translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s)</source>
        <translation>
            <numerusform>%Ln Empfänger</numerusform>
            <numerusform>%Ln Empfänger</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s)</source>
        <translation>
            <numerusform>%Ln Zeile</numerusform>
            <numerusform>%Ln Zeilen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientsPage</name>
    <message>
        <source>&amp;Insert</source>
        <translation>Ein&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Än&amp;dern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Im&amp;port</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find recipients</source>
        <translation>Empfänger suchen</translation>
    </message>
    <message>
        <source>Shows only the recipients whose address or name holds this text</source>
        <translation>Zeigt nur die Empfänger, deren Adresse oder Name diesen Text enthält</translation>
    </message>
</context>
<context>
    <name>RefusalAdvice</name>
    <message>
        <source>The account&apos;s daily sending limit is reached (a Gmail account may send 500 messages a day, Google Workspace 2,000). Wait a day, then press Send and choose Continue; a daily limit under Sending... halts the batch before the provider refuses.</source>
        <translation>Das tägliche Versandlimit des Kontos ist erreicht (ein Gmail-Konto darf 500 Nachrichten am Tag senden, Google Workspace 2.000). Warten Sie einen Tag, klicken Sie dann auf „Senden“ und wählen Sie „Fortsetzen“; ein Tageslimit unter „Versand...“ hält den Versand an, bevor der Anbieter ablehnt.</translation>
    </message>
    <message>
        <source>The message is not authenticated: the sender&apos;s domain has no SPF or DKIM record that passes for this server. Send through the mail server of your address&apos;s own domain, or ask whoever runs the domain to publish SPF and DKIM records for the server you send through.</source>
        <translation>Die Nachricht ist nicht authentifiziert: Die Domain des Absenders hat keinen SPF- oder DKIM-Eintrag, der für diesen Server gilt. Senden Sie über den Mail-Server der eigenen Domain Ihrer Adresse, oder bitten Sie den Betreiber der Domain, SPF- und DKIM-Einträge für den Server zu veröffentlichen, über den Sie senden.</translation>
    </message>
    <message>
        <source>The From address&apos;s domain lacks the SPF, DKIM and DMARC records the provider demands of bulk senders. Ask whoever runs the domain to publish all three, aligned with the From address; until then, send from an address of your mail provider&apos;s own domain.</source>
        <translation>Der Domain der Absenderadresse fehlen die SPF-, DKIM- und DMARC-Einträge, die der Anbieter von Massenversendern verlangt. Bitten Sie den Betreiber der Domain, alle drei passend zur Absenderadresse zu veröffentlichen; senden Sie bis dahin von einer Adresse der eigenen Domain Ihres E-Mail-Anbieters.</translation>
    </message>
    <message>
        <source>The server does not pass mail on for you: sign in (Security...) or send through your own provider&apos;s server.</source>
        <translation>Der Server leitet keine E-Mails für Sie weiter: Melden Sie sich an („Sicherheit...“) oder senden Sie über den Server Ihres eigenen Anbieters.</translation>
    </message>
    <message>
        <source>The receiving server refused the message by its rules, most often as spam. Check that the message has a real subject, no shortened links and an unsubscribe link, that the sender&apos;s domain has SPF, DKIM and DMARC, and send fewer messages at a time (Sending...).</source>
        <translation>Der empfangende Server hat die Nachricht nach seinen Regeln abgelehnt, meist als Spam. Prüfen Sie, ob die Nachricht einen echten Betreff, keine gekürzten Links und einen Abmeldelink hat und ob die Domain des Absenders SPF, DKIM und DMARC hat, und senden Sie weniger Nachrichten auf einmal („Versand...“).</translation>
    </message>
</context>
<context>
    <name>ResultsCsv</name>
    <message>
        <source>The results could not be written to %1: %2.</source>
        <translation>Die Ergebnisse konnten nicht in %1 geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>ResumeDialog</name>
    <message>
        <source>it was stopped</source>
        <translation>Er wurde angehalten</translation>
    </message>
    <message>
        <source>it ended with an error</source>
        <translation>Er endete mit einem Fehler</translation>
    </message>
    <message>
        <source>the limit of messages in 24 hours was reached</source>
        <translation>Das Limit an Nachrichten in 24 Stunden wurde erreicht</translation>
    </message>
    <message>
        <source>the program was closed while it ran</source>
        <translation>Das Programm wurde während des Versands geschlossen</translation>
    </message>
    <message>
        <source>the program ended unexpectedly while it ran</source>
        <translation>Das Programm endete während des Versands unerwartet</translation>
    </message>
    <message>
        <source>some recipients were refused</source>
        <translation>Einige Empfänger wurden abgelehnt</translation>
    </message>
    <message>
        <source>the list has recipients it did not reach</source>
        <translation>Die Liste hat Empfänger, die er nicht erreicht hat</translation>
    </message>
    <message>
        <source>it did not finish</source>
        <translation>Er wurde nicht abgeschlossen</translation>
    </message>
    <message>
        <source>Continue Sending?</source>
        <translation>Versand fortsetzen?</translation>
    </message>
    <message>
        <source>Start Over sends it to everyone on the list again.</source>
        <translation>„Neu beginnen“ sendet die Nachricht wieder an alle auf der Liste.</translation>
    </message>
    <message>
        <source>Recipients whose delivery is uncertain</source>
        <translation>Empfänger, deren Zustellung unsicher ist</translation>
    </message>
    <message>
        <source>Send to &amp;these recipients again as well</source>
        <translation>Auch an &amp;diese Empfänger erneut senden</translation>
    </message>
    <message>
        <source>Send to &amp;this recipient again as well</source>
        <translation>Auch an &amp;diesen Empfänger erneut senden</translation>
    </message>
    <message>
        <source>Recipients the server refused</source>
        <translation>Vom Server abgelehnte Empfänger</translation>
    </message>
    <message>
        <source>Try the &amp;refused recipients again</source>
        <translation>Die &amp;abgelehnten Empfänger erneut versuchen</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Start &amp;Over</source>
        <translation>&amp;Neu beginnen</translation>
    </message>
    <message>
        <source>The batch was for the rows selected in the list, not the whole list: Continue goes on with those rows alone.</source>
        <translation>Der Versand galt den in der Liste ausgewählten Zeilen, nicht der ganzen Liste: „Fortsetzen“ macht nur mit diesen Zeilen weiter.</translation>
    </message>
    <message>
        <source>The batch was for the rows the list showed, not the whole list: Continue goes on with those rows alone.</source>
        <translation>Der Versand galt den Zeilen, die die Liste zeigte, nicht der ganzen Liste: „Fortsetzen“ macht nur mit diesen Zeilen weiter.</translation>
    </message>
    <message numerus="yes">
        <source>This message went to %Ln recipient(s) of this list on %1, and the batch did not finish: %2.</source>
        <translation>
            <numerusform>Diese Nachricht ging am %1 an %Ln Empfänger dieser Liste, und der Versand wurde nicht abgeschlossen: %2.</numerusform>
            <numerusform>Diese Nachricht ging am %1 an %Ln Empfänger dieser Liste, und der Versand wurde nicht abgeschlossen: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Continue sends it to the %Ln recipient(s) who do(es) not have it yet.</source>
        <translation>
            <numerusform>„Fortsetzen“ sendet sie an den %Ln Empfänger, der sie noch nicht hat.</numerusform>
            <numerusform>„Fortsetzen“ sendet sie an die %Ln Empfänger, die sie noch nicht haben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>For the %Ln recipient(s), the message was on its way when the batch ended, and the server never confirmed it: it may or may not have arrived. Continue leaves it (them) alone unless you tick the box.</source>
        <translation>
            <numerusform>Für %Ln Empfänger war die Nachricht unterwegs, als der Versand endete, und der Server hat sie nie bestätigt: Sie ist vielleicht angekommen, vielleicht nicht. „Fortsetzen“ lässt diesen Empfänger aus, wenn Sie das Kästchen nicht ankreuzen.</numerusform>
            <numerusform>Für %Ln Empfänger war die Nachricht unterwegs, als der Versand endete, und der Server hat sie nie bestätigt: Sie ist vielleicht angekommen, vielleicht nicht. „Fortsetzen“ lässt diese Empfänger aus, wenn Sie das Kästchen nicht ankreuzen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server refused the %Ln recipient(s) for good. Continue leaves it (them) alone unless you tick the box; an address you correct on the Recipients page is sent to.</source>
        <translation>
            <numerusform>Der Server hat %Ln Empfänger endgültig abgelehnt. „Fortsetzen“ lässt ihn aus, wenn Sie das Kästchen nicht ankreuzen; an eine Adresse, die Sie auf der Seite „Empfänger“ korrigieren, wird gesendet.</numerusform>
            <numerusform>Der Server hat %Ln Empfänger endgültig abgelehnt. „Fortsetzen“ lässt sie aus, wenn Sie das Kästchen nicht ankreuzen; an eine Adresse, die Sie auf der Seite „Empfänger“ korrigieren, wird gesendet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SecurityDialog</name>
    <message>
        <source>Server Security</source>
        <translation>Serversicherheit</translation>
    </message>
    <message>
        <source>Connection security</source>
        <translation>Verbindungssicherheit</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>S&amp;TARTTLS</source>
        <translation>S&amp;TARTTLS</translation>
    </message>
    <message>
        <source>SS&amp;L/TLS</source>
        <translation>SS&amp;L/TLS</translation>
    </message>
    <message>
        <source>&amp;Sign in</source>
        <translation>&amp;Anmelden</translation>
    </message>
    <message>
        <source>Sign-in</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Re&amp;member password</source>
        <translation>Passwort &amp;merken</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Microsoft account</source>
        <translation>Microsoft-Konto</translation>
    </message>
    <message>
        <source>Google account</source>
        <translation>Google-Konto</translation>
    </message>
    <message>
        <source>Other (endpoints)</source>
        <translation>Andere (Endpunkte)</translation>
    </message>
    <message>
        <source>Si&amp;gn-in:</source>
        <translation>Anmel&amp;dung:</translation>
    </message>
    <message>
        <source>Application (client) id</source>
        <translation>Anwendungs-ID (Client-ID)</translation>
    </message>
    <message>
        <source>Application (client) &amp;id:</source>
        <translation>Anwendungs-&amp;ID (Client-ID):</translation>
    </message>
    <message>
        <source>Test &amp;Connection</source>
        <translation>&amp;Verbindung testen</translation>
    </message>
    <message>
        <source>T&amp;rust This Certificate...</source>
        <translation>Diesem &amp;Zertifikat vertrauen...</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Testergebnis</translation>
    </message>
    <message>
        <source>needed: see Help</source>
        <translation>nötig: siehe Hilfe</translation>
    </message>
    <message>
        <source>this build&apos;s</source>
        <translation>eingebaute ID</translation>
    </message>
    <message>
        <source>The password cannot be remembered: %1. Vardelo will ask for it when a batch starts and keep it until it ends.</source>
        <translation>Das Passwort kann nicht gespeichert werden: %1. Vardelo fragt beim Start eines Versands danach und behält es bis zu dessen Ende.</translation>
    </message>
    <message>
        <source>The server port is 25, where servers seldom offer %1. Use port %2, the usual port for %1?</source>
        <translation>Der Server-Port ist 25, wo Server selten %1 anbieten. Port %2 verwenden, den üblichen Port für %1?</translation>
    </message>
    <message>
        <source>Subject: %1
Issuer: %2
Valid from %3 to %4
SHA-256: %5</source>
        <translation>Inhaber: %1
Aussteller: %2
Gültig von %3 bis %4
SHA-256: %5</translation>
    </message>
    <message>
        <source>Give the server name and a port from 1 to 65535 on the Options page first.</source>
        <translation>Geben Sie zuerst auf der Seite „Optionen“ den Servernamen und einen Port von 1 bis 65535 an.</translation>
    </message>
    <message>
        <source>Signing in with your %1...</source>
        <translation>Anmeldung mit Ihrem %1...</translation>
    </message>
    <message>
        <source>The sign-in with your %1 did not succeed.</source>
        <translation>Die Anmeldung mit Ihrem %1 ist nicht gelungen.</translation>
    </message>
    <message>
        <source>Connecting to %1, port %2...</source>
        <translation>Verbindung mit %1, Port %2, wird hergestellt...</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>Die Verbindung funktioniert.</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>Die Verbindung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Hint: this port expects plain text, and the server does not offer STARTTLS on it. Ask your provider which port takes SSL/TLS or STARTTLS.</source>
        <translation>Tipp: Dieser Port erwartet unverschlüsselten Text, und der Server bietet darauf kein STARTTLS an. Fragen Sie Ihren Anbieter, welcher Port SSL/TLS oder STARTTLS annimmt.</translation>
    </message>
    <message>
        <source>Hint: this port may expect plain text first: choose STARTTLS.</source>
        <translation>Tipp: Dieser Port erwartet vielleicht zuerst unverschlüsselten Text: Wählen Sie STARTTLS.</translation>
    </message>
    <message>
        <source>Trust this certificate for %1, port %2, although it could not be verified? Only do so if you know it is your server&apos;s.

%3</source>
        <translation>&quot;Diesem Zertifikat für %1, Port %2, vertrauen, obwohl es nicht geprüft werden konnte? Tun Sie das nur, wenn Sie wissen, dass es das Ihres Servers ist.

%3&quot;</translation>
    </message>
    <message>
        <source>This certificate is now trusted for this server and port; a different one will be refused again.</source>
        <translation>Diesem Zertifikat wird jetzt für diesen Server und Port vertraut; ein anderes wird wieder abgelehnt.</translation>
    </message>
</context>
<context>
    <name>SendController</name>
    <message>
        <source>There is no message text to send.</source>
        <translation>Es gibt keinen Nachrichtentext zum Senden.</translation>
    </message>
    <message>
        <source>There is no recipient for the message.</source>
        <translation>Es gibt keinen Empfänger für die Nachricht.</translation>
    </message>
    <message>
        <source>Please specify your E-Mail address.</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse an.</translation>
    </message>
    <message>
        <source>Please specify a SMTP mail server first.</source>
        <translation>Bitte geben Sie zuerst einen SMTP-Mail-Server an.</translation>
    </message>
    <message>
        <source>Please specify the SMTP server port as a number from 1 to 65535.</source>
        <translation>Bitte geben Sie den Port des SMTP-Servers als Zahl von 1 bis 65535 an.</translation>
    </message>
    <message>
        <source>The Reply-To address &quot;%1&quot; is not a valid e-mail address. %2 Change it with Sending... on the Options page.</source>
        <translation>Die Antwortadresse (Reply-To) &quot;%1&quot; ist keine gültige E-Mail-Adresse. %2 Ändern Sie sie mit „Versand...“ auf der Seite „Optionen“.</translation>
    </message>
    <message>
        <source>The {Unsubscribe Token} field needs its secret, which is kept in the system keyring.</source>
        <translation>Das Feld {Unsubscribe Token} braucht sein Geheimnis, das im Schlüsselbund des Systems aufbewahrt wird.</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>Der Betreff</translation>
    </message>
    <message>
        <source>message</source>
        <translation>Die Nachricht</translation>
    </message>
    <message>
        <source>formatted message</source>
        <translation>Die formatierte Nachricht</translation>
    </message>
    <message>
        <source>at column %1</source>
        <translation>in Spalte %1</translation>
    </message>
    <message>
        <source>on line %1, column %2</source>
        <translation>in Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds an unknown field %2: {%3}. The fields are %4; write {{ and }} for braces of their own.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält ein unbekanntes Feld %2: {%3}. Die Felder sind %4; schreiben Sie {{ und }} für Klammern, die als Zeichen stehen sollen.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds a field that is not closed %2: %3. Close it with }, or write {{ for a brace of its own.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält ein Feld, das nicht geschlossen ist %2: %3. Schließen Sie es mit }, oder schreiben Sie {{ für eine Klammer, die als Zeichen stehen soll.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 without an {End If} after it. End the conditional text with {End If}.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält %3 %2 ohne ein {End If} danach. Beenden Sie den bedingten Text mit {End If}.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 outside any conditional text. Put it between {If ...} and {End If}, or write {{Else}} for the word in braces.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält %3 %2 außerhalb eines bedingten Textes. Setzen Sie es zwischen {If ...} und {End If}, oder schreiben Sie {{Else}} für das Wort in Klammern.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds a second %3 %2 in the same conditional text. One {Else} goes between {If ...} and {End If}.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält ein zweites %3 %2 im selben bedingten Text. Zwischen {If ...} und {End If} steht ein einziges {Else}.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 without an {If ...} before it. Remove it, or start the conditional text with {If ...}.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält %3 %2 ohne ein {If ...} davor. Entfernen Sie es, oder beginnen Sie den bedingten Text mit {If ...}.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 inside %4 other {If ...}; conditional text nests at most %4 deep.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält %3 %2 innerhalb von %4 anderen {If ...}; bedingter Text lässt sich höchstens %4 Ebenen tief verschachteln.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds a condition it cannot read %2: %3. Write {If Field}, {If Not Field}, {If Field = &quot;text&quot;} or {If Field &lt;&gt; &quot;text&quot;}.</source>
        <translation>%1 auf der Seite „Nachricht“ enthält eine Bedingung, die nicht lesbar ist %2: %3. Schreiben Sie {If Feld}, {If Not Feld}, {If Feld = &quot;Text&quot;} oder {If Feld &lt;&gt; &quot;Text&quot;}.</translation>
    </message>
    <message>
        <source>

The rows are marked on the Recipients page. Send anyway, or review the list first?</source>
        <translation>

Die Zeilen sind auf der Seite „Empfänger“ markiert. Trotzdem senden oder zuerst die Liste prüfen?</translation>
    </message>
    <message>
        <source>The attachments come to %1. Many mail servers refuse messages over 20 to 25 MB, and attachments grow by a third on the way. Send anyway, or review the attachments first?</source>
        <translation>Die Anhänge ergeben zusammen %1. Viele Mail-Server lehnen Nachrichten über 20 bis 25 MB ab, und Anhänge wachsen unterwegs um ein Drittel. Trotzdem senden oder zuerst die Anhänge prüfen?</translation>
    </message>
    <message>
        <source>The pictures in the message come to %1. Many mail servers refuse messages over 20 to 25 MB, and pictures grow by a third on the way. Send anyway, or review the message first?</source>
        <translation>Die Bilder in der Nachricht ergeben zusammen %1. Viele Mail-Server lehnen Nachrichten über 20 bis 25 MB ab, und Bilder wachsen unterwegs um ein Drittel. Trotzdem senden oder zuerst die Nachricht prüfen?</translation>
    </message>
    <message>
        <source>The attachments and the pictures in the message come to %1. Many mail servers refuse messages over 20 to 25 MB, and both grow by a third on the way. Send anyway, or review them first?</source>
        <translation>Die Anhänge und die Bilder in der Nachricht ergeben zusammen %1. Viele Mail-Server lehnen Nachrichten über 20 bis 25 MB ab, und beide wachsen unterwegs um ein Drittel. Trotzdem senden oder zuerst prüfen?</translation>
    </message>
    <message>
        <source>The largest of the recipients&apos; own attachments, &quot;%1&quot;, comes to %2. Many mail servers refuse messages over 20 to 25 MB, and attachments grow by a third on the way. Send anyway, or review the attachments first?</source>
        <translation>Der größte der eigenen Anhänge der Empfänger, &quot;%1&quot;, hat %2. Viele Mail-Server lehnen Nachrichten über 20 bis 25 MB ab, und Anhänge wachsen unterwegs um ein Drittel. Trotzdem senden oder zuerst die Anhänge prüfen?</translation>
    </message>
    <message>
        <source>With the largest of the recipients&apos; own attachments, &quot;%1&quot; (%2), a message&apos;s attachments and pictures come to %3. Many mail servers refuse messages over 20 to 25 MB, and attachments grow by a third on the way. Send anyway, or review the attachments first?</source>
        <translation>Mit dem größten der eigenen Anhänge der Empfänger, &quot;%1&quot; (%2), ergeben die Anhänge und Bilder einer Nachricht zusammen %3. Viele Mail-Server lehnen Nachrichten über 20 bis 25 MB ab, und Anhänge wachsen unterwegs um ein Drittel. Trotzdem senden oder zuerst die Anhänge prüfen?</translation>
    </message>
    <message>
        <source>Password of %1 on %2 (kept until Vardelo ends):</source>
        <translation>Passwort von %1 auf %2 (wird behalten, bis Vardelo endet):</translation>
    </message>
    <message>
        <source>Sign in as %1 with your %2.</source>
        <translation>Als %1 mit Ihrem %2 anmelden.</translation>
    </message>
    <message>
        <source>Send &amp;Without Checking</source>
        <translation>&amp;Ohne Prüfung senden</translation>
    </message>
    <message>
        <source>&amp;Check First</source>
        <translation>&amp;Zuerst prüfen</translation>
    </message>
    <message>
        <source>The do-not-mail list cannot be read, so nothing is sent: those who unsubscribed, bounced or complained would be mailed again.

Import a do-not-mail list from a CSV file (an export of the list, or the addresses that asked not to be mailed) to go on.</source>
        <translation>Die Sperrliste kann nicht gelesen werden, daher wird nichts gesendet: Wer sich abgemeldet hat, unzustellbar war oder sich beschwert hat, würde wieder angeschrieben.

Importieren Sie eine Sperrliste aus einer CSV-Datei (ein Export der Liste oder die Adressen, die keine E-Mails mehr wollten), um weiterzumachen.</translation>
    </message>
    <message>
        <source>&amp;Import a List from CSV...</source>
        <translation>Eine Liste aus CSV &amp;importieren...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>&amp;Trotzdem senden</translation>
    </message>
    <message>
        <source>&amp;Review</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>Each recipient&apos;s own attachment is to come from the field &quot;%1&quot;, which the list does not have. Choose another with Attachment per Recipient... in the Mailing menu.</source>
        <translation>Der eigene Anhang jedes Empfängers soll aus dem Feld &quot;%1&quot; kommen, das die Liste nicht hat. Wählen Sie ein anderes mit „Anhang pro Empfänger...“ im Menü „Datei“.</translation>
    </message>
    <message>
        <source>Send &amp;Again</source>
        <translation>&amp;Erneut senden</translation>
    </message>
    <message>
        <source>. The batch cannot be continued safely; nothing was sent.</source>
        <translation>. Der Versand kann nicht sicher fortgesetzt werden; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>.

The batch can be sent without a record, but if it is interrupted, it cannot be continued: sending it again would send some recipients a second copy.</source>
        <translation>.

Der Versand kann ohne Protokoll gesendet werden, aber wenn er unterbrochen wird, kann er nicht fortgesetzt werden: Ein erneuter Versand würde manchen Empfängern eine zweite Kopie senden.</translation>
    </message>
    <message>
        <source>Send Without a Record</source>
        <translation>Ohne Protokoll senden</translation>
    </message>
    <message>
        <source>

Send it only to those who have not received it yet, or to everyone on the list, so that the others receive this version too?</source>
        <translation>

Nur an diejenigen senden, die sie noch nicht erhalten haben, oder an alle auf der Liste, damit auch die anderen diese Version erhalten?</translation>
    </message>
    <message>
        <source>Mail from %1 has not been checked yet. Since 2024 Gmail, Yahoo and Outlook.com refuse or put in spam the mail of domains that lack the records they ask for.

Check My Sending looks at your domain and sends you a test message, and says in plain words what to fix. Check first?</source>
        <translation>E-Mails von %1 wurden noch nicht geprüft. Seit 2024 lehnen Gmail, Yahoo und Outlook.com E-Mails von Domains ab, denen die verlangten Einträge fehlen, oder verschieben sie in den Spam.

„Meinen Versand prüfen“ sieht sich Ihre Domain an, sendet Ihnen eine Testnachricht und sagt in einfachen Worten, was zu beheben ist. Zuerst prüfen?</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Send to %1 recipients, as fast as the server takes them?</source>
        <translation>An %1 Empfänger senden, so schnell der Server sie annimmt?</translation>
    </message>
    <message>
        <source>about %1 seconds</source>
        <translation>etwa %1 Sekunden</translation>
    </message>
    <message>
        <source>about %1 minutes</source>
        <translation>etwa %1 Minuten</translation>
    </message>
    <message>
        <source>about %1 hours</source>
        <translation>etwa %1 Stunden</translation>
    </message>
    <message>
        <source>%1 an hour</source>
        <translation>%1 pro Stunde</translation>
    </message>
    <message>
        <source>%1 a minute</source>
        <translation>%1 pro Minute</translation>
    </message>
    <message>
        <source>Send to %1 recipients at %2, %3?</source>
        <translation>An %1 Empfänger senden, mit %2, %3?</translation>
    </message>
    <message>
        <source>The only recipient already received this mailing. Send it again?</source>
        <translation>Der einzige Empfänger hat diese Aussendung bereits erhalten. Erneut senden?</translation>
    </message>
    <message>
        <source>All %1 recipients already received this mailing. Send it to them again?</source>
        <translation>Alle %1 Empfänger haben diese Aussendung bereits erhalten. Erneut an sie senden?</translation>
    </message>
    <message>
        <source>Send to the %1 Who Have Not</source>
        <translation>An die %1 senden, die sie noch nicht haben</translation>
    </message>
    <message>
        <source>&amp;One Copy Only</source>
        <translation>&amp;Nur eine Kopie</translation>
    </message>
    <message>
        <source>A Copy &amp;Each</source>
        <translation>Eine Kopie &amp;je Nachricht</translation>
    </message>
    <message>
        <source>Put a copy of each of the %1 messages in the Sent folder?

One copy of the mailing shows what was sent without filling the mailbox.</source>
        <translation>Eine Kopie jeder der %1 Nachrichten im Ordner „Gesendet“ ablegen?

Eine Kopie der Aussendung zeigt, was gesendet wurde, ohne das Postfach zu füllen.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) ha(s|ve) (an) address(es) that (is|are) not (a) valid e-mail address(es); the server will refuse (it|them) or the message(s) will not arrive.</source>
        <translation>
            <numerusform>%Ln Zeile hat eine Adresse, die keine gültige E-Mail-Adresse ist; der Server wird sie ablehnen, oder die Nachricht kommt nicht an.</numerusform>
            <numerusform>%Ln Zeilen haben Adressen, die keine gültigen E-Mail-Adressen sind; der Server wird sie ablehnen, oder die Nachrichten kommen nicht an.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) repeat(s) an earlier address; (that address|those addresses) will get the message (twice|once for every row).</source>
        <translation>
            <numerusform>%Ln Zeile wiederholt eine frühere Adresse; diese Adresse erhält die Nachricht zweimal.</numerusform>
            <numerusform>%Ln Zeilen wiederholen eine frühere Adresse; diese Adressen erhalten die Nachricht einmal für jede Zeile.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s) already received this mailing.</source>
        <translation>
            <numerusform>%Ln Empfänger hat diese Aussendung bereits erhalten.</numerusform>
            <numerusform>%Ln Empfänger haben diese Aussendung bereits erhalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s) already received an earlier version of this mailing.</source>
        <translation>
            <numerusform>%Ln Empfänger hat bereits eine frühere Version dieser Aussendung erhalten.</numerusform>
            <numerusform>%Ln Empfänger haben bereits eine frühere Version dieser Aussendung erhalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

Send it to (all of) them again?</source>
        <translation>
            <numerusform>

Erneut an ihn senden?</numerusform>
            <numerusform>

Erneut an sie alle senden?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

Send this version to (all of) them as well?</source>
        <translation>
            <numerusform>

Diese Version auch an ihn senden?</numerusform>
            <numerusform>

Diese Version auch an sie alle senden?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Change it with Sending... and Unsubscribe... on the Options page.</source>
        <translation>%1 Ändern Sie sie mit „Versand...“ und „Abmeldung...“ auf der Seite „Optionen“.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more (their names head the columns on the Recipients page)</source>
        <translation>
            <numerusform>%1 und %n weiteres (die Namen stehen über den Spalten der Seite „Empfänger“)</numerusform>
            <numerusform>%1 und %n weitere (die Namen stehen über den Spalten der Seite „Empfänger“)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendLaterDialog</name>
    <message>
        <source>Send Later</source>
        <translation>Später senden</translation>
    </message>
    <message>
        <source>Start sending the batch:</source>
        <translation>Den Versand starten:</translation>
    </message>
    <message>
        <source>&amp;Tonight from %1</source>
        <translation>&amp;Heute Abend ab %1</translation>
    </message>
    <message>
        <source>&amp;At this date and time:</source>
        <translation>&amp;Zu diesem Datum und dieser Uhrzeit:</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>The batch starts only while the program runs. You can keep it running in the background when you exit.</source>
        <translation>Der Versand beginnt nur, während das Programm läuft. Beim Beenden können Sie es im Hintergrund weiterlaufen lassen.</translation>
    </message>
</context>
<context>
    <name>SendingAdvice</name>
    <message>
        <source>The name of your mail server, %1, could not be looked up (%2), so whether your domain allows it to send could not be checked. Check the server&apos;s name on the Options page.</source>
        <translation>Der Name Ihres Mail-Servers, %1, konnte nicht nachgeschlagen werden (%2), daher konnte nicht geprüft werden, ob Ihre Domain ihm das Senden erlaubt. Prüfen Sie den Servernamen auf der Seite „Optionen“.</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record allows the server you send through (%1).</source>
        <translation>Der SPF-Eintrag Ihrer Domain erlaubt den Server, über den Sie senden (%1).</translation>
    </message>
    <message>
        <source>Your domain has no SPF record, so receivers cannot tell that %1 may send its mail, and Gmail, Yahoo and Outlook.com bin or refuse such mail: add a TXT record at %2 with &quot;%3&quot; (or the line your mail provider gives for it).</source>
        <translation>Ihre Domain hat keinen SPF-Eintrag, daher können Empfänger nicht erkennen, dass %1 ihre E-Mails senden darf, und Gmail, Yahoo und Outlook.com verwerfen oder lehnen solche E-Mails ab: Legen Sie bei %2 einen TXT-Eintrag mit &quot;%3&quot; an (oder mit der Zeile, die Ihr E-Mail-Anbieter dafür angibt).</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record could not be checked (%1). Try again later.</source>
        <translation>Der SPF-Eintrag Ihrer Domain konnte nicht geprüft werden (%1). Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record is broken: %1. Receivers then treat it as no record at all: correct the TXT record at %2 that begins with &quot;v=spf1&quot;.</source>
        <translation>Der SPF-Eintrag Ihrer Domain ist fehlerhaft: %1. Empfänger behandeln ihn dann, als gäbe es keinen: Korrigieren Sie den TXT-Eintrag bei %2, der mit &quot;v=spf1&quot; beginnt.</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record does not name the server you send through (%1, %2), so receivers may refuse your mail or put it in spam: add &quot;%3&quot; (or the include: your mail provider gives) to the TXT record at %4, before its &quot;all&quot;.</source>
        <translation>Der SPF-Eintrag Ihrer Domain nennt den Server nicht, über den Sie senden (%1, %2), daher lehnen Empfänger Ihre E-Mails vielleicht ab oder verschieben sie in den Spam: Fügen Sie &quot;%3&quot; (oder das include:, das Ihr E-Mail-Anbieter angibt) vor dem &quot;all&quot; in den TXT-Eintrag bei %4 ein.</translation>
    </message>
    <message>
        <source>Your domain&apos;s DMARC record could not be looked up (%1). Try again later.</source>
        <translation>Der DMARC-Eintrag Ihrer Domain konnte nicht nachgeschlagen werden (%1). Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Your domain&apos;s DMARC record cannot be read: %1. Correct the TXT record &quot;_dmarc.%2&quot;, for instance to &quot;v=DMARC1; p=none&quot;.</source>
        <translation>Der DMARC-Eintrag Ihrer Domain kann nicht gelesen werden: %1. Korrigieren Sie den TXT-Eintrag &quot;_dmarc.%2&quot;, zum Beispiel zu &quot;v=DMARC1; p=none&quot;.</translation>
    </message>
    <message>
        <source>Your domain has no DMARC record. Gmail asks bulk senders for one: add a TXT record &quot;_dmarc.%1&quot; with &quot;v=DMARC1; p=none&quot;.</source>
        <translation>Ihre Domain hat keinen DMARC-Eintrag. Gmail verlangt von Massenversendern einen: Legen Sie einen TXT-Eintrag &quot;_dmarc.%1&quot; mit &quot;v=DMARC1; p=none&quot; an.</translation>
    </message>
    <message>
        <source>Your domain has a DMARC record (policy &quot;none&quot;: receivers are asked to take no action on mail that fails the checks).</source>
        <translation>Ihre Domain hat einen DMARC-Eintrag (Richtlinie &quot;none&quot;: Empfänger werden gebeten, bei E-Mails, die die Prüfungen nicht bestehen, nichts zu unternehmen).</translation>
    </message>
    <message>
        <source>Your domain has a DMARC record (policy &quot;quarantine&quot;: mail that fails the checks goes to spam). Every server that sends for your domain must pass SPF or DKIM.</source>
        <translation>Ihre Domain hat einen DMARC-Eintrag (Richtlinie &quot;quarantine&quot;: E-Mails, die die Prüfungen nicht bestehen, kommen in den Spam). Jeder Server, der für Ihre Domain sendet, muss SPF oder DKIM bestehen.</translation>
    </message>
    <message>
        <source>Your domain has a DMARC record (policy &quot;reject&quot;: mail that fails the checks is refused). Every server that sends for your domain must pass SPF or DKIM.</source>
        <translation>Ihre Domain hat einen DMARC-Eintrag (Richtlinie &quot;reject&quot;: E-Mails, die die Prüfungen nicht bestehen, werden abgelehnt). Jeder Server, der für Ihre Domain sendet, muss SPF oder DKIM bestehen.</translation>
    </message>
    <message>
        <source>Your mail server protects the connection (TLS).</source>
        <translation>Ihr Mail-Server schützt die Verbindung (TLS).</translation>
    </message>
    <message>
        <source>Your mail server offers a secure connection, but you send in plain text, password and all: choose STARTTLS under Security... on the Options page.</source>
        <translation>Ihr Mail-Server bietet eine sichere Verbindung an, aber Sie senden unverschlüsselt, samt Passwort: Wählen Sie STARTTLS unter „Sicherheit...“ auf der Seite „Optionen“.</translation>
    </message>
    <message>
        <source>Your mail server does not offer a secure connection on this port: your password and messages cross the network readable. Ask your provider for the port with SSL/TLS or STARTTLS and choose it under Security...</source>
        <translation>Ihr Mail-Server bietet auf diesem Port keine sichere Verbindung an: Ihr Passwort und Ihre Nachrichten gehen lesbar durchs Netz. Fragen Sie Ihren Anbieter nach dem Port mit SSL/TLS oder STARTTLS und wählen Sie ihn unter „Sicherheit...“</translation>
    </message>
    <message>
        <source>The connection to your mail server could not be tested: %1</source>
        <translation>Die Verbindung zu Ihrem Mail-Server konnte nicht getestet werden: %1</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>The test message could not be sent (%1), so what receivers make of it could not be read back.</source>
        <translation>Die Testnachricht konnte nicht gesendet werden (%1), daher konnte nicht zurückgelesen werden, was Empfänger daraus machen.</translation>
    </message>
    <message>
        <source>No mailbox is set up (Check Mailbox... on the Recipients page), so the test message was not read back: look in your mail program whether it arrived in the inbox or in spam.</source>
        <translation>Es ist kein Postfach eingerichtet („Postfach prüfen...“ auf der Seite „Empfänger“), daher wurde die Testnachricht nicht zurückgelesen: Sehen Sie in Ihrem E-Mail-Programm nach, ob sie im Posteingang oder im Spam angekommen ist.</translation>
    </message>
    <message>
        <source>The test message could not be read back from your mailbox: %1</source>
        <translation>Die Testnachricht konnte nicht aus Ihrem Postfach zurückgelesen werden: %1</translation>
    </message>
    <message>
        <source>The test message was not in your inbox or spam folder after %1 seconds: it may be late or refused. Look in your mail program, and try again later.</source>
        <translation>Die Testnachricht war nach %1 Sekunden nicht in Ihrem Posteingang oder Spam-Ordner: Sie ist vielleicht verspätet oder abgelehnt. Sehen Sie in Ihrem E-Mail-Programm nach und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The test message landed in your spam folder (&quot;%1&quot;): receivers are likely to treat your mailing the same way. See the other lines for why.</source>
        <translation>Die Testnachricht ist in Ihrem Spam-Ordner gelandet (&quot;%1&quot;): Empfänger werden Ihre Aussendung wahrscheinlich genauso behandeln. Die anderen Zeilen sagen, warum.</translation>
    </message>
    <message>
        <source>The test message arrived in your inbox.</source>
        <translation>Die Testnachricht ist in Ihrem Posteingang angekommen.</translation>
    </message>
    <message>
        <source>Your mailbox&apos;s server wrote no checks on the test message (Authentication-Results), so what receivers find could not be read.</source>
        <translation>Der Server Ihres Postfachs hat keine Prüfergebnisse an die Testnachricht geschrieben (Authentication-Results), daher konnte nicht gelesen werden, was Empfänger feststellen.</translation>
    </message>
    <message>
        <source>The receiving server found: SPF %1, DKIM %2, DMARC %3.</source>
        <translation>Der empfangende Server hat festgestellt: SPF %1, DKIM %2, DMARC %3.</translation>
    </message>
    <message>
        <source>The receiving server (%1) found: SPF %2, DKIM %3, DMARC %4.</source>
        <translation>Der empfangende Server (%1) hat festgestellt: SPF %2, DKIM %3, DMARC %4.</translation>
    </message>
    <message>
        <source>The receiving server did not find your server allowed by your domain&apos;s SPF record: see the SPF line above.</source>
        <translation>Der empfangende Server hat Ihren Server im SPF-Eintrag Ihrer Domain nicht als erlaubt gefunden: siehe die SPF-Zeile oben.</translation>
    </message>
    <message>
        <source>Your message carries no valid DKIM signature of your domain: ask your mail provider to sign your domain&apos;s mail (DKIM) and publish the key they give in DNS. Gmail and Yahoo ask bulk senders for it.</source>
        <translation>Ihre Nachricht trägt keine gültige DKIM-Signatur Ihrer Domain: Bitten Sie Ihren E-Mail-Anbieter, die E-Mails Ihrer Domain zu signieren (DKIM), und veröffentlichen Sie den Schlüssel, den er angibt, im DNS. Gmail und Yahoo verlangen das von Massenversendern.</translation>
    </message>
    <message>
        <source>The message failed DMARC: neither SPF nor DKIM passed for the domain of your From address. Once SPF or DKIM pass for %1, so does DMARC.</source>
        <translation>Die Nachricht hat DMARC nicht bestanden: Weder SPF noch DKIM galt für die Domain Ihrer Absenderadresse. Sobald SPF oder DKIM für %1 bestehen, besteht auch DMARC.</translation>
    </message>
    <message>
        <source>The test message has no unsubscribe header (List-Unsubscribe): Gmail and Yahoo ask bulk senders for a one-click unsubscribe. Set it up under Sending..., Unsubscribe... on the Options page.</source>
        <translation>Die Testnachricht hat keine Abmelde-Kopfzeile (List-Unsubscribe): Gmail und Yahoo verlangen von Massenversendern eine Abmeldung mit einem Klick. Richten Sie sie unter „Versand...“, „Abmeldung...“ auf der Seite „Optionen“ ein.</translation>
    </message>
    <message>
        <source>Your DKIM signature does not cover the unsubscribe headers (List-Unsubscribe and List-Unsubscribe-Post), as one-click unsubscribing asks (RFC 8058): ask your mail provider to sign them.</source>
        <translation>Ihre DKIM-Signatur deckt die Abmelde-Kopfzeilen nicht ab (List-Unsubscribe und List-Unsubscribe-Post), wie es die Abmeldung mit einem Klick verlangt (RFC 8058): Bitten Sie Ihren E-Mail-Anbieter, sie zu signieren.</translation>
    </message>
    <message>
        <source>Your DKIM signature covers the unsubscribe headers.</source>
        <translation>Ihre DKIM-Signatur deckt die Abmelde-Kopfzeilen ab.</translation>
    </message>
</context>
<context>
    <name>SendingDialog</name>
    <message>
        <source>Sending</source>
        <translation>Versand</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>the sender&apos;s address</source>
        <translation>die Adresse des Absenders</translation>
    </message>
    <message>
        <source>Re&amp;ply-To address:</source>
        <translation>&amp;Antwortadresse (Reply-To):</translation>
    </message>
    <message>
        <source>When the server refuses a recipient</source>
        <translation>Wenn der Server einen Empfänger ablehnt</translation>
    </message>
    <message>
        <source>&amp;Go on with the next recipient; after &quot;try again later&quot;, wait and try again</source>
        <translation>Mit dem nächsten Empfänger &amp;weitermachen; nach „später erneut versuchen“ warten und erneut versuchen</translation>
    </message>
    <message>
        <source>Off: the first refusal ends the batch. Either way, a failed sign-in or connection ends it, and Export Results... on the Status page lists who was refused.</source>
        <translation>Aus: Die erste Ablehnung beendet den Versand. In beiden Fällen beendet eine fehlgeschlagene Anmeldung oder Verbindung ihn, und „Ergebnisse exportieren...“ auf der Seite „Status“ listet auf, wer abgelehnt wurde.</translation>
    </message>
    <message>
        <source>Pacing</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>kein Limit</translation>
    </message>
    <message>
        <source>Messages at most</source>
        <translation>Höchstens Nachrichten</translation>
    </message>
    <message>
        <source>a minute</source>
        <translation>pro Minute</translation>
    </message>
    <message>
        <source>an hour</source>
        <translation>pro Stunde</translation>
    </message>
    <message>
        <source>Messages in 24 hours at most</source>
        <translation>Höchstens Nachrichten in 24 Stunden</translation>
    </message>
    <message>
        <source>&amp;Server kind:</source>
        <translation>&amp;Serverart:</translation>
    </message>
    <message>
        <source>&amp;Messages at most:</source>
        <translation>&amp;Höchstens Nachrichten:</translation>
    </message>
    <message>
        <source>In &amp;24 hours at most:</source>
        <translation>In &amp;24 Stunden höchstens:</translation>
    </message>
    <message>
        <source>As&amp;k before sending to more than %1 recipients</source>
        <translation>Vorher &amp;fragen, wenn an mehr als %1 Empfänger gesendet wird</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>Batches whose results are kept</source>
        <translation>Versände, deren Ergebnisse aufbewahrt werden</translation>
    </message>
    <message>
        <source>Keep the res&amp;ults of the last</source>
        <translation>&amp;Ergebnisse aufbewahren für die letzten</translation>
    </message>
    <message>
        <source>batches</source>
        <translation>Versände</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Months after which results are forgotten</source>
        <translation>Monate, nach denen Ergebnisse vergessen werden</translation>
    </message>
    <message>
        <source>and &amp;forget results older than</source>
        <translation>und Ergebnisse &amp;vergessen, die älter sind als</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Older batches are forgotten: their results can no longer be exported, their bounces no longer matched, and a new version of their mailing no longer knows who had it. A batch that can still be continued, and the do-not-mail list, are always kept.</source>
        <translation>Ältere Versände werden vergessen: Ihre Ergebnisse können nicht mehr exportiert, ihre Rückläufer nicht mehr zugeordnet werden, und eine neue Version ihrer Aussendung weiß nicht mehr, wer sie erhalten hat. Ein Versand, der noch fortgesetzt werden kann, und die Sperrliste werden immer aufbewahrt.</translation>
    </message>
    <message>
        <source>U&amp;nsubscribe...</source>
        <translation>Ab&amp;meldung...</translation>
    </message>
    <message>
        <source>C&amp;heck My Sending...</source>
        <translation>Meinen Versand &amp;prüfen...</translation>
    </message>
    <message>
        <source>Send only &amp;between</source>
        <translation>Nur &amp;zwischen</translation>
    </message>
    <message>
        <source>Sending starts at</source>
        <translation>Versandbeginn um</translation>
    </message>
    <message>
        <source>Sending ends at</source>
        <translation>Versandende um</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Messages are spread evenly. A batch held by the 24-hour limit or the hours goes on by itself when it may.</source>
        <translation>Die Nachrichten werden gleichmäßig verteilt. Ein Versand, der vom 24-Stunden-Limit oder von den Versandzeiten angehalten wurde, geht von selbst weiter, sobald er darf.</translation>
    </message>
</context>
<context>
    <name>SendingOptions</name>
    <message>
        <source>Gmail: 500 a day</source>
        <translation>Gmail: 500 pro Tag</translation>
    </message>
    <message>
        <source>Google Workspace: 2,000 a day</source>
        <translation>Google Workspace: 2.000 pro Tag</translation>
    </message>
    <message>
        <source>Outlook.com: 300 a day</source>
        <translation>Outlook.com: 300 pro Tag</translation>
    </message>
    <message>
        <source>Microsoft 365: 30 a minute, 10,000 a day</source>
        <translation>Microsoft 365: 30 pro Minute, 10.000 pro Tag</translation>
    </message>
    <message>
        <source>Typical web host: 90 an hour</source>
        <translation>Typischer Webhoster: 90 pro Stunde</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>SentCopy</name>
    <message>
        <source>A copy of %1 was put in the mailbox folder &quot;%2&quot;.</source>
        <translation>Eine Kopie %1 wurde im Postfach-Ordner &quot;%2&quot; abgelegt.</translation>
    </message>
    <message>
        <source>No copy of %1 is in the Sent folder: %2 It is not tried again.</source>
        <translation>Im Ordner „Gesendet“ liegt keine Kopie %1: %2 Es wird nicht erneut versucht.</translation>
    </message>
    <message>
        <source>No copy of %1 is in the Sent folder yet: %2 It is tried again in %3 min.</source>
        <translation>Im Ordner „Gesendet“ liegt noch keine Kopie %1: %2 Es wird in %3 Min. erneut versucht.</translation>
    </message>
    <message>
        <source>A copy of each of the %1 messages was put in the mailbox folder &quot;%2&quot;.</source>
        <translation>Eine Kopie jeder der %1 Nachrichten wurde im Postfach-Ordner &quot;%2&quot; abgelegt.</translation>
    </message>
    <message>
        <source>No copy of the %1 messages is in the Sent folder</source>
        <translation>Im Ordner „Gesendet“ liegt keine Kopie der %1 Nachrichten</translation>
    </message>
    <message>
        <source>%1 of the %2 copies are in the mailbox folder &quot;%3&quot;, %4 are not</source>
        <translation>%1 der %2 Kopien liegen im Postfach-Ordner &quot;%3&quot;, %4 nicht</translation>
    </message>
    <message>
        <source>%1: %2. They are not tried again.</source>
        <translation>%1: %2. Sie werden nicht erneut versucht.</translation>
    </message>
    <message>
        <source>%1: %2 They are not tried again.</source>
        <translation>%1: %2 Sie werden nicht erneut versucht.</translation>
    </message>
    <message>
        <source>%1 yet: %2 They are tried again in %3 min.</source>
        <translation>%1 (bisher): %2 Sie werden in %3 Min. erneut versucht.</translation>
    </message>
</context>
<context>
    <name>SignInListener</name>
    <message>
        <source>This is not the answer Vardelo is waiting for.</source>
        <translation>Dies ist nicht die Antwort, auf die Vardelo wartet.</translation>
    </message>
    <message>
        <source>Vardelo is signed in. You can close this page and go back to Vardelo.</source>
        <translation>Vardelo ist angemeldet. Sie können diese Seite schließen und zu Vardelo zurückkehren.</translation>
    </message>
    <message>
        <source>The sign-in did not complete. You can close this page and go back to Vardelo.</source>
        <translation>Die Anmeldung wurde nicht abgeschlossen. Sie können diese Seite schließen und zu Vardelo zurückkehren.</translation>
    </message>
</context>
<context>
    <name>SignInWindow</name>
    <message>
        <source>Sign In with Your %1</source>
        <translation>Mit Ihrem %1 anmelden</translation>
    </message>
    <message>
        <source>Finish signing in in your browser</source>
        <translation>Schließen Sie die Anmeldung in Ihrem Browser ab</translation>
    </message>
    <message>
        <source>If no browser opened, copy this link into one:</source>
        <translation>Wenn sich kein Browser geöffnet hat, kopieren Sie diesen Link in einen:</translation>
    </message>
    <message>
        <source>Sign-in link</source>
        <translation>Anmeldelink</translation>
    </message>
    <message>
        <source>Cop&amp;y Link</source>
        <translation>Link &amp;kopieren</translation>
    </message>
    <message>
        <source>Sign In with a &amp;Code Instead</source>
        <translation>Stattdessen mit einem &amp;Code anmelden</translation>
    </message>
    <message>
        <source>For a computer where no browser can open: enter a code on another device</source>
        <translation>Für einen Computer, auf dem sich kein Browser öffnen kann: einen Code auf einem anderen Gerät eingeben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>the sign-in was cancelled</source>
        <translation>Die Anmeldung wurde abgebrochen</translation>
    </message>
    <message>
        <source>Asking %1 for a code...</source>
        <translation>%1 wird um einen Code gebeten...</translation>
    </message>
    <message>
        <source>On any device, open %1 and enter the code %2. This window closes when you have signed in.</source>
        <translation>Öffnen Sie auf einem beliebigen Gerät %1 und geben Sie den Code %2 ein. Dieses Fenster schließt sich, wenn Sie sich angemeldet haben.</translation>
    </message>
    <message>
        <source>The address to open:</source>
        <translation>Die zu öffnende Adresse:</translation>
    </message>
</context>
<context>
    <name>SmtpConnectionTest</name>
    <message>
        <source>Sign-in: none asked for.</source>
        <translation>Anmeldung: keine verlangt.</translation>
    </message>
    <message>
        <source>Sign-in: accepted for %1.</source>
        <translation>Anmeldung: angenommen für %1.</translation>
    </message>
</context>
<context>
    <name>SmtpMessageBuilder</name>
    <message>
        <source>The header name &quot;%1&quot; is not valid.</source>
        <translation>Der Name der Kopfzeile &quot;%1&quot; ist ungültig.</translation>
    </message>
    <message>
        <source>The %1 header holds a line break or NUL character, which could inject headers; the message was not sent.</source>
        <translation>Die Kopfzeile %1 enthält einen Zeilenumbruch oder ein NUL-Zeichen, womit Kopfzeilen eingeschleust werden könnten; die Nachricht wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>The recipient &quot;%1&quot; is not exactly one e-mail address.</source>
        <translation>Der Empfänger &quot;%1&quot; ist nicht genau eine E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>The sender &quot;%1&quot; is not exactly one e-mail address.</source>
        <translation>Der Absender &quot;%1&quot; ist nicht genau eine E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>The %1 header is too long to be sent.</source>
        <translation>Die Kopfzeile %1 ist zu lang zum Senden.</translation>
    </message>
</context>
<context>
    <name>SmtpNegotiation</name>
    <message>
        <source>Server greeting: %1</source>
        <translation>Begrüßung des Servers: %1</translation>
    </message>
    <message>
        <source>%1 refused the connection: %2</source>
        <translation>%1 hat die Verbindung abgelehnt: %2</translation>
    </message>
    <message>
        <source>%1 refused HELO: %2</source>
        <translation>%1 hat HELO abgelehnt: %2</translation>
    </message>
    <message>
        <source>%1 refused STARTTLS: %2. Nothing was sent in plain text.</source>
        <translation>%1 hat STARTTLS abgelehnt: %2. Es wurde nichts unverschlüsselt gesendet.</translation>
    </message>
    <message>
        <source>%1 does not understand EHLO, so it cannot offer STARTTLS. Nothing was sent in plain text.</source>
        <translation>%1 versteht EHLO nicht und kann daher kein STARTTLS anbieten. Es wurde nichts unverschlüsselt gesendet.</translation>
    </message>
    <message>
        <source>%1 refused EHLO: %2</source>
        <translation>%1 hat EHLO abgelehnt: %2</translation>
    </message>
    <message>
        <source>Security: none; everything travels in plain text.</source>
        <translation>Sicherheit: keine; alles geht unverschlüsselt durchs Netz.</translation>
    </message>
    <message>
        <source>%1 does not offer STARTTLS on port %2. Nothing was sent in plain text; choose SSL/TLS if the port expects TLS from the start.</source>
        <translation>%1 bietet auf Port %2 kein STARTTLS an. Es wurde nichts unverschlüsselt gesendet; wählen Sie SSL/TLS, wenn der Port von Anfang an TLS erwartet.</translation>
    </message>
    <message>
        <source>The password is not sent over a connection without TLS. Choose STARTTLS or SSL/TLS for %1.</source>
        <translation>Über eine Verbindung ohne TLS wird das Passwort nicht gesendet. Wählen Sie STARTTLS oder SSL/TLS für %1.</translation>
    </message>
    <message>
        <source>%1 does not offer sign-in on this connection.%2</source>
        <translation>%1 bietet auf dieser Verbindung keine Anmeldung an.%2</translation>
    </message>
    <message>
        <source> Many servers offer it only after STARTTLS.</source>
        <translation> Viele Server bieten sie erst nach STARTTLS an.</translation>
    </message>
    <message>
        <source>%1 does not offer a sign-in with an account&apos;s token (OAUTHBEARER or XOAUTH2); it offers only %2. Choose the password sign-in under Security... on the Options page, or a server that takes the account&apos;s sign-in.</source>
        <translation>%1 bietet keine Anmeldung mit dem Token eines Kontos an (OAUTHBEARER oder XOAUTH2); es bietet nur %2 an. Wählen Sie unter „Sicherheit...“ auf der Seite „Optionen“ die Anmeldung mit Passwort, oder einen Server, der die Kontoanmeldung annimmt.</translation>
    </message>
    <message>
        <source>%1 offers no sign-in method this program knows (it offers %2).</source>
        <translation>%1 bietet kein Anmeldeverfahren an, das dieses Programm kennt (es bietet %2 an).</translation>
    </message>
    <message>
        <source>The sign-in with the account failed for now; try again later (%1)</source>
        <translation>Die Anmeldung mit dem Konto ist vorerst fehlgeschlagen; versuchen Sie es später erneut (%1)</translation>
    </message>
    <message>
        <source>The sign-in with the account was refused (%1)</source>
        <translation>Die Anmeldung mit dem Konto wurde abgelehnt (%1)</translation>
    </message>
    <message>
        <source>; the sign-in service said: %1</source>
        <translation>; der Anmeldedienst sagte: %1</translation>
    </message>
    <message>
        <source>The sign-in was refused (%1). The provider no longer takes the account&apos;s own password here: choose the account&apos;s sign-in under Options, Security..., Sign-in (Microsoft account, Google account), or create an app password and type it there as the password (Google, Yahoo, iCloud).</source>
        <translation>Die Anmeldung wurde abgelehnt (%1). Der Anbieter nimmt hier das eigene Passwort des Kontos nicht mehr an: Wählen Sie unter „Optionen“, „Sicherheit...“, „Anmeldung“ die Kontoanmeldung (Microsoft-Konto, Google-Konto), oder erstellen Sie ein App-Passwort und geben Sie es dort als Passwort ein (Google, Yahoo, iCloud).</translation>
    </message>
    <message>
        <source>The sign-in was refused: the server did not accept the user name or password (%1).</source>
        <translation>Die Anmeldung wurde abgelehnt: Der Server hat Benutzername oder Passwort nicht angenommen (%1).</translation>
    </message>
    <message>
        <source>The sign-in failed for now; try again later (%1).</source>
        <translation>Die Anmeldung ist vorerst fehlgeschlagen; versuchen Sie es später erneut (%1).</translation>
    </message>
    <message>
        <source>The sign-in was refused (%1).</source>
        <translation>Die Anmeldung wurde abgelehnt (%1).</translation>
    </message>
    <message>
        <source>The mail server %1</source>
        <translation>Der Mail-Server %1</translation>
    </message>
</context>
<context>
    <name>SmtpReplyParser</name>
    <message>
        <source>The server sent a reply line longer than %1 characters.</source>
        <translation>Der Server hat eine Antwortzeile mit mehr als %1 Zeichen gesendet.</translation>
    </message>
    <message>
        <source>The server sent a malformed reply: &quot;%1&quot;.</source>
        <translation>Der Server hat eine fehlerhafte Antwort gesendet: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The server sent a malformed reply: its lines carry different codes (%1, %2).</source>
        <translation>Der Server hat eine fehlerhafte Antwort gesendet: Ihre Zeilen tragen verschiedene Codes (%1, %2).</translation>
    </message>
    <message>
        <source>The server sent a reply of more than %1 lines.</source>
        <translation>Der Server hat eine Antwort mit mehr als %1 Zeilen gesendet.</translation>
    </message>
</context>
<context>
    <name>SmtpSession</name>
    <message>
        <source>the greeting</source>
        <translation>die Begrüßung</translation>
    </message>
    <message>
        <source>the reply to EHLO</source>
        <translation>die Antwort auf EHLO</translation>
    </message>
    <message>
        <source>the reply to HELO</source>
        <translation>die Antwort auf HELO</translation>
    </message>
    <message>
        <source>the reply to STARTTLS</source>
        <translation>die Antwort auf STARTTLS</translation>
    </message>
    <message>
        <source>the reply to the sign-in</source>
        <translation>die Antwort auf die Anmeldung</translation>
    </message>
    <message>
        <source>the reply to MAIL FROM</source>
        <translation>die Antwort auf MAIL FROM</translation>
    </message>
    <message>
        <source>the reply to RCPT TO</source>
        <translation>die Antwort auf RCPT TO</translation>
    </message>
    <message>
        <source>the reply to DATA</source>
        <translation>die Antwort auf DATA</translation>
    </message>
    <message>
        <source>the reply to the end of the message</source>
        <translation>die Antwort auf das Ende der Nachricht</translation>
    </message>
    <message>
        <source>the reply to RSET</source>
        <translation>die Antwort auf RSET</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: %2.</source>
        <translation>Die sichere Verbindung mit %1 konnte nicht hergestellt werden: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 was tampered with: data arrived after the server agreed to STARTTLS. Nothing was sent.</source>
        <translation>In die Verbindung mit %1 wurde eingegriffen: Nachdem der Server STARTTLS zugestimmt hatte, kamen noch Daten an. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The mail server %1 was not found. Check the server name.</source>
        <translation>Der Mail-Server %1 wurde nicht gefunden. Prüfen Sie den Servernamen.</translation>
    </message>
    <message>
        <source>%1 refused the connection on port %2. Check the server name and port.</source>
        <translation>%1 hat die Verbindung auf Port %2 abgelehnt. Prüfen Sie Servernamen und Port.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: %2</source>
        <translation>Die sichere Verbindung mit %1 konnte nicht hergestellt werden: %2</translation>
    </message>
    <message>
        <source> (if this port expects plain text or STARTTLS, choose that instead)</source>
        <translation> (wenn dieser Port unverschlüsselten Text oder STARTTLS erwartet, wählen Sie stattdessen das)</translation>
    </message>
    <message>
        <source>%1 closed the connection while the program was waiting for %2.</source>
        <translation>%1 hat die Verbindung geschlossen, während das Programm auf %2 wartete.</translation>
    </message>
    <message>
        <source>the next step</source>
        <translation>den nächsten Schritt</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2</source>
        <translation>Die Verbindung mit %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>No connection to %1 could be made in time.</source>
        <translation>Mit %1 konnte nicht rechtzeitig eine Verbindung hergestellt werden.</translation>
    </message>
    <message>
        <source>%1 did not send %2 in time.</source>
        <translation>%1 hat %2 nicht rechtzeitig gesendet.</translation>
    </message>
    <message>
        <source> If this port expects TLS from the start (as port 465 does), choose SSL/TLS.</source>
        <translation> Wenn dieser Port von Anfang an TLS erwartet (wie Port 465), wählen Sie SSL/TLS.</translation>
    </message>
    <message>
        <source>The mail server %1</source>
        <translation>Der Mail-Server %1</translation>
    </message>
    <message>
        <source>the mail server %1</source>
        <translation>der Mail-Server %1</translation>
    </message>
    <message>
        <source>%1 sent a reply while no command was waiting for one (&quot;%2&quot;); its replies no longer match the commands.</source>
        <translation>%1 hat eine Antwort gesendet, während kein Befehl darauf wartete (&quot;%2&quot;); seine Antworten passen nicht mehr zu den Befehlen.</translation>
    </message>
    <message>
        <source>%1 is closing the connection: %2</source>
        <translation>%1 schließt die Verbindung: %2</translation>
    </message>
    <message>
        <source>%1 sent &quot;%2&quot; out of turn; its replies no longer match the commands.</source>
        <translation>%1 hat &quot;%2&quot; außer der Reihe gesendet; seine Antworten passen nicht mehr zu den Befehlen.</translation>
    </message>
    <message>
        <source>%1 refused RSET: %2</source>
        <translation>%1 hat RSET abgelehnt: %2</translation>
    </message>
    <message>
        <source>%1 refused MAIL behind another message: %2</source>
        <translation>%1 hat MAIL nach einer anderen Nachricht abgelehnt: %2</translation>
    </message>
    <message>
        <source>%1 refused the sender &lt;%2&gt;: %3</source>
        <translation>%1 hat den Absender &lt;%2&gt; abgelehnt: %3</translation>
    </message>
    <message>
        <source>%1 refused the recipient &lt;%2&gt;: %3</source>
        <translation>%1 hat den Empfänger &lt;%2&gt; abgelehnt: %3</translation>
    </message>
    <message>
        <source>%1 answered DATA with &quot;%2&quot;, which is no reply to DATA; its replies no longer match the commands.</source>
        <translation>%1 hat DATA mit &quot;%2&quot; beantwortet, was keine Antwort auf DATA ist; seine Antworten passen nicht mehr zu den Befehlen.</translation>
    </message>
    <message>
        <source>%1 refused the message: %2</source>
        <translation>%1 hat die Nachricht abgelehnt: %2</translation>
    </message>
    <message>
        <source>%1 refused BDAT: %2</source>
        <translation>%1 hat BDAT abgelehnt: %2</translation>
    </message>
    <message>
        <source>The address &lt;%1&gt; or &lt;%2&gt; holds letters beyond ASCII, and %3 does not accept such addresses (no SMTPUTF8).</source>
        <translation>Die Adresse &lt;%1&gt; oder &lt;%2&gt; enthält Buchstaben außerhalb von ASCII, und %3 nimmt solche Adressen nicht an (kein SMTPUTF8).</translation>
    </message>
    <message>
        <source>the certificate was issued by an authority this computer does not know (it may be the server&apos;s own, or a private one)</source>
        <translation>Das Zertifikat wurde von einer Stelle ausgestellt, die dieser Computer nicht kennt (es ist vielleicht das eigene des Servers oder ein privates)</translation>
    </message>
    <message>
        <source>the certificate expired on %1</source>
        <translation>Das Zertifikat ist am %1 abgelaufen</translation>
    </message>
    <message>
        <source>the certificate is valid only from %1</source>
        <translation>Das Zertifikat gilt erst ab %1</translation>
    </message>
</context>
<context>
    <name>SmtpTransfer</name>
    <message>
        <source>The message cannot go ahead of its turn.</source>
        <translation>Die Nachricht kann nicht außer der Reihe gesendet werden.</translation>
    </message>
</context>
<context>
    <name>SpfCheck</name>
    <message>
        <source>the look-up of %1 failed: %2</source>
        <translation>Das Nachschlagen von %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1 has no SPF record</source>
        <translation>%1 hat keinen SPF-Eintrag</translation>
    </message>
    <message>
        <source>%1 has more than one SPF record</source>
        <translation>%1 hat mehr als einen SPF-Eintrag</translation>
    </message>
    <message>
        <source>the SPF record of %1 cannot be read: %2</source>
        <translation>Der SPF-Eintrag von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>no term of the SPF record of %1 names the server</source>
        <translation>Kein Teil des SPF-Eintrags von %1 nennt den Server</translation>
    </message>
    <message>
        <source>the SPF record needs more than %1 look-ups</source>
        <translation>Der SPF-Eintrag braucht mehr als %1 Abfragen</translation>
    </message>
    <message>
        <source>the redirect= of %1 cannot be followed</source>
        <translation>Dem redirect= von %1 kann nicht gefolgt werden</translation>
    </message>
    <message>
        <source>include:%1 names a domain without an SPF record</source>
        <translation>include:%1 nennt eine Domain ohne SPF-Eintrag</translation>
    </message>
</context>
<context>
    <name>SpfRecord</name>
    <message>
        <source>it does not begin with &quot;v=spf1&quot;</source>
        <translation>Er beginnt nicht mit &quot;v=spf1&quot;</translation>
    </message>
    <message>
        <source>it has redirect= twice</source>
        <translation>Er enthält redirect= zweimal</translation>
    </message>
    <message>
        <source>its redirect= names no domain</source>
        <translation>Sein redirect= nennt keine Domain</translation>
    </message>
    <message>
        <source>it has a term it does not define: &quot;%1&quot;</source>
        <translation>Er enthält einen Teil, den er nicht definiert: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a network length that is not one</source>
        <translation>&quot;%1&quot; hat eine Netzlänge, die keine ist</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a term</source>
        <translation>&quot;%1&quot; ist kein gültiger Teil</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no address</source>
        <translation>&quot;%1&quot; nennt keine Adresse</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not name an address</source>
        <translation>&quot;%1&quot; nennt keine gültige Adresse</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no domain</source>
        <translation>&quot;%1&quot; nennt keine Domain</translation>
    </message>
</context>
<context>
    <name>StatusPage</name>
    <message>
        <source>Export Res&amp;ults...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Writes what happened to each recipient of the last batch to a CSV file</source>
        <translation>Schreibt in eine CSV-Datei, was mit jedem Empfänger des letzten Versands geschehen ist</translation>
    </message>
    <message>
        <source>Scheduled batch</source>
        <translation>Geplanter Versand</translation>
    </message>
    <message>
        <source>Can&amp;cel Schedule</source>
        <translation>&amp;Zeitplan aufheben</translation>
    </message>
</context>
<context>
    <name>StatusProgress</name>
    <message>
        <source>Sending progress</source>
        <translation>Versandfortschritt</translation>
    </message>
</context>
<context>
    <name>TestMessageReadback</name>
    <message>
        <source>the test message had no Message-ID</source>
        <translation>Die Testnachricht hatte keine Message-ID</translation>
    </message>
</context>
<context>
    <name>TextDecoding</name>
    <message>
        <source>UTF-16 (little-endian)</source>
        <translation>UTF-16 (Little Endian)</translation>
    </message>
    <message>
        <source>UTF-16 (big-endian)</source>
        <translation>UTF-16 (Big Endian)</translation>
    </message>
    <message>
        <source>Windows-1252 (Western European)</source>
        <translation>Windows-1252 (Westeuropäisch)</translation>
    </message>
</context>
<context>
    <name>TlsSocket</name>
    <message>
        <source>the certificate is for %1, not for %2</source>
        <translation>Das Zertifikat gilt für %1, nicht für %2</translation>
    </message>
</context>
<context>
    <name>TokenRequest</name>
    <message>
        <source>the sign-in service&apos;s answer was larger than %1 KB; it was not read</source>
        <translation>Die Antwort des Anmeldedienstes war größer als %1 KB; sie wurde nicht gelesen</translation>
    </message>
    <message>
        <source>the sign-in service sent the request on to another address (%1 %2); it was not sent there</source>
        <translation>Der Anmeldedienst hat die Anfrage an eine andere Adresse weitergeleitet (%1 %2); sie wurde nicht dorthin gesendet</translation>
    </message>
    <message>
        <source>the sign-in service did not answer as expected</source>
        <translation>Der Anmeldedienst hat nicht wie erwartet geantwortet</translation>
    </message>
</context>
<context>
    <name>TokenSecretStore</name>
    <message>
        <source>the new secret could not be kept in the keyring: %1</source>
        <translation>Das neue Geheimnis konnte nicht im Schlüsselbund gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>UnknownAddresses</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The server said so in its reply. Listed, they are passed over by every later mailing; not listed, the next mailing tries them again.</source>
        <translation>Der Server hat das in seiner Antwort gesagt. Auf der Sperrliste werden sie von jeder späteren Aussendung übergangen; sonst versucht die nächste Aussendung sie erneut.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) do(es) not exist. Add it/them to the do-not-mail list?</source>
        <translation>
            <numerusform>%Ln Adresse existiert nicht. In die Sperrliste aufnehmen?</numerusform>
            <numerusform>%Ln Adressen existieren nicht. In die Sperrliste aufnehmen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Unsubscribe</name>
    <message>
        <source>an unknown field</source>
        <translation>ein unbekanntes Feld</translation>
    </message>
    <message>
        <source>a field that is not closed</source>
        <translation>ein Feld, das nicht geschlossen ist</translation>
    </message>
    <message>
        <source>conditional text that does not match</source>
        <translation>bedingten Text, der nicht zusammenpasst</translation>
    </message>
    <message>
        <source>The %1 holds %2: %3.</source>
        <translation>%1 enthält %2: %3.</translation>
    </message>
    <message>
        <source>The unsubscribe address must be one e-mail address, such as leave@example.org, without blanks.</source>
        <translation>Die Abmeldeadresse muss eine einzige E-Mail-Adresse sein, etwa leave@example.org, ohne Leerzeichen.</translation>
    </message>
    <message>
        <source>The unsubscribe web address must begin with https:// and hold no blanks.</source>
        <translation>Die Abmelde-Webadresse muss mit https:// beginnen und darf keine Leerzeichen enthalten.</translation>
    </message>
    <message>
        <source>To unsubscribe, visit %1</source>
        <translation>Zum Abmelden besuchen Sie %1</translation>
    </message>
    <message>
        <source>To unsubscribe, write to %1</source>
        <translation>Zum Abmelden schreiben Sie an %1</translation>
    </message>
    <message>
        <source>unsubscribe address</source>
        <translation>Die Abmeldeadresse</translation>
    </message>
    <message>
        <source>unsubscribe web address</source>
        <translation>Die Abmelde-Webadresse</translation>
    </message>
    <message>
        <source>unsubscribe footer</source>
        <translation>Die Abmeldezeile</translation>
    </message>
</context>
<context>
    <name>UnsubscribeDialog</name>
    <message>
        <source>Unsubscribe</source>
        <translation>Abmeldung</translation>
    </message>
    <message>
        <source>Large mailbox providers expect newsletters to offer a way out. When one is given here, every message carries it in its List-Unsubscribe header, and mail programs show an Unsubscribe button. Merge fields such as {E-Mail Address} are filled in for each recipient; {Unsubscribe Token} gives a token that the web page can check, so that nobody can unsubscribe someone else (see Help).</source>
        <translation>Große E-Mail-Anbieter erwarten, dass Newsletter einen Weg hinaus bieten. Ist hier einer angegeben, trägt ihn jede Nachricht in ihrer Kopfzeile List-Unsubscribe, und E-Mail-Programme zeigen eine Schaltfläche zum Abmelden. Felder wie {E-Mail Address} werden für jeden Empfänger ausgefüllt; {Unsubscribe Token} ergibt ein Token, das die Webseite prüfen kann, damit niemand einen anderen abmelden kann (siehe Hilfe).</translation>
    </message>
    <message>
        <source>https://example.org/leave?e={E-Mail Address}</source>
        <translation>https://example.org/leave?e={E-Mail Address}</translation>
    </message>
    <message>
        <source>Add a line with the link at the end of every &amp;message</source>
        <translation>Am Ende jeder &amp;Nachricht eine Zeile mit dem Link anfügen</translation>
    </message>
    <message>
        <source>To unsubscribe, visit</source>
        <translation>Zum Abmelden besuchen Sie</translation>
    </message>
    <message>
        <source>The words before the link, kept with this mailing. Merge fields such as {First Name} are filled in. Empty: &quot;To unsubscribe, visit&quot; (or &quot;write to&quot;).</source>
        <translation>Die Worte vor dem Link, mit dieser Aussendung gespeichert. Felder wie {First Name} werden ausgefüllt. Leer: „Zum Abmelden besuchen Sie“ (oder „Zum Abmelden schreiben Sie an“).</translation>
    </message>
    <message>
        <source>Footer text</source>
        <translation>Fußzeilentext</translation>
    </message>
    <message>
        <source>&amp;Copy Token Secret</source>
        <translation>Token-Geheimnis &amp;kopieren</translation>
    </message>
    <message>
        <source>Copies the secret that the {Unsubscribe Token} field is made with, for the web page that checks the tokens (see Help).</source>
        <translation>Kopiert das Geheimnis, mit dem das Feld {Unsubscribe Token} gebildet wird, für die Webseite, die die Tokens prüft (siehe Hilfe).</translation>
    </message>
    <message>
        <source>Unsubscribe &amp;address:</source>
        <translation>Abmelde&amp;adresse:</translation>
    </message>
    <message>
        <source>Unsubscribe &amp;web address:</source>
        <translation>Abmelde-&amp;Webadresse:</translation>
    </message>
    <message>
        <source>Unsubscribe address</source>
        <translation>Abmeldeadresse</translation>
    </message>
    <message>
        <source>Unsubscribe web address</source>
        <translation>Abmelde-Webadresse</translation>
    </message>
    <message>
        <source>&amp;Footer text:</source>
        <translation>&amp;Fußzeilentext:</translation>
    </message>
    <message>
        <source>The secret could not be read: %1</source>
        <translation>Das Geheimnis konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The secret is on the clipboard: give it to the web page that checks the tokens, and to nobody else.</source>
        <translation>Das Geheimnis ist in der Zwischenablage: Geben Sie es der Webseite, die die Tokens prüft, und sonst niemandem.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Vardelo icon</source>
        <translation>Vardelo-Symbol</translation>
    </message>
    <message>
        <source>Vardelo for %1</source>
        <translation>Vardelo für %1</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Go On Without a Record</source>
        <translation>Ohne Protokoll weitermachen</translation>
    </message>
    <message>
        <source>Stop Sending</source>
        <translation>Versand anhalten</translation>
    </message>
    <message>
        <source>No copy of %1 is in the Sent folder: the mailbox sign-in was not given.</source>
        <translation>Im Ordner „Gesendet“ liegt keine Kopie %1: Die Anmeldung für das Postfach wurde nicht angegeben.</translation>
    </message>
    <message>
        <source>the mailing</source>
        <translation>der Aussendung</translation>
    </message>
    <message>
        <source>&amp;Add to the List</source>
        <translation>Zur Liste &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Not Now</source>
        <translation>&amp;Nicht jetzt</translation>
    </message>
    <message>
        <source>Vardelo 1.0</source>
        <translation>Vardelo 1.0</translation>
    </message>
    <message>
        <source>&amp;Mail</source>
        <translation>&amp;Nachricht</translation>
    </message>
    <message>
        <source>&amp;Recipients</source>
        <translation>&amp;Empfänger</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>S&amp;tatus</source>
        <translation>S&amp;tatus</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>Sto&amp;pp</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>The message will go as plain text: its bold, italics, colours, lists, links and pictures are left out. Turn Keep formatting on again to send them.</source>
        <translation>Die Nachricht geht als reiner Text: Fett, Kursiv, Farben, Listen, Links und Bilder werden weggelassen. Schalten Sie „Formatierung beibehalten“ wieder ein, um sie mitzusenden.</translation>
    </message>
    <message>
        <source>&amp;If ... End If</source>
        <translation>&amp;If ... End If</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Please specify your E-Mail address.</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse an.</translation>
    </message>
    <message>
        <source>Please specify a SMTP mail server first.</source>
        <translation>Bitte geben Sie zuerst einen SMTP-Mail-Server an.</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>Ein&amp;fügen...</translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>Än&amp;dern...</translation>
    </message>
    <message>
        <source>&amp;Remove Duplicates</source>
        <translation>&amp;Doppelte entfernen</translation>
    </message>
    <message>
        <source>&amp;Add to Do-Not-Mail List</source>
        <translation>Zur &amp;Sperrliste hinzufügen</translation>
    </message>
    <message>
        <source>Do-Not-Mail &amp;List...</source>
        <translation>Sperr&amp;liste...</translation>
    </message>
    <message>
        <source>Check &amp;Mailbox...</source>
        <translation>&amp;Postfach prüfen...</translation>
    </message>
    <message>
        <source>&amp;Export Results...</source>
        <translation>Ergebnisse &amp;exportieren...</translation>
    </message>
    <message>
        <source>Export Results &amp;of</source>
        <translation>Ergebnisse exportieren &amp;von</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(kein Betreff)</translation>
    </message>
    <message>
        <source>%1, %2: %3 of %4 sent</source>
        <translation>%1, %2: %3 von %4 gesendet</translation>
    </message>
    <message>
        <source>%1, %2: under way</source>
        <translation>%1, %2: läuft</translation>
    </message>
    <message>
        <source>No batch has been sent yet: there are no results to export.</source>
        <translation>Es wurde noch kein Versand gesendet: Es gibt keine Ergebnisse zum Exportieren.</translation>
    </message>
    <message>
        <source>Export Results</source>
        <translation>Ergebnisse exportieren</translation>
    </message>
    <message>
        <source>Exporting results...</source>
        <translation>Ergebnisse werden exportiert...</translation>
    </message>
    <message>
        <source>The mailing on the Mail page is not saved in a file. Let it go? (Save Mailing As... keeps it.)</source>
        <translation>Die Aussendung auf der Seite „Nachricht“ ist nicht in einer Datei gespeichert. Verwerfen? („Aussendung speichern unter...“ bewahrt sie auf.)</translation>
    </message>
    <message>
        <source>Let It Go</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open Mailing</source>
        <translation>Aussendung öffnen</translation>
    </message>
    <message>
        <source>Vardelo mailings (*.vardelo-mailing)</source>
        <translation>Vardelo-Aussendungen (*.vardelo-mailing)</translation>
    </message>
    <message>
        <source>The mailing %1 was not opened. %2 The Mail page is as it was.</source>
        <translation>Die Aussendung %1 wurde nicht geöffnet. %2 Die Seite „Nachricht“ ist unverändert.</translation>
    </message>
    <message>
        <source>Save Mailing As</source>
        <translation>Aussendung speichern unter</translation>
    </message>
    <message>
        <source>The mailing could not be saved as %1: %2</source>
        <translation>Die Aussendung konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Checking the delivery journal...</source>
        <translation>Das Zustellprotokoll wird geprüft...</translation>
    </message>
    <message>
        <source>Restoring the recipient list...</source>
        <translation>Die Empfängerliste wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>The recipient list could not be saved (%1). It stays as it is until the program ends; use Export to keep a copy.</source>
        <translation>Die Empfängerliste konnte nicht gespeichert werden (%1). Sie bleibt bis zum Programmende, wie sie ist; sichern Sie mit „Exportieren“ eine Kopie.</translation>
    </message>
    <message>
        <source>The mail server signs in with a password: choose the account under Security... on the Options page, or untick the account sign-in for the mailbox.</source>
        <translation>Der Mail-Server meldet sich mit einem Passwort an: Wählen Sie das Konto unter „Sicherheit...“ auf der Seite „Optionen“, oder entfernen Sie beim Postfach das Häkchen für die Kontoanmeldung.</translation>
    </message>
    <message>
        <source>The sign-in with your %1 did not succeed: %2</source>
        <translation>Die Anmeldung mit Ihrem %1 ist nicht gelungen: %2</translation>
    </message>
    <message>
        <source>Import Do-Not-Mail List</source>
        <translation>Sperrliste importieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt)</source>
        <translation>CSV-Dateien (*.csv *.txt)</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The options could not be saved in %1 (the disk may be full, or the file not writable). The file was left as it was, so the next start shows the options saved before.</source>
        <translation>Die Optionen konnten nicht in %1 gespeichert werden (die Festplatte ist vielleicht voll, oder die Datei ist schreibgeschützt). Die Datei blieb unverändert, daher zeigt der nächste Start die zuvor gespeicherten Optionen.</translation>
    </message>
    <message>
        <source>%1 of %2 sent so far. Stop sending and exit?</source>
        <translation>Bisher %1 von %2 gesendet. Versand anhalten und beenden?</translation>
    </message>
    <message>
        <source>Stop and E&amp;xit</source>
        <translation>Anhalten und &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Keep Sending</source>
        <translation>&amp;Weiter senden</translation>
    </message>
    <message>
        <source>Position %1 is outside the recipient list</source>
        <translation>Position %1 liegt außerhalb der Empfängerliste</translation>
    </message>
    <message>
        <source>Importing recipients...</source>
        <translation>Empfänger werden importiert...</translation>
    </message>
    <message>
        <source>The list file holds the address and the two names of each recipient; the list&apos;s other fields (%1) were not written. Export to a file whose name ends in .csv to keep them.</source>
        <translation>Die Listendatei enthält die Adresse und die beiden Namen jedes Empfängers; die weiteren Felder der Liste (%1) wurden nicht geschrieben. Exportieren Sie in eine Datei, deren Name auf .csv endet, um sie zu behalten.</translation>
    </message>
    <message>
        <source>Import Recipient List</source>
        <translation>Empfängerliste importieren</translation>
    </message>
    <message>
        <source>All supported files (*.txt *.csv *.tsv *.vcf)</source>
        <translation>Alle unterstützten Dateien (*.txt *.csv *.tsv *.vcf)</translation>
    </message>
    <message>
        <source>Spreadsheet and address book files (*.csv *.tsv *.tab *.vcf)</source>
        <translation>Tabellen- und Adressbuchdateien (*.csv *.tsv *.tab *.vcf)</translation>
    </message>
    <message>
        <source>Reading the file...</source>
        <translation>Die Datei wird gelesen...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file, so no recipients can be read from it.

Save the spreadsheet as CSV (comma- or semicolon-separated values), or export the address book as vCard, and import that file. The list was not changed.</source>
        <translation>&quot;%1&quot; ist keine Textdatei, daher können daraus keine Empfänger gelesen werden.

Speichern Sie die Tabelle als CSV (durch Komma oder Semikolon getrennte Werte), oder exportieren Sie das Adressbuch als vCard, und importieren Sie diese Datei. Die Liste wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The recipient list is empty. Export is not valid.</source>
        <translation>Die Empfängerliste ist leer. Exportieren ist nicht möglich.</translation>
    </message>
    <message>
        <source>Export Recipient List</source>
        <translation>Empfängerliste exportieren</translation>
    </message>
    <message>
        <source>&amp;Do not ask again</source>
        <translation>&amp;Nicht mehr fragen</translation>
    </message>
    <message>
        <source>Send to Everyone</source>
        <translation>An alle senden</translation>
    </message>
    <message>
        <source>Recording the recipients of the batch...</source>
        <translation>Die Empfänger des Versands werden festgehalten...</translation>
    </message>
    <message>
        <source>Looking up who already received this mailing...</source>
        <translation>Es wird nachgesehen, wer diese Aussendung schon erhalten hat...</translation>
    </message>
    <message>
        <source>Taking up the batch where it stopped...</source>
        <translation>Der Versand wird dort aufgenommen, wo er angehalten wurde...</translation>
    </message>
    <message>
        <source>Attach Files</source>
        <translation>Dateien anhängen</translation>
    </message>
    <message>
        <source>The {Unsubscribe Token} field needs its secret from the system keyring: %1.</source>
        <translation>Das Feld {Unsubscribe Token} braucht sein Geheimnis aus dem Schlüsselbund des Systems: %1.</translation>
    </message>
    <message>
        <source>The list can be changed when the batch has ended or been stopped.</source>
        <translation>Die Liste kann geändert werden, wenn der Versand beendet oder angehalten ist.</translation>
    </message>
    <message>
        <source>The mailing can be changed when the batch has ended or been stopped.</source>
        <translation>Die Aussendung kann geändert werden, wenn der Versand beendet oder angehalten ist.</translation>
    </message>
    <message>
        <source>Browse for Message File</source>
        <translation>Nachrichtendatei suchen</translation>
    </message>
    <message>
        <source>Message files (*.txt *.rtf *.htm *.html)</source>
        <translation>Nachrichtendateien (*.txt *.rtf *.htm *.html)</translation>
    </message>
    <message>
        <source>RTF files (*.rtf)</source>
        <translation>RTF-Dateien (*.rtf)</translation>
    </message>
    <message>
        <source>HTML files (*.htm *.html)</source>
        <translation>HTML-Dateien (*.htm *.html)</translation>
    </message>
    <message>
        <source>(no file of this recipient&apos;s own)</source>
        <translation>(keine eigene Datei dieses Empfängers)</translation>
    </message>
    <message>
        <source>%1 (NOT FOUND, this recipient&apos;s own)</source>
        <translation>%1 (NICHT GEFUNDEN, eigene Datei dieses Empfängers)</translation>
    </message>
    <message>
        <source>%1 (REFUSED, this recipient&apos;s own: %2)</source>
        <translation>%1 (ABGELEHNT, eigene Datei dieses Empfängers: %2)</translation>
    </message>
    <message>
        <source>%1 (%2, this recipient&apos;s own)</source>
        <translation>%1 (%2, eigene Datei dieses Empfängers)</translation>
    </message>
    <message>
        <source>There is no recipient for the message.</source>
        <translation>Es gibt keinen Empfänger für die Nachricht.</translation>
    </message>
    <message>
        <source>the recipient list is empty, and the test message is the first recipient&apos;s message</source>
        <translation>Die Empfängerliste ist leer, und die Testnachricht ist die Nachricht des ersten Empfängers</translation>
    </message>
    <message>
        <source>another test message is on its way</source>
        <translation>Eine andere Testnachricht ist unterwegs</translation>
    </message>
    <message>
        <source>the unsubscribe token&apos;s secret could not be read</source>
        <translation>Das Geheimnis des Abmelde-Tokens konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Send did not go ahead</source>
        <translation>„Senden“ wurde nicht ausgeführt</translation>
    </message>
    <message>
        <source>The test message for %1 was sent to %2.</source>
        <translation>Die Testnachricht für %1 wurde an %2 gesendet.</translation>
    </message>
    <message>
        <source>The test message could not be sent: %1</source>
        <translation>Die Testnachricht konnte nicht gesendet werden: %1</translation>
    </message>
    <message>
        <source>the test message</source>
        <translation>der Testnachricht</translation>
    </message>
    <message>
        <source>The batch is done: %1.</source>
        <translation>Der Versand ist fertig: %1.</translation>
    </message>
    <message>
        <source>Sending is held: %1</source>
        <translation>Der Versand ist angehalten: %1</translation>
    </message>
    <message>
        <source>each message</source>
        <translation>jeder Nachricht</translation>
    </message>
    <message>
        <source>Send &amp;Later...</source>
        <translation>Sp&amp;äter senden...</translation>
    </message>
    <message>
        <source>Starts the batch at a time you choose</source>
        <translation>Startet den Versand zu einer Zeit, die Sie wählen</translation>
    </message>
    <message>
        <source> (selected rows)</source>
        <translation> (ausgewählte Zeilen)</translation>
    </message>
    <message>
        <source> (rows shown)</source>
        <translation> (angezeigte Zeilen)</translation>
    </message>
    <message>
        <source>Show &amp;Only %1 &quot;%2&quot;</source>
        <translation>&amp;Nur %1 &quot;%2&quot; zeigen</translation>
    </message>
    <message>
        <source>Show All &amp;Values</source>
        <translation>Alle &amp;Werte zeigen</translation>
    </message>
    <message>
        <source>The scheduled batch did not start. Press Send to start it.</source>
        <translation>Der geplante Versand hat nicht begonnen. Klicken Sie auf „Senden“, um ihn zu starten.</translation>
    </message>
    <message>
        <source>The held batch could not go on by itself. Press Send to continue it.</source>
        <translation>Der angehaltene Versand konnte nicht von selbst weitergehen. Klicken Sie auf „Senden“, um ihn fortzusetzen.</translation>
    </message>
    <message>
        <source>Vardelo speaks the system&apos;s language from its next start.</source>
        <translation>Vardelo spricht ab dem nächsten Start die Sprache des Systems.</translation>
    </message>
    <message>
        <source>Vardelo speaks %1 from its next start.</source>
        <translation>Vardelo spricht ab dem nächsten Start %1.</translation>
    </message>
</context>
<context>
    <name>frmRecipient</name>
    <message>
        <source>Recipient</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;First Name: </source>
        <translation>&amp;Vorname: </translation>
    </message>
    <message>
        <source>&amp;Last Name: </source>
        <translation>&amp;Nachname: </translation>
    </message>
    <message>
        <source>&amp;E-Mail Address:</source>
        <translation>&amp;E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>You must specify the e-mail address of the recipient.</source>
        <translation>Sie müssen die E-Mail-Adresse des Empfängers angeben.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AccountAccess</name>
    <message>
        <source>Renewing the sign-in...</source>
        <translation>Renouvellement de l&apos;identification...</translation>
    </message>
    <message>
        <source>the sign-in service did not answer</source>
        <translation>le service d&apos;identification n&apos;a pas répondu</translation>
    </message>
</context>
<context>
    <name>AccountSettings</name>
    <message>
        <source>Automatic signs in with the password until a server is given on the Options page.</source>
        <translation>Automatique&#xa0;: identification par mot de passe tant qu&apos;aucun serveur n&apos;est indiqué sur la page Options.</translation>
    </message>
    <message>
        <source>Automatic signs in with the password: %1 is not a Microsoft or Google server.</source>
        <translation>Automatique&#xa0;: identification par mot de passe&#x202f;; %1 n&apos;est pas un serveur Microsoft ou Google.</translation>
    </message>
    <message>
        <source>Automatic signs in with your %1: %2 is its server, and the application (client) id below is typed for it.</source>
        <translation>Automatique&#xa0;: identification avec votre %1&#x202f;; %2 est son serveur, et l&apos;identifiant d&apos;application (client) ci-dessous est saisi pour lui.</translation>
    </message>
    <message>
        <source>Automatic signs in with your %1: %2 is its server, and this copy of Vardelo brings an application (client) id for it.</source>
        <translation>Automatique&#xa0;: identification avec votre %1&#x202f;; %2 est son serveur, et cet exemplaire de Vardelo fournit un identifiant d&apos;application (client) pour lui.</translation>
    </message>
    <message>
        <source>Automatic signs in with the password: %1 is Google&apos;s, but this copy of Vardelo has no application (client) id for signing in with a Google account. Type an app password (a personal Google account takes no other; see Help), or choose Google account here and type your organisation&apos;s id.</source>
        <translation>Automatique&#xa0;: identification par mot de passe&#x202f;; %1 appartient à Google, mais cet exemplaire de Vardelo n&apos;a pas d&apos;identifiant d&apos;application (client) pour l&apos;identification avec un compte Google. Saisissez un mot de passe d&apos;application (un compte Google personnel n&apos;accepte rien d&apos;autre&#x202f;; voir l&apos;aide), ou choisissez ici Compte Google et saisissez l&apos;identifiant de votre organisation.</translation>
    </message>
    <message>
        <source>Automatic signs in with the password: %1 is Microsoft&apos;s, but this copy of Vardelo has no application (client) id for signing in with a Microsoft account. Microsoft takes a password only where SMTP sign-in is allowed for the mailbox; otherwise choose Microsoft account here and type your organisation&apos;s id (see Help).</source>
        <translation>Automatique&#xa0;: identification par mot de passe&#x202f;; %1 appartient à Microsoft, mais cet exemplaire de Vardelo n&apos;a pas d&apos;identifiant d&apos;application (client) pour l&apos;identification avec un compte Microsoft. Microsoft n&apos;accepte un mot de passe que si l&apos;identification SMTP est autorisée pour la boîte aux lettres&#x202f;; sinon, choisissez ici Compte Microsoft et saisissez l&apos;identifiant de votre organisation (voir l&apos;aide).</translation>
    </message>
    <message>
        <source>The sign-in service&apos;s addresses and scopes are not set: give them under Options, Security..., or choose another sign-in there.</source>
        <translation>Les adresses et les portées (scopes) du service d&apos;identification ne sont pas définies&#xa0;: indiquez-les sous Options, Sécurité..., ou choisissez-y un autre mode d&apos;identification.</translation>
    </message>
    <message>
        <source>Signing in with a %1 needs an application (client) id, and this copy of Vardelo was built without one: type your organisation&apos;s under Options, Security..., Application (client) id (the help says how to register one), or choose Password as the Sign-in there and use an app password.</source>
        <translation>L&apos;identification avec un %1 demande un identifiant d&apos;application (client), et cet exemplaire de Vardelo a été compilé sans&#xa0;: saisissez celui de votre organisation sous Options, Sécurité..., Identifiant d&apos;application (client) (l&apos;aide explique comment en enregistrer un), ou choisissez-y Mot de passe comme Identification et utilisez un mot de passe d&apos;application.</translation>
    </message>
</context>
<context>
    <name>AccountSignIn</name>
    <message>
        <source>no address on this computer could be opened for the sign-in&apos;s answer</source>
        <translation>aucune adresse de cet ordinateur n&apos;a pu être ouverte pour recevoir la réponse de l&apos;identification</translation>
    </message>
    <message>
        <source>the sign-in service sent no access token</source>
        <translation>le service d&apos;identification n&apos;a envoyé aucun jeton d&apos;accès</translation>
    </message>
    <message>
        <source>the sign-in service&apos;s access token is far longer than a token</source>
        <translation>le jeton d&apos;accès du service d&apos;identification est bien plus long qu&apos;un jeton</translation>
    </message>
    <message>
        <source>the sign-in service&apos;s access token has characters a token cannot have</source>
        <translation>le jeton d&apos;accès du service d&apos;identification contient des caractères qu&apos;un jeton ne peut pas contenir</translation>
    </message>
    <message>
        <source>the sign-in service&apos;s refresh token is not one a service sends</source>
        <translation>le jeton d&apos;actualisation du service d&apos;identification n&apos;est pas de ceux qu&apos;envoie un service</translation>
    </message>
    <message>
        <source>the sign-in service gave its token a lifetime out of range (expires_in %1)</source>
        <translation>le service d&apos;identification a donné à son jeton une durée de validité hors limites (expires_in %1)</translation>
    </message>
    <message>
        <source>the sign-in service did not answer as expected</source>
        <translation>le service d&apos;identification n&apos;a pas répondu comme prévu</translation>
    </message>
    <message>
        <source>the sign-in was cancelled</source>
        <translation>l&apos;identification a été annulée</translation>
    </message>
</context>
<context>
    <name>AccountTokens</name>
    <message>
        <source>there is no sign-in to renew</source>
        <translation>il n&apos;y a aucune identification à renouveler</translation>
    </message>
    <message>
        <source>account</source>
        <translation>compte</translation>
    </message>
    <message>
        <source>Your %1 sign-in has expired or was revoked. Press Send to sign in again.</source>
        <translation>L&apos;identification avec votre %1 a expiré ou a été révoquée. Cliquez sur Envoyer pour vous identifier à nouveau.</translation>
    </message>
</context>
<context>
    <name>AddressSyntax</name>
    <message>
        <source>The e-mail address is empty.</source>
        <translation>L&apos;adresse e-mail est vide.</translation>
    </message>
    <message>
        <source>The e-mail address holds a damaged character, which cannot be sent as written.</source>
        <translation>L&apos;adresse e-mail contient un caractère endommagé, qui ne peut pas être envoyé tel quel.</translation>
    </message>
    <message>
        <source>The e-mail address holds an invisible or control character (U+%1), which can make it look like another address.</source>
        <translation>L&apos;adresse e-mail contient un caractère invisible ou de contrôle (U+%1), qui peut la faire ressembler à une autre adresse.</translation>
    </message>
    <message>
        <source>The e-mail address has no @.</source>
        <translation>L&apos;adresse e-mail n&apos;a pas de @.</translation>
    </message>
    <message>
        <source>The e-mail address has nothing before the @.</source>
        <translation>L&apos;adresse e-mail n&apos;a rien avant le @.</translation>
    </message>
    <message>
        <source>The e-mail address has no domain after the @.</source>
        <translation>L&apos;adresse e-mail n&apos;a pas de domaine après le @.</translation>
    </message>
    <message>
        <source>The part before the @ is in quotes; this program sends only to addresses without them.</source>
        <translation>La partie avant le @ est entre guillemets&#x202f;; ce programme n&apos;envoie qu&apos;aux adresses sans guillemets.</translation>
    </message>
    <message>
        <source>The e-mail address has more than one @.</source>
        <translation>L&apos;adresse e-mail contient plus d&apos;un @.</translation>
    </message>
    <message>
        <source>The part before the @ holds a blank or a character that is not allowed there, or dots in the wrong places.</source>
        <translation>La partie avant le @ contient un espace ou un caractère qui n&apos;y est pas autorisé, ou des points mal placés.</translation>
    </message>
    <message>
        <source>The part before the @ is longer than 64 characters.</source>
        <translation>La partie avant le @ dépasse 64 caractères.</translation>
    </message>
    <message>
        <source>The domain after the @ is not a valid domain name.</source>
        <translation>Le domaine après le @ n&apos;est pas un nom de domaine valide.</translation>
    </message>
    <message>
        <source>The e-mail address is longer than 254 characters.</source>
        <translation>L&apos;adresse e-mail dépasse 254 caractères.</translation>
    </message>
</context>
<context>
    <name>AppDatabase</name>
    <message>
        <source>The delivery journal %1 could not be opened</source>
        <translation>Le journal des envois %1 n&apos;a pas pu être ouvert</translation>
    </message>
    <message>
        <source>The folder of the delivery journal %1 could not be made</source>
        <translation>Le dossier du journal des envois %1 n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>The delivery journal cannot be kept: SQLite is not available to Qt</source>
        <translation>Le journal des envois ne peut pas être tenu&#xa0;: SQLite n&apos;est pas disponible pour Qt</translation>
    </message>
    <message>
        <source>its header is damaged</source>
        <translation>son en-tête est endommagé</translation>
    </message>
    <message>
        <source>no write-ahead log</source>
        <translation>pas de journal d&apos;écriture anticipée (WAL)</translation>
    </message>
    <message>
        <source>no SQLite handle</source>
        <translation>pas de descripteur SQLite</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>il a été écrit par une version plus récente du programme</translation>
    </message>
    <message>
        <source>the database is not open</source>
        <translation>la base de données n&apos;est pas ouverte</translation>
    </message>
</context>
<context>
    <name>AttachmentBar</name>
    <message>
        <source>&amp;Keep formatting</source>
        <translation>&amp;Conserver la mise en forme</translation>
    </message>
    <message>
        <source>Sends the message&apos;s fonts, bold, italic, colours, lists, links and pictures as well (HTML), with the plain text for mail programs that show no formatting</source>
        <translation>Envoie aussi les polices, le gras, l&apos;italique, les couleurs, les listes, les liens et les images du message (HTML), avec le texte brut pour les logiciels de messagerie qui n&apos;affichent pas de mise en forme</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove an attachment</source>
        <translation>Retirer une pièce jointe</translation>
    </message>
    <message>
        <source>each recipient&apos;s own file from &quot;%1&quot;</source>
        <translation>le fichier propre à chaque destinataire, d&apos;après &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No attachments</source>
        <translation>Aucune pièce jointe</translation>
    </message>
    <message>
        <source>%1 (MOVED OR DELETED)</source>
        <translation>%1 (DÉPLACÉ OU SUPPRIMÉ)</translation>
    </message>
    <message>
        <source>%1 (%2, CHANGED since it was attached)</source>
        <translation>%1 (%2, MODIFIÉ depuis son ajout)</translation>
    </message>
    <message>
        <source>%1 in all</source>
        <translation>%1 au total</translation>
    </message>
    <message>
        <source>Attachments: %1</source>
        <translation>Pièces jointes&#xa0;: %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
    </message>
    <message>
        <source>%1 attachments · %2 in all</source>
        <translation>%1 pièces jointes · %2 au total</translation>
    </message>
</context>
<context>
    <name>BatchMessages</name>
    <message>
        <source>there is no message to send</source>
        <translation>il n&apos;y a aucun message à envoyer</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>%1 of %2 sent</source>
        <translation>%1 sur %2 envoyés</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 refusés</translation>
    </message>
    <message>
        <source>%1 uncertain</source>
        <translation>%1 incertains</translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation>arrêté&#xa0;: %1</translation>
    </message>
    <message>
        <source>trying again in %1</source>
        <translation>nouvel essai dans %1</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>encore %1 environ</translation>
    </message>
    <message>
        <source>Done — %1 sent</source>
        <translation>Terminé — %1 envoyés</translation>
    </message>
    <message>
        <source>, %1 refused</source>
        <translation>, %1 refusés</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 ignorés</translation>
    </message>
    <message>
        <source>, %1 uncertain</source>
        <translation>, %1 incertains</translation>
    </message>
    <message>
        <source>, %1 passed over</source>
        <translation>, %1 écartés</translation>
    </message>
    <message>
        <source>Sent: %1, refused: %2, skipped: %3, uncertain: %4; time taken: %5.</source>
        <translation>Envoyés&#xa0;: %1, refusés&#xa0;: %2, ignorés&#xa0;: %3, incertains&#xa0;: %4&#x202f;; durée&#xa0;: %5.</translation>
    </message>
</context>
<context>
    <name>BatchResume</name>
    <message>
        <source>held by the daily limit: goes on at %1</source>
        <translation>retenu par la limite quotidienne&#xa0;: reprend à %1</translation>
    </message>
    <message>
        <source>outside the sending hours: goes on at %1</source>
        <translation>hors des heures d&apos;envoi&#xa0;: reprend à %1</translation>
    </message>
    <message numerus="yes">
        <source>The limit of %Ln messages in 24 hours is reached. Sending goes on by itself at %1.</source>
        <translation>
            <numerusform>La limite de %Ln message en 24 heures est atteinte. L&apos;envoi reprendra de lui-même à %1.</numerusform>
            <numerusform>La limite de %Ln messages en 24 heures est atteinte. L&apos;envoi reprendra de lui-même à %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sending is allowed from %1 to %2 only. It goes on by itself at %3.</source>
        <translation>L&apos;envoi n&apos;est autorisé que de %1 à %2. Il reprendra de lui-même à %3.</translation>
    </message>
</context>
<context>
    <name>BatchSchedule</name>
    <message>
        <source>The batch is scheduled to start at %1.</source>
        <translation>L&apos;envoi est programmé pour commencer à %1.</translation>
    </message>
    <message>
        <source>The batch goes on by itself at %1.</source>
        <translation>L&apos;envoi reprendra de lui-même à %1.</translation>
    </message>
    <message>
        <source>The batch scheduled for %1 did not start, because the program was not running then. Start it now?</source>
        <translation>L&apos;envoi programmé pour %1 n&apos;a pas commencé, car le programme n&apos;était pas ouvert à ce moment-là. Le commencer maintenant&#x202f;?</translation>
    </message>
    <message>
        <source>The batch held until %1 did not go on, because the program was not running then. Continue it now?</source>
        <translation>L&apos;envoi retenu jusqu&apos;à %1 n&apos;a pas repris, car le programme n&apos;était pas ouvert à ce moment-là. Le poursuivre maintenant&#x202f;?</translation>
    </message>
    <message>
        <source>The scheduled batch in %1 could not be read.</source>
        <translation>L&apos;envoi programmé dans %1 n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The scheduled batch in %1 is damaged; nothing was scheduled from it.</source>
        <translation>L&apos;envoi programmé dans %1 est endommagé&#x202f;; rien n&apos;a été programmé à partir de lui.</translation>
    </message>
    <message>
        <source>The scheduled batch could not be kept in %1, so it will not outlive Exit.</source>
        <translation>L&apos;envoi programmé n&apos;a pas pu être conservé dans %1&#x202f;; il ne survivra donc pas à la fermeture du programme.</translation>
    </message>
    <message>
        <source>The schedule in %1 could not be removed.</source>
        <translation>La programmation dans %1 n&apos;a pas pu être supprimée.</translation>
    </message>
</context>
<context>
    <name>BatchSender</name>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Ignoré %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1.

Not recorded:
%2

Sending has stopped before the next message. Stop here, make room (on a full disk), and press Send: the program offers to continue with those who have not had the message. If you go on instead, the rest of this batch is sent without a record: it cannot be continued later, and if it is interrupted, sending it again starts from the first recipient.</source>
        <translation>%1.

Non enregistré&#xa0;:
%2

L&apos;envoi s&apos;est arrêté avant le message suivant. Arrêtez-vous ici, libérez de la place (si le disque est plein) et cliquez sur Envoyer&#xa0;: le programme propose de continuer avec ceux qui n&apos;ont pas encore reçu le message. Si vous poursuivez plutôt, le reste de cet envoi part sans enregistrement&#xa0;: il ne pourra pas être continué plus tard, et s&apos;il est interrompu, le renvoyer recommence au premier destinataire.</translation>
    </message>
    <message>
        <source>the limit of messages in 24 hours was reached</source>
        <translation>la limite de messages en 24 heures a été atteinte</translation>
    </message>
    <message>
        <source>a message could not be made</source>
        <translation>un message n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Renewing the sign-in...</source>
        <translation>Renouvellement de l&apos;identification...</translation>
    </message>
    <message>
        <source>the sign-in could not be renewed</source>
        <translation>l&apos;identification n&apos;a pas pu être renouvelée</translation>
    </message>
    <message>
        <source>Sending goes on without a record.</source>
        <translation>L&apos;envoi se poursuit sans enregistrement.</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Raison&#xa0;: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>Sent to %1</source>
        <translation>Envoyé à %1</translation>
    </message>
    <message>
        <source>Trying again in %1.</source>
        <translation>Nouvel essai dans %1.</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Terminé&#x202f;!</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <source>Sending to %1...</source>
        <translation>Envoi à %1...</translation>
    </message>
    <message>
        <source>the sign-in could not be made</source>
        <translation>l&apos;identification n&apos;a pas pu se faire</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>the server refused a recipient</source>
        <translation>le serveur a refusé un destinataire</translation>
    </message>
    <message>
        <source>the server did not confirm a message</source>
        <translation>le serveur n&apos;a pas confirmé un message</translation>
    </message>
    <message>
        <source>the connection to the server failed</source>
        <translation>la connexion au serveur a échoué</translation>
    </message>
    <message>
        <source>a message could not be sent</source>
        <translation>un message n&apos;a pas pu être envoyé</translation>
    </message>
    <message>
        <source>you stopped it</source>
        <translation>vous l&apos;avez arrêté</translation>
    </message>
    <message>
        <source>Sending stopped: %1.</source>
        <translation>Envoi arrêté&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Press Send to go on: it offers to continue with those who have not received it.</source>
        <translation>Cliquez sur Envoyer pour poursuivre&#xa0;: le programme propose de continuer avec ceux qui ne l&apos;ont pas reçu.</translation>
    </message>
    <message>
        <source>A refused recipient ends the batch. To go on past refusals instead, tick &quot;Go on with the next recipient&quot; under Options, Sending....</source>
        <translation>Un destinataire refusé met fin à l&apos;envoi. Pour passer outre les refus, cochez &quot;Passer au destinataire suivant&quot; sous Options, Envoi....</translation>
    </message>
    <message>
        <source>Sending is stopped.</source>
        <translation>L&apos;envoi est arrêté.</translation>
    </message>
    <message>
        <source>Sending is held until %1; without a record it cannot go on by itself. Press Send then.</source>
        <translation>L&apos;envoi est retenu jusqu&apos;à %1&#x202f;; sans enregistrement, il ne peut pas reprendre de lui-même. Cliquez alors sur Envoyer.</translation>
    </message>
    <message>
        <source>the sending hours are over</source>
        <translation>les heures d&apos;envoi sont terminées</translation>
    </message>
    <message>
        <source>The copies of each message cannot be kept for the Sent folder (%1); one copy of the mailing goes there instead.</source>
        <translation>Les copies de chaque message ne peuvent pas être conservées pour le dossier Envoyés (%1)&#x202f;; une seule copie du publipostage y est placée à la place.</translation>
    </message>
    <message>
        <source>%1. Not recorded: %2.</source>
        <translation>%1. Non enregistré&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Error occurred while sending to %1</source>
        <translation>Erreur lors de l&apos;envoi à %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln of the %1 recipients ha(s|ve) not received the message yet.</source>
        <translation>
            <numerusform>%Ln des %1 destinataires n&apos;a pas encore reçu le message.</numerusform>
            <numerusform>%Ln des %1 destinataires n&apos;ont pas encore reçu le message.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckSendingDialog</name>
    <message>
        <source>Check My Sending</source>
        <translation>Vérifier mon envoi</translation>
    </message>
    <message>
        <source>What receivers such as Gmail, Yahoo and Outlook.com will find about mail from %1, and what to do about it.</source>
        <translation>Ce que les services de messagerie comme Gmail, Yahoo et Outlook.com trouveront sur le courrier de %1, et ce qu&apos;il faut faire.</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Constats</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Looking up your domain, %1...</source>
        <translation>Recherche de votre domaine, %1...</translation>
    </message>
    <message>
        <source>Trying the connection to %1...</source>
        <translation>Essai de la connexion à %1...</translation>
    </message>
    <message>
        <source>Sending the test message to %1...</source>
        <translation>Envoi du message de test à %1...</translation>
    </message>
    <message>
        <source>the mailbox&apos;s password or sign-in could not be had</source>
        <translation>le mot de passe ou l&apos;identification de la boîte aux lettres n&apos;a pas pu être obtenu</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for the test message in your mailbox (up to %n seconds)...</source>
        <translation>
            <numerusform>Attente du message de test dans votre boîte aux lettres (jusqu&apos;à %n seconde)...</numerusform>
            <numerusform>Attente du message de test dans votre boîte aux lettres (jusqu&apos;à %n secondes)...</numerusform>
        </translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Bon</translation>
    </message>
    <message>
        <source>Advice</source>
        <translation>Conseil</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problème</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#x202f;?</translation>
    </message>
    <message>
        <source>CSV, separated by semicolons (*.csv)</source>
        <translation>CSV, séparé par des points-virgules (*.csv)</translation>
    </message>
    <message>
        <source>CSV, separated by commas (*.csv)</source>
        <translation>CSV, séparé par des virgules (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Cancel was selected.</source>
        <translation>Annulé.</translation>
    </message>
</context>
<context>
    <name>CopySpool</name>
    <message>
        <source>the kept copy is missing</source>
        <translation>la copie conservée est manquante</translation>
    </message>
</context>
<context>
    <name>DeliveryJournal</name>
    <message>
        <source>The file in which the program keeps its delivery journal and the recipient list was damaged and could not be read. It was kept as %1, and a new one was started: batches sent before cannot be continued.</source>
        <translation>Le fichier dans lequel le programme tient son journal des envois et la liste de destinataires était endommagé et n&apos;a pas pu être lu. Il a été conservé sous %1, et un nouveau a été créé&#xa0;: les envois faits auparavant ne peuvent pas être continués.</translation>
    </message>
    <message>
        <source>.

Messages can still be sent, but a batch that is interrupted cannot be continued without sending some recipients a second copy, and results cannot be exported. The recipient list is not kept for the next run either: use Export to keep it. The file was left as it is.</source>
        <translation>.

Des messages peuvent encore être envoyés, mais un envoi interrompu ne pourra pas être continué sans envoyer une seconde copie à certains destinataires, et les résultats ne pourront pas être exportés. La liste de destinataires n&apos;est pas non plus conservée pour le prochain démarrage&#xa0;: utilisez Exporter pour la garder. Le fichier a été laissé tel quel.</translation>
    </message>
    <message>
        <source>The delivery journal %1 could not be written</source>
        <translation>Le journal des envois %1 n&apos;a pas pu être écrit</translation>
    </message>
</context>
<context>
    <name>DeviceCodeSignIn</name>
    <message>
        <source>this sign-in service offers no sign-in with a code</source>
        <translation>ce service d&apos;identification ne propose pas d&apos;identification par code</translation>
    </message>
    <message>
        <source>the code expired before it was entered; start again</source>
        <translation>le code a expiré avant d&apos;être saisi&#x202f;; recommencez</translation>
    </message>
    <message>
        <source>the sign-in was declined</source>
        <translation>l&apos;identification a été refusée</translation>
    </message>
    <message>
        <source>the sign-in was cancelled</source>
        <translation>l&apos;identification a été annulée</translation>
    </message>
</context>
<context>
    <name>DmarcRecord</name>
    <message>
        <source>it does not begin with &quot;v=DMARC1&quot;</source>
        <translation>il ne commence pas par &quot;v=DMARC1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a tag</source>
        <translation>&quot;%1&quot; n&apos;est pas une balise</translation>
    </message>
    <message>
        <source>its policy (p=) does not come right after v=DMARC1</source>
        <translation>sa règle (p=) ne suit pas immédiatement v=DMARC1</translation>
    </message>
    <message>
        <source>its policy &quot;%1&quot; is none of none, quarantine or reject</source>
        <translation>sa règle &quot;%1&quot; n&apos;est ni none, ni quarantine, ni reject</translation>
    </message>
    <message>
        <source>it has no policy (p=)</source>
        <translation>il n&apos;a pas de règle (p=)</translation>
    </message>
</context>
<context>
    <name>DoNotMailCsv</name>
    <message>
        <source>The do-not-mail list could not be written to %1: %2.</source>
        <translation>La liste d&apos;exclusion n&apos;a pas pu être écrite dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file is far larger than a list of addresses.</source>
        <translation>Le fichier est bien plus grand qu&apos;une liste d&apos;adresses.</translation>
    </message>
</context>
<context>
    <name>DoNotMailDialog</name>
    <message>
        <source>Do-Not-Mail List</source>
        <translation>Liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>No mailing goes to these addresses: sending passes them by and says why.</source>
        <translation>Aucun publipostage n&apos;est envoyé à ces adresses&#xa0;: l&apos;envoi les saute et indique pourquoi.</translation>
    </message>
    <message>
        <source>Search, or an address to add</source>
        <translation>Rechercher, ou adresse à ajouter</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse&#xa0;:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>Adds the address typed above, as added by hand</source>
        <translation>Ajoute l&apos;adresse saisie ci-dessus, comme ajoutée à la main</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>Check &amp;Mailbox...</source>
        <translation>Vérifier la &amp;boîte aux lettres...</translation>
    </message>
    <message>
        <source>Reads the bounces, complaints and unsubscribe requests in the sender&apos;s mailbox</source>
        <translation>Lit les avis de non-remise, les signalements de spam et les demandes de désabonnement dans la boîte aux lettres de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>%1 shown of %2</source>
        <translation>%1 affichées sur %2</translation>
    </message>
    <message>
        <source>Take %1 off the do-not-mail list? Mailings will go to them again.</source>
        <translation>Retirer %1 de la liste d&apos;exclusion&#x202f;? Les publipostages leur seront de nouveau envoyés.</translation>
    </message>
    <message>
        <source>Import Do-Not-Mail List</source>
        <translation>Importer une liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt)</source>
        <translation>Fichiers CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 n&apos;a pas pu être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>Export Do-Not-Mail List</source>
        <translation>Exporter la liste d&apos;exclusion</translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es)</source>
        <translation>
            <numerusform>%Ln adresse</numerusform>
            <numerusform>%Ln adresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) was/were added.</source>
        <translation>
            <numerusform>%Ln adresse a été ajoutée.</numerusform>
            <numerusform>%Ln adresses ont été ajoutées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) did not hold a valid address and was/were left out.</source>
        <translation>
            <numerusform>%Ln ligne ne contenait pas d&apos;adresse valide et a été écartée.</numerusform>
            <numerusform>%Ln lignes ne contenaient pas d&apos;adresse valide et ont été écartées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Take these %Ln addresses off the do-not-mail list? Mailings will go to them again.</source>
        <translation>
            <numerusform>Retirer cette adresse (%Ln) de la liste d&apos;exclusion&#x202f;? Les publipostages lui seront de nouveau envoyés.</numerusform>
            <numerusform>Retirer ces %Ln adresses de la liste d&apos;exclusion&#x202f;? Les publipostages leur seront de nouveau envoyés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DoNotMailList</name>
    <message>
        <source>The do-not-mail list could not be changed (%1).</source>
        <translation>La liste d&apos;exclusion n&apos;a pas pu être modifiée (%1).</translation>
    </message>
    <message>
        <source>unsubscribed</source>
        <translation>désabonné</translation>
    </message>
    <message>
        <source>bounced</source>
        <translation>non remis</translation>
    </message>
    <message>
        <source>complained</source>
        <translation>signalé comme spam</translation>
    </message>
    <message>
        <source>added by hand</source>
        <translation>ajouté à la main</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 le %2</translation>
    </message>
    <message>
        <source>An empty address cannot be listed.</source>
        <translation>Une adresse vide ne peut pas être ajoutée à la liste.</translation>
    </message>
    <message>
        <source>The copy of the do-not-mail list %1 could not be written: %2.</source>
        <translation>La copie de la liste d&apos;exclusion %1 n&apos;a pas pu être écrite&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the file is damaged: it is not as it was written</source>
        <translation>le fichier est endommagé&#xa0;: il n&apos;est plus tel qu&apos;il a été écrit</translation>
    </message>
    <message>
        <source>The do-not-mail list was lost with a damaged file, and none was imported since.</source>
        <translation>La liste d&apos;exclusion a été perdue avec un fichier endommagé, et aucune n&apos;a été importée depuis.</translation>
    </message>
    <message>
        <source>was missing from the database</source>
        <translation>manquait dans la base de données</translation>
    </message>
    <message>
        <source>was damaged in the database (%1)</source>
        <translation>était endommagée dans la base de données (%1)</translation>
    </message>
    <message>
        <source>The do-not-mail list %1, and its copy %2 could not be read; it was read back from the damaged file: %3.</source>
        <translation>La liste d&apos;exclusion %1, et sa copie %2 n&apos;a pas pu être lue&#x202f;; elle a été relue depuis le fichier endommagé&#xa0;: %3.</translation>
    </message>
    <message>
        <source>The do-not-mail list %1; it was restored from its copy %2: %3.</source>
        <translation>La liste d&apos;exclusion %1&#x202f;; elle a été restaurée depuis sa copie %2&#xa0;: %3.</translation>
    </message>
    <message>
        <source>The database could not take it back (%1): this run uses the copy.</source>
        <translation>La base de données n&apos;a pas pu la reprendre (%1)&#xa0;: cette session utilise la copie.</translation>
    </message>
    <message>
        <source>The do-not-mail list %1, and it has no copy beside it (%2).</source>
        <translation>La liste d&apos;exclusion %1, et elle n&apos;a pas de copie à côté (%2).</translation>
    </message>
    <message>
        <source>The do-not-mail list %1, and its copy %2 cannot be read either (%3).</source>
        <translation>La liste d&apos;exclusion %1, et sa copie %2 ne peut pas non plus être lue (%3).</translation>
    </message>
    <message>
        <source>No batch is sent until a do-not-mail list can be read: import one from a CSV file (an export of the list, or the addresses that asked not to be mailed).</source>
        <translation>Aucun envoi ne part tant qu&apos;une liste d&apos;exclusion ne peut pas être lue&#xa0;: importez-en une depuis un fichier CSV (un export de la liste, ou les adresses qui ont demandé à ne plus recevoir de courrier).</translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es)</source>
        <translation>
            <numerusform>%Ln adresse</numerusform>
            <numerusform>%Ln adresses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln entr(y|ies) (was|were) changed on disk</source>
        <translation>
            <numerusform>une entrée a été modifiée sur le disque</numerusform>
            <numerusform>%Ln entrées ont été modifiées sur le disque</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DomainCheck</name>
    <message>
        <source>the name has no address</source>
        <translation>le nom n&apos;a pas d&apos;adresse</translation>
    </message>
</context>
<context>
    <name>FormattingBar</name>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Web or e-mail address:</source>
        <translation>Adresse web ou e-mail&#xa0;:</translation>
    </message>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Gras (Ctrl+B)</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Italique (Ctrl+I)</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Souligné (Ctrl+U)</translation>
    </message>
    <message>
        <source>S</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Strike out</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>•</source>
        <translation>•</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <source>≡</source>
        <translation>≡</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Insert or Edit &amp;Link...</source>
        <translation>Insérer ou modifier un &amp;lien...</translation>
    </message>
    <message>
        <source>&amp;Remove Link</source>
        <translation>&amp;Retirer le lien</translation>
    </message>
    <message>
        <source>Link to a web page or an e-mail address (Ctrl+K)</source>
        <translation>Lien vers une page web ou une adresse e-mail (Ctrl+K)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Taille du texte</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Insert &amp;Picture...</source>
        <translation>Insérer une &amp;image...</translation>
    </message>
    <message>
        <source>Insert a picture (or paste or drop one in the text)</source>
        <translation>Insérer une image (ou en coller ou déposer une dans le texte)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clear formatting: plain text again</source>
        <translation>Effacer la mise en forme&#xa0;: retour au texte brut</translation>
    </message>
    <message>
        <source>↶</source>
        <translation>↶</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)</source>
        <translation>Annuler (Ctrl+Z)</translation>
    </message>
    <message>
        <source>↷</source>
        <translation>↷</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Shift+Z)</source>
        <translation>Rétablir (Ctrl+Maj+Z)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a link: a link is a web address (http:// or https://) or an e-mail address.</source>
        <translation>&quot;%1&quot; ne peut pas être un lien&#xa0;: un lien est une adresse web (http:// ou https://) ou une adresse e-mail.</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Vardelo Help</source>
        <translation>Aide de Vardelo</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Type the word you are looking for:</source>
        <translation>&amp;Tapez le mot que vous cherchez&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>&amp;Words to find:</source>
        <translation>&amp;Mots à trouver&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Chercher</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Rubriques trouvées</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Recherche</translation>
    </message>
    <message>
        <source># Help is not available

The help file could not be opened:

`%1`

%2.

Reinstalling Vardelo puts the help file back where the program looks for it.</source>
        <translation># L&apos;aide n&apos;est pas disponible

Le fichier d&apos;aide n&apos;a pas pu être ouvert&#xa0;:

`%1`

%2.

Réinstaller Vardelo remet le fichier d&apos;aide là où le programme le cherche.</translation>
    </message>
    <message>
        <source>Vardelo Help - %1</source>
        <translation>Aide de Vardelo - %1</translation>
    </message>
    <message>
        <source>(no topic holds these words)</source>
        <translation>(aucune rubrique ne contient ces mots)</translation>
    </message>
</context>
<context>
    <name>ImapSession</name>
    <message>
        <source>the server sent a line too long to be a reply</source>
        <translation>le serveur a envoyé une ligne trop longue pour être une réponse</translation>
    </message>
    <message>
        <source>the server sent more than a message may hold</source>
        <translation>le serveur a envoyé plus qu&apos;un message ne peut contenir</translation>
    </message>
    <message>
        <source>the server sent more in one answer than an answer may hold</source>
        <translation>le serveur a envoyé plus en une réponse qu&apos;une réponse ne peut contenir</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: %2.</source>
        <translation>La connexion sécurisée à %1 n&apos;a pas pu être établie&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Security: %1, %2.</source>
        <translation>Sécurité&#xa0;: %1, %2.</translation>
    </message>
    <message>
        <source>The connection to %1 was tampered with: data arrived after the server agreed to STARTTLS.</source>
        <translation>La connexion à %1 a été falsifiée&#xa0;: des données sont arrivées après que le serveur a accepté STARTTLS.</translation>
    </message>
    <message>
        <source>a line longer than %1</source>
        <translation>une ligne de plus de %1</translation>
    </message>
    <message>
        <source>a message of %1 where at most %2 was asked for</source>
        <translation>un message de %1 alors que %2 au plus était demandé</translation>
    </message>
    <message>
        <source>more than %1 in one answer</source>
        <translation>plus de %1 en une réponse</translation>
    </message>
    <message>
        <source>The mailbox server %1 sent %2, more than a mailbox ever needs; the connection was ended.</source>
        <translation>Le serveur de boîte aux lettres %1 a envoyé %2, plus qu&apos;une boîte aux lettres n&apos;en a jamais besoin&#x202f;; la connexion a été fermée.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: this port does not speak TLS from the start. Choose STARTTLS for this port, or SSL/TLS with port 993.</source>
        <translation>La connexion sécurisée à %1 n&apos;a pas pu être établie&#xa0;: ce port ne parle pas TLS dès le départ. Choisissez STARTTLS pour ce port, ou SSL/TLS avec le port 993.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: the server agreed to STARTTLS, then went on without TLS.</source>
        <translation>La connexion sécurisée à %1 n&apos;a pas pu être établie&#xa0;: le serveur a accepté STARTTLS, puis a continué sans TLS.</translation>
    </message>
    <message>
        <source>The mailbox server %1 closed the connection.</source>
        <translation>Le serveur de boîte aux lettres %1 a fermé la connexion.</translation>
    </message>
    <message>
        <source>The mailbox server %1 could not be reached: %2.</source>
        <translation>Le serveur de boîte aux lettres %1 est injoignable&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not greet. If this port speaks TLS from the start (usually 993), choose SSL/TLS.</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;a pas envoyé de message d&apos;accueil. Si ce port parle TLS dès le départ (en général 993), choisissez SSL/TLS.</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not answer in time.</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The mailbox server %1 took more than %2 seconds over one answer; the connection was ended.</source>
        <translation>Le serveur de boîte aux lettres %1 a mis plus de %2 secondes pour une réponse&#x202f;; la connexion a été fermée.</translation>
    </message>
    <message>
        <source>The mailbox server %1 refused the connection: %2</source>
        <translation>Le serveur de boîte aux lettres %1 a refusé la connexion&#xa0;: %2</translation>
    </message>
    <message>
        <source>Greeting: %1</source>
        <translation>Accueil&#xa0;: %1</translation>
    </message>
    <message>
        <source>The mailbox server %1 signed in before the connection was secure.</source>
        <translation>Le serveur de boîte aux lettres %1 a procédé à l&apos;identification avant que la connexion soit sécurisée.</translation>
    </message>
    <message>
        <source>The mailbox server %1 asked for more where nothing follows.</source>
        <translation>Le serveur de boîte aux lettres %1 a demandé la suite alors que rien ne suit.</translation>
    </message>
    <message>
        <source>The mailbox server %1 listed more than %2 new messages, more than a mailbox holds; the connection was ended.</source>
        <translation>Le serveur de boîte aux lettres %1 a annoncé plus de %2 nouveaux messages, plus qu&apos;une boîte aux lettres n&apos;en contient&#x202f;; la connexion a été fermée.</translation>
    </message>
    <message>
        <source>The mailbox server %1 does not offer STARTTLS, so the connection cannot be made secure.</source>
        <translation>Le serveur de boîte aux lettres %1 ne propose pas STARTTLS&#x202f;; la connexion ne peut donc pas être sécurisée.</translation>
    </message>
    <message>
        <source>Sign-in: none asked for.</source>
        <translation>Identification&#xa0;: aucune demandée.</translation>
    </message>
    <message>
        <source>The mailbox server %1 offers no sign-in this program can use here.</source>
        <translation>Le serveur de boîte aux lettres %1 ne propose aucune identification que ce programme puisse utiliser ici.</translation>
    </message>
    <message>
        <source>The mailbox server %1 accepts only plain-letter user names and passwords (LOGIN), and these are not.</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;accepte que des noms d&apos;utilisateur et mots de passe en lettres simples (LOGIN), et ce n&apos;est pas le cas de ceux-ci.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder name.</source>
        <translation>&quot;%1&quot; n&apos;est pas un nom de dossier.</translation>
    </message>
    <message>
        <source>The mailbox server %1 cannot move messages (it offers neither MOVE nor UIDPLUS).</source>
        <translation>Le serveur de boîte aux lettres %1 ne peut pas déplacer de messages (il ne propose ni MOVE ni UIDPLUS).</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not say what it offers: %2</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;a pas indiqué ce qu&apos;il propose&#xa0;: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 refused STARTTLS: %2</source>
        <translation>Le serveur de boîte aux lettres %1 a refusé STARTTLS&#xa0;: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 refused the sign-in: %2</source>
        <translation>Le serveur de boîte aux lettres %1 a refusé l&apos;identification&#xa0;: %2</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Identifié en tant que %1.</translation>
    </message>
    <message>
        <source>The mailbox server %1 did not list its folders: %2</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;a pas listé ses dossiers&#xa0;: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 marks no folder as the Sent folder; choose one in the mailbox settings.</source>
        <translation>Le serveur de boîte aux lettres %1 ne désigne aucun dossier comme dossier Envoyés&#x202f;; choisissez-en un dans les réglages de la boîte aux lettres.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be opened: %2</source>
        <translation>Le dossier &quot;%1&quot; n&apos;a pas pu être ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <source>Folder &quot;%1&quot; opened read-only.</source>
        <translation>Dossier &quot;%1&quot; ouvert en lecture seule.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; changed since it was read; nothing was moved.</source>
        <translation>Le dossier &quot;%1&quot; a changé depuis sa lecture&#x202f;; rien n&apos;a été déplacé.</translation>
    </message>
    <message>
        <source>The mailbox server %1 could not list the new messages: %2</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;a pas pu lister les nouveaux messages&#xa0;: %2</translation>
    </message>
    <message>
        <source>The mailbox server %1 could not give the messages: %2</source>
        <translation>Le serveur de boîte aux lettres %1 n&apos;a pas pu fournir les messages&#xa0;: %2</translation>
    </message>
    <message>
        <source>The messages could not be moved to &quot;%1&quot;: %2</source>
        <translation>Les messages n&apos;ont pas pu être déplacés vers &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>The copy could not be put in &quot;%1&quot;: %2</source>
        <translation>La copie n&apos;a pas pu être placée dans &quot;%1&quot;&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import Recipients</source>
        <translation>Importer des destinataires</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>First &amp;row holds column names</source>
        <translation>La première &amp;ligne contient les noms de colonnes</translation>
    </message>
    <message>
        <source>En&amp;coding:</source>
        <translation>En&amp;codage&#xa0;:</translation>
    </message>
    <message>
        <source>Deli&amp;miter:</source>
        <translation>Sépa&amp;rateur&#xa0;:</translation>
    </message>
    <message>
        <source>A column with whole names, split at the last blank: &quot;Anna Marie Dupont&quot; gives the first name &quot;Anna Marie&quot; and the last name &quot;Dupont&quot;. Used for the names no column is chosen for.</source>
        <translation>Une colonne de noms complets, coupés au dernier espace&#xa0;: &quot;Anna Marie Dupont&quot; donne le prénom &quot;Anna Marie&quot; et le nom &quot;Dupont&quot;. Utilisée pour les noms auxquels aucune colonne n&apos;est attribuée.</translation>
    </message>
    <message>
        <source>&amp;E-Mail Address:</source>
        <translation>Adresse &amp;e-mail&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;First Name:</source>
        <translation>&amp;Prénom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Last Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>F&amp;ull Name:</source>
        <translation>Nom co&amp;mplet&#xa0;:</translation>
    </message>
    <message>
        <source>Other columns, kept as fields of the list</source>
        <translation>Autres colonnes, conservées comme champs de la liste</translation>
    </message>
    <message>
        <source>Keep as field</source>
        <translation>Garder comme champ</translation>
    </message>
    <message>
        <source>Column in the file</source>
        <translation>Colonne du fichier</translation>
    </message>
    <message>
        <source>First value</source>
        <translation>Première valeur</translation>
    </message>
    <message>
        <source>Untick a column to leave it out; type over a name to rename the field. The fields can be merged into the message as {Name}.</source>
        <translation>Décochez une colonne pour l&apos;écarter&#x202f;; tapez par-dessus un nom pour renommer le champ. Les champs peuvent être insérés dans le message sous la forme {Name}.</translation>
    </message>
    <message>
        <source>Other c&amp;olumns, kept as fields of the list (merged as {Name}):</source>
        <translation>Autres c&amp;olonnes, conservées comme champs de la liste (insérées sous la forme {Name})&#xa0;:</translation>
    </message>
    <message>
        <source>Preview of the first rows as they will be imported</source>
        <translation>Aperçu des premières lignes telles qu&apos;elles seront importées</translation>
    </message>
    <message>
        <source>Show only the rows that will be s&amp;kipped</source>
        <translation>N&apos;affic&amp;her que les lignes qui seront ignorées</translation>
    </message>
    <message>
        <source>Sa&amp;ve Skipped Rows...</source>
        <translation>Enregistrer les lignes i&amp;gnorées...</translation>
    </message>
    <message>
        <source>Writes the rows that will be skipped, with their line numbers and why, to a CSV file you can correct and import</source>
        <translation>Écrit les lignes qui seront ignorées, avec leurs numéros de ligne et la raison, dans un fichier CSV que vous pouvez corriger et importer</translation>
    </message>
    <message>
        <source>Skip rows &amp;with invalid addresses</source>
        <translation>Ignorer les lignes aux adresses in&amp;valides</translation>
    </message>
    <message>
        <source>Skip &amp;duplicates</source>
        <translation>Ignorer les &amp;doublons</translation>
    </message>
    <message>
        <source>Re&amp;place the list</source>
        <translation>Remplacer la lis&amp;te</translation>
    </message>
    <message>
        <source>&amp;Add to the list</source>
        <translation>&amp;Ajouter à la liste</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Invalid address: skipped</source>
        <translation>Adresse invalide&#xa0;: ignorée</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Adresse invalide</translation>
    </message>
    <message>
        <source>Duplicate: skipped</source>
        <translation>Doublon&#xa0;: ignoré</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Fiche %1</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Ligne %1</translation>
    </message>
    <message>
        <source>The rows that will be skipped, with their places in the file</source>
        <translation>Les lignes qui seront ignorées, avec leur place dans le fichier</translation>
    </message>
    <message>
        <source>No row will be skipped.</source>
        <translation>Aucune ligne ne sera ignorée.</translation>
    </message>
    <message>
        <source>Save Skipped Rows</source>
        <translation>Enregistrer les lignes ignorées</translation>
    </message>
    <message>
        <source>-skipped.csv</source>
        <translation>-ignorees.csv</translation>
    </message>
    <message>
        <source>The skipped rows could not be saved as %1: %2</source>
        <translation>Les lignes ignorées n&apos;ont pas pu être enregistrées sous %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 skipped rows were saved as %2. Correct them there, then import that file.</source>
        <translation>%1 lignes ignorées ont été enregistrées sous %2. Corrigez-les dans ce fichier, puis importez-le.</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Virgule (,)</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Point-virgule (;)</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulation</translation>
    </message>
    <message>
        <source>Vertical bar (|)</source>
        <translation>Barre verticale (|)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message numerus="yes">
        <source>(%Ln more field(s))</source>
        <translation>
            <numerusform>(%Ln champ de plus)</numerusform>
            <numerusform>(%Ln champs de plus)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In the first %Ln row(s)</source>
        <translation>
            <numerusform>Dans la première ligne</numerusform>
            <numerusform>Dans les %Ln premières lignes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s)</source>
        <translation>
            <numerusform>%Ln ligne</numerusform>
            <numerusform>%Ln lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 valid, %3, %4.</source>
        <translation>%1&#xa0;: %2 valides, %3, %4.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln invalid address(es)</source>
        <translation>
            <numerusform>%Ln adresse invalide</numerusform>
            <numerusform>%Ln adresses invalides</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate(s)</source>
        <translation>
            <numerusform>%Ln doublon</numerusform>
            <numerusform>%Ln doublons</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them will be imported; the rest is counted when importing.</source>
        <translation>
            <numerusform>%Ln d&apos;entre elles sera importée&#x202f;; le reste est compté lors de l&apos;import.</numerusform>
            <numerusform>%Ln d&apos;entre elles seront importées&#x202f;; le reste est compté lors de l&apos;import.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln will be imported.</source>
        <translation>
            <numerusform>%Ln sera importée.</numerusform>
            <numerusform>%Ln seront importées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LaterSending</name>
    <message>
        <source>&amp;Start Now</source>
        <translation>&amp;Commencer maintenant</translation>
    </message>
    <message>
        <source>&amp;Cancel the Schedule</source>
        <translation>&amp;Annuler la programmation</translation>
    </message>
    <message>
        <source>Vardelo</source>
        <translation>Vardelo</translation>
    </message>
    <message>
        <source>It will not start unless the program is running then. Keep the program running in the background?</source>
        <translation>Il ne commencera que si le programme est ouvert à ce moment-là. Laisser le programme tourner en arrière-plan&#x202f;?</translation>
    </message>
    <message>
        <source>Keep Running in the &amp;Background</source>
        <translation>Continuer en &amp;arrière-plan</translation>
    </message>
    <message>
        <source>E&amp;xit Anyway</source>
        <translation>&amp;Quitter quand même</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Vardelo: a batch is scheduled</source>
        <translation>Vardelo&#xa0;: un envoi est programmé</translation>
    </message>
</context>
<context>
    <name>MailPage</name>
    <message>
        <source>Subject: </source>
        <translation>Objet&#xa0;: </translation>
    </message>
    <message>
        <source>Message: </source>
        <translation>Message&#xa0;: </translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>Parco&amp;urir</translation>
    </message>
    <message>
        <source>Fi&amp;eld</source>
        <translation>C&amp;hamp</translation>
    </message>
    <message>
        <source>Insert field</source>
        <translation>Insérer un champ</translation>
    </message>
    <message>
        <source>Inserts a merge field, filled in for each recipient</source>
        <translation>Insère un champ de fusion, rempli pour chaque destinataire</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>A&amp;perçu</translation>
    </message>
    <message>
        <source>Atta&amp;ch...</source>
        <translation>&amp;Joindre...</translation>
    </message>
    <message>
        <source>Adds files that go with every message</source>
        <translation>Ajoute des fichiers joints à chaque message</translation>
    </message>
    <message>
        <source>Shows the message as each recipient will receive it</source>
        <translation>Affiche le message tel que chaque destinataire le recevra</translation>
    </message>
    <message>
        <source>Mailin&amp;g</source>
        <translation>Cou&amp;rrier</translation>
    </message>
    <message>
        <source>Starts a new mailing, or opens or saves one as a file</source>
        <translation>Crée un nouveau publipostage, ou en ouvre ou enregistre un dans un fichier</translation>
    </message>
    <message>
        <source>&amp;New Mailing</source>
        <translation>&amp;Nouveau publipostage</translation>
    </message>
    <message>
        <source>&amp;Open Mailing...</source>
        <translation>&amp;Ouvrir un publipostage...</translation>
    </message>
    <message>
        <source>&amp;Save Mailing As...</source>
        <translation>&amp;Enregistrer le publipostage sous...</translation>
    </message>
    <message>
        <source>Send &amp;Later...</source>
        <translation>P&amp;lus tard...</translation>
    </message>
    <message>
        <source>Attachment per &amp;Recipient...</source>
        <translation>Pièce jointe par &amp;destinataire...</translation>
    </message>
    <message>
        <source>&amp;Do-Not-Mail List...</source>
        <translation>&amp;Liste d&apos;exclusion...</translation>
    </message>
    <message>
        <source>Check Mail&amp;box...</source>
        <translation>Vérifier la &amp;boîte aux lettres...</translation>
    </message>
    <message>
        <source>Language of the &amp;Messages</source>
        <translation>Langue des &amp;messages</translation>
    </message>
</context>
<context>
    <name>MailTransfer</name>
    <message>
        <source>A transfer is already under way.</source>
        <translation>Un transfert est déjà en cours.</translation>
    </message>
</context>
<context>
    <name>MailboxCheck</name>
    <message>
        <source>a delay: the server goes on trying</source>
        <translation>un retard&#xa0;: le serveur continue d&apos;essayer</translation>
    </message>
    <message>
        <source>no message was sent to this address</source>
        <translation>aucun message n&apos;a été envoyé à cette adresse</translation>
    </message>
    <message>
        <source>the report does not say which message it answers</source>
        <translation>le rapport n&apos;indique pas à quel message il répond</translation>
    </message>
    <message>
        <source>not a message this program sent</source>
        <translation>ce n&apos;est pas un message envoyé par ce programme</translation>
    </message>
    <message>
        <source>reported for %1</source>
        <translation>signalé pour %1</translation>
    </message>
    <message>
        <source>already on the do-not-mail list</source>
        <translation>déjà dans la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>mailbox %1, UID %2, from %3: %4</source>
        <translation>boîte aux lettres %1, UID %2, de %3&#xa0;: %4</translation>
    </message>
    <message>
        <source>applied</source>
        <translation>appliqué</translation>
    </message>
</context>
<context>
    <name>MailboxDialog</name>
    <message>
        <source>bounced</source>
        <translation>non remis</translation>
    </message>
    <message>
        <source>delayed</source>
        <translation>retardé</translation>
    </message>
    <message>
        <source>complained</source>
        <translation>signalé comme spam</translation>
    </message>
    <message>
        <source>unsubscribed</source>
        <translation>désabonné</translation>
    </message>
    <message>
        <source>Check Mailbox</source>
        <translation>Vérifier la boîte aux lettres</translation>
    </message>
    <message>
        <source>Reads the new messages in the mailbox that bounces, complaints and unsubscribe requests come back to, without changing it, and shows what they are about. Nothing is added to the do-not-mail list until you choose Apply.</source>
        <translation>Lit les nouveaux messages de la boîte aux lettres où reviennent les avis de non-remise, les signalements de spam et les demandes de désabonnement, sans la modifier, et montre de quoi ils parlent. Rien n&apos;est ajouté à la liste d&apos;exclusion avant que vous choisissiez Appliquer.</translation>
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
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Sign in with the acc&amp;ount the mail server uses (Microsoft, Google)</source>
        <translation>S&apos;identifier avec le c&amp;ompte qu&apos;utilise le serveur de messagerie (Microsoft, Google)</translation>
    </message>
    <message>
        <source>Uses the account sign-in set under Security... on the Options page instead of a password</source>
        <translation>Utilise l&apos;identification par compte définie sous Sécurité... sur la page Options au lieu d&apos;un mot de passe</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>T&amp;rust Certificate...</source>
        <translation>&amp;Faire confiance au certificat...</translation>
    </message>
    <message>
        <source>&amp;Check Mailbox</source>
        <translation>&amp;Vérifier la boîte aux lettres</translation>
    </message>
    <message>
        <source>Mailbox</source>
        <translation>Boîte aux lettres</translation>
    </message>
    <message>
        <source>IMAP &amp;server:</source>
        <translation>&amp;Serveur IMAP&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port&#xa0;:</translation>
    </message>
    <message>
        <source>Securit&amp;y:</source>
        <translation>Sé&amp;curité&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>E-Mail Address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Server&apos;s Words</source>
        <translation>Réponse du serveur</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>&amp;Move handled messages to a folder:</source>
        <translation>Dép&amp;lacer les messages traités dans un dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Put a copy of what is sent &amp;in the folder:</source>
        <translation>Placer une cop&amp;ie de ce qui est envoyé dans le dossier&#xa0;:</translation>
    </message>
    <message>
        <source>the one the server marks as Sent</source>
        <translation>celui que le serveur désigne comme Envoyés</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>Adds the ticked addresses to the do-not-mail list</source>
        <translation>Ajoute les adresses cochées à la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Fe&amp;rmer</translation>
    </message>
    <message>
        <source>The handled messages were not moved: %1</source>
        <translation>Les messages traités n&apos;ont pas été déplacés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>The check was stopped. Nothing was applied; the next check reads these messages again.</source>
        <translation>La vérification a été arrêtée. Rien n&apos;a été appliqué&#x202f;; la prochaine vérification relira ces messages.</translation>
    </message>
    <message>
        <source>Moving was stopped; some handled messages may still be in the folder read.</source>
        <translation>Le déplacement a été arrêté&#x202f;; certains messages traités peuvent encore se trouver dans le dossier lu.</translation>
    </message>
    <message>
        <source>The connection test was stopped.</source>
        <translation>Le test de connexion a été arrêté.</translation>
    </message>
    <message>
        <source>The password could not be kept in the keyring: %1</source>
        <translation>Le mot de passe n&apos;a pas pu être conservé dans le trousseau&#xa0;: %1</translation>
    </message>
    <message>
        <source>Type the mailbox&apos;s IMAP server and port first.</source>
        <translation>Saisissez d&apos;abord le serveur IMAP et le port de la boîte aux lettres.</translation>
    </message>
    <message>
        <source>Connecting to %1, port %2...</source>
        <translation>Connexion à %1, port %2...</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>La connexion fonctionne.</translation>
    </message>
    <message>
        <source>Trust this certificate for %1, port %2, although it could not be verified? Only do so if you know it is your server&apos;s.

%3</source>
        <translation>Faire confiance à ce certificat pour %1, port %2, bien qu&apos;il n&apos;ait pas pu être vérifié&#x202f;? Ne le faites que si vous savez qu&apos;il est celui de votre serveur.

%3</translation>
    </message>
    <message>
        <source>This certificate is now trusted for this server and port; a different one will be refused again.</source>
        <translation>Ce certificat est désormais approuvé pour ce serveur et ce port&#x202f;; un autre certificat sera de nouveau refusé.</translation>
    </message>
    <message>
        <source>Reading the new messages in %1 on %2...</source>
        <translation>Lecture des nouveaux messages de %1 sur %2...</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(inconnu)</translation>
    </message>
    <message>
        <source>From %1: %2</source>
        <translation>De %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Showing what was found: %1 of %2...</source>
        <translation>Affichage des constats&#xa0;: %1 sur %2...</translation>
    </message>
    <message>
        <source>No new messages since the last check.</source>
        <translation>Aucun nouveau message depuis la dernière vérification.</translation>
    </message>
    <message>
        <source>Only the first %1 findings are shown.</source>
        <translation>Seuls les %1 premiers constats sont affichés.</translation>
    </message>
    <message>
        <source>Nothing to apply; the next check reads only newer messages.</source>
        <translation>Rien à appliquer&#x202f;; la prochaine vérification ne lit que les messages plus récents.</translation>
    </message>
    <message>
        <source>Moving the handled messages...</source>
        <translation>Déplacement des messages traités...</translation>
    </message>
    <message>
        <source>one copy of the mailing</source>
        <translation>une copie du publipostage</translation>
    </message>
    <message>
        <source>a copy of each message</source>
        <translation>une copie de chaque message</translation>
    </message>
    <message>
        <source>Copies of a batch</source>
        <translation>Copies d&apos;un envoi</translation>
    </message>
    <message>
        <source>A copy of each message puts every recipient&apos;s message, merged fields and all, in the folder; a batch of more than %1 asks first.</source>
        <translation>Une copie de chaque message place dans le dossier le message de chaque destinataire, champs fusionnés compris&#x202f;; un envoi de plus de %1 messages demande d&apos;abord confirmation.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln handled message(s) moved to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%Ln message traité déplacé vers &quot;%1&quot;.</numerusform>
            <numerusform>%Ln messages traités déplacés vers &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1&#xa0;: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln new message(s) read</source>
        <translation>
            <numerusform>%Ln nouveau message lu</numerusform>
            <numerusform>%Ln nouveaux messages lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bounce(s)</source>
        <translation>
            <numerusform>%Ln avis de non-remise</numerusform>
            <numerusform>%Ln avis de non-remise</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln complaint(s)</source>
        <translation>
            <numerusform>%Ln signalement de spam</numerusform>
            <numerusform>%Ln signalements de spam</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unsubscribe request(s)</source>
        <translation>
            <numerusform>%Ln demande de désabonnement</numerusform>
            <numerusform>%Ln demandes de désabonnement</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln delay(s)</source>
        <translation>
            <numerusform>%Ln retard</numerusform>
            <numerusform>%Ln retards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln other message(s) left alone</source>
        <translation>
            <numerusform>%Ln autre message laissé de côté</numerusform>
            <numerusform>%Ln autres messages laissés de côté</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln more message(s) wait(s) for the next check.</source>
        <translation>
            <numerusform>%Ln message de plus attend la prochaine vérification.</numerusform>
            <numerusform>%Ln messages de plus attendent la prochaine vérification.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) added to the do-not-mail list.</source>
        <translation>
            <numerusform>%Ln adresse ajoutée à la liste d&apos;exclusion.</numerusform>
            <numerusform>%Ln adresses ajoutées à la liste d&apos;exclusion.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MailboxReadState</name>
    <message>
        <source>How far the mailbox was read could not be kept (%1).</source>
        <translation>La position de lecture de la boîte aux lettres n&apos;a pas pu être conservée (%1).</translation>
    </message>
</context>
<context>
    <name>MailingFile</name>
    <message>
        <source>It is not a Vardelo mailing file, or it is damaged (%1).</source>
        <translation>Ce n&apos;est pas un fichier de publipostage Vardelo, ou il est endommagé (%1).</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>it is far larger than a mailing</source>
        <translation>il est bien plus grand qu&apos;un publipostage</translation>
    </message>
    <message>
        <source>no mailing format named</source>
        <translation>aucun format de publipostage indiqué</translation>
    </message>
    <message>
        <source>no version number</source>
        <translation>pas de numéro de version</translation>
    </message>
    <message>
        <source>It was saved by a newer version of Vardelo (mailing format %1; this version reads format %2). Open it with the newer version.</source>
        <translation>Il a été enregistré par une version plus récente de Vardelo (format de publipostage %1&#x202f;; cette version lit le format %2). Ouvrez-le avec la version plus récente.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not what it should be</source>
        <translation>&quot;%1&quot; n&apos;est pas tel qu&apos;il devrait être</translation>
    </message>
</context>
<context>
    <name>MailingKeeper</name>
    <message>
        <source>The mailing kept from the last run could not be read: %1 %2</source>
        <translation>Le publipostage conservé de la dernière session n&apos;a pas pu être lu&#xa0;: %1 %2</translation>
    </message>
    <message>
        <source>the copy kept beside it, as it was at %1, is on the Mail page.</source>
        <translation>la copie conservée à côté, telle qu&apos;elle était à %1, est sur la page Message.</translation>
    </message>
    <message>
        <source>It was moved to %1; the Mail page starts empty.</source>
        <translation>Il a été déplacé vers %1&#x202f;; la page Message démarre vide.</translation>
    </message>
    <message>
        <source>The Mail page starts empty.</source>
        <translation>La page Message démarre vide.</translation>
    </message>
    <message>
        <source>The mailing on the Mail page could not be kept in %1 (%2). Use Save Mailing As... to keep a copy.</source>
        <translation>Le publipostage de la page Message n&apos;a pas pu être conservé dans %1 (%2). Utilisez Enregistrer le publipostage sous... pour en garder une copie.</translation>
    </message>
    <message>
        <source>It was moved to %1; the copy kept beside it, as it was at %2, is on the Mail page.</source>
        <translation>Il a été déplacé vers %1&#x202f;; la copie conservée à côté, telle qu&apos;elle était à %2, est sur la page Message.</translation>
    </message>
</context>
<context>
    <name>MergeBranches</name>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Conditions: %1</source>
        <translation>Conditions&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>MessageAttachments</name>
    <message>
        <source>The attachment &quot;%1&quot; cannot be read: %2. Nothing was sent; attach it again or remove it on the Mail page.</source>
        <translation>La pièce jointe &quot;%1&quot; ne peut pas être lue&#xa0;: %2. Rien n&apos;a été envoyé&#x202f;; joignez-la de nouveau ou retirez-la sur la page Message.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s)</source>
        <translation>
            <numerusform>%Ln octet</numerusform>
            <numerusform>%Ln octets</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Trust This Certificate</source>
        <translation>&amp;Faire confiance à ce certificat</translation>
    </message>
    <message>
        <source>Do &amp;Not Trust</source>
        <translation>&amp;Ne pas faire confiance</translation>
    </message>
    <message>
        <source>Error %1 occurred in %2:<byte value="xd"/>%3!</source>
        <translation>L&apos;erreur %1 s&apos;est produite dans %2&#xa0;:</translation>
    </message>
</context>
<context>
    <name>MessageEditor</name>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Alternative text (read where pictures are not shown):</source>
        <translation>Texte de remplacement (lu là où les images ne sont pas affichées)&#xa0;:</translation>
    </message>
    <message>
        <source>The picture cannot be put in the message: %1</source>
        <translation>L&apos;image ne peut pas être placée dans le message&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>MessageFile</name>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>Impossible de charger &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>this is not a file</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
</context>
<context>
    <name>MessagePictures</name>
    <message>
        <source>[picture]</source>
        <translation>[image]</translation>
    </message>
    <message>
        <source>[picture: %1]</source>
        <translation>[image&#xa0;: %1]</translation>
    </message>
    <message>
        <source>It is not a picture Vardelo can read (%1).</source>
        <translation>Ce n&apos;est pas une image que Vardelo peut lire (%1).</translation>
    </message>
    <message>
        <source>The picture is empty.</source>
        <translation>L&apos;image est vide.</translation>
    </message>
</context>
<context>
    <name>MessagePreview</name>
    <message>
        <source>This message cannot be sent: %1</source>
        <translation>Ce message ne peut pas être envoyé&#xa0;: %1</translation>
    </message>
    <message>
        <source>multipart/related: HTML and its pictures</source>
        <translation>multipart/related&#xa0;: le HTML et ses images</translation>
    </message>
    <message>
        <source>multipart/mixed (the text and the attachments)</source>
        <translation>multipart/mixed (le texte et les pièces jointes)</translation>
    </message>
    <message>
        <source>multipart/mixed (multipart/alternative: the plain text and %1; the attachments)</source>
        <translation>multipart/mixed (multipart/alternative&#xa0;: le texte brut et %1&#x202f;; les pièces jointes)</translation>
    </message>
    <message>
        <source>multipart/alternative (the plain text and %1)</source>
        <translation>multipart/alternative (le texte brut et %1)</translation>
    </message>
</context>
<context>
    <name>MimeAttachment</name>
    <message>
        <source>it is not a file</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>it no longer exists</source>
        <translation>il n&apos;existe plus</translation>
    </message>
</context>
<context>
    <name>OAuthProvider</name>
    <message>
        <source>account</source>
        <translation>compte</translation>
    </message>
    <message>
        <source>Microsoft account</source>
        <translation>compte Microsoft</translation>
    </message>
    <message>
        <source>Google account</source>
        <translation>compte Google</translation>
    </message>
</context>
<context>
    <name>OptionsPage</name>
    <message>
        <source>Sender Information</source>
        <translation>Informations sur l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation&#xa0;:</translation>
    </message>
    <message>
        <source>E-Mail Address:</source>
        <translation>Adresse e-mail&#xa0;:</translation>
    </message>
    <message>
        <source>SMTP Mail Server</source>
        <translation>Serveur de messagerie SMTP</translation>
    </message>
    <message>
        <source>Server Name:</source>
        <translation>Serveur&#xa0;:</translation>
    </message>
    <message>
        <source>Server Port:</source>
        <translation>Port&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Use Default</source>
        <translation>Par dé&amp;faut</translation>
    </message>
    <message>
        <source>Se&amp;curity...</source>
        <translation>Sé&amp;curité...</translation>
    </message>
    <message>
        <source>Sen&amp;ding...</source>
        <translation>E&amp;nvoi...</translation>
    </message>
    <message>
        <source>The language of the program&apos;s windows and help; it changes at the next start</source>
        <translation>La langue des fenêtres et de l&apos;aide&#xa0;; elle change au prochain démarrage</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>Lan&amp;gue&#xa0;:</translation>
    </message>
</context>
<context>
    <name>PartSendCommands</name>
    <message>
        <source>Sends the message to the rows selected in the list, and to no other</source>
        <translation>Envoie le message aux lignes sélectionnées dans la liste, et à aucune autre</translation>
    </message>
    <message>
        <source>Sends the message to the rows the list shows now (found, or narrowed to a value)</source>
        <translation>Envoie le message aux lignes que la liste affiche maintenant (trouvées, ou réduites à une valeur)</translation>
    </message>
    <message>
        <source>Send to the %1 Selec&amp;ted</source>
        <translation>Envoyer aux %1 sé&amp;lectionnés</translation>
    </message>
    <message>
        <source>Send to the Selec&amp;ted</source>
        <translation>Envoyer aux sé&amp;lectionnés</translation>
    </message>
    <message>
        <source>Send to the %1 Sho&amp;wn</source>
        <translation>Envoyer aux %1 a&amp;ffichés</translation>
    </message>
    <message>
        <source>Send to the Sho&amp;wn</source>
        <translation>Envoyer aux a&amp;ffichés</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>Waiting for the system keyring...</source>
        <translation>Attente du trousseau du système...</translation>
    </message>
    <message>
        <source>no password is stored</source>
        <translation>aucun mot de passe n&apos;est enregistré</translation>
    </message>
    <message>
        <source>no keyring service is running on this system</source>
        <translation>aucun service de trousseau ne tourne sur ce système</translation>
    </message>
    <message>
        <source>the keyring did not allow it (it may be locked, or the request was declined)</source>
        <translation>le trousseau ne l&apos;a pas permis (il est peut-être verrouillé, ou la demande a été refusée)</translation>
    </message>
    <message>
        <source>the keyring has no unlocked default keyring to keep it in; create or unlock one in the system&apos;s password manager</source>
        <translation>le trousseau n&apos;a pas de trousseau par défaut déverrouillé où le conserver&#x202f;; créez-en un ou déverrouillez-le dans le gestionnaire de mots de passe du système</translation>
    </message>
    <message>
        <source>the keyring could not do it</source>
        <translation>le trousseau n&apos;a pas pu le faire</translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De&#xa0;:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>À&#xa0;:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Objet&#xa0;:</translation>
    </message>
    <message>
        <source>Formatted message</source>
        <translation>Message mis en forme</translation>
    </message>
    <message>
        <source>Plain text of the message</source>
        <translation>Texte brut du message</translation>
    </message>
    <message>
        <source>&amp;Formatted</source>
        <translation>&amp;Mis en forme</translation>
    </message>
    <message>
        <source>Plain Te&amp;xt</source>
        <translation>Te&amp;xte brut</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Pièces jointes</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>Pièces jointes&#xa0;:</translation>
    </message>
    <message>
        <source>Show &amp;Headers</source>
        <translation>Afficher les &amp;en-têtes</translation>
    </message>
    <message>
        <source>Address or name</source>
        <translation>Adresse ou nom</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>&amp;Chercher&#xa0;:</translation>
    </message>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <source>Next &amp;Different</source>
        <translation>Suivant &amp;différent</translation>
    </message>
    <message>
        <source>Shows the next recipient whose message takes other conditional text</source>
        <translation>Affiche le destinataire suivant dont le message prend un autre texte conditionnel</translation>
    </message>
    <message>
        <source>&amp;Selected Row</source>
        <translation>&amp;Ligne sélectionnée</translation>
    </message>
    <message>
        <source>Send &amp;Test to Me</source>
        <translation>M&apos;envoyer un &amp;test</translation>
    </message>
    <message>
        <source>Sends this message to your own e-mail address (Options page) through your server; nobody on the list receives it.</source>
        <translation>Envoie ce message à votre propre adresse e-mail (page Options) par votre serveur&#x202f;; personne de la liste ne le reçoit.</translation>
    </message>
    <message>
        <source>&amp;Selected Row (%1)</source>
        <translation>&amp;Ligne sélectionnée (%1)</translation>
    </message>
    <message>
        <source>The recipient list is empty.</source>
        <translation>La liste de destinataires est vide.</translation>
    </message>
    <message>
        <source>As %1 will receive it (%2 of %3):</source>
        <translation>Tel que %1 le recevra (%2 sur %3)&#xa0;:</translation>
    </message>
    <message>
        <source>This message goes as plain text only</source>
        <translation>Ce message part en texte brut uniquement</translation>
    </message>
    <message>
        <source>Every recipient on the list gets the same conditional text.</source>
        <translation>Tous les destinataires de la liste reçoivent le même texte conditionnel.</translation>
    </message>
</context>
<context>
    <name>ProgramLanguage</name>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
</context>
<context>
    <name>ProgressBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>waiting for the keyring was cancelled</source>
        <translation>l&apos;attente du trousseau a été annulée</translation>
    </message>
    <message>
        <source>the keyring did not answer</source>
        <translation>le trousseau n&apos;a pas répondu</translation>
    </message>
</context>
<context>
    <name>QtDnsResolver</name>
    <message>
        <source>the name server did not answer in time for %1</source>
        <translation>le serveur de noms n&apos;a pas répondu à temps pour %1</translation>
    </message>
</context>
<context>
    <name>RecipientAttachment</name>
    <message>
        <source>is outside the folder for attachments (%1)</source>
        <translation>est hors du dossier des pièces jointes (%1)</translation>
    </message>
    <message>
        <source>the name leads out of the folder for attachments</source>
        <translation>le nom mène hors du dossier des pièces jointes</translation>
    </message>
    <message>
        <source>not found (%1)</source>
        <translation>introuvable (%1)</translation>
    </message>
    <message>
        <source>leads out of the folder for attachments through a link (%1)</source>
        <translation>mène hors du dossier des pièces jointes par un lien (%1)</translation>
    </message>
    <message>
        <source>not a file (%1)</source>
        <translation>n&apos;est pas un fichier (%1)</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>
• Row %1, %2: &quot;%3&quot; %4</source>
        <translation>
• Ligne %1, %2&#xa0;: &quot;%3&quot; %4</translation>
    </message>
    <message>
        <source>
• and %1 more</source>
        <translation>
• et %1 autres</translation>
    </message>
    <message>
        <source>

Correct the names on the Recipients page, put the files in place, or choose another folder with Attachment per Recipient... in the Mailing menu of the Mail page.</source>
        <translation>

Corrigez les noms sur la page Destinataires, mettez les fichiers en place, ou choisissez un autre dossier avec Pièce jointe par destinataire... dans le menu Courrier de la page Message.</translation>
    </message>
    <message>
        <source>The own attachment of %1, &quot;%2&quot;, %3.</source>
        <translation>La pièce jointe propre à %1, &quot;%2&quot;, %3.</translation>
    </message>
    <message>
        <source>The own attachment of %1, &quot;%2&quot;, cannot be read: %3.</source>
        <translation>La pièce jointe propre à %1, &quot;%2&quot;, ne peut pas être lue&#xa0;: %3.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s)&apos; own attachment(s) (field &quot;%1&quot;) cannot be used, so nothing was sent:</source>
        <translation>
            <numerusform>La pièce jointe propre à %Ln destinataire (champ &quot;%1&quot;) ne peut pas être utilisée&#x202f;; rien n&apos;a donc été envoyé&#xa0;:</numerusform>
            <numerusform>Les pièces jointes propres à %Ln destinataires (champ &quot;%1&quot;) ne peuvent pas être utilisées&#x202f;; rien n&apos;a donc été envoyé&#xa0;:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientAttachmentDialog</name>
    <message>
        <source>Attachment per Recipient</source>
        <translation>Pièce jointe par destinataire</translation>
    </message>
    <message>
        <source>Each recipient can get a file of their own beside the attachments every message carries: an invoice, a certificate. Choose the list&apos;s field that names it, as a whole path or as a name in the folder below.</source>
        <translation>Chaque destinataire peut recevoir un fichier personnel en plus des pièces jointes de tous les messages&#xa0;: une facture, une attestation. Choisissez le champ de la liste qui le désigne, par un chemin complet ou par un nom dans le dossier ci-dessous.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>&amp;Champ&#xa0;:</translation>
    </message>
    <message>
        <source>F&amp;older:</source>
        <translation>&amp;Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Folder of the Recipients&apos; Files</source>
        <translation>Dossier des fichiers des destinataires</translation>
    </message>
    <message>
        <source>The list has no fields besides the address and the names. Import a table whose column names each recipient&apos;s file.</source>
        <translation>La liste n&apos;a pas d&apos;autres champs que l&apos;adresse et les noms. Importez un tableau dont une colonne désigne le fichier de chaque destinataire.</translation>
    </message>
    <message>
        <source>No recipient gets a file of their own.</source>
        <translation>Aucun destinataire ne reçoit de fichier personnel.</translation>
    </message>
    <message>
        <source>%1 of %2 recipients&apos; files are in place; the largest is %3.</source>
        <translation>Les fichiers de %1 destinataires sur %2 sont en place&#x202f;; le plus gros fait %3.</translation>
    </message>
    <message>
        <source>
• %1: &quot;%2&quot; %3</source>
        <translation>
• %1&#xa0;: &quot;%2&quot; %3</translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) name(s) no file and go(es) without one.</source>
        <translation>
            <numerusform>%Ln ligne ne désigne aucun fichier et part sans.</numerusform>
            <numerusform>%Ln lignes ne désignent aucun fichier et partent sans.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cannot be used, and nothing is sent until it/they can:</source>
        <translation>
            <numerusform>%Ln ne peut pas être utilisé, et rien n&apos;est envoyé tant qu&apos;il ne peut pas l&apos;être&#xa0;:</numerusform>
            <numerusform>%Ln ne peuvent pas être utilisés, et rien n&apos;est envoyé tant qu&apos;ils ne peuvent pas l&apos;être&#xa0;:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientCsv</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>this is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
</context>
<context>
    <name>RecipientImport</name>
    <message>
        <source>Cannot open</source>
        <translation>Impossible d&apos;ouvrir</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>this is not a file</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Impossible de lire</translation>
    </message>
    <message>
        <source>No address</source>
        <translation>Pas d&apos;adresse</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Adresse invalide</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Doublon</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Fiche</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
</context>
<context>
    <name>RecipientListFile</name>
    <message>
        <source>Cannot open</source>
        <translation>Impossible d&apos;ouvrir</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>this is not a file</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Impossible de lire</translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation>Impossible d&apos;écrire</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>aucun nom de fichier n&apos;a été donné</translation>
    </message>
    <message>
        <source>this is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
</context>
<context>
    <name>RecipientListHistory</name>
    <message>
        <source>Insert</source>
        <translation>Insertion</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Remove Duplicates</source>
        <translation>Suppression des doublons</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>RecipientListModel</name>
    <message>
        <source>On the do-not-mail list (%1): sending passes it by.</source>
        <translation>Dans la liste d&apos;exclusion (%1)&#xa0;: l&apos;envoi la saute.</translation>
    </message>
    <message>
        <source>Duplicate: the same address as row %1.</source>
        <translation>Doublon&#xa0;: même adresse que la ligne %1.</translation>
    </message>
    <message>
        <source>Not a valid e-mail address: %1</source>
        <translation>Adresse e-mail non valide&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>RecipientListView</name>
    <message>
        <source>Remove D&amp;uplicates</source>
        <translation>Supprimer les dou&amp;blons</translation>
    </message>
    <message>
        <source>Removes every row that repeats an earlier row&apos;s address</source>
        <translation>Supprime chaque ligne qui répète l&apos;adresse d&apos;une ligne précédente</translation>
    </message>
    <message>
        <source>Do-&amp;Not-Mail</source>
        <translation>Excl&amp;usions</translation>
    </message>
    <message>
        <source>The addresses never mailed, and the mailbox check that finds them</source>
        <translation>Les adresses auxquelles on n&apos;écrit jamais, et la vérification de boîte aux lettres qui les trouve</translation>
    </message>
    <message>
        <source>Do-Not-Mail &amp;List...</source>
        <translation>&amp;Liste d&apos;exclusion...</translation>
    </message>
    <message>
        <source>Check &amp;Mailbox...</source>
        <translation>Vérifier la &amp;boîte aux lettres...</translation>
    </message>
    <message>
        <source>The list has no fields besides the address and the names</source>
        <translation>La liste n&apos;a pas d&apos;autres champs que l&apos;adresse et les noms</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Shows every row of the list again</source>
        <translation>Affiche de nouveau toutes les lignes de la liste</translation>
    </message>
    <message>
        <source>Shows only the marked rows: invalid, duplicate or on the do-not-mail list</source>
        <translation>N&apos;affiche que les lignes signalées&#xa0;: invalides, en double ou dans la liste d&apos;exclusion</translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s)</source>
        <translation>
            <numerusform>%Ln destinataire</numerusform>
            <numerusform>%Ln destinataires</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln invalid address(es)</source>
        <translation>
            <numerusform>%Ln adresse invalide</numerusform>
            <numerusform>%Ln adresses invalides</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate(s)</source>
        <translation>
            <numerusform>%Ln doublon</numerusform>
            <numerusform>%Ln doublons</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on the do-not-mail list</source>
        <translation>%1 dans la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>%1 shown of %2</source>
        <translation>%1 affichés sur %2</translation>
    </message>
    <message>
        <source>only %1 &quot;%2&quot;</source>
        <translation>seulement %1 &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>RecipientStore</name>
    <message>
        <source>The saved recipient list could not be read (%1).</source>
        <translation>La liste de destinataires enregistrée n&apos;a pas pu être lue (%1).</translation>
    </message>
    <message>
        <source>The saved recipient list could not be read from the damaged file, so the list starts empty.</source>
        <translation>La liste de destinataires enregistrée n&apos;a pas pu être lue dans le fichier endommagé&#x202f;; la liste démarre donc vide.</translation>
    </message>
    <message>
        <source>The recipient list was read back from the damaged file: %1.</source>
        <translation>La liste de destinataires a été relue depuis le fichier endommagé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The saved recipient list was damaged. %1 came back as saved.</source>
        <translation>La liste de destinataires enregistrée était endommagée. Récupérés tels qu&apos;enregistrés&#xa0;: %1.</translation>
    </message>
    <message>
        <source>What could not be read (%1) could not be saved either: %2.</source>
        <translation>Ce qui n&apos;a pas pu être lu (%1) n&apos;a pas pu être enregistré non plus&#xa0;: %2.</translation>
    </message>
    <message>
        <source>What could not be read (%1) was made out as well as it could be and saved as %2: check it, and use Import to add what belongs to the list.</source>
        <translation>Ce qui n&apos;a pas pu être lu (%1) a été déchiffré du mieux possible et enregistré sous %2&#xa0;: vérifiez-le, et utilisez Importer pour ajouter ce qui appartient à la liste.</translation>
    </message>
    <message>
        <source>A saved recipient list of %1 is in that file; it cannot be used now and is left as it is, for the next start once the folder %2 can be written.</source>
        <translation>Une liste de destinataires enregistrée de %1 se trouve dans ce fichier&#x202f;; elle ne peut pas être utilisée maintenant et reste telle quelle, pour le prochain démarrage où le dossier %2 sera accessible en écriture.</translation>
    </message>
    <message>
        <source>no SQLite handle</source>
        <translation>pas de descripteur SQLite</translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s)</source>
        <translation>
            <numerusform>%Ln destinataire</numerusform>
            <numerusform>%Ln destinataires</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s)</source>
        <translation>
            <numerusform>%Ln ligne</numerusform>
            <numerusform>%Ln lignes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecipientsPage</name>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Im&amp;port</source>
        <translation>Im&amp;porter</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>E&amp;xporter</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>Find recipients</source>
        <translation>Chercher des destinataires</translation>
    </message>
    <message>
        <source>Shows only the recipients whose address or name holds this text</source>
        <translation>N&apos;affiche que les destinataires dont l&apos;adresse ou le nom contient ce texte</translation>
    </message>
</context>
<context>
    <name>RefusalAdvice</name>
    <message>
        <source>The account&apos;s daily sending limit is reached (a Gmail account may send 500 messages a day, Google Workspace 2,000). Wait a day, then press Send and choose Continue; a daily limit under Sending... halts the batch before the provider refuses.</source>
        <translation>La limite d&apos;envoi quotidienne du compte est atteinte (un compte Gmail peut envoyer 500 messages par jour, Google Workspace 2 000). Attendez un jour, puis cliquez sur Envoyer et choisissez Continuer&#x202f;; une limite quotidienne sous Envoi... retient l&apos;envoi avant que le fournisseur ne refuse.</translation>
    </message>
    <message>
        <source>The message is not authenticated: the sender&apos;s domain has no SPF or DKIM record that passes for this server. Send through the mail server of your address&apos;s own domain, or ask whoever runs the domain to publish SPF and DKIM records for the server you send through.</source>
        <translation>Le message n&apos;est pas authentifié&#xa0;: le domaine de l&apos;expéditeur n&apos;a pas d&apos;enregistrement SPF ou DKIM valide pour ce serveur. Envoyez par le serveur de messagerie du domaine de votre adresse, ou demandez à la personne qui gère le domaine de publier des enregistrements SPF et DKIM pour le serveur par lequel vous envoyez.</translation>
    </message>
    <message>
        <source>The From address&apos;s domain lacks the SPF, DKIM and DMARC records the provider demands of bulk senders. Ask whoever runs the domain to publish all three, aligned with the From address; until then, send from an address of your mail provider&apos;s own domain.</source>
        <translation>Le domaine de l&apos;adresse De n&apos;a pas les enregistrements SPF, DKIM et DMARC que le fournisseur exige des expéditeurs en nombre. Demandez à la personne qui gère le domaine de publier les trois, alignés sur l&apos;adresse De&#x202f;; d&apos;ici là, envoyez depuis une adresse du domaine de votre fournisseur de messagerie.</translation>
    </message>
    <message>
        <source>The server does not pass mail on for you: sign in (Security...) or send through your own provider&apos;s server.</source>
        <translation>Le serveur ne relaie pas le courrier pour vous&#xa0;: identifiez-vous (Sécurité...) ou envoyez par le serveur de votre propre fournisseur.</translation>
    </message>
    <message>
        <source>The receiving server refused the message by its rules, most often as spam. Check that the message has a real subject, no shortened links and an unsubscribe link, that the sender&apos;s domain has SPF, DKIM and DMARC, and send fewer messages at a time (Sending...).</source>
        <translation>Le serveur destinataire a refusé le message selon ses règles, le plus souvent comme spam. Vérifiez que le message a un vrai objet, pas de liens raccourcis et un lien de désabonnement, que le domaine de l&apos;expéditeur a SPF, DKIM et DMARC, et envoyez moins de messages à la fois (Envoi...).</translation>
    </message>
</context>
<context>
    <name>ResultsCsv</name>
    <message>
        <source>The results could not be written to %1: %2.</source>
        <translation>Les résultats n&apos;ont pas pu être écrits dans %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>ResumeDialog</name>
    <message>
        <source>it was stopped</source>
        <translation>il a été arrêté</translation>
    </message>
    <message>
        <source>it ended with an error</source>
        <translation>il s&apos;est terminé par une erreur</translation>
    </message>
    <message>
        <source>the limit of messages in 24 hours was reached</source>
        <translation>la limite de messages en 24 heures a été atteinte</translation>
    </message>
    <message>
        <source>the program was closed while it ran</source>
        <translation>le programme a été fermé pendant qu&apos;il tournait</translation>
    </message>
    <message>
        <source>the program ended unexpectedly while it ran</source>
        <translation>le programme s&apos;est arrêté de façon inattendue pendant qu&apos;il tournait</translation>
    </message>
    <message>
        <source>some recipients were refused</source>
        <translation>certains destinataires ont été refusés</translation>
    </message>
    <message>
        <source>the list has recipients it did not reach</source>
        <translation>la liste contient des destinataires qu&apos;il n&apos;a pas atteints</translation>
    </message>
    <message>
        <source>it did not finish</source>
        <translation>il ne s&apos;est pas terminé</translation>
    </message>
    <message>
        <source>Continue Sending?</source>
        <translation>Continuer l&apos;envoi&#x202f;?</translation>
    </message>
    <message>
        <source>Start Over sends it to everyone on the list again.</source>
        <translation>Recommencer envoie de nouveau le message à toute la liste.</translation>
    </message>
    <message>
        <source>Recipients whose delivery is uncertain</source>
        <translation>Destinataires dont la remise est incertaine</translation>
    </message>
    <message>
        <source>Send to &amp;these recipients again as well</source>
        <translation>Envoyer aussi de nouveau à ces &amp;destinataires</translation>
    </message>
    <message>
        <source>Send to &amp;this recipient again as well</source>
        <translation>Envoyer aussi de nouveau à ce &amp;destinataire</translation>
    </message>
    <message>
        <source>Recipients the server refused</source>
        <translation>Destinataires refusés par le serveur</translation>
    </message>
    <message>
        <source>Try the &amp;refused recipients again</source>
        <translation>Réessayer les destinataires &amp;refusés</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <source>Start &amp;Over</source>
        <translation>Rec&amp;ommencer</translation>
    </message>
    <message>
        <source>The batch was for the rows selected in the list, not the whole list: Continue goes on with those rows alone.</source>
        <translation>L&apos;envoi concernait les lignes sélectionnées dans la liste, pas toute la liste&#xa0;: Continuer poursuit avec ces lignes seules.</translation>
    </message>
    <message>
        <source>The batch was for the rows the list showed, not the whole list: Continue goes on with those rows alone.</source>
        <translation>L&apos;envoi concernait les lignes que la liste affichait, pas toute la liste&#xa0;: Continuer poursuit avec ces lignes seules.</translation>
    </message>
    <message numerus="yes">
        <source>This message went to %Ln recipient(s) of this list on %1, and the batch did not finish: %2.</source>
        <translation>
            <numerusform>Ce message est parti vers %Ln destinataire de cette liste le %1, et l&apos;envoi ne s&apos;est pas terminé&#xa0;: %2.</numerusform>
            <numerusform>Ce message est parti vers %Ln destinataires de cette liste le %1, et l&apos;envoi ne s&apos;est pas terminé&#xa0;: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Continue sends it to the %Ln recipient(s) who do(es) not have it yet.</source>
        <translation>
            <numerusform>Continuer envoie le message au %Ln destinataire qui ne l&apos;a pas encore.</numerusform>
            <numerusform>Continuer envoie le message aux %Ln destinataires qui ne l&apos;ont pas encore.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>For the %Ln recipient(s), the message was on its way when the batch ended, and the server never confirmed it: it may or may not have arrived. Continue leaves it (them) alone unless you tick the box.</source>
        <translation>
            <numerusform>Pour %Ln destinataire, le message était en route quand l&apos;envoi s&apos;est terminé, et le serveur ne l&apos;a jamais confirmé&#xa0;: il est peut-être arrivé, peut-être pas. Continuer le laisse de côté, sauf si vous cochez la case.</numerusform>
            <numerusform>Pour %Ln destinataires, le message était en route quand l&apos;envoi s&apos;est terminé, et le serveur ne l&apos;a jamais confirmé&#xa0;: il est peut-être arrivé, peut-être pas. Continuer les laisse de côté, sauf si vous cochez la case.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server refused the %Ln recipient(s) for good. Continue leaves it (them) alone unless you tick the box; an address you correct on the Recipients page is sent to.</source>
        <translation>
            <numerusform>Le serveur a refusé définitivement %Ln destinataire. Continuer le laisse de côté, sauf si vous cochez la case&#x202f;; une adresse que vous corrigez sur la page Destinataires est envoyée.</numerusform>
            <numerusform>Le serveur a refusé définitivement %Ln destinataires. Continuer les laisse de côté, sauf si vous cochez la case&#x202f;; une adresse que vous corrigez sur la page Destinataires est envoyée.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SecurityDialog</name>
    <message>
        <source>Server Security</source>
        <translation>Sécurité du serveur</translation>
    </message>
    <message>
        <source>Connection security</source>
        <translation>Sécurité de la connexion</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Aucune</translation>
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
        <translation>&amp;S&apos;identifier</translation>
    </message>
    <message>
        <source>Sign-in</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Nom d&apos;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Re&amp;member password</source>
        <translation>Mémo&amp;riser le mot de passe</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Microsoft account</source>
        <translation>Compte Microsoft</translation>
    </message>
    <message>
        <source>Google account</source>
        <translation>Compte Google</translation>
    </message>
    <message>
        <source>Other (endpoints)</source>
        <translation>Autre (adresses du service)</translation>
    </message>
    <message>
        <source>Si&amp;gn-in:</source>
        <translation>I&amp;dentification&#xa0;:</translation>
    </message>
    <message>
        <source>Application (client) id</source>
        <translation>Identifiant d&apos;application (client)</translation>
    </message>
    <message>
        <source>Application (client) &amp;id:</source>
        <translation>&amp;Identifiant d&apos;application (client)&#xa0;:</translation>
    </message>
    <message>
        <source>Test &amp;Connection</source>
        <translation>Tester la &amp;connexion</translation>
    </message>
    <message>
        <source>T&amp;rust This Certificate...</source>
        <translation>&amp;Faire confiance à ce certificat...</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Résultat du test</translation>
    </message>
    <message>
        <source>needed: see Help</source>
        <translation>nécessaire&#xa0;: voir l&apos;aide</translation>
    </message>
    <message>
        <source>this build&apos;s</source>
        <translation>celui de cette version</translation>
    </message>
    <message>
        <source>The password cannot be remembered: %1. Vardelo will ask for it when a batch starts and keep it until it ends.</source>
        <translation>Le mot de passe ne peut pas être mémorisé&#xa0;: %1. Vardelo le demandera au début d&apos;un envoi et le gardera jusqu&apos;à sa fin.</translation>
    </message>
    <message>
        <source>The server port is 25, where servers seldom offer %1. Use port %2, the usual port for %1?</source>
        <translation>Le port du serveur est 25, où les serveurs proposent rarement %1. Utiliser le port %2, le port habituel pour %1&#x202f;?</translation>
    </message>
    <message>
        <source>Subject: %1
Issuer: %2
Valid from %3 to %4
SHA-256: %5</source>
        <translation>Sujet&#xa0;: %1
Émetteur&#xa0;: %2
Valide du %3 au %4
SHA-256&#xa0;: %5</translation>
    </message>
    <message>
        <source>Give the server name and a port from 1 to 65535 on the Options page first.</source>
        <translation>Indiquez d&apos;abord sur la page Options le nom du serveur et un port de 1 à 65535.</translation>
    </message>
    <message>
        <source>Signing in with your %1...</source>
        <translation>Identification avec votre %1...</translation>
    </message>
    <message>
        <source>The sign-in with your %1 did not succeed.</source>
        <translation>L&apos;identification avec votre %1 n&apos;a pas abouti.</translation>
    </message>
    <message>
        <source>Connecting to %1, port %2...</source>
        <translation>Connexion à %1, port %2...</translation>
    </message>
    <message>
        <source>The connection works.</source>
        <translation>La connexion fonctionne.</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>La connexion a échoué&#xa0;: %1</translation>
    </message>
    <message>
        <source>Hint: this port expects plain text, and the server does not offer STARTTLS on it. Ask your provider which port takes SSL/TLS or STARTTLS.</source>
        <translation>Astuce&#xa0;: ce port attend du texte en clair, et le serveur n&apos;y propose pas STARTTLS. Demandez à votre fournisseur quel port accepte SSL/TLS ou STARTTLS.</translation>
    </message>
    <message>
        <source>Hint: this port may expect plain text first: choose STARTTLS.</source>
        <translation>Astuce&#xa0;: ce port attend peut-être d&apos;abord du texte en clair&#xa0;: choisissez STARTTLS.</translation>
    </message>
    <message>
        <source>Trust this certificate for %1, port %2, although it could not be verified? Only do so if you know it is your server&apos;s.

%3</source>
        <translation>Faire confiance à ce certificat pour %1, port %2, bien qu&apos;il n&apos;ait pas pu être vérifié&#x202f;? Ne le faites que si vous savez qu&apos;il est celui de votre serveur.

%3</translation>
    </message>
    <message>
        <source>This certificate is now trusted for this server and port; a different one will be refused again.</source>
        <translation>Ce certificat est désormais approuvé pour ce serveur et ce port&#x202f;; un autre certificat sera de nouveau refusé.</translation>
    </message>
</context>
<context>
    <name>SendController</name>
    <message>
        <source>There is no message text to send.</source>
        <translation>Il n&apos;y a aucun texte de message à envoyer.</translation>
    </message>
    <message>
        <source>There is no recipient for the message.</source>
        <translation>Il n&apos;y a aucun destinataire pour le message.</translation>
    </message>
    <message>
        <source>Please specify your E-Mail address.</source>
        <translation>Veuillez indiquer votre adresse e-mail.</translation>
    </message>
    <message>
        <source>Please specify a SMTP mail server first.</source>
        <translation>Veuillez d&apos;abord indiquer un serveur de messagerie SMTP.</translation>
    </message>
    <message>
        <source>Please specify the SMTP server port as a number from 1 to 65535.</source>
        <translation>Veuillez indiquer le port du serveur SMTP sous la forme d&apos;un nombre de 1 à 65535.</translation>
    </message>
    <message>
        <source>The Reply-To address &quot;%1&quot; is not a valid e-mail address. %2 Change it with Sending... on the Options page.</source>
        <translation>L&apos;adresse de réponse (Reply-To) &quot;%1&quot; n&apos;est pas une adresse e-mail valide. %2 Modifiez-la avec Envoi... sur la page Options.</translation>
    </message>
    <message>
        <source>The {Unsubscribe Token} field needs its secret, which is kept in the system keyring.</source>
        <translation>Le champ {Unsubscribe Token} a besoin de son secret, conservé dans le trousseau du système.</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>l&apos;objet</translation>
    </message>
    <message>
        <source>message</source>
        <translation>le message</translation>
    </message>
    <message>
        <source>formatted message</source>
        <translation>le message mis en forme</translation>
    </message>
    <message>
        <source>at column %1</source>
        <translation>à la colonne %1</translation>
    </message>
    <message>
        <source>on line %1, column %2</source>
        <translation>à la ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds an unknown field %2: {%3}. The fields are %4; write {{ and }} for braces of their own.</source>
        <translation>Sur la page Message, %1 contient un champ inconnu %2&#xa0;: {%3}. Les champs sont %4&#x202f;; écrivez {{ et }} pour des accolades simples.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds a field that is not closed %2: %3. Close it with }, or write {{ for a brace of its own.</source>
        <translation>Sur la page Message, %1 contient un champ non fermé %2&#xa0;: %3. Fermez-le avec }, ou écrivez {{ pour une accolade simple.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 without an {End If} after it. End the conditional text with {End If}.</source>
        <translation>Sur la page Message, %1 contient %3 %2 sans {End If} après. Terminez le texte conditionnel par {End If}.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 outside any conditional text. Put it between {If ...} and {End If}, or write {{Else}} for the word in braces.</source>
        <translation>Sur la page Message, %1 contient %3 %2 hors de tout texte conditionnel. Placez-le entre {If ...} et {End If}, ou écrivez {{Else}} pour le mot entre accolades.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds a second %3 %2 in the same conditional text. One {Else} goes between {If ...} and {End If}.</source>
        <translation>Sur la page Message, %1 contient un second %3 %2 dans le même texte conditionnel. Un seul {Else} se place entre {If ...} et {End If}.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 without an {If ...} before it. Remove it, or start the conditional text with {If ...}.</source>
        <translation>Sur la page Message, %1 contient %3 %2 sans {If ...} avant. Retirez-le, ou commencez le texte conditionnel par {If ...}.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds %3 %2 inside %4 other {If ...}; conditional text nests at most %4 deep.</source>
        <translation>Sur la page Message, %1 contient %3 %2 à l&apos;intérieur de %4 autres {If ...}&#x202f;; le texte conditionnel s&apos;imbrique sur %4 niveaux au plus.</translation>
    </message>
    <message>
        <source>The %1 on the Mail page holds a condition it cannot read %2: %3. Write {If Field}, {If Not Field}, {If Field = &quot;text&quot;} or {If Field &lt;&gt; &quot;text&quot;}.</source>
        <translation>Sur la page Message, %1 contient une condition illisible %2&#xa0;: %3. Écrivez {If Champ}, {If Not Champ}, {If Champ = &quot;texte&quot;} ou {If Champ &lt;&gt; &quot;texte&quot;}.</translation>
    </message>
    <message>
        <source>

The rows are marked on the Recipients page. Send anyway, or review the list first?</source>
        <translation>

Les lignes sont signalées sur la page Destinataires. Envoyer quand même, ou revoir d&apos;abord la liste&#x202f;?</translation>
    </message>
    <message>
        <source>The attachments come to %1. Many mail servers refuse messages over 20 to 25 MB, and attachments grow by a third on the way. Send anyway, or review the attachments first?</source>
        <translation>Les pièces jointes font %1. Beaucoup de serveurs de messagerie refusent les messages de plus de 20 à 25 Mo, et les pièces jointes grossissent d&apos;un tiers en route. Envoyer quand même, ou revoir d&apos;abord les pièces jointes&#x202f;?</translation>
    </message>
    <message>
        <source>The pictures in the message come to %1. Many mail servers refuse messages over 20 to 25 MB, and pictures grow by a third on the way. Send anyway, or review the message first?</source>
        <translation>Les images du message font %1. Beaucoup de serveurs de messagerie refusent les messages de plus de 20 à 25 Mo, et les images grossissent d&apos;un tiers en route. Envoyer quand même, ou revoir d&apos;abord le message&#x202f;?</translation>
    </message>
    <message>
        <source>The attachments and the pictures in the message come to %1. Many mail servers refuse messages over 20 to 25 MB, and both grow by a third on the way. Send anyway, or review them first?</source>
        <translation>Les pièces jointes et les images du message font %1. Beaucoup de serveurs de messagerie refusent les messages de plus de 20 à 25 Mo, et les deux grossissent d&apos;un tiers en route. Envoyer quand même, ou les revoir d&apos;abord&#x202f;?</translation>
    </message>
    <message>
        <source>The largest of the recipients&apos; own attachments, &quot;%1&quot;, comes to %2. Many mail servers refuse messages over 20 to 25 MB, and attachments grow by a third on the way. Send anyway, or review the attachments first?</source>
        <translation>La plus grosse des pièces jointes propres aux destinataires, &quot;%1&quot;, fait %2. Beaucoup de serveurs de messagerie refusent les messages de plus de 20 à 25 Mo, et les pièces jointes grossissent d&apos;un tiers en route. Envoyer quand même, ou revoir d&apos;abord les pièces jointes&#x202f;?</translation>
    </message>
    <message>
        <source>With the largest of the recipients&apos; own attachments, &quot;%1&quot; (%2), a message&apos;s attachments and pictures come to %3. Many mail servers refuse messages over 20 to 25 MB, and attachments grow by a third on the way. Send anyway, or review the attachments first?</source>
        <translation>Avec la plus grosse des pièces jointes propres aux destinataires, &quot;%1&quot; (%2), les pièces jointes et les images d&apos;un message font %3. Beaucoup de serveurs de messagerie refusent les messages de plus de 20 à 25 Mo, et les pièces jointes grossissent d&apos;un tiers en route. Envoyer quand même, ou revoir d&apos;abord les pièces jointes&#x202f;?</translation>
    </message>
    <message>
        <source>Password of %1 on %2 (kept until Vardelo ends):</source>
        <translation>Mot de passe de %1 sur %2 (gardé jusqu&apos;à la fermeture de Vardelo)&#xa0;:</translation>
    </message>
    <message>
        <source>Sign in as %1 with your %2.</source>
        <translation>Identifiez-vous en tant que %1 avec votre %2.</translation>
    </message>
    <message>
        <source>Send &amp;Without Checking</source>
        <translation>Envoyer &amp;sans vérifier</translation>
    </message>
    <message>
        <source>&amp;Check First</source>
        <translation>&amp;Vérifier d&apos;abord</translation>
    </message>
    <message>
        <source>The do-not-mail list cannot be read, so nothing is sent: those who unsubscribed, bounced or complained would be mailed again.

Import a do-not-mail list from a CSV file (an export of the list, or the addresses that asked not to be mailed) to go on.</source>
        <translation>La liste d&apos;exclusion ne peut pas être lue&#x202f;; rien n&apos;est donc envoyé&#xa0;: ceux qui se sont désabonnés, dont le message n&apos;a pas été remis ou qui l&apos;ont signalé comme spam recevraient de nouveau du courrier.

Importez une liste d&apos;exclusion depuis un fichier CSV (un export de la liste, ou les adresses qui ont demandé à ne plus recevoir de courrier) pour poursuivre.</translation>
    </message>
    <message>
        <source>&amp;Import a List from CSV...</source>
        <translation>&amp;Importer une liste depuis un CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>&amp;Envoyer quand même</translation>
    </message>
    <message>
        <source>&amp;Review</source>
        <translation>&amp;Revoir</translation>
    </message>
    <message>
        <source>Each recipient&apos;s own attachment is to come from the field &quot;%1&quot;, which the list does not have. Choose another with Attachment per Recipient... in the Mailing menu.</source>
        <translation>La pièce jointe propre à chaque destinataire doit venir du champ &quot;%1&quot;, que la liste n&apos;a pas. Choisissez-en un autre avec Pièce jointe par destinataire... dans le menu Courrier.</translation>
    </message>
    <message>
        <source>Send &amp;Again</source>
        <translation>Envoyer de &amp;nouveau</translation>
    </message>
    <message>
        <source>. The batch cannot be continued safely; nothing was sent.</source>
        <translation>. L&apos;envoi ne peut pas être continué sans risque&#x202f;; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>.

The batch can be sent without a record, but if it is interrupted, it cannot be continued: sending it again would send some recipients a second copy.</source>
        <translation>.

L&apos;envoi peut partir sans enregistrement, mais s&apos;il est interrompu, il ne pourra pas être continué&#xa0;: le renvoyer enverrait une seconde copie à certains destinataires.</translation>
    </message>
    <message>
        <source>Send Without a Record</source>
        <translation>Envoyer sans enregistrement</translation>
    </message>
    <message>
        <source>

Send it only to those who have not received it yet, or to everyone on the list, so that the others receive this version too?</source>
        <translation>

L&apos;envoyer seulement à ceux qui ne l&apos;ont pas encore reçu, ou à toute la liste, pour que les autres reçoivent aussi cette version&#x202f;?</translation>
    </message>
    <message>
        <source>Mail from %1 has not been checked yet. Since 2024 Gmail, Yahoo and Outlook.com refuse or put in spam the mail of domains that lack the records they ask for.

Check My Sending looks at your domain and sends you a test message, and says in plain words what to fix. Check first?</source>
        <translation>Le courrier de %1 n&apos;a pas encore été vérifié. Depuis 2024, Gmail, Yahoo et Outlook.com refusent ou classent en spam le courrier des domaines qui n&apos;ont pas les enregistrements qu&apos;ils demandent.

Vérifier mon envoi examine votre domaine, vous envoie un message de test et dit simplement ce qu&apos;il faut corriger. Vérifier d&apos;abord&#x202f;?</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>Send to %1 recipients, as fast as the server takes them?</source>
        <translation>Envoyer à %1 destinataires, aussi vite que le serveur les accepte&#x202f;?</translation>
    </message>
    <message>
        <source>about %1 seconds</source>
        <translation>environ %1 secondes</translation>
    </message>
    <message>
        <source>about %1 minutes</source>
        <translation>environ %1 minutes</translation>
    </message>
    <message>
        <source>about %1 hours</source>
        <translation>environ %1 heures</translation>
    </message>
    <message>
        <source>%1 an hour</source>
        <translation>%1 par heure</translation>
    </message>
    <message>
        <source>%1 a minute</source>
        <translation>%1 par minute</translation>
    </message>
    <message>
        <source>Send to %1 recipients at %2, %3?</source>
        <translation>Envoyer à %1 destinataires à raison de %2, %3&#x202f;?</translation>
    </message>
    <message>
        <source>The only recipient already received this mailing. Send it again?</source>
        <translation>L&apos;unique destinataire a déjà reçu ce publipostage. Le lui envoyer de nouveau&#x202f;?</translation>
    </message>
    <message>
        <source>All %1 recipients already received this mailing. Send it to them again?</source>
        <translation>Les %1 destinataires ont tous déjà reçu ce publipostage. Le leur envoyer de nouveau&#x202f;?</translation>
    </message>
    <message>
        <source>Send to the %1 Who Have Not</source>
        <translation>Envoyer aux %1 qui ne l&apos;ont pas</translation>
    </message>
    <message>
        <source>&amp;One Copy Only</source>
        <translation>&amp;Une seule copie</translation>
    </message>
    <message>
        <source>A Copy &amp;Each</source>
        <translation>Une copie &amp;par message</translation>
    </message>
    <message>
        <source>Put a copy of each of the %1 messages in the Sent folder?

One copy of the mailing shows what was sent without filling the mailbox.</source>
        <translation>Placer une copie de chacun des %1 messages dans le dossier Envoyés&#x202f;?

Une seule copie du publipostage montre ce qui a été envoyé sans remplir la boîte aux lettres.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) ha(s|ve) (an) address(es) that (is|are) not (a) valid e-mail address(es); the server will refuse (it|them) or the message(s) will not arrive.</source>
        <translation>
            <numerusform>%Ln ligne a une adresse qui n&apos;est pas une adresse e-mail valide&#x202f;; le serveur la refusera ou le message n&apos;arrivera pas.</numerusform>
            <numerusform>%Ln lignes ont des adresses qui ne sont pas des adresses e-mail valides&#x202f;; le serveur les refusera ou les messages n&apos;arriveront pas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln row(s) repeat(s) an earlier address; (that address|those addresses) will get the message (twice|once for every row).</source>
        <translation>
            <numerusform>%Ln ligne répète une adresse précédente&#x202f;; cette adresse recevra le message deux fois.</numerusform>
            <numerusform>%Ln lignes répètent une adresse précédente&#x202f;; ces adresses recevront le message une fois par ligne.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s) already received this mailing.</source>
        <translation>
            <numerusform>%Ln destinataire a déjà reçu ce publipostage.</numerusform>
            <numerusform>%Ln destinataires ont déjà reçu ce publipostage.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln recipient(s) already received an earlier version of this mailing.</source>
        <translation>
            <numerusform>%Ln destinataire a déjà reçu une version précédente de ce publipostage.</numerusform>
            <numerusform>%Ln destinataires ont déjà reçu une version précédente de ce publipostage.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

Send it to (all of) them again?</source>
        <translation>
            <numerusform>

Le lui envoyer de nouveau&#x202f;?</numerusform>
            <numerusform>

Le leur envoyer de nouveau à tous&#x202f;?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

Send this version to (all of) them as well?</source>
        <translation>
            <numerusform>

Lui envoyer aussi cette version&#x202f;?</numerusform>
            <numerusform>

Leur envoyer aussi cette version à tous&#x202f;?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Change it with Sending... and Unsubscribe... on the Options page.</source>
        <translation>%1 Modifiez-la avec Envoi... et Désabonnement... sur la page Options.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more (their names head the columns on the Recipients page)</source>
        <translation>
            <numerusform>%1 et %n autre (leurs noms sont en tête des colonnes de la page Destinataires)</numerusform>
            <numerusform>%1 et %n autres (leurs noms sont en tête des colonnes de la page Destinataires)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendLaterDialog</name>
    <message>
        <source>Send Later</source>
        <translation>Envoyer plus tard</translation>
    </message>
    <message>
        <source>Start sending the batch:</source>
        <translation>Commencer l&apos;envoi&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Tonight from %1</source>
        <translation>Ce &amp;soir à partir de %1</translation>
    </message>
    <message>
        <source>&amp;At this date and time:</source>
        <translation>À cette &amp;date et heure&#xa0;:</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>The batch starts only while the program runs. You can keep it running in the background when you exit.</source>
        <translation>L&apos;envoi ne commence que si le programme est ouvert. Vous pouvez le laisser tourner en arrière-plan en quittant.</translation>
    </message>
</context>
<context>
    <name>SendingAdvice</name>
    <message>
        <source>The name of your mail server, %1, could not be looked up (%2), so whether your domain allows it to send could not be checked. Check the server&apos;s name on the Options page.</source>
        <translation>Le nom de votre serveur de messagerie, %1, n&apos;a pas pu être résolu (%2)&#x202f;; il n&apos;a donc pas pu être vérifié si votre domaine l&apos;autorise à envoyer. Vérifiez le nom du serveur sur la page Options.</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record allows the server you send through (%1).</source>
        <translation>L&apos;enregistrement SPF de votre domaine autorise le serveur par lequel vous envoyez (%1).</translation>
    </message>
    <message>
        <source>Your domain has no SPF record, so receivers cannot tell that %1 may send its mail, and Gmail, Yahoo and Outlook.com bin or refuse such mail: add a TXT record at %2 with &quot;%3&quot; (or the line your mail provider gives for it).</source>
        <translation>Votre domaine n&apos;a pas d&apos;enregistrement SPF&#xa0;: les services de messagerie ne peuvent donc pas savoir que %1 peut envoyer son courrier, et Gmail, Yahoo et Outlook.com jettent ou refusent ce courrier&#xa0;: ajoutez un enregistrement TXT à %2 avec &quot;%3&quot; (ou la ligne que votre fournisseur de messagerie donne pour cela).</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record could not be checked (%1). Try again later.</source>
        <translation>L&apos;enregistrement SPF de votre domaine n&apos;a pas pu être vérifié (%1). Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record is broken: %1. Receivers then treat it as no record at all: correct the TXT record at %2 that begins with &quot;v=spf1&quot;.</source>
        <translation>L&apos;enregistrement SPF de votre domaine est défectueux&#xa0;: %1. Les services de messagerie le traitent alors comme s&apos;il n&apos;existait pas&#xa0;: corrigez l&apos;enregistrement TXT à %2 qui commence par &quot;v=spf1&quot;.</translation>
    </message>
    <message>
        <source>Your domain&apos;s SPF record does not name the server you send through (%1, %2), so receivers may refuse your mail or put it in spam: add &quot;%3&quot; (or the include: your mail provider gives) to the TXT record at %4, before its &quot;all&quot;.</source>
        <translation>L&apos;enregistrement SPF de votre domaine ne cite pas le serveur par lequel vous envoyez (%1, %2)&#x202f;; les services de messagerie risquent donc de refuser votre courrier ou de le classer en spam&#xa0;: ajoutez &quot;%3&quot; (ou l&apos;include: que donne votre fournisseur de messagerie) à l&apos;enregistrement TXT à %4, avant son &quot;all&quot;.</translation>
    </message>
    <message>
        <source>Your domain&apos;s DMARC record could not be looked up (%1). Try again later.</source>
        <translation>L&apos;enregistrement DMARC de votre domaine n&apos;a pas pu être recherché (%1). Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Your domain&apos;s DMARC record cannot be read: %1. Correct the TXT record &quot;_dmarc.%2&quot;, for instance to &quot;v=DMARC1; p=none&quot;.</source>
        <translation>L&apos;enregistrement DMARC de votre domaine est illisible&#xa0;: %1. Corrigez l&apos;enregistrement TXT &quot;_dmarc.%2&quot;, par exemple en &quot;v=DMARC1; p=none&quot;.</translation>
    </message>
    <message>
        <source>Your domain has no DMARC record. Gmail asks bulk senders for one: add a TXT record &quot;_dmarc.%1&quot; with &quot;v=DMARC1; p=none&quot;.</source>
        <translation>Votre domaine n&apos;a pas d&apos;enregistrement DMARC. Gmail en demande un aux expéditeurs en nombre&#xa0;: ajoutez un enregistrement TXT &quot;_dmarc.%1&quot; avec &quot;v=DMARC1; p=none&quot;.</translation>
    </message>
    <message>
        <source>Your domain has a DMARC record (policy &quot;none&quot;: receivers are asked to take no action on mail that fails the checks).</source>
        <translation>Votre domaine a un enregistrement DMARC (règle &quot;none&quot;&#xa0;: les services de messagerie sont priés de ne rien faire du courrier qui échoue aux vérifications).</translation>
    </message>
    <message>
        <source>Your domain has a DMARC record (policy &quot;quarantine&quot;: mail that fails the checks goes to spam). Every server that sends for your domain must pass SPF or DKIM.</source>
        <translation>Votre domaine a un enregistrement DMARC (règle &quot;quarantine&quot;&#xa0;: le courrier qui échoue aux vérifications va en spam). Chaque serveur qui envoie pour votre domaine doit réussir SPF ou DKIM.</translation>
    </message>
    <message>
        <source>Your domain has a DMARC record (policy &quot;reject&quot;: mail that fails the checks is refused). Every server that sends for your domain must pass SPF or DKIM.</source>
        <translation>Votre domaine a un enregistrement DMARC (règle &quot;reject&quot;&#xa0;: le courrier qui échoue aux vérifications est refusé). Chaque serveur qui envoie pour votre domaine doit réussir SPF ou DKIM.</translation>
    </message>
    <message>
        <source>Your mail server protects the connection (TLS).</source>
        <translation>Votre serveur de messagerie protège la connexion (TLS).</translation>
    </message>
    <message>
        <source>Your mail server offers a secure connection, but you send in plain text, password and all: choose STARTTLS under Security... on the Options page.</source>
        <translation>Votre serveur de messagerie propose une connexion sécurisée, mais vous envoyez en clair, mot de passe compris&#xa0;: choisissez STARTTLS sous Sécurité... sur la page Options.</translation>
    </message>
    <message>
        <source>Your mail server does not offer a secure connection on this port: your password and messages cross the network readable. Ask your provider for the port with SSL/TLS or STARTTLS and choose it under Security...</source>
        <translation>Votre serveur de messagerie ne propose pas de connexion sécurisée sur ce port&#xa0;: votre mot de passe et vos messages traversent le réseau en clair. Demandez à votre fournisseur le port avec SSL/TLS ou STARTTLS et choisissez-le sous Sécurité...</translation>
    </message>
    <message>
        <source>The connection to your mail server could not be tested: %1</source>
        <translation>La connexion à votre serveur de messagerie n&apos;a pas pu être testée&#xa0;: %1</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>rien</translation>
    </message>
    <message>
        <source>The test message could not be sent (%1), so what receivers make of it could not be read back.</source>
        <translation>Le message de test n&apos;a pas pu être envoyé (%1)&#x202f;; ce qu&apos;en font les services de messagerie n&apos;a donc pas pu être relu.</translation>
    </message>
    <message>
        <source>No mailbox is set up (Check Mailbox... on the Recipients page), so the test message was not read back: look in your mail program whether it arrived in the inbox or in spam.</source>
        <translation>Aucune boîte aux lettres n&apos;est configurée (Vérifier la boîte aux lettres... sur la page Destinataires)&#x202f;; le message de test n&apos;a donc pas été relu&#xa0;: regardez dans votre logiciel de messagerie s&apos;il est arrivé dans la boîte de réception ou dans les spams.</translation>
    </message>
    <message>
        <source>The test message could not be read back from your mailbox: %1</source>
        <translation>Le message de test n&apos;a pas pu être relu dans votre boîte aux lettres&#xa0;: %1</translation>
    </message>
    <message>
        <source>The test message was not in your inbox or spam folder after %1 seconds: it may be late or refused. Look in your mail program, and try again later.</source>
        <translation>Le message de test n&apos;était ni dans votre boîte de réception ni dans votre dossier de spam après %1 secondes&#xa0;: il est peut-être en retard ou refusé. Regardez dans votre logiciel de messagerie, et réessayez plus tard.</translation>
    </message>
    <message>
        <source>The test message landed in your spam folder (&quot;%1&quot;): receivers are likely to treat your mailing the same way. See the other lines for why.</source>
        <translation>Le message de test est arrivé dans votre dossier de spam (&quot;%1&quot;)&#xa0;: les services de messagerie traiteront probablement votre publipostage de la même façon. Voyez les autres lignes pour savoir pourquoi.</translation>
    </message>
    <message>
        <source>The test message arrived in your inbox.</source>
        <translation>Le message de test est arrivé dans votre boîte de réception.</translation>
    </message>
    <message>
        <source>Your mailbox&apos;s server wrote no checks on the test message (Authentication-Results), so what receivers find could not be read.</source>
        <translation>Le serveur de votre boîte aux lettres n&apos;a noté aucune vérification sur le message de test (Authentication-Results)&#x202f;; ce que trouvent les services de messagerie n&apos;a donc pas pu être lu.</translation>
    </message>
    <message>
        <source>The receiving server found: SPF %1, DKIM %2, DMARC %3.</source>
        <translation>Le serveur destinataire a trouvé&#xa0;: SPF %1, DKIM %2, DMARC %3.</translation>
    </message>
    <message>
        <source>The receiving server (%1) found: SPF %2, DKIM %3, DMARC %4.</source>
        <translation>Le serveur destinataire (%1) a trouvé&#xa0;: SPF %2, DKIM %3, DMARC %4.</translation>
    </message>
    <message>
        <source>The receiving server did not find your server allowed by your domain&apos;s SPF record: see the SPF line above.</source>
        <translation>Le serveur destinataire n&apos;a pas trouvé votre serveur autorisé par l&apos;enregistrement SPF de votre domaine&#xa0;: voyez la ligne SPF ci-dessus.</translation>
    </message>
    <message>
        <source>Your message carries no valid DKIM signature of your domain: ask your mail provider to sign your domain&apos;s mail (DKIM) and publish the key they give in DNS. Gmail and Yahoo ask bulk senders for it.</source>
        <translation>Votre message ne porte aucune signature DKIM valide de votre domaine&#xa0;: demandez à votre fournisseur de messagerie de signer le courrier de votre domaine (DKIM) et publiez dans le DNS la clé qu&apos;il vous donne. Gmail et Yahoo l&apos;exigent des expéditeurs en nombre.</translation>
    </message>
    <message>
        <source>The message failed DMARC: neither SPF nor DKIM passed for the domain of your From address. Once SPF or DKIM pass for %1, so does DMARC.</source>
        <translation>Le message a échoué à DMARC&#xa0;: ni SPF ni DKIM n&apos;ont réussi pour le domaine de votre adresse De. Dès que SPF ou DKIM réussit pour %1, DMARC réussit aussi.</translation>
    </message>
    <message>
        <source>The test message has no unsubscribe header (List-Unsubscribe): Gmail and Yahoo ask bulk senders for a one-click unsubscribe. Set it up under Sending..., Unsubscribe... on the Options page.</source>
        <translation>Le message de test n&apos;a pas d&apos;en-tête de désabonnement (List-Unsubscribe)&#xa0;: Gmail et Yahoo demandent aux expéditeurs en nombre un désabonnement en un clic. Configurez-le sous Envoi..., Désabonnement... sur la page Options.</translation>
    </message>
    <message>
        <source>Your DKIM signature does not cover the unsubscribe headers (List-Unsubscribe and List-Unsubscribe-Post), as one-click unsubscribing asks (RFC 8058): ask your mail provider to sign them.</source>
        <translation>Votre signature DKIM ne couvre pas les en-têtes de désabonnement (List-Unsubscribe et List-Unsubscribe-Post), comme le demande le désabonnement en un clic (RFC 8058)&#xa0;: demandez à votre fournisseur de messagerie de les signer.</translation>
    </message>
    <message>
        <source>Your DKIM signature covers the unsubscribe headers.</source>
        <translation>Votre signature DKIM couvre les en-têtes de désabonnement.</translation>
    </message>
</context>
<context>
    <name>SendingDialog</name>
    <message>
        <source>Sending</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>the sender&apos;s address</source>
        <translation>l&apos;adresse de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Re&amp;ply-To address:</source>
        <translation>Adresse de &amp;réponse (Reply-To)&#xa0;:</translation>
    </message>
    <message>
        <source>When the server refuses a recipient</source>
        <translation>Quand le serveur refuse un destinataire</translation>
    </message>
    <message>
        <source>&amp;Go on with the next recipient; after &quot;try again later&quot;, wait and try again</source>
        <translation>&amp;Passer au destinataire suivant&#x202f;; après &quot;réessayez plus tard&quot;, attendre et réessayer</translation>
    </message>
    <message>
        <source>Off: the first refusal ends the batch. Either way, a failed sign-in or connection ends it, and Export Results... on the Status page lists who was refused.</source>
        <translation>Désactivé&#xa0;: le premier refus met fin à l&apos;envoi. Dans les deux cas, un échec d&apos;identification ou de connexion y met fin, et Exporter... sur la page État liste les destinataires refusés.</translation>
    </message>
    <message>
        <source>Pacing</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>sans limite</translation>
    </message>
    <message>
        <source>Messages at most</source>
        <translation>Messages au plus</translation>
    </message>
    <message>
        <source>a minute</source>
        <translation>par minute</translation>
    </message>
    <message>
        <source>an hour</source>
        <translation>par heure</translation>
    </message>
    <message>
        <source>Messages in 24 hours at most</source>
        <translation>Messages en 24 heures au plus</translation>
    </message>
    <message>
        <source>&amp;Server kind:</source>
        <translation>T&amp;ype de serveur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Messages at most:</source>
        <translation>&amp;Messages au plus&#xa0;:</translation>
    </message>
    <message>
        <source>In &amp;24 hours at most:</source>
        <translation>En &amp;24 heures au plus&#xa0;:</translation>
    </message>
    <message>
        <source>As&amp;k before sending to more than %1 recipients</source>
        <translation>Deman&amp;der avant d&apos;envoyer à plus de %1 destinataires</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>all</source>
        <translation>tous</translation>
    </message>
    <message>
        <source>Batches whose results are kept</source>
        <translation>Envois dont les résultats sont conservés</translation>
    </message>
    <message>
        <source>Keep the res&amp;ults of the last</source>
        <translation>Conserver les rés&amp;ultats des</translation>
    </message>
    <message>
        <source>batches</source>
        <translation>derniers envois</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Months after which results are forgotten</source>
        <translation>Mois après lesquels les résultats sont oubliés</translation>
    </message>
    <message>
        <source>and &amp;forget results older than</source>
        <translation>et &amp;oublier les résultats de plus de</translation>
    </message>
    <message>
        <source>months</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>Older batches are forgotten: their results can no longer be exported, their bounces no longer matched, and a new version of their mailing no longer knows who had it. A batch that can still be continued, and the do-not-mail list, are always kept.</source>
        <translation>Les envois plus anciens sont oubliés&#xa0;: leurs résultats ne peuvent plus être exportés, leurs avis de non-remise ne sont plus rapprochés, et une nouvelle version de leur publipostage ne sait plus qui l&apos;a reçu. Un envoi qui peut encore être continué, et la liste d&apos;exclusion, sont toujours conservés.</translation>
    </message>
    <message>
        <source>U&amp;nsubscribe...</source>
        <translation>Dé&amp;sabonnement...</translation>
    </message>
    <message>
        <source>C&amp;heck My Sending...</source>
        <translation>&amp;Vérifier mon envoi...</translation>
    </message>
    <message>
        <source>Send only &amp;between</source>
        <translation>Envoyer uniquement &amp;entre</translation>
    </message>
    <message>
        <source>Sending starts at</source>
        <translation>L&apos;envoi commence à</translation>
    </message>
    <message>
        <source>Sending ends at</source>
        <translation>L&apos;envoi se termine à</translation>
    </message>
    <message>
        <source>and</source>
        <translation>et</translation>
    </message>
    <message>
        <source>Messages are spread evenly. A batch held by the 24-hour limit or the hours goes on by itself when it may.</source>
        <translation>Les messages sont répartis régulièrement. Un envoi retenu par la limite de 24 heures ou par les heures reprend de lui-même dès qu&apos;il le peut.</translation>
    </message>
</context>
<context>
    <name>SendingOptions</name>
    <message>
        <source>Gmail: 500 a day</source>
        <translation>Gmail&#xa0;: 500 par jour</translation>
    </message>
    <message>
        <source>Google Workspace: 2,000 a day</source>
        <translation>Google Workspace&#xa0;: 2 000 par jour</translation>
    </message>
    <message>
        <source>Outlook.com: 300 a day</source>
        <translation>Outlook.com&#xa0;: 300 par jour</translation>
    </message>
    <message>
        <source>Microsoft 365: 30 a minute, 10,000 a day</source>
        <translation>Microsoft 365&#xa0;: 30 par minute, 10 000 par jour</translation>
    </message>
    <message>
        <source>Typical web host: 90 an hour</source>
        <translation>Hébergeur web courant&#xa0;: 90 par heure</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
</context>
<context>
    <name>SentCopy</name>
    <message>
        <source>A copy of %1 was put in the mailbox folder &quot;%2&quot;.</source>
        <translation>Une copie de %1 a été placée dans le dossier &quot;%2&quot; de la boîte aux lettres.</translation>
    </message>
    <message>
        <source>No copy of %1 is in the Sent folder: %2 It is not tried again.</source>
        <translation>Aucune copie de %1 n&apos;est dans le dossier Envoyés&#xa0;: %2 Il n&apos;y aura pas de nouvel essai.</translation>
    </message>
    <message>
        <source>No copy of %1 is in the Sent folder yet: %2 It is tried again in %3 min.</source>
        <translation>Aucune copie de %1 n&apos;est encore dans le dossier Envoyés&#xa0;: %2 Nouvel essai dans %3 min.</translation>
    </message>
    <message>
        <source>A copy of each of the %1 messages was put in the mailbox folder &quot;%2&quot;.</source>
        <translation>Une copie de chacun des %1 messages a été placée dans le dossier &quot;%2&quot; de la boîte aux lettres.</translation>
    </message>
    <message>
        <source>No copy of the %1 messages is in the Sent folder</source>
        <translation>Aucune copie des %1 messages n&apos;est dans le dossier Envoyés</translation>
    </message>
    <message>
        <source>%1 of the %2 copies are in the mailbox folder &quot;%3&quot;, %4 are not</source>
        <translation>%1 des %2 copies sont dans le dossier &quot;%3&quot; de la boîte aux lettres, %4 n&apos;y sont pas</translation>
    </message>
    <message>
        <source>%1: %2. They are not tried again.</source>
        <translation>%1&#xa0;: %2. Il n&apos;y aura pas de nouvel essai.</translation>
    </message>
    <message>
        <source>%1: %2 They are not tried again.</source>
        <translation>%1&#xa0;: %2 Il n&apos;y aura pas de nouvel essai.</translation>
    </message>
    <message>
        <source>%1 yet: %2 They are tried again in %3 min.</source>
        <translation>%1 pour l&apos;instant&#xa0;: %2 Nouvel essai dans %3 min.</translation>
    </message>
</context>
<context>
    <name>SignInListener</name>
    <message>
        <source>This is not the answer Vardelo is waiting for.</source>
        <translation>Ce n&apos;est pas la réponse qu&apos;attend Vardelo.</translation>
    </message>
    <message>
        <source>Vardelo is signed in. You can close this page and go back to Vardelo.</source>
        <translation>Vardelo est identifié. Vous pouvez fermer cette page et revenir à Vardelo.</translation>
    </message>
    <message>
        <source>The sign-in did not complete. You can close this page and go back to Vardelo.</source>
        <translation>L&apos;identification n&apos;a pas abouti. Vous pouvez fermer cette page et revenir à Vardelo.</translation>
    </message>
</context>
<context>
    <name>SignInWindow</name>
    <message>
        <source>Sign In with Your %1</source>
        <translation>S&apos;identifier avec votre %1</translation>
    </message>
    <message>
        <source>Finish signing in in your browser</source>
        <translation>Terminez l&apos;identification dans votre navigateur</translation>
    </message>
    <message>
        <source>If no browser opened, copy this link into one:</source>
        <translation>Si aucun navigateur ne s&apos;est ouvert, copiez-y ce lien&#xa0;:</translation>
    </message>
    <message>
        <source>Sign-in link</source>
        <translation>Lien d&apos;identification</translation>
    </message>
    <message>
        <source>Cop&amp;y Link</source>
        <translation>Cop&amp;ier le lien</translation>
    </message>
    <message>
        <source>Sign In with a &amp;Code Instead</source>
        <translation>S&apos;identifier plutôt avec un &amp;code</translation>
    </message>
    <message>
        <source>For a computer where no browser can open: enter a code on another device</source>
        <translation>Pour un ordinateur où aucun navigateur ne peut s&apos;ouvrir&#xa0;: saisissez un code sur un autre appareil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>the sign-in was cancelled</source>
        <translation>l&apos;identification a été annulée</translation>
    </message>
    <message>
        <source>Asking %1 for a code...</source>
        <translation>Demande d&apos;un code à %1...</translation>
    </message>
    <message>
        <source>On any device, open %1 and enter the code %2. This window closes when you have signed in.</source>
        <translation>Sur n&apos;importe quel appareil, ouvrez %1 et saisissez le code %2. Cette fenêtre se ferme quand vous êtes identifié.</translation>
    </message>
    <message>
        <source>The address to open:</source>
        <translation>L&apos;adresse à ouvrir&#xa0;:</translation>
    </message>
</context>
<context>
    <name>SmtpConnectionTest</name>
    <message>
        <source>Sign-in: none asked for.</source>
        <translation>Identification&#xa0;: aucune demandée.</translation>
    </message>
    <message>
        <source>Sign-in: accepted for %1.</source>
        <translation>Identification&#xa0;: acceptée pour %1.</translation>
    </message>
</context>
<context>
    <name>SmtpMessageBuilder</name>
    <message>
        <source>The header name &quot;%1&quot; is not valid.</source>
        <translation>Le nom d&apos;en-tête &quot;%1&quot; n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The %1 header holds a line break or NUL character, which could inject headers; the message was not sent.</source>
        <translation>L&apos;en-tête %1 contient un saut de ligne ou un caractère NUL, qui pourrait injecter des en-têtes&#x202f;; le message n&apos;a pas été envoyé.</translation>
    </message>
    <message>
        <source>The recipient &quot;%1&quot; is not exactly one e-mail address.</source>
        <translation>Le destinataire &quot;%1&quot; n&apos;est pas exactement une adresse e-mail.</translation>
    </message>
    <message>
        <source>The sender &quot;%1&quot; is not exactly one e-mail address.</source>
        <translation>L&apos;expéditeur &quot;%1&quot; n&apos;est pas exactement une adresse e-mail.</translation>
    </message>
    <message>
        <source>The %1 header is too long to be sent.</source>
        <translation>L&apos;en-tête %1 est trop long pour être envoyé.</translation>
    </message>
</context>
<context>
    <name>SmtpNegotiation</name>
    <message>
        <source>Server greeting: %1</source>
        <translation>Accueil du serveur&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 refused the connection: %2</source>
        <translation>%1 a refusé la connexion&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 refused HELO: %2</source>
        <translation>%1 a refusé HELO&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 refused STARTTLS: %2. Nothing was sent in plain text.</source>
        <translation>%1 a refusé STARTTLS&#xa0;: %2. Rien n&apos;a été envoyé en clair.</translation>
    </message>
    <message>
        <source>%1 does not understand EHLO, so it cannot offer STARTTLS. Nothing was sent in plain text.</source>
        <translation>%1 ne comprend pas EHLO&#x202f;; il ne peut donc pas proposer STARTTLS. Rien n&apos;a été envoyé en clair.</translation>
    </message>
    <message>
        <source>%1 refused EHLO: %2</source>
        <translation>%1 a refusé EHLO&#xa0;: %2</translation>
    </message>
    <message>
        <source>Security: none; everything travels in plain text.</source>
        <translation>Sécurité&#xa0;: aucune&#x202f;; tout circule en clair.</translation>
    </message>
    <message>
        <source>%1 does not offer STARTTLS on port %2. Nothing was sent in plain text; choose SSL/TLS if the port expects TLS from the start.</source>
        <translation>%1 ne propose pas STARTTLS sur le port %2. Rien n&apos;a été envoyé en clair&#x202f;; choisissez SSL/TLS si le port attend TLS dès le départ.</translation>
    </message>
    <message>
        <source>The password is not sent over a connection without TLS. Choose STARTTLS or SSL/TLS for %1.</source>
        <translation>Le mot de passe n&apos;est pas envoyé sur une connexion sans TLS. Choisissez STARTTLS ou SSL/TLS pour %1.</translation>
    </message>
    <message>
        <source>%1 does not offer sign-in on this connection.%2</source>
        <translation>%1 ne propose pas d&apos;identification sur cette connexion.%2</translation>
    </message>
    <message>
        <source> Many servers offer it only after STARTTLS.</source>
        <translation> Beaucoup de serveurs ne la proposent qu&apos;après STARTTLS.</translation>
    </message>
    <message>
        <source>%1 does not offer a sign-in with an account&apos;s token (OAUTHBEARER or XOAUTH2); it offers only %2. Choose the password sign-in under Security... on the Options page, or a server that takes the account&apos;s sign-in.</source>
        <translation>%1 ne propose pas d&apos;identification par le jeton d&apos;un compte (OAUTHBEARER ou XOAUTH2)&#x202f;; il ne propose que %2. Choisissez l&apos;identification par mot de passe sous Sécurité... sur la page Options, ou un serveur qui accepte l&apos;identification par compte.</translation>
    </message>
    <message>
        <source>%1 offers no sign-in method this program knows (it offers %2).</source>
        <translation>%1 ne propose aucune méthode d&apos;identification que ce programme connaisse (il propose %2).</translation>
    </message>
    <message>
        <source>The sign-in with the account failed for now; try again later (%1)</source>
        <translation>L&apos;identification avec le compte a échoué pour l&apos;instant&#x202f;; réessayez plus tard (%1)</translation>
    </message>
    <message>
        <source>The sign-in with the account was refused (%1)</source>
        <translation>L&apos;identification avec le compte a été refusée (%1)</translation>
    </message>
    <message>
        <source>; the sign-in service said: %1</source>
        <translation>&#x202f;; le service d&apos;identification a répondu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The sign-in was refused (%1). The provider no longer takes the account&apos;s own password here: choose the account&apos;s sign-in under Options, Security..., Sign-in (Microsoft account, Google account), or create an app password and type it there as the password (Google, Yahoo, iCloud).</source>
        <translation>L&apos;identification a été refusée (%1). Le fournisseur n&apos;accepte plus ici le mot de passe du compte&#xa0;: choisissez l&apos;identification par compte sous Options, Sécurité..., Identification (Compte Microsoft, Compte Google), ou créez un mot de passe d&apos;application et saisissez-le là comme mot de passe (Google, Yahoo, iCloud).</translation>
    </message>
    <message>
        <source>The sign-in was refused: the server did not accept the user name or password (%1).</source>
        <translation>L&apos;identification a été refusée&#xa0;: le serveur n&apos;a pas accepté le nom d&apos;utilisateur ou le mot de passe (%1).</translation>
    </message>
    <message>
        <source>The sign-in failed for now; try again later (%1).</source>
        <translation>L&apos;identification a échoué pour l&apos;instant&#x202f;; réessayez plus tard (%1).</translation>
    </message>
    <message>
        <source>The sign-in was refused (%1).</source>
        <translation>L&apos;identification a été refusée (%1).</translation>
    </message>
    <message>
        <source>The mail server %1</source>
        <translation>Le serveur de messagerie %1</translation>
    </message>
</context>
<context>
    <name>SmtpReplyParser</name>
    <message>
        <source>The server sent a reply line longer than %1 characters.</source>
        <translation>Le serveur a envoyé une ligne de réponse de plus de %1 caractères.</translation>
    </message>
    <message>
        <source>The server sent a malformed reply: &quot;%1&quot;.</source>
        <translation>Le serveur a envoyé une réponse mal formée&#xa0;: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The server sent a malformed reply: its lines carry different codes (%1, %2).</source>
        <translation>Le serveur a envoyé une réponse mal formée&#xa0;: ses lignes portent des codes différents (%1, %2).</translation>
    </message>
    <message>
        <source>The server sent a reply of more than %1 lines.</source>
        <translation>Le serveur a envoyé une réponse de plus de %1 lignes.</translation>
    </message>
</context>
<context>
    <name>SmtpSession</name>
    <message>
        <source>the greeting</source>
        <translation>le message d&apos;accueil</translation>
    </message>
    <message>
        <source>the reply to EHLO</source>
        <translation>la réponse à EHLO</translation>
    </message>
    <message>
        <source>the reply to HELO</source>
        <translation>la réponse à HELO</translation>
    </message>
    <message>
        <source>the reply to STARTTLS</source>
        <translation>la réponse à STARTTLS</translation>
    </message>
    <message>
        <source>the reply to the sign-in</source>
        <translation>la réponse à l&apos;identification</translation>
    </message>
    <message>
        <source>the reply to MAIL FROM</source>
        <translation>la réponse à MAIL FROM</translation>
    </message>
    <message>
        <source>the reply to RCPT TO</source>
        <translation>la réponse à RCPT TO</translation>
    </message>
    <message>
        <source>the reply to DATA</source>
        <translation>la réponse à DATA</translation>
    </message>
    <message>
        <source>the reply to the end of the message</source>
        <translation>la réponse à la fin du message</translation>
    </message>
    <message>
        <source>the reply to RSET</source>
        <translation>la réponse à RSET</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: %2.</source>
        <translation>La connexion sécurisée à %1 n&apos;a pas pu être établie&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 was tampered with: data arrived after the server agreed to STARTTLS. Nothing was sent.</source>
        <translation>La connexion à %1 a été falsifiée&#xa0;: des données sont arrivées après que le serveur a accepté STARTTLS. Rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The mail server %1 was not found. Check the server name.</source>
        <translation>Le serveur de messagerie %1 est introuvable. Vérifiez le nom du serveur.</translation>
    </message>
    <message>
        <source>%1 refused the connection on port %2. Check the server name and port.</source>
        <translation>%1 a refusé la connexion sur le port %2. Vérifiez le nom du serveur et le port.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be made: %2</source>
        <translation>La connexion sécurisée à %1 n&apos;a pas pu être établie&#xa0;: %2</translation>
    </message>
    <message>
        <source> (if this port expects plain text or STARTTLS, choose that instead)</source>
        <translation> (si ce port attend du texte en clair ou STARTTLS, choisissez plutôt cela)</translation>
    </message>
    <message>
        <source>%1 closed the connection while the program was waiting for %2.</source>
        <translation>%1 a fermé la connexion pendant que le programme attendait %2.</translation>
    </message>
    <message>
        <source>the next step</source>
        <translation>l&apos;étape suivante</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2</source>
        <translation>La connexion à %1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 closed the connection.</source>
        <translation>%1 a fermé la connexion.</translation>
    </message>
    <message>
        <source>No connection to %1 could be made in time.</source>
        <translation>Aucune connexion à %1 n&apos;a pu être établie à temps.</translation>
    </message>
    <message>
        <source>%1 did not send %2 in time.</source>
        <translation>%1 n&apos;a pas envoyé %2 à temps.</translation>
    </message>
    <message>
        <source> If this port expects TLS from the start (as port 465 does), choose SSL/TLS.</source>
        <translation> Si ce port attend TLS dès le départ (comme le port 465), choisissez SSL/TLS.</translation>
    </message>
    <message>
        <source>The mail server %1</source>
        <translation>Le serveur de messagerie %1</translation>
    </message>
    <message>
        <source>the mail server %1</source>
        <translation>le serveur de messagerie %1</translation>
    </message>
    <message>
        <source>%1 sent a reply while no command was waiting for one (&quot;%2&quot;); its replies no longer match the commands.</source>
        <translation>%1 a envoyé une réponse alors qu&apos;aucune commande n&apos;en attendait (&quot;%2&quot;)&#x202f;; ses réponses ne correspondent plus aux commandes.</translation>
    </message>
    <message>
        <source>%1 is closing the connection: %2</source>
        <translation>%1 ferme la connexion&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 sent &quot;%2&quot; out of turn; its replies no longer match the commands.</source>
        <translation>%1 a envoyé &quot;%2&quot; hors de son tour&#x202f;; ses réponses ne correspondent plus aux commandes.</translation>
    </message>
    <message>
        <source>%1 refused RSET: %2</source>
        <translation>%1 a refusé RSET&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 refused MAIL behind another message: %2</source>
        <translation>%1 a refusé MAIL après un autre message&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 refused the sender &lt;%2&gt;: %3</source>
        <translation>%1 a refusé l&apos;expéditeur &lt;%2&gt;&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1 refused the recipient &lt;%2&gt;: %3</source>
        <translation>%1 a refusé le destinataire &lt;%2&gt;&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1 answered DATA with &quot;%2&quot;, which is no reply to DATA; its replies no longer match the commands.</source>
        <translation>%1 a répondu à DATA par &quot;%2&quot;, qui n&apos;est pas une réponse à DATA&#x202f;; ses réponses ne correspondent plus aux commandes.</translation>
    </message>
    <message>
        <source>%1 refused the message: %2</source>
        <translation>%1 a refusé le message&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 refused BDAT: %2</source>
        <translation>%1 a refusé BDAT&#xa0;: %2</translation>
    </message>
    <message>
        <source>The address &lt;%1&gt; or &lt;%2&gt; holds letters beyond ASCII, and %3 does not accept such addresses (no SMTPUTF8).</source>
        <translation>L&apos;adresse &lt;%1&gt; ou &lt;%2&gt; contient des lettres hors ASCII, et %3 n&apos;accepte pas de telles adresses (pas de SMTPUTF8).</translation>
    </message>
    <message>
        <source>the certificate was issued by an authority this computer does not know (it may be the server&apos;s own, or a private one)</source>
        <translation>le certificat a été délivré par une autorité que cet ordinateur ne connaît pas (ce peut être celle du serveur lui-même, ou une autorité privée)</translation>
    </message>
    <message>
        <source>the certificate expired on %1</source>
        <translation>le certificat a expiré le %1</translation>
    </message>
    <message>
        <source>the certificate is valid only from %1</source>
        <translation>le certificat n&apos;est valide qu&apos;à partir du %1</translation>
    </message>
</context>
<context>
    <name>SmtpTransfer</name>
    <message>
        <source>The message cannot go ahead of its turn.</source>
        <translation>Le message ne peut pas passer avant son tour.</translation>
    </message>
</context>
<context>
    <name>SpfCheck</name>
    <message>
        <source>the look-up of %1 failed: %2</source>
        <translation>la recherche de %1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 has no SPF record</source>
        <translation>%1 n&apos;a pas d&apos;enregistrement SPF</translation>
    </message>
    <message>
        <source>%1 has more than one SPF record</source>
        <translation>%1 a plus d&apos;un enregistrement SPF</translation>
    </message>
    <message>
        <source>the SPF record of %1 cannot be read: %2</source>
        <translation>l&apos;enregistrement SPF de %1 est illisible&#xa0;: %2</translation>
    </message>
    <message>
        <source>no term of the SPF record of %1 names the server</source>
        <translation>aucun terme de l&apos;enregistrement SPF de %1 ne cite le serveur</translation>
    </message>
    <message>
        <source>the SPF record needs more than %1 look-ups</source>
        <translation>l&apos;enregistrement SPF demande plus de %1 recherches</translation>
    </message>
    <message>
        <source>the redirect= of %1 cannot be followed</source>
        <translation>le redirect= de %1 ne peut pas être suivi</translation>
    </message>
    <message>
        <source>include:%1 names a domain without an SPF record</source>
        <translation>include:%1 cite un domaine sans enregistrement SPF</translation>
    </message>
</context>
<context>
    <name>SpfRecord</name>
    <message>
        <source>it does not begin with &quot;v=spf1&quot;</source>
        <translation>il ne commence pas par &quot;v=spf1&quot;</translation>
    </message>
    <message>
        <source>it has redirect= twice</source>
        <translation>il contient deux fois redirect=</translation>
    </message>
    <message>
        <source>its redirect= names no domain</source>
        <translation>son redirect= ne cite aucun domaine</translation>
    </message>
    <message>
        <source>it has a term it does not define: &quot;%1&quot;</source>
        <translation>il contient un terme qu&apos;il ne définit pas&#xa0;: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a network length that is not one</source>
        <translation>&quot;%1&quot; a une longueur de réseau qui n&apos;en est pas une</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a term</source>
        <translation>&quot;%1&quot; n&apos;est pas un terme</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no address</source>
        <translation>&quot;%1&quot; ne cite aucune adresse</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not name an address</source>
        <translation>&quot;%1&quot; ne désigne pas une adresse</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no domain</source>
        <translation>&quot;%1&quot; ne cite aucun domaine</translation>
    </message>
</context>
<context>
    <name>StatusPage</name>
    <message>
        <source>Export Res&amp;ults...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>Writes what happened to each recipient of the last batch to a CSV file</source>
        <translation>Écrit dans un fichier CSV ce qu&apos;il est advenu de chaque destinataire du dernier envoi</translation>
    </message>
    <message>
        <source>Scheduled batch</source>
        <translation>Envoi programmé</translation>
    </message>
    <message>
        <source>Can&amp;cel Schedule</source>
        <translation>Annuler la pro&amp;grammation</translation>
    </message>
</context>
<context>
    <name>StatusProgress</name>
    <message>
        <source>Sending progress</source>
        <translation>Progression de l&apos;envoi</translation>
    </message>
</context>
<context>
    <name>TestMessageReadback</name>
    <message>
        <source>the test message had no Message-ID</source>
        <translation>le message de test n&apos;avait pas de Message-ID</translation>
    </message>
</context>
<context>
    <name>TextDecoding</name>
    <message>
        <source>UTF-16 (little-endian)</source>
        <translation>UTF-16 (petit-boutiste)</translation>
    </message>
    <message>
        <source>UTF-16 (big-endian)</source>
        <translation>UTF-16 (gros-boutiste)</translation>
    </message>
    <message>
        <source>Windows-1252 (Western European)</source>
        <translation>Windows-1252 (Europe occidentale)</translation>
    </message>
</context>
<context>
    <name>TlsSocket</name>
    <message>
        <source>the certificate is for %1, not for %2</source>
        <translation>le certificat est celui de %1, pas de %2</translation>
    </message>
</context>
<context>
    <name>TokenRequest</name>
    <message>
        <source>the sign-in service&apos;s answer was larger than %1 KB; it was not read</source>
        <translation>la réponse du service d&apos;identification dépassait %1 Ko&#x202f;; elle n&apos;a pas été lue</translation>
    </message>
    <message>
        <source>the sign-in service sent the request on to another address (%1 %2); it was not sent there</source>
        <translation>le service d&apos;identification a renvoyé la demande vers une autre adresse (%1 %2)&#x202f;; elle n&apos;y a pas été envoyée</translation>
    </message>
    <message>
        <source>the sign-in service did not answer as expected</source>
        <translation>le service d&apos;identification n&apos;a pas répondu comme prévu</translation>
    </message>
</context>
<context>
    <name>TokenSecretStore</name>
    <message>
        <source>the new secret could not be kept in the keyring: %1</source>
        <translation>le nouveau secret n&apos;a pas pu être conservé dans le trousseau&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>UnknownAddresses</name>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message>
        <source>The server said so in its reply. Listed, they are passed over by every later mailing; not listed, the next mailing tries them again.</source>
        <translation>Le serveur l&apos;a indiqué dans sa réponse. Ajoutées à la liste, elles sont écartées par tous les publipostages suivants&#x202f;; sinon, le prochain publipostage les essaie de nouveau.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln address(es) do(es) not exist. Add it/them to the do-not-mail list?</source>
        <translation>
            <numerusform>%Ln adresse n&apos;existe pas. L&apos;ajouter à la liste d&apos;exclusion&#x202f;?</numerusform>
            <numerusform>%Ln adresses n&apos;existent pas. Les ajouter à la liste d&apos;exclusion&#x202f;?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Unsubscribe</name>
    <message>
        <source>an unknown field</source>
        <translation>un champ inconnu</translation>
    </message>
    <message>
        <source>a field that is not closed</source>
        <translation>un champ non fermé</translation>
    </message>
    <message>
        <source>conditional text that does not match</source>
        <translation>un texte conditionnel mal apparié</translation>
    </message>
    <message>
        <source>The %1 holds %2: %3.</source>
        <translation>Le réglage %1 contient %2&#xa0;: %3.</translation>
    </message>
    <message>
        <source>The unsubscribe address must be one e-mail address, such as leave@example.org, without blanks.</source>
        <translation>L&apos;adresse de désabonnement doit être une seule adresse e-mail, comme leave@example.org, sans espaces.</translation>
    </message>
    <message>
        <source>The unsubscribe web address must begin with https:// and hold no blanks.</source>
        <translation>L&apos;adresse web de désabonnement doit commencer par https:// et ne contenir aucun espace.</translation>
    </message>
    <message>
        <source>To unsubscribe, visit %1</source>
        <translation>Pour vous désabonner, rendez-vous sur %1</translation>
    </message>
    <message>
        <source>To unsubscribe, write to %1</source>
        <translation>Pour vous désabonner, écrivez à %1</translation>
    </message>
    <message>
        <source>unsubscribe address</source>
        <translation>adresse de désabonnement</translation>
    </message>
    <message>
        <source>unsubscribe web address</source>
        <translation>adresse web de désabonnement</translation>
    </message>
    <message>
        <source>unsubscribe footer</source>
        <translation>pied de désabonnement</translation>
    </message>
</context>
<context>
    <name>UnsubscribeDialog</name>
    <message>
        <source>Unsubscribe</source>
        <translation>Désabonnement</translation>
    </message>
    <message>
        <source>Large mailbox providers expect newsletters to offer a way out. When one is given here, every message carries it in its List-Unsubscribe header, and mail programs show an Unsubscribe button. Merge fields such as {E-Mail Address} are filled in for each recipient; {Unsubscribe Token} gives a token that the web page can check, so that nobody can unsubscribe someone else (see Help).</source>
        <translation>Les grands fournisseurs de messagerie attendent des lettres d&apos;information qu&apos;elles offrent un moyen de se désabonner. Si vous en indiquez un ici, chaque message le porte dans son en-tête List-Unsubscribe, et les logiciels de messagerie affichent un bouton Se désabonner. Les champs de fusion comme {E-Mail Address} sont remplis pour chaque destinataire&#x202f;; {Unsubscribe Token} donne un jeton que la page web peut vérifier, pour que personne ne puisse désabonner quelqu&apos;un d&apos;autre (voir l&apos;aide).</translation>
    </message>
    <message>
        <source>https://example.org/leave?e={E-Mail Address}</source>
        <translation>https://example.org/leave?e={E-Mail Address}</translation>
    </message>
    <message>
        <source>Add a line with the link at the end of every &amp;message</source>
        <translation>Ajouter une ligne avec le lien à la fin de chaque &amp;message</translation>
    </message>
    <message>
        <source>To unsubscribe, visit</source>
        <translation>Pour vous désabonner, rendez-vous sur</translation>
    </message>
    <message>
        <source>The words before the link, kept with this mailing. Merge fields such as {First Name} are filled in. Empty: &quot;To unsubscribe, visit&quot; (or &quot;write to&quot;).</source>
        <translation>Les mots avant le lien, conservés avec ce publipostage. Les champs de fusion comme {First Name} sont remplis. Vide&#xa0;: &quot;Pour vous désabonner, rendez-vous sur&quot; (ou &quot;écrivez à&quot;).</translation>
    </message>
    <message>
        <source>Footer text</source>
        <translation>Texte du pied de page</translation>
    </message>
    <message>
        <source>&amp;Copy Token Secret</source>
        <translation>&amp;Copier le secret du jeton</translation>
    </message>
    <message>
        <source>Copies the secret that the {Unsubscribe Token} field is made with, for the web page that checks the tokens (see Help).</source>
        <translation>Copie le secret avec lequel le champ {Unsubscribe Token} est créé, pour la page web qui vérifie les jetons (voir l&apos;aide).</translation>
    </message>
    <message>
        <source>Unsubscribe &amp;address:</source>
        <translation>&amp;Adresse de désabonnement&#xa0;:</translation>
    </message>
    <message>
        <source>Unsubscribe &amp;web address:</source>
        <translation>Adresse &amp;web de désabonnement&#xa0;:</translation>
    </message>
    <message>
        <source>Unsubscribe address</source>
        <translation>Adresse de désabonnement</translation>
    </message>
    <message>
        <source>Unsubscribe web address</source>
        <translation>Adresse web de désabonnement</translation>
    </message>
    <message>
        <source>&amp;Footer text:</source>
        <translation>Texte du &amp;pied de page&#xa0;:</translation>
    </message>
    <message>
        <source>The secret could not be read: %1</source>
        <translation>Le secret n&apos;a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The secret is on the clipboard: give it to the web page that checks the tokens, and to nobody else.</source>
        <translation>Le secret est dans le presse-papiers&#xa0;: donnez-le à la page web qui vérifie les jetons, et à personne d&apos;autre.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Vardelo icon</source>
        <translation>Icône de Vardelo</translation>
    </message>
    <message>
        <source>Vardelo for %1</source>
        <translation>Vardelo pour %1</translation>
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
        <translation>Poursuivre sans enregistrement</translation>
    </message>
    <message>
        <source>Stop Sending</source>
        <translation>Arrêter l&apos;envoi</translation>
    </message>
    <message>
        <source>No copy of %1 is in the Sent folder: the mailbox sign-in was not given.</source>
        <translation>Aucune copie de %1 n&apos;est dans le dossier Envoyés&#xa0;: l&apos;identification de la boîte aux lettres n&apos;a pas été donnée.</translation>
    </message>
    <message>
        <source>the mailing</source>
        <translation>le publipostage</translation>
    </message>
    <message>
        <source>&amp;Add to the List</source>
        <translation>&amp;Ajouter à la liste</translation>
    </message>
    <message>
        <source>&amp;Not Now</source>
        <translation>&amp;Pas maintenant</translation>
    </message>
    <message>
        <source>Vardelo 1.0</source>
        <translation>Vardelo 1.0</translation>
    </message>
    <message>
        <source>&amp;Mail</source>
        <translation>&amp;Message</translation>
    </message>
    <message>
        <source>&amp;Recipients</source>
        <translation>&amp;Destinataires</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>S&amp;tatus</source>
        <translation>É&amp;tat</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À propo&amp;s</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>A&amp;rrêter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>The message will go as plain text: its bold, italics, colours, lists, links and pictures are left out. Turn Keep formatting on again to send them.</source>
        <translation>Le message partira en texte brut&#xa0;: son gras, son italique, ses couleurs, ses listes, ses liens et ses images sont omis. Réactivez Conserver la mise en forme pour les envoyer.</translation>
    </message>
    <message>
        <source>&amp;If ... End If</source>
        <translation>&amp;If ... End If</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Please specify your E-Mail address.</source>
        <translation>Veuillez indiquer votre adresse e-mail.</translation>
    </message>
    <message>
        <source>Please specify a SMTP mail server first.</source>
        <translation>Veuillez d&apos;abord indiquer un serveur de messagerie SMTP.</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>&amp;Insérer...</translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Remove Duplicates</source>
        <translation>Supprimer les &amp;doublons</translation>
    </message>
    <message>
        <source>&amp;Add to Do-Not-Mail List</source>
        <translation>&amp;Ajouter à la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>Do-Not-Mail &amp;List...</source>
        <translation>&amp;Liste d&apos;exclusion...</translation>
    </message>
    <message>
        <source>Check &amp;Mailbox...</source>
        <translation>Vérifier la &amp;boîte aux lettres...</translation>
    </message>
    <message>
        <source>&amp;Export Results...</source>
        <translation>&amp;Exporter les résultats...</translation>
    </message>
    <message>
        <source>Export Results &amp;of</source>
        <translation>Exporter les résultats d&amp;e</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(sans objet)</translation>
    </message>
    <message>
        <source>%1, %2: %3 of %4 sent</source>
        <translation>%1, %2&#xa0;: %3 sur %4 envoyés</translation>
    </message>
    <message>
        <source>%1, %2: under way</source>
        <translation>%1, %2&#xa0;: en cours</translation>
    </message>
    <message>
        <source>No batch has been sent yet: there are no results to export.</source>
        <translation>Aucun envoi n&apos;a encore été fait&#xa0;: il n&apos;y a pas de résultats à exporter.</translation>
    </message>
    <message>
        <source>Export Results</source>
        <translation>Exporter les résultats</translation>
    </message>
    <message>
        <source>Exporting results...</source>
        <translation>Export des résultats...</translation>
    </message>
    <message>
        <source>The mailing on the Mail page is not saved in a file. Let it go? (Save Mailing As... keeps it.)</source>
        <translation>Le publipostage de la page Message n&apos;est pas enregistré dans un fichier. L&apos;abandonner&#x202f;? (Enregistrer le publipostage sous... le conserve.)</translation>
    </message>
    <message>
        <source>Let It Go</source>
        <translation>L&apos;abandonner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Open Mailing</source>
        <translation>Ouvrir un publipostage</translation>
    </message>
    <message>
        <source>Vardelo mailings (*.vardelo-mailing)</source>
        <translation>Publipostages Vardelo (*.vardelo-mailing)</translation>
    </message>
    <message>
        <source>The mailing %1 was not opened. %2 The Mail page is as it was.</source>
        <translation>Le publipostage %1 n&apos;a pas été ouvert. %2 La page Message est restée telle quelle.</translation>
    </message>
    <message>
        <source>Save Mailing As</source>
        <translation>Enregistrer le publipostage sous</translation>
    </message>
    <message>
        <source>The mailing could not be saved as %1: %2</source>
        <translation>Le publipostage n&apos;a pas pu être enregistré sous %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Checking the delivery journal...</source>
        <translation>Vérification du journal des envois...</translation>
    </message>
    <message>
        <source>Restoring the recipient list...</source>
        <translation>Restauration de la liste de destinataires...</translation>
    </message>
    <message>
        <source>The recipient list could not be saved (%1). It stays as it is until the program ends; use Export to keep a copy.</source>
        <translation>La liste de destinataires n&apos;a pas pu être enregistrée (%1). Elle reste telle quelle jusqu&apos;à la fermeture du programme&#x202f;; utilisez Exporter pour en garder une copie.</translation>
    </message>
    <message>
        <source>The mail server signs in with a password: choose the account under Security... on the Options page, or untick the account sign-in for the mailbox.</source>
        <translation>Le serveur de messagerie s&apos;identifie avec un mot de passe&#xa0;: choisissez le compte sous Sécurité... sur la page Options, ou décochez l&apos;identification par compte pour la boîte aux lettres.</translation>
    </message>
    <message>
        <source>The sign-in with your %1 did not succeed: %2</source>
        <translation>L&apos;identification avec votre %1 n&apos;a pas abouti&#xa0;: %2</translation>
    </message>
    <message>
        <source>Import Do-Not-Mail List</source>
        <translation>Importer une liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt)</source>
        <translation>Fichiers CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 n&apos;a pas pu être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>The options could not be saved in %1 (the disk may be full, or the file not writable). The file was left as it was, so the next start shows the options saved before.</source>
        <translation>Les options n&apos;ont pas pu être enregistrées dans %1 (le disque est peut-être plein, ou le fichier protégé en écriture). Le fichier est resté tel quel&#x202f;; le prochain démarrage affichera donc les options enregistrées auparavant.</translation>
    </message>
    <message>
        <source>%1 of %2 sent so far. Stop sending and exit?</source>
        <translation>%1 sur %2 envoyés jusqu&apos;ici. Arrêter l&apos;envoi et quitter&#x202f;?</translation>
    </message>
    <message>
        <source>Stop and E&amp;xit</source>
        <translation>Arrêter et &amp;quitter</translation>
    </message>
    <message>
        <source>&amp;Keep Sending</source>
        <translation>&amp;Continuer l&apos;envoi</translation>
    </message>
    <message>
        <source>Position %1 is outside the recipient list</source>
        <translation>La position %1 est hors de la liste de destinataires</translation>
    </message>
    <message>
        <source>Importing recipients...</source>
        <translation>Import des destinataires...</translation>
    </message>
    <message>
        <source>The list file holds the address and the two names of each recipient; the list&apos;s other fields (%1) were not written. Export to a file whose name ends in .csv to keep them.</source>
        <translation>Le fichier de liste contient l&apos;adresse et les deux noms de chaque destinataire&#x202f;; les autres champs de la liste (%1) n&apos;ont pas été écrits. Exportez vers un fichier dont le nom se termine par .csv pour les conserver.</translation>
    </message>
    <message>
        <source>Import Recipient List</source>
        <translation>Importer une liste de destinataires</translation>
    </message>
    <message>
        <source>All supported files (*.txt *.csv *.tsv *.vcf)</source>
        <translation>Tous les fichiers pris en charge (*.txt *.csv *.tsv *.vcf)</translation>
    </message>
    <message>
        <source>Spreadsheet and address book files (*.csv *.tsv *.tab *.vcf)</source>
        <translation>Fichiers de tableur et de carnet d&apos;adresses (*.csv *.tsv *.tab *.vcf)</translation>
    </message>
    <message>
        <source>Reading the file...</source>
        <translation>Lecture du fichier...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file, so no recipients can be read from it.

Save the spreadsheet as CSV (comma- or semicolon-separated values), or export the address book as vCard, and import that file. The list was not changed.</source>
        <translation>&quot;%1&quot; n&apos;est pas un fichier texte&#x202f;; aucun destinataire ne peut donc y être lu.

Enregistrez le tableur au format CSV (valeurs séparées par des virgules ou des points-virgules), ou exportez le carnet d&apos;adresses au format vCard, et importez ce fichier. La liste n&apos;a pas été modifiée.</translation>
    </message>
    <message>
        <source>The recipient list is empty. Export is not valid.</source>
        <translation>La liste de destinataires est vide. L&apos;export n&apos;est pas possible.</translation>
    </message>
    <message>
        <source>Export Recipient List</source>
        <translation>Exporter la liste de destinataires</translation>
    </message>
    <message>
        <source>&amp;Do not ask again</source>
        <translation>&amp;Ne plus demander</translation>
    </message>
    <message>
        <source>Send to Everyone</source>
        <translation>Envoyer à tout le monde</translation>
    </message>
    <message>
        <source>Recording the recipients of the batch...</source>
        <translation>Enregistrement des destinataires de l&apos;envoi...</translation>
    </message>
    <message>
        <source>Looking up who already received this mailing...</source>
        <translation>Recherche de ceux qui ont déjà reçu ce publipostage...</translation>
    </message>
    <message>
        <source>Taking up the batch where it stopped...</source>
        <translation>Reprise de l&apos;envoi là où il s&apos;est arrêté...</translation>
    </message>
    <message>
        <source>Attach Files</source>
        <translation>Joindre des fichiers</translation>
    </message>
    <message>
        <source>The {Unsubscribe Token} field needs its secret from the system keyring: %1.</source>
        <translation>Le champ {Unsubscribe Token} a besoin de son secret, conservé dans le trousseau du système&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The list can be changed when the batch has ended or been stopped.</source>
        <translation>La liste peut être modifiée une fois l&apos;envoi terminé ou arrêté.</translation>
    </message>
    <message>
        <source>The mailing can be changed when the batch has ended or been stopped.</source>
        <translation>Le publipostage peut être modifié une fois l&apos;envoi terminé ou arrêté.</translation>
    </message>
    <message>
        <source>Browse for Message File</source>
        <translation>Choisir le fichier du message</translation>
    </message>
    <message>
        <source>Message files (*.txt *.rtf *.htm *.html)</source>
        <translation>Fichiers de message (*.txt *.rtf *.htm *.html)</translation>
    </message>
    <message>
        <source>RTF files (*.rtf)</source>
        <translation>Fichiers RTF (*.rtf)</translation>
    </message>
    <message>
        <source>HTML files (*.htm *.html)</source>
        <translation>Fichiers HTML (*.htm *.html)</translation>
    </message>
    <message>
        <source>(no file of this recipient&apos;s own)</source>
        <translation>(aucun fichier propre à ce destinataire)</translation>
    </message>
    <message>
        <source>%1 (NOT FOUND, this recipient&apos;s own)</source>
        <translation>%1 (INTROUVABLE, propre à ce destinataire)</translation>
    </message>
    <message>
        <source>%1 (REFUSED, this recipient&apos;s own: %2)</source>
        <translation>%1 (REFUSÉ, propre à ce destinataire&#xa0;: %2)</translation>
    </message>
    <message>
        <source>%1 (%2, this recipient&apos;s own)</source>
        <translation>%1 (%2, propre à ce destinataire)</translation>
    </message>
    <message>
        <source>There is no recipient for the message.</source>
        <translation>Il n&apos;y a aucun destinataire pour le message.</translation>
    </message>
    <message>
        <source>the recipient list is empty, and the test message is the first recipient&apos;s message</source>
        <translation>la liste de destinataires est vide, et le message de test est celui du premier destinataire</translation>
    </message>
    <message>
        <source>another test message is on its way</source>
        <translation>un autre message de test est en route</translation>
    </message>
    <message>
        <source>the unsubscribe token&apos;s secret could not be read</source>
        <translation>le secret du jeton de désabonnement n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>Send did not go ahead</source>
        <translation>L&apos;envoi n&apos;a pas eu lieu</translation>
    </message>
    <message>
        <source>The test message for %1 was sent to %2.</source>
        <translation>Le message de test pour %1 a été envoyé à %2.</translation>
    </message>
    <message>
        <source>The test message could not be sent: %1</source>
        <translation>Le message de test n&apos;a pas pu être envoyé&#xa0;: %1</translation>
    </message>
    <message>
        <source>the test message</source>
        <translation>le message de test</translation>
    </message>
    <message>
        <source>The batch is done: %1.</source>
        <translation>L&apos;envoi est terminé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Sending is held: %1</source>
        <translation>L&apos;envoi est retenu&#xa0;: %1</translation>
    </message>
    <message>
        <source>each message</source>
        <translation>chaque message</translation>
    </message>
    <message>
        <source>Send &amp;Later...</source>
        <translation>P&amp;lus tard...</translation>
    </message>
    <message>
        <source>Starts the batch at a time you choose</source>
        <translation>Commence l&apos;envoi à l&apos;heure de votre choix</translation>
    </message>
    <message>
        <source> (selected rows)</source>
        <translation> (lignes sélectionnées)</translation>
    </message>
    <message>
        <source> (rows shown)</source>
        <translation> (lignes affichées)</translation>
    </message>
    <message>
        <source>Show &amp;Only %1 &quot;%2&quot;</source>
        <translation>N&apos;afficher &amp;que %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Show All &amp;Values</source>
        <translation>Afficher toutes les &amp;valeurs</translation>
    </message>
    <message>
        <source>The scheduled batch did not start. Press Send to start it.</source>
        <translation>L&apos;envoi programmé n&apos;a pas commencé. Cliquez sur Envoyer pour le commencer.</translation>
    </message>
    <message>
        <source>The held batch could not go on by itself. Press Send to continue it.</source>
        <translation>L&apos;envoi retenu n&apos;a pas pu reprendre de lui-même. Cliquez sur Envoyer pour le poursuivre.</translation>
    </message>
    <message>
        <source>Vardelo speaks the system&apos;s language from its next start.</source>
        <translation>Vardelo parlera la langue du système à partir de son prochain démarrage.</translation>
    </message>
    <message>
        <source>Vardelo speaks %1 from its next start.</source>
        <translation>Vardelo parlera %1 à partir de son prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>frmRecipient</name>
    <message>
        <source>Recipient</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>&amp;First Name: </source>
        <translation>&amp;Prénom&#xa0;: </translation>
    </message>
    <message>
        <source>&amp;Last Name: </source>
        <translation>&amp;Nom&#xa0;: </translation>
    </message>
    <message>
        <source>&amp;E-Mail Address:</source>
        <translation>Adresse &amp;e-mail&#xa0;:</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Champs</translation>
    </message>
    <message>
        <source>You must specify the e-mail address of the recipient.</source>
        <translation>Vous devez indiquer l&apos;adresse e-mail du destinataire.</translation>
    </message>
</context>
</TS>

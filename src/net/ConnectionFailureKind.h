#pragma once

// What kind of failure ended a connection, apart from its wording.
enum class ConnectionFailureKind {
    None,
    Network,    // the connection could not be made, or was lost
    Timeout,    // a reply did not come in time
    Tls,        // the secure connection could not be made (certificate, handshake)
    NoStartTls, // STARTTLS was asked for and the server does not offer it
    Refused,    // the server refused the connection or a step of it
    Closed,     // the server is closing the connection (421)
    SignIn,     // the sign-in could not be made or was refused
    Protocol,   // the server's replies do not fit the commands
};

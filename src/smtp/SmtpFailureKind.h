#pragma once

#include "base/Result.h"

// The engine's name for the kinds of failure (base/Result.h): a connection
// ends with None, Network, Timeout, Tls, NoStartTls, Refused, Closed,
// SignIn or Protocol.
using SmtpFailureKind = Failure::Kind;

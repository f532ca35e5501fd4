#pragma once

#include "net/ConnectionFailureKind.h"

// The engine's name for what kind of failure ended a connection.
using SmtpFailureKind = ConnectionFailureKind;

#pragma once

#include "net/ConnectionSecurity.h"

// The engine's name for how it protects the connection and signs in.
using SmtpSecurity = ConnectionSecurity;

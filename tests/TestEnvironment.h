#pragma once

#include <QString>

// Every test program runs with HOME, the XDG folders and the runtime folder
// pointed into a temporary folder of its own, set before main() runs, so
// nothing touches the real user's settings or files.
namespace TestEnvironment {

QString root();
// Removes the program's settings file, for a test that needs a first start.
void clearSettings();
// Removes the delivery journal (and the list kept in it): no earlier
// batches to continue.
void forgetBatches();
// Send asks nothing about Check My Sending: for the tests of everything
// else Send does. The tests of that question turn it back on.
void skipSenderCheck();

} // namespace TestEnvironment

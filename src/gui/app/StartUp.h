#pragma once

#include <memory>

class frmMain;
class SingleInstance;

// Starts the program: ends at once, with no window and no setting touched,
// when another instance of the same user runs; otherwise shows the main
// window, which then lives in the event loop until it ends the process.
std::unique_ptr<frmMain> Main(SingleInstance& instance);

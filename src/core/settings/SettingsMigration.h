#pragma once

class QSettings;

// Brings a settings file written by an earlier version of the program up to
// the current format. Each step upgrades the file from one version to the
// next and runs only on files of that version or older; the file then
// records the version it has.
class SettingsMigration
{
public:
    // The format this program writes.
    static constexpr int Version = 1;

    // Runs the steps from the file's version (0 when it records none) up to
    // Version, in order, and records Version. A file without any key is
    // left as it is (the program writes it in the current format), and so
    // is one of a later version. When the file cannot be written the steps
    // still hold for what this store reads.
    static void run(QSettings& store);
};

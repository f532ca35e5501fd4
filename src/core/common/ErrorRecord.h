#pragma once

#include <QString>
#include <cstdint>

// One caught failure, as handed to the error box.
struct ErrorRecord
{
    // Numbers that callers test before reporting.
    static constexpr std::int32_t InputPastEndOfFile = 62;
    static constexpr std::int32_t DialogCancelled = 32755;

    // Numbers the program's own failures carry.
    static constexpr std::int32_t FileNotFound = 53;
    static constexpr std::int32_t DeviceIoError = 57;
    static constexpr std::int32_t PathFileAccessError = 75;
    static constexpr std::int32_t SubscriptOutOfRange = 9;

    std::int32_t number = 0;
    QString source;
    QString description;
    QString helpFile;
    std::int32_t helpContext = 0;
};

#include "core/settings/SettingsMigration.h"

#include "core/settings/SettingKeys.h"

#include <QSettings>

#include <iterator>

namespace {

// 0 to 1: account sign-in came; who had set up a server before goes on
// signing in with the password as before.
void keepThePasswordSignIn(QSettings& store)
{
    if (!store.contains(SettingKeys::signInMethod.path()) && store.contains(SettingKeys::server.path()))
        store.setValue(SettingKeys::signInMethod.path(), QStringLiteral("Password"));
}

struct Step
{
    int from; // the version the step upgrades
    void (*apply)(QSettings& store);
};

constexpr Step steps[] = {
    {0, keepThePasswordSignIn},
};
static_assert(std::size(steps) == SettingsMigration::Version, "one step for each version before the current one");

} // namespace

void SettingsMigration::run(QSettings& store)
{
    const int version = store.value(SettingKeys::formatVersion.path(), 0).toInt();
    if (version >= Version || store.allKeys().isEmpty())
        return;
    for (const Step& step : steps) {
        if (step.from >= version)
            step.apply(store);
    }
    store.setValue(SettingKeys::formatVersion.path(), Version);
    store.sync();
}

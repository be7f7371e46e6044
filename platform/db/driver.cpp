/*
 * Keeps the process-wide list of drivers, created on first use, and looks them up by name in any
 * letter case. Registering a name already present replaces that driver in place, so each name
 * appears once.
 */
#include "platform/db/driver.h"

#include <QList>

namespace {
QList<std::shared_ptr<DbDriver>>& Drivers()
{
    static QList<std::shared_ptr<DbDriver>> drivers;
    return drivers;
}
}

void RegisterDriver(std::shared_ptr<DbDriver> driver)
{
    auto& drivers = Drivers();
    for (auto& known : drivers) {
        if (known->Name().compare(driver->Name(), Qt::CaseInsensitive) == 0) {
            known = std::move(driver);
            return;
        }
    }
    drivers.append(std::move(driver));
}

std::shared_ptr<DbDriver> FindDriver(const QString& name)
{
    for (const auto& driver : Drivers())
        if (driver->Name().compare(name, Qt::CaseInsensitive) == 0) return driver;
    return nullptr;
}

#pragma once
#include "host/module_library.h"
#include "platform/db/database.h"

#include <QString>
#include <memory>

// The host's side of a session with the module: the server opened in the
// engine's default session (the one --db names, else the settings file's,
// else the demo server made on first use), the module
// library loaded and synchronised with it through DBSync. LibExit is the
// caller's last step.
class ModuleSession {
public:
    // `db` is --db, empty when not given (ConfiguredServer(), else
    // DefaultServerDir()). Throws Exception with a user's message.
    explicit ModuleSession(const QString& db);

    ModuleLibrary& Module() { return *module_; }
    void LibExit() { module_->LibExit(); }

private:
    TDatabase database_;
    std::unique_ptr<ModuleLibrary> module_;
};

#pragma once
#include "host/module_library.h"
#include "platform/db/database.h"

#include <QString>
#include <memory>

// The host's side of a session with the module: the server (as ServerToUse
// chose it) opened in the engine's default session, the module library
// loaded and synchronised with it through DBSync. LibExit is the caller's
// last step.
class ModuleSession {
public:
    explicit ModuleSession(const QString& serverDir);   // throws Exception with a user's message

    ModuleLibrary& Module() { return *module_; }
    void LibExit() { module_->LibExit(); }

private:
    TDatabase database_;
    std::unique_ptr<ModuleLibrary> module_;
};

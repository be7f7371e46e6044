/*
 * Loads the module library with dlopen and binds its four exported functions to the class's
 * function-pointer fields. A missing library or symbol throws Exception, so a constructed object
 * has every pointer set. The default path comes from ZEPRA_MODULE or from a path relative to the
 * executable's folder.
 */
#include "host/module_library.h"

#include "platform/base/exception.h"

#include <QCoreApplication>
#include <dlfcn.h>

namespace {
template <class Function>
void Resolve(void* handle, const char* name, Function& function)
{
    // A null dlsym result counts as a missing export.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) throw Exception(QStringLiteral("o módulo não exporta %1").arg(QLatin1String(name)));
}
}

ModuleLibrary::ModuleLibrary(const QString& path)
{
    // RTLD_NOW resolves every symbol the library needs at load time, so an unresolved dependency
    // fails here rather than at a later call.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw Exception(QStringLiteral("não foi possível carregar o módulo %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    // The first missing symbol stops construction.
    Resolve(handle_, "DBSync", DBSync);
    Resolve(handle_, "executa_localizacao", executa_localizacao);
    Resolve(handle_, "LibExit", LibExit);
    Resolve(handle_, "pesquisa_global", pesquisa_global);
}

// The library stays loaded until the process ends: its windows and Qt's
// metadata must outlive every event the application may still deliver.
ModuleLibrary::~ModuleLibrary() = default;

QString ModuleLibrary::DefaultPath()
{
    const QString overridden = qEnvironmentVariable("ZEPRA_MODULE");
    // An empty ZEPRA_MODULE counts as unset.
    if (!overridden.isEmpty()) return overridden;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../" ZEPRA_PRIVATE_LIBDIR "/libzepra_localizacao.so");
}

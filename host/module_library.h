#pragma once
#include <QString>
#include <cstdint>

class QVariant;
struct PedidoPesquisa;

// The module library, loaded with dlopen: its three entry points, and the
// entry to its search dialogs.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const QString& path);   // throws Exception naming the path and dlerror()
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // Beside the program, in its private library folder
    // (../lib/x86_64-linux-gnu/zepra/libzepra_localizacao.so); ZEPRA_MODULE overrides it.
    static QString DefaultPath();

    void (*DBSync)(std::intptr_t, void*, const char*) = nullptr;
    void (*executa_localizacao)(std::intptr_t, std::intptr_t) = nullptr;
    void (*LibExit)() = nullptr;
    void (*pesquisa_global)(const PedidoPesquisa*, QVariant*) = nullptr;

private:
    void* handle_ = nullptr;
};

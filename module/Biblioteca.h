#pragma once
#include "platform/ui/application.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>

// The library's own application object: it owns the long-lived windows and
// holds the exception hook. Distinct from the host's.
extern QPointer<TApplication> Application;

// Load-time set-up: Qt's own texts in Portuguese, the long-lived objects,
// owned by Application, and the short date format. Nothing is shown and no
// dataset opens.
void CarregaBiblioteca();
// What unloading does: frees Application and everything it still owns
// (list windows opened without the modal flag included).
void DescarregaBiblioteca();

// The entry points. Each argument is pointer-sized; the first is ignored.
extern "C" {
// Adopts the host's open database handle (a TDBHandle*) and copies its
// connection parameters (UTF-8 text of NAME=value lines).
void DBSync(std::intptr_t ignorado, void* handle, const char* parametros);
// Opens the tire location register; modal when the low byte of `modal` is set.
void executa_localizacao(std::intptr_t ignorado, std::intptr_t modal);
// Frees the library's long-lived objects; a second call does nothing.
void LibExit();
}

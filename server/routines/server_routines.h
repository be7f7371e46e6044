#pragma once
#include "platform/db/sqlite/routines.h"

// The server's routines, one group per file. Install() registers them all.
namespace ZepraServer {

// The name under which triggers raise an ORA message: its SQLite function
// fails the statement with the text it is given.
inline const QString kRaiseErrorRoutine = QStringLiteral("ZEPRA.PKG_ERRO.LEVANTA_ERRO");

// What the trigger on ZEPRA_FRO.LOCALIZACAO calls before a location is
// deleted: the online accounting refuses with ORA-20100 CTB_ONLINE while it
// has entries on the location.
inline const QString kCheckLocationDeletionRoutine = QStringLiteral("ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_LOCALIZACAO");

Routine ClockRoutine();                          // SYSDATE
Routine CurrentCompanyRoutine();                 // ZEPRA.PKG_ZEPRA.GET_EMPRESA
Routine LocationSequenceRoutine();               // ZEPRA_FRO.ULTIMA_LOCALIZACAO
QVector<Routine> ErrorRoutines();                // ZEPRA.PKG_ERRO: MENSAGEM_ERRO, LEVANTA_ERRO
QVector<Routine> AccountingInconsistencyRoutines();   // ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL, the location check

}  // namespace ZepraServer

#pragma once
#include "platform/db/sqlite/routines.h"

// The server's routines, one group per file. Install() registers them all.
namespace ZepraServer {

// The name under which triggers raise an ORA message: its SQLite function
// fails the statement with the text it is given.
inline const QString kRaiseErrorRoutine = QStringLiteral("ZEPRA.PKG_ERRO.LEVANTA_ERRO");

Routine ClockRoutine();                          // SYSDATE
Routine CurrentCompanyRoutine();                 // ZEPRA.PKG_ZEPRA.GET_EMPRESA
Routine LocationSequenceRoutine();               // ZEPRA_FRO.ULTIMA_LOCALIZACAO
QVector<Routine> ErrorRoutines();                // ZEPRA.PKG_ERRO: MENSAGEM_ERRO, LEVANTA_ERRO
QVector<Routine> AccountingInconsistencyRoutines();   // ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL

}  // namespace ZepraServer

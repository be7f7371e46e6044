#pragma once
#include "module/decodifica_logotipo.h"
#include "platform/base/datetime.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

// Short questions to the server through the library's shared connection.

// The company's legal name, upper-cased (only a-z; accented letters keep their case).
QString NomeEmpresa(double codigoEmpresa);
// The current company's logo, or none. Never throws.
std::unique_ptr<QImage> LogotipoEmpresa();
// The default company code stored in the connection's parameters, as text; empty on failure.
QVariant EmpresaPadrao();
// The server's date and time.
TDateTime DataHoraServidor();

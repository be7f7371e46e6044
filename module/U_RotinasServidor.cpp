/*
 * Asks the server short questions, each through a temporary query on the alias kAlias.
 * NovaConsulta builds each query, and its unique_ptr frees the query on return or on exception.
 * NomeEmpresa and DataHoraServidor let database errors propagate to the caller. LogotipoEmpresa
 * and EmpresaPadrao catch std::exception and return an empty result instead.
 */
#include "module/U_RotinasServidor.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {
const QString kAlias = QStringLiteral("Data_Base");

// Temporary queries live for one call; unique_ptr frees them on every path.
std::unique_ptr<TQuery> NovaConsulta(std::initializer_list<QString> lines)
{
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(kAlias);
    for (const QString& line : lines) query->SQL().Add(line);
    return query;
}

QString MaiusculasAscii(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return text;
}
}

QString NomeEmpresa(double codigoEmpresa)
{
    auto query = NovaConsulta({QStringLiteral("select RAZAO_SOCIAL NOME from ZEPRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigoEmpresa);
    query->Open();
    // An unknown company code gives an empty name instead of an exception.
    const QString nome = query->IsEmpty() ? QString() : query->FieldByName(QStringLiteral("NOME"))->AsString();
    query->Close();
    return MaiusculasAscii(nome);
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        auto query = NovaConsulta({QStringLiteral("SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA"),
                                   QStringLiteral(" WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA")});
        query->Open();
        // No row or a null LOGOTIPO gives no logo, and so does a bitmap that DecodificaLogotipo
        // rejects as incomplete.
        if (query->IsEmpty() || query->FieldByName(QStringLiteral("LOGOTIPO"))->IsNull()) return nullptr;
        QImage logo = DecodificaLogotipo(query->FieldByName(QStringLiteral("LOGOTIPO"))->AsBytes());
        if (logo.isNull()) return nullptr;
        return std::make_unique<QImage>(std::move(logo));
    } catch (const std::exception&) {
        return nullptr;
    }
}

QVariant EmpresaPadrao()
{
    try {
        // The select only opens the query; the company code is then read from the connection's
        // parameter list, not from the query's result.
        auto query = NovaConsulta({QStringLiteral("Select 1 from dual")});
        query->Open();
        const QString empresa = query->Database()->Params().Value(QStringLiteral("DEFAULT COMPANY"));
        query->Close();
        // The QVariant holds a QString, which is empty when the connection has no DEFAULT COMPANY
        // line.
        return empresa;
    } catch (const std::exception&) {
        return QString();
    }
}

TDateTime DataHoraServidor()
{
    auto query = NovaConsulta({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query->Open();
    const TDateTime agora = query->FieldByName(QStringLiteral("Data"))->AsDateTime();
    query->Close();
    return agora;
}

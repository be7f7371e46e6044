// zepra pesquisa: the host standing in for the family's windows that call the
// module's search dialogs. Prints the value Open returns (nothing for Null).
#include "host/console_output.h"
#include "host/host_command.h"
#include "host/module_session.h"
#include "module/pesquisa_global.h"
#include "platform/base/exception.h"

#include <QVariant>

namespace {

const QString kUso = QStringLiteral(
    "zepra pesquisa padrao|campo|localiza [--db DIR] [--coluna N] [--campo N] [--operador N] [--sem-pesquisa] "
    "[--ordem COLUNA] [--valor TEXTO] SQL");

struct PesquisaOptions {
    QString serverDir = ModuleSession::DefaultServerDir();
    int dialogo = 0;
    QString sql;
    int coluna = 1;
    int campo = 0;
    int operador = 0;
    bool exibePesquisa = true;
    QString ordem;
    QString valor;
    bool temValor = false;
};

int Dialogo(const QString& name)
{
    if (name == QLatin1String("padrao")) return 1;
    if (name == QLatin1String("campo")) return 2;
    if (name == QLatin1String("localiza")) return 5;
    return 0;
}

// Throws Exception naming what is wrong.
PesquisaOptions ParsePesquisaOptions(const QStringList& arguments)
{
    PesquisaOptions options;
    if (arguments.isEmpty() || !(options.dialogo = Dialogo(arguments.first())))
        throw Exception(QStringLiteral("diga qual pesquisa: padrao, campo ou localiza"));
    bool temSql = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto number = [&] {
            bool ok = false;
            const int n = arguments[++i].toInt(&ok);
            if (!ok) throw Exception(QStringLiteral("%1 pede um número: %2").arg(argument, arguments[i]));
            return n;
        };
        if (argument == QLatin1String("--sem-pesquisa")) options.exibePesquisa = false;
        else if (argument == QLatin1String("--db") && hasValue) options.serverDir = arguments[++i];
        else if (argument == QLatin1String("--coluna") && hasValue) options.coluna = number();
        else if (argument == QLatin1String("--campo") && hasValue) options.campo = number();
        else if (argument == QLatin1String("--operador") && hasValue) options.operador = number();
        else if (argument == QLatin1String("--ordem") && hasValue && options.dialogo == 5) options.ordem = arguments[++i];
        else if (argument == QLatin1String("--valor") && hasValue && options.dialogo == 1) {
            options.valor = arguments[++i];
            options.temValor = true;
        } else if (!argument.startsWith(QLatin1String("--")) && !temSql) {
            options.sql = argument;
            temSql = true;
        } else {
            throw Exception(QStringLiteral("argumento inválido: %1").arg(argument));
        }
    }
    if (!temSql) throw Exception(QStringLiteral("falta o comando SQL"));
    return options;
}

int Pesquisa(const PesquisaOptions& options)
{
    ModuleSession session(options.serverDir);
    const QByteArray sql = options.sql.toUtf8(), ordem = options.ordem.toUtf8(), valor = options.valor.toUtf8();
    PedidoPesquisa pedido;
    pedido.dialogo = options.dialogo;
    pedido.textoSQL = sql.constData();
    pedido.colunaRetorno = options.coluna;
    pedido.campoInicial = options.campo;
    pedido.operadorInicial = options.operador;
    pedido.exibePesquisa = options.exibePesquisa ? 1 : 0;
    pedido.campoOrdem = ordem.constData();
    pedido.valor = options.temValor ? valor.constData() : nullptr;

    QVariant resultado;
    try {
        session.Module().pesquisa_global(&pedido, &resultado);
    } catch (...) {
        session.LibExit();
        throw;
    }
    session.LibExit();
    if (!resultado.isNull()) PrintLine(resultado.toString());
    return 0;
}

}  // namespace

int RunPesquisa(const QStringList& arguments)
{
    PesquisaOptions options;
    try {
        options = ParsePesquisaOptions(arguments);
    } catch (const Exception& e) {
        PrintError(QStringLiteral("zepra: ") + e.Message() + QStringLiteral("\nUso: ") + kUso);
        return 2;
    }
    try {
        return Pesquisa(options);
    } catch (const std::exception& e) {
        PrintError(QStringLiteral("zepra: ") + QString::fromUtf8(e.what()));
        return 1;
    }
}

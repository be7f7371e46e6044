/*
 * Creates a demo server in the temporary directory through the server's own code. It then points a
 * TDatabase named "data_base" at it, using the demo login parameters. Execute and Scalar each
 * build a throwaway TQuery naming "Data_Base", add the SQL, bind each map entry by parameter name,
 * and run it.
 */
#include "tests/support/demoserver.h"

#include "platform/db/query.h"
#include "server/zepra_server.h"

namespace {

void Bind(TQuery& query, const QVariantMap& binds)
{
    for (auto it = binds.begin(); it != binds.end(); ++it)
        query.ParamByName(it.key()).Value = it.value();
}

}  // namespace

DemoServer::DemoServer()
{
    ZepraServer::Install();
    ZepraServer::CreateDemo(dir_.path(), false);
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("data_base");
    database_->Params() = ZepraServer::DemoLogin(dir_.path());
}

DemoServer::~DemoServer() = default;

void DemoServer::Execute(const QString& sql, const QVariantMap& binds)
{
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(sql);
    Bind(query, binds);
    query.ExecSQL();
}

QVariant DemoServer::Scalar(const QString& sql, const QVariantMap& binds)
{
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(sql);
    Bind(query, binds);
    query.Open();
    // Only the first field of the row Open positions on is read.
    return query.Fields(0)->AsVariant();
}

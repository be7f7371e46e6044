// A server name as it is printed: a PostgreSQL connection's password masked.
#include "platform/db/postgres/pg_server_name.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskedServerName, HidesThePasswordInEveryFormAndNothingElse)
{
    const struct {
        QString given;
        QString shown;
    } cases[] = {
        {"postgresql://ana:s3gr3do@db1:5432/zepra", "postgresql://ana:***@db1:5432/zepra"},
        {"postgres://ana:p%40ss@db1,db2/zepra?target_session_attrs=read-write", "postgres://ana:***@db1,db2/zepra?target_session_attrs=read-write"},
        {"postgresql://ana@db1:5432/zepra?password=s3gr3do&sslmode=verify-full", "postgresql://ana@db1:5432/zepra?password=***&sslmode=verify-full"},
        {"postgresql://db1:5432/zepra", "postgresql://db1:5432/zepra"},
        {"host=db1 password=s3gr3do dbname=zepra", "host=db1 password=*** dbname=zepra"},
        {"host=db1 password = 'it\\'s a secret' dbname=zepra", "host=db1 password = *** dbname=zepra"},
        {"host=db1 dbname=zepra password=", "host=db1 dbname=zepra password=***"},
        {"host=db1 passfile=/home/ana/.pgpass dbname=zepra", "host=db1 passfile=/home/ana/.pgpass dbname=zepra"},
        {"/srv/zepra/password=x", "/srv/zepra/password=x"},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskedServerName(c.given).toStdString(), c.shown.toStdString()) << c.given.toStdString();
}

}  // namespace

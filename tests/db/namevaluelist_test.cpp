#include "platform/base/namevaluelist.h"

#include <gtest/gtest.h>

namespace {
NameValueList Stored()
{
    return NameValueList({QStringLiteral("SERVER NAME=ZEPRA"), QStringLiteral("PASSWORD=abc=def"),
                          QStringLiteral("server name=second"), QStringLiteral("DEFAULT COMPANY=1")});
}
}

TEST(NameValueList, LookupTakesTheFirstLineMatchingInAnyCase)
{
    const NameValueList list = Stored();
    EXPECT_EQ(list.Value(QStringLiteral("Server Name")), QStringLiteral("ZEPRA"));
    EXPECT_EQ(list.Value(QStringLiteral("password")), QStringLiteral("abc=def"));   // after the first '=' only
    EXPECT_EQ(list.Value(QStringLiteral("OBJECT MODE")), QString());
    EXPECT_EQ(list.Value(QStringLiteral("SERVER")), QString());                     // whole names only
}

TEST(NameValueList, StoringReplacesAppendsOrDeletes)
{
    struct Case {
        const char* name;
        const char* value;
        QStringList expected;
    };
    const Case cases[] = {
        {"password", "new", {"SERVER NAME=ZEPRA", "PASSWORD=new", "server name=second", "DEFAULT COMPANY=1"}},
        {"OBJECT MODE", "TRUE", {"SERVER NAME=ZEPRA", "PASSWORD=abc=def", "server name=second", "DEFAULT COMPANY=1", "OBJECT MODE=TRUE"}},
        {"Password", "", {"SERVER NAME=ZEPRA", "server name=second", "DEFAULT COMPANY=1"}},
        {"SERVER NAME", "", {"PASSWORD=abc=def", "server name=second", "DEFAULT COMPANY=1"}},   // the first line only
        {"ABSENT", "", {"SERVER NAME=ZEPRA", "PASSWORD=abc=def", "server name=second", "DEFAULT COMPANY=1"}},
    };
    for (const Case& c : cases) {
        NameValueList list = Stored();
        list.SetValue(QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(list.Lines(), c.expected) << c.name << "=" << c.value;
    }
}

TEST(NameValueList, ReadsTextLinesIgnoringBlankLinesAndCarriageReturns)
{
    const NameValueList list = NameValueList::FromText(QStringLiteral("USER NAME=ana\r\n\r\nLANGUAGE=3\n"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Value(QStringLiteral("language")), QStringLiteral("3"));
    EXPECT_EQ(list.Value(QStringLiteral("USER NAME")), QStringLiteral("ana"));
}

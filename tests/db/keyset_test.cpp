#include "platform/db/keyset.h"

#include <gtest/gtest.h>

// Keys are added to a full keyset so that inserting has to move them: the
// row it reports must still be the key's place.
TEST(Keyset, InsertReportsTheKeysPlaceInKeyOrder)
{
    Keyset whole;
    whole.Reset(1);
    for (qint64 key = 10; key <= 80; key += 10) whole.AppendWhole(key);   // 8 keys: a full vector
    EXPECT_EQ(whole.Insert({QVariant(35.0)}), 3);                          // a float holding a whole number
    EXPECT_EQ(whole.Insert({QVariant(qint64(5))}), 0);
    EXPECT_EQ(whole.Insert({QVariant(qint64(90))}), 10);
    EXPECT_EQ(whole.Find({QVariant(35)}), 4);
    EXPECT_EQ(whole.Find({QVariant(36)}), -1);

    Keyset general;
    general.Reset(2);
    for (int i = 1; i <= 8; ++i) general.Append({QVariant(qint64(i)), QVariant(QStringLiteral("b"))});
    EXPECT_EQ(general.Insert({QVariant(qint64(4)), QVariant(QStringLiteral("a"))}), 3);
    EXPECT_EQ(general.Insert({QVariant(qint64(4)), QVariant(QStringLiteral("c"))}), 5);
    EXPECT_EQ(general.KeyAt(5)[1].toString(), QStringLiteral("c"));
    EXPECT_EQ(general.Find({QVariant(qint64(4)), QVariant(QStringLiteral("b"))}), 4);
}

TEST(Keyset, TurnsGeneralWhenAKeyIsNoWholeNumber)
{
    Keyset keys;
    keys.Reset(1);
    keys.AppendWhole(1);
    keys.AppendWhole(3);
    EXPECT_EQ(keys.Insert({QVariant(QStringLiteral("x"))}), 2);   // numbers before text, as the server sorts
    EXPECT_EQ(keys.Insert({QVariant(2.5)}), 1);
    EXPECT_EQ(keys.Find({QVariant(qint64(3))}), 2);
    keys.Remove(0);
    EXPECT_EQ(keys.KeyAt(0)[0].toDouble(), 2.5);
}

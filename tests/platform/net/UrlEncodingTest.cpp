#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

using namespace net;

TEST(PercentEncode, EncodesAllButUnreservedAsUtf8Bytes)
{
    const struct {
        const char *text;
        const char *encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b/ç?&=", "a%20b%2F%C3%A7%3F%26%3D"},
        {"1+1", "1%2B1"},
        {"100%", "100%25"},
        {"#[]@!$'()*,;:", "%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
        {"ã€", "%C3%A3%E2%82%AC"},
        {"\t\n", "%09%0A"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(percentEncode(QString::fromUtf8(c.text)), QString::fromLatin1(c.encoded)) << c.text;
}

TEST(QueryBuilder, EncodesNamesAndValuesInOrder)
{
    EXPECT_EQ(buildQuery({{"funcao", "get_datetime"}}), "funcao=get_datetime");
    EXPECT_EQ(buildQuery({{"a b", "c&d=e"}, {"vazio", ""}, {"nome", QString::fromUtf8("João")}}),
              "a%20b=c%26d%3De&vazio=&nome=Jo%C3%A3o");
    EXPECT_EQ(formEncode({{"grant_type", "client_credentials"}, {"scope", "cob.write cob.read"}}),
              QByteArray("grant_type=client_credentials&scope=cob.write%20cob.read"));
}

TEST(QueryBuilder, AppendsToAnyUrlShape)
{
    const QueryItems items{{"a", "1 2"}};
    const struct {
        const char *url;
        const char *expected;
    } cases[] = {
        {"https://h/p", "https://h/p?a=1%202"},           {"https://h/p?x=1", "https://h/p?x=1&a=1%202"},
        {"https://h/p?", "https://h/p?a=1%202"},          {"https://h/p?x=1&", "https://h/p?x=1&a=1%202"},
        {"https://h/p#part", "https://h/p?a=1%202#part"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(appendQuery(QString::fromLatin1(c.url), items), QString::fromLatin1(c.expected)) << c.url;
    EXPECT_EQ(appendQuery("https://h/p?x=1", {}), "https://h/p?x=1");
}

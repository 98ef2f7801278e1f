#include "salesforce/JsonText.h"
#include <gtest/gtest.h>

using namespace salesforce;

namespace
{

struct TextCase {
    const char *in;
    const char *out;
};

} // namespace

TEST(RemoveAcentos, TableOfUnicodeTexts)
{
    const TextCase cases[] = {
        {"Ação #1/2", "Acao _1 2"},
        {"àâêôûãõáéíóúçü", "aaeouaoaeioucu"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCU"},
        {"R$ 10% *\"x\"\\", "R_ 10    x  "},
        // Letters outside the table stay as they are.
        {"ñ è Ö ß ÿ", "ñ è Ö ß ÿ"},
        {"São João - 😀", "Sao Joao - 😀"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        const QString out = RemoveAcentos(in);
        EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(out.size(), in.size()) << c.in;
    }
}

TEST(RemoveEspacos, RemovesEveryCodeUpTo32)
{
    const TextCase cases[] = {
        {"a b\tc\r\nd", "abcd"},
        {" \x01\x1f ", ""},
        {"ção\u00a0x", "ção\u00a0x"}, // a no-break space is above 32 and stays
        {"[ {\n  \"id\":1\n} ]", "[{\"id\":1}]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RemoveEspacos(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(BuscaValorJSON, ShapesOfTheReplies)
{
    struct Case {
        const char *text;
        const char *key;
        const char *out;
    };
    const Case cases[] = {
        {R"({"contped":"3"})", "contped", R"("3")"},
        {R"( {"contped":null} )", "contped", "null"},
        {R"({"id":15,"nome":"x"})", "id", "15"},
        {R"({"id":"a\u00e7o"})", "id", "\"aço\""},
        {R"({"outro":"3"})", "contped", "0"},
        {"[]", "contped", ""},
        {"  ", "contped", ""},
        {"not json", "contped", "0"},
        {R"({"contped":"3"}garbage)", "contped", "0"},
        {R"([{"contped":"3"}])", "contped", "0"}, // callers strip the brackets first
        {R"({"a":{"b":1}})", "a", R"({"b":1})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuscaValorJSON(QString::fromUtf8(c.text), QString::fromUtf8(c.key)), QString::fromUtf8(c.out))
            << c.text;
    // The string 3 comes back as three characters: the digit between its quotes.
    EXPECT_EQ(BuscaValorJSON(QStringLiteral(R"({"contped":"3"})"), QStringLiteral("contped")).size(), 3);
}

TEST(TextoValorJSON, DecodesEscapesAndTakesTheFirstObjectOfAnArray)
{
    EXPECT_EQ(TextoValorJSON(QStringLiteral(R"([{"id":"S\u00e3o \"x\"\\y"}])"), QStringLiteral("id")),
              QString::fromUtf8("São \"x\"\\y"));
    EXPECT_EQ(TextoValorJSON(QStringLiteral(R"({"id":7})"), QStringLiteral("id")), QStringLiteral("7"));
    EXPECT_FALSE(TextoValorJSON(QStringLiteral("[]"), QStringLiteral("id")));
    EXPECT_FALSE(TextoValorJSON(QStringLiteral(R"({"x":1})"), QStringLiteral("id")));
    EXPECT_FALSE(TextoValorJSON(QStringLiteral("{broken"), QStringLiteral("id")));
}

TEST(ValorLinhaJSON, LinesOfTheFormattedText)
{
    const TextCase cases[] = {
        {R"(    "razao_social":"A: B",)", "A: B"},
        {"  \"id\":15\r", "15"},
        {R"("valor_nominal":10.50,)", "10.50"},
        {R"("nome":"",)", ""},
        {R"("nome":null,)", "null"},
        {R"("nome":"S\u00e3o \"Z\"",)", "São \"Z\""},
        {"  {", ""},
        {"no colon here", ""},
        {"\t\"a\":\"x\"", "x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValorLinhaJSON(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    const QString longValue(300, QLatin1Char('x'));
    EXPECT_EQ(ValorLinhaJSON(QStringLiteral("\"k\":\"%1\"").arg(longValue)).size(), 200);
}

TEST(FormatarJson, OneMemberPerLineReadBackByTheLineReader)
{
    const QString reply = QString::fromUtf8(
        R"([{"id":"15","razao_social":"A: B","vazio":"","n":3,"x":null,"s":"a\u00e7\u00e3o"},{"id":"16","itens":[1,2],"o":{}}])");
    const QString formatted = formatarJson(reply);
    const QString expected = QString::fromUtf8("[\n"
                                               "  {\n"
                                               "    \"id\":\"15\",\n"
                                               "    \"razao_social\":\"A: B\",\n"
                                               "    \"vazio\":\"\",\n"
                                               "    \"n\":3,\n"
                                               "    \"x\":null,\n"
                                               "    \"s\":\"ação\"\n"
                                               "  },\n"
                                               "  {\n"
                                               "    \"id\":\"16\",\n"
                                               "    \"itens\":\n"
                                               "    [\n"
                                               "      1,\n"
                                               "      2\n"
                                               "    ],\n"
                                               "    \"o\":{}\n"
                                               "  }\n"
                                               "]");
    EXPECT_EQ(formatted, expected);
    // Every member line gives back its value.
    const QStringList lines = formatted.split(QLatin1Char('\n'));
    EXPECT_EQ(ValorLinhaJSON(lines.at(3)), QStringLiteral("A: B"));
    EXPECT_EQ(ValorLinhaJSON(lines.at(7)), QString::fromUtf8("ação"));
    // The formatted text parses to the same value.
    EXPECT_EQ(parseJson(formatted), parseJson(reply));
}

TEST(FormatarJson, NonJsonAndScalars)
{
    EXPECT_EQ(formatarJson(QStringLiteral("<html>erro</html>")), QStringLiteral("<html>erro</html>"));
    EXPECT_EQ(formatarJson(QStringLiteral("")), QStringLiteral(""));
    EXPECT_EQ(formatarJson(QStringLiteral("[]")), QStringLiteral("[]"));
    EXPECT_EQ(formatarJson(QStringLiteral(" 12 ")), QStringLiteral("12"));
    EXPECT_EQ(formatarJson(QStringLiteral("[1,2] x")), QStringLiteral("[1,2] x"));
    EXPECT_EQ(formatarJson(QStringLiteral(R"([[],{}])")), QStringLiteral("[\n  [],\n  {}\n]"));
}

TEST(FormatarJson, NumbersKeepTheDigitsAsSent)
{
    const QString formatted = formatarJson(QStringLiteral(R"({"valor_nominal":10.50,"qtde":2.000,"e":1E3,"n":-7})"));
    EXPECT_EQ(formatted,
              QStringLiteral("{\n  \"valor_nominal\":10.50,\n  \"qtde\":2.000,\n  \"e\":1E3,\n  \"n\":-7\n}"));
    EXPECT_EQ(ValorLinhaJSON(formatted.split(QLatin1Char('\n')).at(1)), QStringLiteral("10.50"));
}

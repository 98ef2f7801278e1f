#include "common/cps.h"
#include "support/TempDir.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace common;

namespace
{

struct ExtensoCase {
    int64_t raw; // amount x 10^4
    const char *expected;
};

class ValorExtensoTest : public ::testing::TestWithParam<ExtensoCase>
{
};

TEST_P(ValorExtensoTest, SpellsTheAmount)
{
    EXPECT_EQ(ValorExtenso(text::Money::fromRaw(GetParam().raw)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ValorExtensoTest,
    ::testing::Values(ExtensoCase{10000, " UM REAL "}, ExtensoCase{20000, " DOIS REAIS "},
                      ExtensoCase{100, " UM CENTAVO"}, ExtensoCase{15000, " UM REAL E CINQUENTA CENTAVOS"},
                      ExtensoCase{1000000, "CEM REAIS "}, ExtensoCase{10000000, " UM MIL, REAIS "},
                      ExtensoCase{12345678900, " UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E "
                                               "SETE REAIS E OITENTA E NOVE CENTAVOS"},
                      ExtensoCase{0, " "}, ExtensoCase{-50000, " "},
                      // cents come from the amount at two decimals (0.015 -> 0.02), never from a float
                      ExtensoCase{150, " DOIS CENTAVOS"}, ExtensoCase{30000, " TREIS REAIS "},
                      ExtensoCase{1130000, "CENTO E TREZE REAIS "}, ExtensoCase{20000000000, " DOIS MILHÕES, REAIS "}));

TEST(CentenaExtenso, GroupsOfThreeDigits)
{
    const std::pair<const char *, const char *> cases[] = {
        {"000", " "},       {"100", "CEM "},     {"101", "CENTO E  UM "},
        {"010", " DEZ   "}, {"015", " QUINZE "}, {"999", "NOVECENTOS E  NOVENTA E  NOVE "}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CentenaExtenso(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST(DataExtenso, DayMonthNameYear)
{
    EXPECT_EQ(DataExtenso(QDate(2024, 5, 2)), QStringLiteral("02 de Maio de 2024"));
    EXPECT_EQ(DataExtenso(QDate(2023, 3, 31)), QStringLiteral("31 de Março de 2023"));
    EXPECT_EQ(DataExtenso(QDate(1999, 12, 1)), QStringLiteral("01 de Dezembro de 1999"));
}

TEST(ValidarCPFCNPJ, CheckDigits)
{
    const std::pair<const char *, bool> cases[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"529.982.247-24", false},
        {"00000000000", true},
        {"11111111111", true},
        {"12345678900", false},
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-80", false},
        {"04.252.011/0001-10", true},
        {"1234567890", false},
        {"123456789012", false},
        {"", false},
        {"abc", false},
    };
    for (const auto &[in, ok] : cases)
        EXPECT_EQ(ValidarCPFCNPJ(QLatin1String(in)), ok) << in;
}

TEST(Padding, AlignmentCentringAndZeros)
{
    EXPECT_EQ(AlinharDireita(QStringLiteral("12"), 5, QLatin1Char('0')), QStringLiteral("00012"));
    EXPECT_EQ(AlinharDireita(QStringLiteral("123456"), 5, QLatin1Char('0')), QStringLiteral("23456"));
    EXPECT_EQ(AlinharDireita(QStringLiteral("ab"), 0, QLatin1Char(' ')), QString());
    EXPECT_EQ(Centralizar(QStringLiteral("ab"), 6, QLatin1Char('*')), QStringLiteral("**ab**"));
    EXPECT_EQ(Centralizar(QStringLiteral("abc"), 6, QLatin1Char('*')), QStringLiteral("*abc**"));
    EXPECT_EQ(Centralizar(QStringLiteral("abcdefgh"), 4, QLatin1Char('*')), QStringLiteral("abcd"));
    EXPECT_EQ(FormatarZeros(9, 2, 12.5), QStringLiteral("000012.50"));
    EXPECT_EQ(FormatarZeros(7, 0, 3), QStringLiteral("0000003"));
    EXPECT_EQ(FormatarZeros(9, 2, -12.5), QStringLiteral("000-12.50"));
    EXPECT_EQ(FormatarZeros(3, 0, 12345), QStringLiteral("345"));
    EXPECT_EQ(FormatarZeros(13, 0, 7891234567895.0), QStringLiteral("7891234567895"));
    EXPECT_EQ(Replicar(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(Replicar(QStringLiteral("ab"), -1), QString());
    EXPECT_EQ(GerarEspacos(3), QStringLiteral("   "));
    EXPECT_EQ(CopiaEsquerda(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(CopiaDireita(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
}

TEST(Texts, ReplaceCleanAndTest)
{
    EXPECT_EQ(TrocarCaractere(QStringLiteral("02/05/2024"), QStringLiteral("/"), QStringLiteral(".")),
              QStringLiteral("02.05.2024"));
    // an empty replacement removes every occurrence, also two in a row
    EXPECT_EQ(TrocarCaractere(QStringLiteral("1..234.5"), QStringLiteral("."), QString()), QStringLiteral("12345"));
    EXPECT_EQ(TrocarCaractere(QStringLiteral("a-b"), QStringLiteral("-"), QStringLiteral("--")),
              QStringLiteral("a--b"));
    EXPECT_EQ(TrocarCaractere(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));

    EXPECT_EQ(LimparValor(QStringLiteral("R$ 1.234,56")), QStringLiteral("1234,56"));
    EXPECT_EQ(LimparValor(QStringLiteral("1..2")), QStringLiteral("1.2")); // a point right after a dropped one stays
    EXPECT_EQ(LimparValor(QStringLiteral("  12,00 ")), QStringLiteral("12,00"));

    EXPECT_EQ(SoNumeros(QStringLiteral("v 2.2.0.1")), QStringLiteral("2201"));
    EXPECT_EQ(TiraEspacosDuplos(QStringLiteral(" a   b  c ")), QStringLiteral(" a b c "));
    EXPECT_TRUE(TemMaiuscula(QStringLiteral("abC")));
    EXPECT_FALSE(TemMaiuscula(QStringLiteral("abç É"))); // only unaccented capitals count
    EXPECT_EQ(SeVariant(true, 1, 2), 1);
}

TEST(DiferencaDatas, DaysAsNumberText)
{
    EXPECT_EQ(DiferencaDatas(QDate(2024, 3, 1), QDate(2024, 2, 28)), QStringLiteral("2"));
    EXPECT_EQ(DiferencaDatas(QDate(2024, 1, 1), QDate(2024, 1, 11)), QStringLiteral("-10"));
    EXPECT_EQ(DiferencaDatas(QDateTime(QDate(2024, 1, 2), QTime(12, 0)), QDateTime(QDate(2024, 1, 1), QTime(0, 0))),
              QStringLiteral("1,5"));
}

TEST(VersaoArquivo, ReadsTheStampOfAFile)
{
    TempDir tmp;
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(tmp.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return tmp.path(name);
    };
    const QByteArray junk(4096, '\x7f');
    EXPECT_EQ(VersaoArquivo(write("a", junk + versionStamp(10, 2, 3, 4) + '\0' + junk)), QStringLiteral("10234"));
    EXPECT_EQ(VersaoArquivo(write("b", junk)), QStringLiteral("1000"));
    EXPECT_EQ(VersaoArquivo(write("c", QByteArray())), QStringLiteral("1000"));
    EXPECT_EQ(VersaoArquivo(tmp.path("missing")), QStringLiteral("1000"));
    // the running test program carries the project's stamp
    EXPECT_NE(VersaoArquivo(QCoreApplication::applicationFilePath()), QStringLiteral("1000"));
}

} // namespace

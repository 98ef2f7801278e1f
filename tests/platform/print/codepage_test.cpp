#include "platform/print/CodePage.h"
#include "support/HexUtil.h"

#include <gtest/gtest.h>

using namespace print;

TEST(CodePage, PortugueseWordsToEachTable)
{
    struct Case {
        const char *text;
        CodePage page;
        const char *bytes;
    } cases[] = {
        {"ação", CodePage::Cp850, "61 87 C6 6F"},
        {"ação", CodePage::Cp860, "61 87 84 6F"},
        {"ação", CodePage::Ascii, "61 63 61 6F"},
        {"Não é válido", CodePage::Cp850, "4E C6 6F 20 82 20 76 A0 6C 69 64 6F"},
        {"CONFIGURAÇÕES", CodePage::Cp850, "43 4F 4E 46 49 47 55 52 41 80 E5 45 53"},
        {"CONFIGURAÇÕES", CodePage::Cp860, "43 4F 4E 46 49 47 55 52 41 80 99 45 53"},
        {"Nº 5", CodePage::Cp850, "4E A7 20 35"},
        {"Nº 5", CodePage::Ascii, "4E 6F 20 35"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(encodeText(QString::fromUtf8(c.text), c.page)), hex(fromHex(c.bytes))) << c.text;
}

TEST(CodePage, EveryPortugueseLetterHasAGlyphInBothTables)
{
    const QString letters = QString::fromUtf8("áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ");
    for (CodePage page : {CodePage::Cp850, CodePage::Cp860}) {
        const QByteArray b = encodeText(letters, page);
        ASSERT_EQ(b.size(), letters.size());
        for (char c : b)
            EXPECT_GE(static_cast<unsigned char>(c), 0x80);
        // Distinct letters stay distinct.
        EXPECT_EQ(QSet<char>(b.begin(), b.end()).size(), letters.size());
    }
}

TEST(CodePage, MissingGlyphsBecomeNearestAscii)
{
    EXPECT_EQ(encodeText(QString::fromUtf8("“ok” – ø…"), CodePage::Cp860), QByteArray("\"ok\" - o..."));
    EXPECT_EQ(encodeText(QString::fromUtf8("5€ ½"), CodePage::Cp850), QByteArray("5EUR \xAB"));
    EXPECT_EQ(encodeText(QString::fromUtf8("日"), CodePage::Cp850), QByteArray("?"));
    EXPECT_EQ(transliterate(QString::fromUtf8("Balança Ñandú straße")), QStringLiteral("Balanca Nandu strasse"));
}

TEST(CodePage, ControlCharactersNeverReachThePrinter)
{
    // A name typed with an escape sequence must not become a printer command.
    EXPECT_EQ(encodeText(QStringLiteral("A\x1B@B\tC\nD\x7F"), CodePage::Cp850), QByteArray("A@B CD"));
}

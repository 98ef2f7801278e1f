// The check of a typed text against its column: the database's character set (WIN1252) and the size.
#include "common/TextoCampo.h"
#include <gtest/gtest.h>

TEST(TextoCampo, CharacterSetAndSizeOfTheColumn)
{
    struct Case {
        const char *texto; // UTF-8
        int tamanho;
        const char *motivo; // "" when the text can be stored
    } cases[] = {
        {"SANGRIA PARA O BANCO", 60, ""},
        {"AÇÚCAR, PÃO E CAFÉ – 10€ “À VISTA”", 60, ""}, // accents and the code page's typographic signs
        {"", 60, ""},
        {"12345", 5, ""},
        {"123456", 5, "O campo \"Histórico\" aceita até 5 caracteres e tem 6. Encurte o texto e tente de novo."},
        {"123456", 0, ""},
        {"TROCO \xF0\x9F\x98\x80 OK", 60,
         "O campo \"Histórico\" tem um caractere que o banco de dados não aceita (\"\xF0\x9F\x98\x80\"). Apague esse "
         "caractere (emojis e símbolos especiais não são gravados) e tente de novo."},
        {"\xE4\xB8\xAD", 60, "(\"\xE4\xB8\xAD\")"},              // a Chinese character
        {"A\xE2\x84\xA2\xE2\x88\x9E", 60, "(\"\xE2\x88\x9E\")"}, // ™ is in the code page, ∞ is not
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texto);
        const QString m = common::textoRecusado(QStringLiteral("Histórico"), QString::fromUtf8(c.texto), c.tamanho);
        if (!*c.motivo)
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        else
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString();
    }
}

// The customer of a sale chosen on the closing tab by keys: a code, a CPF or a name typed in the name field
// and taken with Enter fills the code, the name and the CPF; the code field only shows the chosen code.
#include "AppFixture.h"
#include "app/ClienteBinding.h"
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace
{

class ClienteFechamento : public AppFixture
{
protected:
    // Logged in as ANA, one item typed, "0" to the closing tab.
    app::TFormPrincipal &noFechamento()
    {
        app::TFormPrincipal &F = entrar();     // ANA
        digitar(QStringLiteral("1\r2\r\r\r")); // ARROZ, 2 x 27,90
        digitar(QStringLiteral("0\r"));
        EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
        pump();
        return F;
    }
};

constexpr auto kMaria = "MARIA DAS GRAÇAS OLIVEIRA";

TEST_F(ClienteFechamento, CodeOrCpfTypedInTheNameFieldAndEnterFillTheCustomer)
{
    struct Caso {
        const char *nome;
        QString digitado;
        bool lista; // the CPF finds its customer through the list, taken with Enter
    };
    const Caso casos[] = {
        {"code", QStringLiteral("2"), false},
        {"CPF", QStringLiteral("11144477735"), true},
    };
    app::TFormPrincipal &F = noFechamento();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        F.EditCliNome->clear();
        F.EDCodCliente->clear();
        F.EditCliCpf->clear();
        focar(F.EditCliNome);
        digitar(k.digitado + QLatin1Char('\r'));
        if (k.lista) {
            ASSERT_FALSE(F.DBGridCliente->isHidden());
            ASSERT_EQ(QApplication::focusWidget(), F.DBGridCliente);
            digitar(QStringLiteral("\r"));
        }
        EXPECT_EQ(F.EDCodCliente->text(), QStringLiteral("2"));
        EXPECT_EQ(F.EditCliNome->text(), QString::fromUtf8(kMaria));
        EXPECT_EQ(F.EditCliCpf->text(), QStringLiteral("111.444.777-35"));
        EXPECT_EQ(F.CODIGO_CLIENTE, QStringLiteral("2"));
        EXPECT_TRUE(F.DBGridCliente->isHidden());
        EXPECT_NE(QApplication::focusWidget(), F.EditCliNome); // the closing goes on to the next field

        // Leaving the name field puts back the name of the chosen code over whatever was typed after.
        focar(F.EditCliNome);
        F.EditCliNome->selectAll();
        digitar(QStringLiteral("XYZ\t"));
        EXPECT_EQ(F.EditCliNome->text(), QString::fromUtf8(kMaria));
        EXPECT_EQ(F.EDCodCliente->text(), QStringLiteral("2"));
    }
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

TEST_F(ClienteFechamento, CodeFieldTakesNoTypingAndAnUnknownCodeIsRefusedWithAWarning)
{
    app::TFormPrincipal &F = noFechamento();
    // A code typed in the code field would be looked up by nothing: the field does not take it.
    focar(F.EDCodCliente);
    digitar(QStringLiteral("2"));
    EXPECT_TRUE(F.EDCodCliente->text().isEmpty());
    EXPECT_TRUE(F.EditCliNome->text().isEmpty());

    script->answer(ui::mrOk);
    focar(F.EditCliNome);
    digitar(QStringLiteral("99\r"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().back().spec.text, QStringLiteral("Cliente não encontrado ou desativado, VERIFIQUE!"));
    EXPECT_EQ(QApplication::focusWidget(), F.EditCliNome);
    EXPECT_EQ(F.EditCliNome->text(), QStringLiteral("99"));
    EXPECT_TRUE(F.EDCodCliente->text().isEmpty());
}

} // namespace

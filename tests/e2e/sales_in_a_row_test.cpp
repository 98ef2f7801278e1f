// Sales in a row at the counter, by keys: what a reopen, a cancel or a recording leaves for the next sale.
#include "CounterFixture.h"
#include "common/ufrmStatus.h"
#include "sale/PanelLiberacao.h"
#include "sale/SaleSession.h"
#include <QLabel>

namespace
{

class EmSeguida : public CounterFixture
{
protected:
    // A new sale of two ARROZ to customer 2 in cash; the number it was recorded under.
    int64_t vendaNova()
    {
        itens(QStringLiteral("1\r2\r\r\r"));
        return avancar({{0, {}}});
    }
    // The lines already typed, closed and recorded for customer 2 in cash.
    int64_t gravarEmDinheiro()
    {
        itens(QString());
        return avancar({{0, {}}});
    }
    QString documento(int64_t numero)
    {
        return text(QStringLiteral("select CONDPGTP || '/' || STATUS || '/' || CODC || '/' || VALORVENDA || '/' || "
                                   "(select count(*) from MOVPROD P where P.NUMERO = M.NUMERO) from MOV M where "
                                   "NUMERO = :N"),
                    {{"N", numero}});
    }
};

// The demo's open quotation 3 (3 items, 156,45 to the bakery), taken over and then cancelled: the next sale
// gets a number of its own and the quotation stays as it was.
TEST_F(EmSeguida, AReopenedDocumentCancelledStaysAsItWas)
{
    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    const QString orcamento = documento(3);
    assumir(3);
    EXPECT_EQ(sale::session().numeroReaberto, 3);
    cancelarVenda();
    EXPECT_EQ(sale::session().numeroReaberto, 0);

    const int64_t n = vendaNova();
    EXPECT_GT(n, 3);
    EXPECT_EQ(documento(3), orcamento);
    EXPECT_EQ(documento(n), QStringLiteral("VENDA/FECHADO/2/55.8000/1"));
    // Nor its remarks.
    EXPECT_EQ(text(QStringLiteral("select coalesce(OBS, '') from MOV where NUMERO = :N"), {{"N", n}}), QString());
    semCaixasInesperadas();
}

// The quotation taken over and recorded as a sale; the sales after it are recorded under new numbers.
TEST_F(EmSeguida, AReopenedDocumentRecordedLetsTheNextSalesThrough)
{
    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    assumir(3);
    ASSERT_TRUE(focoEm(F->StringGridItem));
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
    ateAvancar();
    EXPECT_EQ(avancar({{0, {}}}), 0); // recorded under its own number
    EXPECT_EQ(documento(3), QStringLiteral("VENDA/FECHADO/5/156.4500/3"));
    EXPECT_EQ(sale::session().numeroReaberto, 0);

    const int64_t a = vendaNova();
    const int64_t b = vendaNova();
    EXPECT_GT(a, 3);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(documento(a), QStringLiteral("VENDA/FECHADO/2/55.8000/1"));
    EXPECT_EQ(documento(3), QStringLiteral("VENDA/FECHADO/5/156.4500/3"));
    semCaixasInesperadas();
}

// A sale with a discount coupon; the next sale starts without it, its discount fields open, and is recorded
// at its first "Avançar".
TEST_F(EmSeguida, ACouponStaysWithItsSale)
{
    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    itens(QStringLiteral("1\r2\r\r\r"), QStringLiteral("2"), {{F->EDCupomDesc, QStringLiteral("BEMVINDO10")}});
    EXPECT_EQ(F->EDCupomDesc->text(), QStringLiteral("BEMVINDO10"));
    const int64_t com = avancar({{0, {}}});
    ASSERT_NE(com, 0);
    EXPECT_EQ(
        text(QStringLiteral("select CUPOMDESCONTO || '/' || VALORVENDA from MOV where NUMERO = :N"), {{"N", com}}),
        QStringLiteral("BEMVINDO10/55.8000"));
    EXPECT_EQ(text(QStringLiteral("select DISPONIVEL from CUPOMDESCONTO where CUPOM_CHAVE = 'BEMVINDO10'")),
              QStringLiteral("NAO"));

    EXPECT_EQ(sale::session().cupom, QString());
    EXPECT_EQ(F->EDCupomDesc->text(), QString());
    itens(QStringLiteral("1\r2\r\r\r"));
    EXPECT_EQ(F->EDCupomDesc->text(), QString());
    EXPECT_TRUE(F->EditAcrescDescValor->isEnabled());
    EXPECT_TRUE(F->EditAcresDescPorcent->isEnabled());
    const int64_t sem = avancar({{0, {}}});
    EXPECT_EQ(sem, com + 1);
    EXPECT_EQ(text(QStringLiteral("select coalesce(CUPOMDESCONTO, '') || '/' || VALORVENDA from MOV where NUMERO = :N"),
                   {{"N", sem}}),
              QStringLiteral("/55.8000"));
    semCaixasInesperadas();
}

// What the closing shows is the same at every sale: the salesperson's name looked up once, the recorded
// number while the sale prints, and a stop's text only until the cashier acts.
TEST_F(EmSeguida, TheClosingShowsEachSaleAlike)
{
    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    for (int venda = 1; venda <= 2; ++venda) {
        SCOPED_TRACE(venda);
        itens(QStringLiteral("1\r2\r\r\r"));
        EXPECT_EQ(F->EditNomeVendedor->text(), QStringLiteral("ANA PAULA SOUZA"));

        // The payment dialog left with Esc: the sale stays, and so does the text until the next key.
        script->onDialog([](QDialog &d) {
            QApplication::setActiveWindow(&d);
            pump();
            tecla(Qt::Key_Escape);
        });
        tecla(Qt::Key_Return);
        EXPECT_EQ(common::statusShownText(), QStringLiteral("Pagamento cancelado: a venda continua na tela."));
        QApplication::setActiveWindow(F);
        pump();
        tecla(Qt::Key_Shift);
        EXPECT_EQ(common::statusShownText(), QString());
        focar(F->fecha->ButtonConcluir);

        QString numeroNaImpressao;
        const int64_t n = avancar({{0, {}}}, {}, [&](QDialog &d) {
            numeroNaImpressao = F->LabelUltZuk->text();
            imprimirPorTeclas(d);
        });
        ASSERT_NE(n, 0);
        EXPECT_EQ(numeroNaImpressao, QStringLiteral("Número ZUK: %1").arg(n));
    }
    semCaixasInesperadas();
}

// A discount beyond the product's limit that reaches the review before closing unreleased (here typed on a
// line the arrow reached right after the supervisor released the line below): the review says so and asks
// for the supervisor's release. Released, the line goes on to the closing with its discount; refused, the
// cashier is back on the line, its discount taken off.
TEST_F(EmSeguida, ADiscountAboveTheLimitAtTheClosingAsksTheSupervisor)
{
    const struct {
        const char *senha;
        bool liberada;
        const char *mensagem; // after the password
        const char *total;    // of the recorded lines
    } casos[] = {
        {"9999", true, nullptr, "106.0200"},
        {"1111", false, "Senha não Confere. Verifique!", "108.8100"},
    };
    exec(QStringLiteral("update PRODUTO set DESCMAXPERMITIDO = 2 where CODIGO = 1"));
    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    auto *painel = F->PanelLiberacao->findChild<sale::PanelLiberacao *>();
    ASSERT_NE(painel, nullptr);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.senha);
        // 2 ARROZ; 2 more less 5 %, released by the supervisor; up to the first line, 5 % there too.
        ASSERT_TRUE(focoEm(F->StringGridItem));
        digitar(QStringLiteral("1\r2\r\r\r"));
        script->answer(ui::mrOk); // "Desconto máximo permitido é de 2%..."
        digitar(QStringLiteral("1\r2\r\r5\r"));
        ASSERT_TRUE(focoEm(painel->EDSenha()));
        digitar(QStringLiteral("9999\r"));
        ASSERT_TRUE(focoEm(F->StringGridItem));
        tecla(Qt::Key_Up);
        digitar(QStringLiteral("5\r"));
        ASSERT_EQ(F->StringGridItem->cells(4, 0), QStringLiteral("5"));
        ASSERT_EQ(F->StringGridItem->cells(6, 0), QString());

        const std::size_t vistas = boxes().size();
        script->answer(ui::mrOk); // "Desconto maior que o permitido no item 1, VERIFIQUE!"
        digitar(QStringLiteral("0\r"));
        ASSERT_EQ(boxes().size(), vistas + 1);
        EXPECT_EQ(boxes().back().spec.text, QStringLiteral("Desconto maior que o permitido no item 1, VERIFIQUE!"));
        EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
        QApplication::setActiveWindow(F);
        ASSERT_TRUE(focoEm(painel->EDSenha()));

        if (c.mensagem)
            script->answer(ui::mrOk);
        digitar(QString::fromLatin1(c.senha) + QLatin1Char('\r'));
        QApplication::setActiveWindow(F);
        ASSERT_TRUE(focoEm(F->StringGridItem));
        EXPECT_TRUE(F->PanelLiberacao->isHidden());
        EXPECT_EQ(F->StringGridItem->row(), 0);
        if (c.liberada) {
            EXPECT_EQ(F->StringGridItem->cells(4, 0), QStringLiteral("5"));
            tecla(Qt::Key_Return); // the released discount, as after any release
        } else {
            EXPECT_EQ(boxes().back().spec.text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(F->StringGridItem->cells(4, 0), QString());
            EXPECT_EQ(F->StringGridItem->cells(5, 0), QStringLiteral("55,80"));
            digitar(QStringLiteral("\r\r")); // the price and the empty discount
        }
        const int64_t n = gravarEmDinheiro();
        ASSERT_NE(n, 0);
        EXPECT_EQ(text(QStringLiteral("select sum(VALORTOTAL) from MOVPROD where NUMERO = :N"), {{"N", n}}),
                  QString::fromLatin1(c.total));
    }
    semCaixasInesperadas();
}

} // namespace

// A day at the counter, typed: the login, the till opening, sales paid in cash, by card, on credit in
// instalments, with two cheques and by PIX, the supply, the withdrawal, the X and Z reports and the till
// closing; at the end every table the day touched is checked against what was sold.
#include "CounterFixture.h"
#include "app/FechamentoBinding.h"
#include "app/ParcelasBinding.h"
#include "closing/TFormFormasPagto.h"
#include "closing/TfrPagamentoPix.h"
#include "data/LoginControle.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/StringGrid.h"
#include "printing/TFrImprimir.h"
#include "printing/TFrMenu.h"
#include "printing/TFrSupri_Sang.h"
#include "support/FakePixProvider.h"
#include "support/HttpsTestServer.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <iostream>

namespace
{

class Day : public CounterFixture
{
};

TEST_F(Day, AtTheCounter)
{
    // Stock and sales history of the products the day sells, before it.
    const auto estoque = [this](int codigo) {
        return money(QStringLiteral("select EST1 from PRODUTO where CODIGO = :C"), {{"C", codigo}});
    };
    const auto vendidoNoMes = [this](int codigo) {
        return money(QStringLiteral("select coalesce(sum(QTDEVENDA_3), 0) from HISTORIC where CODPRO = :C"),
                     {{"C", codigo}});
    };
    const text::Money arroz0 = estoque(1), feijao0 = estoque(2), presunto0 = estoque(1002);
    const text::Money arrozHist0 = vendidoNoMes(1);
    F = &entrarNoCaixa(); // ANA
    ASSERT_FALSE(HasFailure());

    // The till opening with 100,00 from the cashier menu.
    menu(&printing::TFrMenu::BTAbrirDia, [](QDialog &d) { caixaPorTeclas(d, {}, QStringLiteral("100,00")); });
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from SUPRI_SANG where TIPO_SUPRI_SANG = 'SUPRIMENTO' and VALOR = 100 "
                              "and HISTORICO = 'ABERTURA DE CAIXA' and CODCAIXA = 5")),
        1);
    // The slip on the report printer.
    const auto slip = recebido(relatorios);
    ASSERT_EQ(slip.size(), 1);
    EXPECT_TRUE(slip[0].contains("Operacao:Suprimento")) << slip[0].toStdString();
    EXPECT_TRUE(slip[0].contains("Valor...:    100,00")) << slip[0].toStdString();
    semCaixasInesperadas();

    // 1. Cash: two ARROZ by the code.
    ASSERT_TRUE(focoEm(F->StringGridItem));
    digitar(QStringLiteral("1\r2\r\r\r"));
    foto(*F, QStringLiteral("1-venda"));
    itens({});
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("55,80"));
    foto(*F, QStringLiteral("2-fechamento"));
    const int64_t dinheiro = avancar({{0, {}}});
    ASSERT_NE(dinheiro, 0);
    recibosDaVenda(QStringLiteral("recibo_dinheiro"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    semCaixasInesperadas();

    // 2. Card: FEIJAO by its barcode, three at once.
    itens(QStringLiteral("3*7899999000022\r"));
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("25,47"));
    const int64_t cartao = avancar({{3, {}}});
    ASSERT_NE(cartao, 0);
    recibosDaVenda(QStringLiteral("recibo_cartao"));
    semCaixasInesperadas();

    // 3. Credit in three instalments: PRESUNTO by its scale label and an ARROZ.
    app::ParcelasBinding &P = *F->parcelas;
    P.hoje = [this] { return agora.date(); };
    P.envRecPerg = [] { return false; };
    itens(QStringLiteral("2001002043604\r1\r1\r\r\r"));
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("71,50"));
    const int64_t prazo = avancar({{2, {}}}, [&] {
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetContaRec);
        // The keyboard is on the number of instalments.
        ASSERT_TRUE(focoEm(P.EditContRecQuantPag));
        digitar(QStringLiteral("3\r"));
        EXPECT_EQ(F->StringGridContaRec->cells(2, 3), QStringLiteral("23,84"));
        foto(*F, QStringLiteral("3-parcelas"));
        focar(P.ButtonRecConcluir);
        tecla(Qt::Key_Return);
    });
    ASSERT_NE(prazo, 0);
    recibosDaVenda(QStringLiteral("recibo_prazo"));
    semCaixasInesperadas();

    // 4. Two cheques for 8 ARROZ.
    itens(QStringLiteral("1\r8\r\r\r"));
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("223,20"));
    const int64_t cheques = avancar({{1, {}}}, [&] {
        ASSERT_EQ(F->PageControl->currentWidget(), F->TSCheque);
        ASSERT_TRUE(focoEm(P.EDQtdeCheque));
        digitar(QStringLiteral("2\r"));
        EXPECT_EQ(F->StringGridCheque->cells(2, 1), QStringLiteral("111,60"));
        ASSERT_TRUE(focoEm(P.EDNCheque));
        digitar(QStringLiteral("000123\r"));
        focar(P.BRRecCheque);
        tecla(Qt::Key_Return);
    });
    ASSERT_NE(cheques, 0);
    recibosDaVenda(QStringLiteral("recibo_cheques"));
    semCaixasInesperadas();

    // 5. PIX through the provider, paid at its first look after the charge: a FEIJAO by its barcode.
    FakePixProvider psp;
    psp.changeFate([](auto &f) { f.paidAfterQueries = 1; });
    writeFile(ownIniPath(),
              QStringLiteral("[PIX]\nUrlToken=%1\nUrlApi=%2\nCaFile=%3\nDocumentoPagador=123.456.789-09\n")
                  .arg(psp.tokenUrl(), psp.apiBase(), HttpsTestServer::caFile()));
    exec(QStringLiteral("UPDATE CONFIG_PIX SET PIX_PSP = 2, BANCO_CLIENTID = 'loja-cliente', BANCO_CLIENTSECRET = "
                        "'segredo-da-loja', BANCO_ARQ_CERTIFICADO = :C, BANCO_ARQ_CHAVEPRIVADA = :K"),
         {{"C", FakePixProvider::ownerOnlyCertFile()}, {"K", FakePixProvider::ownerOnlyKeyFile()}});
    setSwitch("PIX_INTEGRA_BANCO", "SIM");
    setSwitch("COND_PGTO_ZUK", "SIM"); // the charge goes with the condition "PIX"
    itens(QStringLiteral("7899999000022\r"));
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("8,49"));
    bool pixAberto = false;
    const int64_t pixDoc = avancar({{4, {}}}, {}, {}, [&](QDialog &d) {
        pixAberto = qobject_cast<closing::TfrPagamentoPix *>(&d) != nullptr;
        if (QTest::qWaitFor([&] { return !psp.charges().empty(); }, 3000)) {
            QTest::qWait(300); // the QR code of the charge
            foto(d, QStringLiteral("4-pix"));
        }
    });
    EXPECT_TRUE(pixAberto);
    ASSERT_NE(pixDoc, 0);
    recibosDaVenda(QStringLiteral("recibo_pix"));
    setSwitch("COND_PGTO_ZUK", "NAO"); // the rest of the day as it began, without conditions
    ASSERT_EQ(psp.charges().size(), 1u);
    EXPECT_EQ(psp.charges().begin()->second.valor, QStringLiteral("8.49"));
    semCaixasInesperadas();

    // Supply of 50,00 and a withdrawal of 120,00 with its history, each with its slip. Once a sale's receipt
    // went out as text on the receipt printer (the shop's authenticator receipt in text mode), the till's
    // slips and reports follow it there, in their text layouts.
    recebido(relatorios);
    recebido(recibos);
    menu(&printing::TFrMenu::BTSuprimento, [](QDialog &d) { caixaPorTeclas(d, {}, QStringLiteral("50,00")); });
    menu(&printing::TFrMenu::BTSangria,
         [](QDialog &d) { caixaPorTeclas(d, QStringLiteral("DEPOSITO BANCO"), QStringLiteral("120,00")); });
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG where TIPO_SUPRI_SANG = 'SUPRIMENTO' and "
                                    "VALOR = 50 and CODCAIXA = 5 and CODFUNC = 1")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG where TIPO_SUPRI_SANG = 'SANGRIA' and "
                                    "VALOR = 120 and HISTORICO = 'DEPOSITO BANCO'")),
              1);
    EXPECT_TRUE(recebido(relatorios).isEmpty());
    const auto slips = recebido(recibos);
    ASSERT_EQ(slips.size(), 2);
    EXPECT_TRUE(legivel(slips[0]).contains(QStringLiteral("Valor...:       50,00"))) << slips[0].toStdString();
    EXPECT_TRUE(legivel(slips[1]).contains(QStringLiteral("Opera<87><C6>o:Sangria"))) << slips[1].toStdString();
    EXPECT_TRUE(legivel(slips[1]).contains(QStringLiteral("DEPOSITO BANCO"))) << slips[1].toStdString();
    semCaixasInesperadas();

    // X: the day so far.
    menu(&printing::TFrMenu::BTResumo);
    const auto x = recebido(recibos);
    ASSERT_EQ(x.size(), 1);
    golden(QStringLiteral("caixa_x_dia.txt"), legivel(x[0]));

    // The till closing: the cashier's password, the Z printed and confirmed, the closing date written.
    menu(&printing::TFrMenu::BTFechamento, {}, {}, [this](printing::TFrMenu &m) {
        script->answer(ui::mrYes); // "O fechamento de caixa (Z) foi impresso corretamente?"
        ASSERT_TRUE(focoEm(m.EdSenha));
        digitar(QStringLiteral("1234\r"));
        ASSERT_EQ(QApplication::focusWidget(), m.BTConfirma);
        tecla(Qt::Key_Return);
    });
    const auto z = recebido(recibos);
    ASSERT_EQ(z.size(), 1);
    golden(QStringLiteral("caixa_z_dia.txt"), legivel(z[0]));
    EXPECT_TRUE(recebido(relatorios).isEmpty());

    // Every table the day touched, against what was sold.
    struct Documento {
        int64_t numero;
        const char *total;
        int linhas;
        int controle; // CONTROLE id of the one payment line
    };
    const Documento docs[] = {
        {dinheiro, "55.8", 1, 1}, {cartao, "25.47", 1, 4}, {prazo, "71.5", 2, 3}, {cheques, "223.2", 1, 2}};
    for (const Documento &d : docs) {
        SCOPED_TRACE(d.numero);
        const db::Params n{{"N", d.numero}, {"T", QString::fromLatin1(d.total)}};
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where NUMERO = :N and CONDPGTP = 'VENDA' and "
                                        "STATUS = 'FECHADO' and CODC = 2 and VALORVENDA = cast(:T as numeric(18,4))"),
                         n),
                  1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), n), d.linhas);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORPGTO where ZUK = :N and ID_CONTROLE = :C and VALOR = "
                                        "cast(:T as numeric(18,4))"),
                         {{"N", d.numero}, {"C", d.controle}, {"T", QString::fromLatin1(d.total)}}),
                  1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), n), 1);
    }
    // The instalments and their receivables; the cheques and their register.
    EXPECT_EQ(money(QStringLiteral("select sum(VALOR) from PARCELAS where NZUK = :N"), {{"N", prazo}}), centavos(7150));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PARCELAS where NZUK = :N"), {{"N", prazo}}), 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CONTREC where NZUK = :N and CODCLI = 2"), {{"N", prazo}}), 3);
    EXPECT_EQ(money(QStringLiteral("select sum(VALOR) from CONTREC where NZUK = :N"), {{"N", prazo}}), centavos(7150));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CONTREC where NZUK in (:A, :B, :C)"),
                     {{"A", dinheiro}, {"B", cartao}, {"C", cheques}}),
              0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PARCELAS_CHEQUE where NDOC = :N and VALOR = 111.6"),
                     {{"N", cheques}}),
              2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CHEQUE_PRE where CodCli = 2 and Valor = 111.6")), 2);
    // Stock went down by what was sold: ARROZ 2 + 1 + 8, FEIJAO 3 + 1, PRESUNTO 1 kg; the month's history up.
    EXPECT_EQ(estoque(1), arroz0 - text::Money::fromUnits(11));
    EXPECT_EQ(estoque(2), feijao0 - text::Money::fromUnits(4));
    EXPECT_EQ(estoque(1002), presunto0 - text::Money::fromUnits(1));
    EXPECT_EQ(vendidoNoMes(1), arrozHist0 + text::Money::fromUnits(11));
    // The till: the opening, the supply and the withdrawal, nothing else.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG where DATA = '2026-03-10'")), 3);
    EXPECT_EQ(ini::IniFile(os::controleIni())
                  .readString(data::secaoCaixaFunc(data::mw().vCNPJ, QStringLiteral("1")), u"DATA_FECHAMENTO"),
              QStringLiteral("10/03/2026"));
    semCaixasInesperadas();
}

// The checkout model: the till opened at the login, a FEIJAO and a weighed PRESUNTO scanned, F11 (final consumer), F10
// to the closing tab, cash.
TEST_F(Day, AtTheCheckout)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    // At the checkout the login opens the till.
    script->onDialog([](QDialog &d) { caixaPorTeclas(d, {}, QStringLiteral("80,00")); });
    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG where VALOR = 80")), 1);
    QApplication::setActiveWindow(F); // back from the till dialog, as a window manager does
    pump();
    ASSERT_EQ(F->PageControl->currentWidget(), F->TSPDV);
    ASSERT_TRUE(focoEm(F->EDCodBarra));
    digitar(QStringLiteral("7899999000022\r"));
    digitar(QStringLiteral("2001002043604\r"));
    EXPECT_EQ(F->SG_PDV->cells(2, 0), QStringLiteral("FEIJÃO CARIOCA TIPO 1 1KG"));
    foto(*F, QStringLiteral("6-pdv"));
    // F11: the final consumer as the customer, and through the closing tab straight to the payment dialog.
    const int64_t n = avancar({{0, {}}}, {}, {}, {}, [] { tecla(Qt::Key_F11); });
    ASSERT_NE(n, 0);
    recibosDaVenda(QStringLiteral("recibo_pdv"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", n}}), 2);
    EXPECT_EQ(money(QStringLiteral("select VALORVENDA from MOV where NUMERO = :N"), {{"N", n}}), centavos(5209));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TSPDV);
    semCaixasInesperadas();
}

} // namespace

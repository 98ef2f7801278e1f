// Open documents: the search over MOV, the reopen into either grid and the session, the conditional
// cancel, and a reopened document recorded again.
#include "ZukAbertoFixture.h"
#include "closing/Fechamento.h"
#include "sale/Checkout.h"

using namespace zuktest;
using sale::CriterioZuk;

namespace
{

struct CasoBusca {
    const char *nome;
    CriterioZuk criterio;
    const char *texto;
    bool retro, todas;
    std::vector<int> esperado;
    const char *data = "  /  /    ";
};

TEST_F(ZukAbertoTest, SearchListsTheOpenDocumentsOfEachCriterionInItsOrder)
{
    const std::vector<CasoBusca> casos = {
        {"numero digitado", CriterioZuk::Numero, "505", true, false, {505}},
        {"numero de orcamento com outro status", CriterioZuk::Numero, "503", true, false, {503}},
        {"numero cancelado", CriterioZuk::Numero, "504", true, false, {}},
        {"numero gravado", CriterioZuk::Numero, " 506 ", false, true, {}},
        {"numeros do dia: so ABERTO", CriterioZuk::Numero, "", true, false, {501}},
        {"numeros de todas as datas por fechamento", CriterioZuk::Numero, " ", false, true, {507, 505, 501}},
        {"clientes do dia", CriterioZuk::Cliente, "", true, false, {502, 501}},
        {"clientes de todas as datas", CriterioZuk::Cliente, "", false, true, {507, 505, 503, 502, 501}},
        {"codigo de cliente ignora as datas", CriterioZuk::Cliente, "9500", true, false, {507, 503, 501}},
        {"nome no dia", CriterioZuk::Cliente, "SILVA", true, false, {502}},
        {"nome em todas as datas", CriterioZuk::Cliente, "SILVA", false, true, {505, 502}},
        {"nome com apostrofo", CriterioZuk::Cliente, "D'AVILA", false, true, {}},
        {"nome com curinga digitado", CriterioZuk::Cliente, "M_RIA", false, true, {505, 502}},
        {"sem caixa marcada", CriterioZuk::Cliente, "", false, false, {}},
        {"funcionarios do dia", CriterioZuk::Funcionario, "", true, false, {502, 501}},
        {"funcionarios de todas as datas, crescente",
         CriterioZuk::Funcionario,
         "",
         false,
         true,
         {501, 502, 503, 505, 507}},
        {"codigo de funcionario", CriterioZuk::Funcionario, "3", true, false, {507, 503, 501}},
        {"data vazia no dia", CriterioZuk::Data, "", true, false, {502, 501}},
        {"data digitada", CriterioZuk::Data, "", true, false, {505, 503}, "09/03/2026"},
    };
    for (const CasoBusca &c : casos) {
        SCOPED_TRACE(c.nome);
        sale::BuscaZuk b;
        b.criterio = c.criterio;
        b.texto = QString::fromUtf8(c.texto);
        b.retroativa = c.retro;
        b.todas = c.todas;
        b.dataBusca = kHoje;
        b.dataDigitada = QString::fromLatin1(c.data);
        EXPECT_EQ(numeros(b), c.esperado);
    }
}

TEST_F(ZukAbertoTest, SearchTextThatIsNoNumberOrDateIsAnErrorNotAStatement)
{
    for (auto [crit, texto, data] :
         {std::tuple{CriterioZuk::Numero, "12A", ""}, std::tuple{CriterioZuk::Funcionario, "JOAO", ""},
          std::tuple{CriterioZuk::Data, "", "31/02/2026"}}) {
        sale::BuscaZuk b;
        b.criterio = crit;
        b.texto = QString::fromLatin1(texto);
        b.dataDigitada = QString::fromLatin1(data);
        b.dataBusca = kHoje;
        const auto c = sale::montarBuscaZuk(b);
        EXPECT_EQ(c.erro, QStringLiteral("Erro na busca, VERIFIQUE!"));
        EXPECT_TRUE(c.trataErro);
        EXPECT_TRUE(sale::buscarZuk(db(), c).empty());
    }
}

TEST_F(ZukAbertoTest, SearchDateComesFromVDataOrIsTodayStoredThere)
{
    QString vData;
    EXPECT_EQ(sale::dataDeBusca(vData, kHoje), kHoje);
    EXPECT_EQ(vData, QStringLiteral("03/10/2026"));
    EXPECT_EQ(sale::dataDeBusca(vData, kOntem), kHoje); // read back as month/day/year
    vData = QStringLiteral("09.03.2026");
    EXPECT_EQ(sale::dataDeBusca(vData, kHoje), kOntem);
}

TEST_F(ZukAbertoTest, ReopenReadsTheWebOrderInEntryOrderKeepingADeletedProductsLine)
{
    const auto r = sale::lerDocumentoAberto(db(), 505);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->doc.nzukFvenda, 7788);
    EXPECT_EQ(r->doc.codfunc, QStringLiteral("5"));
    ASSERT_EQ(r->linhas.size(), 3u);
    EXPECT_EQ(r->linhas[0].codp, QStringLiteral("9001"));
    EXPECT_EQ(r->linhas[1].codp, QStringLiteral("9002"));
    EXPECT_EQ(r->linhas[2].codp, QStringLiteral("8888"));
    EXPECT_FALSE(r->linhas[2].produtoExiste);
    EXPECT_EQ(r->linhas[2].pcusto, text::Money());
    EXPECT_EQ(r->linhas[0].pcusto, text::Money::fromUnits(4));
    EXPECT_EQ(r->semProduto, 1);

    MemGrid grid(3);
    grid.setCells(0, 0, QStringLiteral("9999"));
    grid.setCells(1, 2, QStringLiteral("VENDA ANTERIOR"));
    EXPECT_TRUE(sale::gradeTemLinhas(grid));
    sale::preencherGradePedido(grid, r->linhas);
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.line(0, 8), QStringLiteral("9001|PRODUTO A TESTE|2,000|10,00|1,50|20,00||"));
    EXPECT_EQ(grid.line(1, 8), QStringLiteral("9002|PRODUTO B TESTE|1,000|20,00||20,00||SN-777"));
    EXPECT_EQ(grid.line(2, 8), QStringLiteral("8888|PRODUTO APAGADO|1,000|5,00||5,00||"));
    EXPECT_EQ(grid.line(3, 8), QStringLiteral("|||||||"));

    // In the session's item rows, the hand-over reads back the document's values from the texts written.
    sale::ItemRows rows;
    sale::preencherGradePedido(rows, r->linhas);
    const std::vector<sale::SaleLine> lidas = rows.linhas();
    ASSERT_EQ(lidas.size(), 3u);
    EXPECT_EQ(lidas[0].codigo, QStringLiteral("9001"));
    EXPECT_DOUBLE_EQ(lidas[0].quantidade, 2.0);
    EXPECT_EQ(lidas[0].valorUnitario, text::Money::fromUnits(10));
    EXPECT_TRUE(lidas[0].temDesconto);
    EXPECT_EQ(lidas[0].desconto, text::Money::fromRaw(15000));
    EXPECT_EQ(lidas[0].valorTotal, text::Money::fromUnits(20));
    EXPECT_FALSE(lidas[1].temDesconto);
    EXPECT_EQ(lidas[1].numeroSerie, QStringLiteral("SN-777"));
    EXPECT_EQ(lidas[2].descricao, QStringLiteral("PRODUTO APAGADO"));
    EXPECT_EQ(lidas[2].valorTotal, text::Money::fromUnits(5));

    auto &s = sale::session();
    s.vPagamentos[0] = QStringLiteral("1");
    s.parcelas.push_back({30, kHoje, text::Money::fromUnits(5)});
    s.vComandaAtual = QStringLiteral("12"); // a ticket imported before: its lines leave the screen
    sale::assumirNaSessao(s, *r);
    EXPECT_EQ(s.numeroReaberto, 505);
    EXPECT_EQ(s.vComandaAtual, QString()); // the recording must not close that ticket
    EXPECT_EQ(s.vStatusZuk, QStringLiteral("Aberto"));
    EXPECT_EQ(s.vNumZukVendas, 7788);
    EXPECT_TRUE(s.pagamentos().empty());
    EXPECT_EQ(s.vPagamentos.size(), 21);
    EXPECT_TRUE(s.parcelas.empty());
}

TEST_F(ZukAbertoTest, AReturnShowsPositiveAmountsOnTheItemGridAndSignedOnTheCheckout)
{
    const auto r = sale::lerDocumentoAberto(db(), 507);
    ASSERT_TRUE(r);
    MemGrid pedido;
    sale::preencherGradePedido(pedido, r->linhas);
    EXPECT_EQ(pedido.line(0, 6), QStringLiteral("9001|PRODUTO A TESTE|3,000|10,00||30,00"));

    MemGrid pdv(2);
    pdv.setCells(2, 1, QStringLiteral("LINHA VELHA"));
    int contador = 4;
    sale::SaleLines linhas;
    linhas.assign(sale::linhasCaixaReabertas(r->linhas, contador));
    EXPECT_EQ(linhas.size(), 1);
    sale::mostrarLinhasCaixa(linhas, pdv);
    EXPECT_TRUE(pdv.cells(2, 1).isEmpty()); // the entry row, never the old line
    EXPECT_EQ(pdv.line(0, 6), QStringLiteral("4|9001|PRODUTO A TESTE|3,000|-10,00|-30,00"));
    EXPECT_EQ(contador, 5);
}

TEST_F(ZukAbertoTest, ReopenTakesOverOnlyAStillOpenDocument)
{
    EXPECT_TRUE(sale::lerDocumentoAberto(db(), 503));  // a quote under another status
    EXPECT_TRUE(sale::lerDocumentoAberto(db(), 502));  // empty status
    EXPECT_FALSE(sale::lerDocumentoAberto(db(), 504)); // cancelled
    EXPECT_FALSE(sale::lerDocumentoAberto(db(), 506)); // recorded
    EXPECT_FALSE(sale::lerDocumentoAberto(db(), 999)); // gone
    // Listed, then recorded at another station before "Assumir".
    auto outra = tdb.attachAnother();
    outra->execCommitted(QStringLiteral("update MOV set STATUS = 'FECHADO' where NUMERO = 501"));
    EXPECT_FALSE(sale::lerDocumentoAberto(db(), 501));
}

TEST_F(ZukAbertoTest, SellerIsInheritedOnlyWhenTheSwitchSaysSoAndTheSellerIsNotZero)
{
    sale::DocumentoAberto d;
    d.codfunc = QStringLiteral("5");
    EXPECT_EQ(sale::vendedorHerdado(d, true), QStringLiteral("5"));
    EXPECT_FALSE(sale::vendedorHerdado(d, false));
    d.codfunc = QStringLiteral("0");
    EXPECT_FALSE(sale::vendedorHerdado(d, true));
}

struct Respostas {
    QStringList ditos;
    QStringList perguntados;
    bool sim = true;
    sale::CancelamentoView view()
    {
        return {[this](const QString &t) { ditos << t; },
                [this](const QString &t) {
                    perguntados << t;
                    return sim;
                },
                {}};
    }
};

TEST_F(ZukAbertoTest, CancelNeedsAHistoryAndAYesAndWritesBothTablesTogether)
{
    const QString antes = snapshot();
    auto cancelado = [&] {
        return row(QStringLiteral("select coalesce(CANCELA, '') as C, coalesce(HISTORICO, '') as H, "
                                  "DATA_CANCELAMENTO from MOV where NUMERO = 505"));
    };
    Respostas r;
    EXPECT_EQ(sale::cancelarZuk(db(), 505, QStringLiteral("   "), kHoje, r.view()),
              sale::ResultadoCancelamento::SemHistorico);
    EXPECT_EQ(r.ditos, QStringList{QStringLiteral("Histórico obrigatório, VERIFIQUE!")});
    EXPECT_TRUE(r.perguntados.isEmpty());

    r.sim = false;
    EXPECT_EQ(sale::cancelarZuk(db(), 505, QStringLiteral("CLIENTE DESISTIU"), kHoje, r.view()),
              sale::ResultadoCancelamento::Desistiu);
    EXPECT_EQ(r.perguntados, QStringList{QStringLiteral("Confirma o cancelamento?")});
    EXPECT_EQ(cancelado()->text(QStringLiteral("C")), QString());
    EXPECT_EQ(snapshot(), antes);

    r.sim = true;
    EXPECT_EQ(sale::cancelarZuk(db(), 505, QStringLiteral("CLIENTE DESISTIU"), kHoje, r.view()),
              sale::ResultadoCancelamento::Cancelado);
    EXPECT_EQ(cancelado()->text(QStringLiteral("C")), QStringLiteral("CANCELADO"));
    EXPECT_EQ(cancelado()->text(QStringLiteral("H")), QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(cancelado()->date(QStringLiteral("DATA_CANCELAMENTO")), kHoje);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = 505 and CANCELADO = 'CANC'")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where CANCELADO = 'CANC'")), 3);
}

TEST_F(ZukAbertoTest, CancelOfADocumentRecordedElsewhereMeanwhileWritesNothing)
{
    auto outra = tdb.attachAnother();
    outra->execCommitted(QStringLiteral("update MOV set STATUS = 'FECHADO' where NUMERO = 501"));
    Respostas r;
    EXPECT_EQ(sale::cancelarZuk(db(), 501, QStringLiteral("ERRO"), kHoje, r.view()),
              sale::ResultadoCancelamento::NaoEstaAberto);
    ASSERT_EQ(r.ditos.size(), 1);
    EXPECT_TRUE(r.ditos[0].contains(QStringLiteral("não está mais em aberto")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = 501 and CANCELA is null")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where CANCELADO = 'CANC'")), 0);
    // Cancelled already at another station: the same.
    EXPECT_EQ(sale::cancelarZuk(db(), 504, QStringLiteral("DE NOVO"), kHoje, r.view()),
              sale::ResultadoCancelamento::NaoEstaAberto);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = 504 and HISTORICO is null")), 1);
}

// The whole path from the list to the stored sale: found, reopened into the item grid and the session,
// handed to the recording as a sale document, recorded under the same number with the web order number.
TEST_F(ZukAbertoTest, AnImportedWebOrderIsFoundReopenedAndRecordedUnderItsNumber)
{
    db().runScriptText(QStringLiteral("delete from MOVPROD where NUMERO = 505 and CODP = 8888;\n"));
    sale::BuscaZuk b;
    b.texto = QStringLiteral("505");
    b.dataBusca = kHoje;
    ASSERT_EQ(numeros(b), std::vector<int>{505});

    auto &s = sale::session();
    const auto r = sale::lerDocumentoAberto(db(), 505);
    ASSERT_TRUE(r);
    sale::assumirNaSessao(s, *r);
    std::vector<sale::SaleLine> linhas;
    for (const auto &l : r->linhas)
        linhas.push_back(l.saleLine());

    sale::SaleDocument base = rectest::vendaSimples();
    base.header.codigoCliente = r->doc.codc;
    base.header.nomeCliente = r->doc.nomecli;
    base.header.valorRecebido = text::Money::fromUnits(40);
    s.setPagamentos({sale::PaymentLine(QStringLiteral("1"), QStringLiteral("Dinheiro"), QStringLiteral("40,00"),
                                       QStringLiteral("0"), QString())});
    s.vValorRecebido = text::Money::fromUnits(40);
    const sale::SaleDocument doc = s.documento(base.header, linhas);
    EXPECT_EQ(doc.numeroReaberto, 505);
    EXPECT_EQ(doc.header.numZukVendas, 7788);

    const auto rec = gravar(doc);
    EXPECT_EQ(rec.numero, 505);
    EXPECT_TRUE(rec.reaberto);
    const auto mov = row(QStringLiteral("select STATUS, NZUK_FVENDA, VALORVENDA from MOV where NUMERO = 505"));
    ASSERT_TRUE(mov);
    EXPECT_EQ(mov->text(QStringLiteral("STATUS")), QStringLiteral("FECHADO"));
    EXPECT_EQ(mov->integer(QStringLiteral("NZUK_FVENDA")), 7788);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = 505")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = 505")), 1);
    // Recorded: no longer listed.
    EXPECT_TRUE(numeros(b).empty());
}

} // namespace

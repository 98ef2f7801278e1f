// The sale recording against a real database: numbering, header, payment rows, item rows, history, stock,
// reopened documents, coupon and the whole-or-nothing rule.
#include "RecordingFixture.h"
#include "platform/db/Error.h"
#include "sale/ZukAberto.h"
#include <QThread>
#include <ibase.h>
#include <iberror.h>
#include <thread>

using namespace rectest;
using closing::RecordingError;

TEST_F(RecordingTest, DocumentNumberIsNeverBelowTheHighestStored)
{
    struct Case {
        int sequencia; // NUM_ZUK before the draw
        int esperado;
    };
    // The highest MOV.NUMERO is 500 in every case.
    const Case cases[] = {{400, 501}, {499, 501}, {500, 501}, {600, 601}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sequencia);
        db().execCommitted(QStringLiteral("delete from MOV where NUMERO >= 500"));
        db().execCommitted(QStringLiteral("insert into MOV (NUMERO, STATUS) values (500, 'FECHADO')"));
        db().execCommitted(QStringLiteral("update or insert into TAB_AUXILIAR (TITULO, SEQUENCIA) values "
                                          "('NUM_ZUK', :S) matching (TITULO)"),
                           {{"S", c.sequencia}});
        const auto rec = gravar(vendaSimples());
        EXPECT_EQ(rec.numero, c.esperado);
        const auto tab = row(QStringLiteral("select SEQUENCIA, VAL_RETORNO from TAB_AUXILIAR where TITULO = "
                                            "'NUM_ZUK'"));
        EXPECT_EQ(tab->integer(QStringLiteral("SEQUENCIA")), c.esperado);
        EXPECT_EQ(tab->text(QStringLiteral("VAL_RETORNO")), QString::number(c.esperado));
        EXPECT_EQ(count(QStringLiteral("select SEQUENCIA from TAB_AUXILIAR where TITULO = 'NUM_VERIF'")),
                  c.esperado - 2);
        EXPECT_GE(db().generatorValue(QStringLiteral("MOV_NUMERO_GEN")), c.esperado);
        db().execCommitted(QStringLiteral("delete from MOV where NUMERO > 500"));
    }
}

TEST_F(RecordingTest, ASaleWritesEveryRowOfTheDocument)
{
    auto d = vendaSimples();
    d.lines.push_back(linha("9002", "PRODUTO B TESTE", 1, 2000, "SN-777"));
    d.lines.push_back(linha("", "", 0, 0)); // empty grid rows are not sale lines
    d.lines.push_back(linha("0", "0", 0, 0));
    d.lines[0].desconto = text::Money::fromUnits(1);
    d.lines[0].temDesconto = true;
    d.lines[0].prodLb = QStringLiteral("LB");
    d.header.acresDesc = QStringLiteral("D");
    d.header.acresDescPercent = 25;
    d.header.acresDescValor = text::Money::fromUnits(10);
    d.header.comissao = QStringLiteral("5");
    d.header.codLocalCliente = QStringLiteral("7");
    d.payments = {sale::PaymentLine("1", "Dinheiro", "20,00", "0", ""),
                  sale::PaymentLine("3", "Cartão", "10,00", "2", "Débito")};
    const auto rec = gravar(d);
    EXPECT_EQ(rec.status, QStringLiteral("FECHADO"));
    EXPECT_EQ(rec.linhas, 2);
    const db::Params n{{"N", rec.numero}};

    const auto mov = row(QStringLiteral("select * from MOV where NUMERO = :N"), n);
    ASSERT_TRUE(mov);
    EXPECT_EQ(mov->text(QStringLiteral("STATUS")), QStringLiteral("FECHADO"));
    EXPECT_EQ(mov->date(QStringLiteral("DATAFECHAMENTO")), kAgora.date());
    EXPECT_EQ(mov->time(QStringLiteral("HORA")), kAgora.time());
    EXPECT_EQ(mov->integer(QStringLiteral("CODC")), 9500);
    EXPECT_EQ(mov->integer(QStringLiteral("CODFUNC")), 3);
    EXPECT_EQ(mov->integer(QStringLiteral("COD_CAIXA")), 1);
    EXPECT_EQ(mov->text(QStringLiteral("CONDPGTP")), QStringLiteral("VENDA"));
    EXPECT_EQ(mov->money(QStringLiteral("VALORVENDA")), text::Money::fromUnits(40));
    EXPECT_EQ(mov->money(QStringLiteral("VR_ZUK_LIQ")), text::Money::fromUnits(30));
    EXPECT_EQ(mov->money(QStringLiteral("DESCONTO")), text::Money::fromUnits(10));
    EXPECT_EQ(mov->text(QStringLiteral("ACRECDESCONT")), QStringLiteral("D"));
    EXPECT_EQ(mov->integer(QStringLiteral("DIAS")), 30);
    EXPECT_EQ(mov->text(QStringLiteral("LOTE")), QStringLiteral("0"));
    EXPECT_EQ(mov->text(QStringLiteral("CODUSU_LIBE")), QStringLiteral("0"));
    EXPECT_EQ(mov->text(QStringLiteral("VERSAO_ZUK")), QStringLiteral("v 1.0.0.0"));

    auto items = db().unitOfWork([&](db::Transaction &tx) {
        std::vector<db::Row> out;
        auto c = tx.query(QStringLiteral("select * from MOVPROD where NUMERO = :N order by CODLANC"), n);
        while (c.next())
            out.push_back(c.row());
        return out;
    });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].integer(QStringLiteral("CODLANC")), items[0].integer(QStringLiteral("CODLANC")) + 1);
    EXPECT_EQ(items[0].integer(QStringLiteral("CODP")), 9001);
    EXPECT_EQ(items[0].number(QStringLiteral("QTDEMOV")), 2);
    EXPECT_EQ(items[0].money(QStringLiteral("VALORUNIT")), text::Money::fromUnits(10));
    EXPECT_EQ(items[0].money(QStringLiteral("VALORTOTAL")), text::Money::fromUnits(20));
    EXPECT_EQ(items[0].money(QStringLiteral("DESCMAX")), text::Money::fromUnits(1));
    EXPECT_EQ(items[0].money(QStringLiteral("VAL_DESC")), text::Money::fromUnits(-5)); // 25 % of 20, discount
    EXPECT_EQ(items[0].money(QStringLiteral("COMISSAO")), text::Money::fromUnits(5));
    EXPECT_EQ(items[0].money(QStringLiteral("VAL_COMISSAO")), text::Money::fromUnits(1));
    EXPECT_EQ(items[0].money(QStringLiteral("PCUSTO")), text::Money::fromUnits(4));
    EXPECT_EQ(items[0].money(QStringLiteral("PCUSTO_CONTAB")), text::Money::fromUnits(3));
    EXPECT_EQ(items[0].integer(QStringLiteral("CFOPPRODUTO")), 5102);
    EXPECT_EQ(items[0].integer(QStringLiteral("CODLOCAL")), 7);
    EXPECT_EQ(items[0].text(QStringLiteral("PROD_LB")), QStringLiteral("LB"));
    EXPECT_EQ(items[0].text(QStringLiteral("CONFIRMA")), QStringLiteral("<"));
    EXPECT_EQ(items[1].text(QStringLiteral("NSERIE_PROD")), QStringLiteral("SN-777"));

    // Stock, movement rows, serial number.
    EXPECT_EQ(estoque(9001), 8);
    EXPECT_EQ(estoque(9002), 19);
    const auto es = row(QStringLiteral("select * from ES where NNota = :N and CodES = '9001'"), n);
    ASSERT_TRUE(es);
    EXPECT_EQ(es->number(QStringLiteral("EstAnterior")), 10);
    EXPECT_EQ(es->number(QStringLiteral("Estoque")), 8);
    EXPECT_EQ(es->number(QStringLiteral("QtdeES")), 2);
    EXPECT_EQ(es->text(QStringLiteral("Tipo")), QStringLiteral("S"));
    EXPECT_EQ(es->text(QStringLiteral("Origem")), QStringLiteral("V"));
    EXPECT_EQ(es->text(QStringLiteral("Historico")), QStringLiteral("ORCAMENTO: %1, F: 3").arg(rec.numero));
    EXPECT_EQ(es->integer(QStringLiteral("CODIGO")), 9500);
    const auto sn = row(QStringLiteral("select * from PROD_SERIE where NSERIE = 'SN-777'"));
    EXPECT_EQ(sn->text(QStringLiteral("NZUK")), QString::number(rec.numero));
    EXPECT_EQ(sn->text(QStringLiteral("CLIENTE")), QStringLiteral("9500"));
    EXPECT_EQ(sn->date(QStringLiteral("DT_SAIDA")), kAgora.date());
    // A line without a serial marks none (not even a row stored with an empty serial).
    EXPECT_TRUE(row(QStringLiteral("select * from PROD_SERIE where NSERIE = ''"))->isNull(QStringLiteral("NZUK")));

    // Purchase date and history.
    EXPECT_EQ(
        row(QStringLiteral("select DATACOMPRA from CLIENTES where CODIGO = 9500"))->date(QStringLiteral("DATACOMPRA")),
        kAgora.date());
    const auto hist = row(QStringLiteral("select * from HISTORIC where CODPRO = 9001"));
    ASSERT_TRUE(hist);
    EXPECT_EQ(hist->number(QStringLiteral("QTDEVENDA_3")), 2);
    EXPECT_EQ(hist->integer(QStringLiteral("ANO_03")), 2026);
    EXPECT_EQ(hist->text(QStringLiteral("NOMEPRO")), QStringLiteral("PRODUTO A TESTE"));
    EXPECT_EQ(hist->date(QStringLiteral("DATA_BASE")), kAgora.date());
}

TEST_F(RecordingTest, PaymentLinesBecomePaymentRowsAndCashierEntries)
{
    auto d = vendaSimples();
    // Form, amount, condition id as typed -> condition id stored.
    struct Case {
        const char *forma;
        const char *descricao;
        const char *valor;
        const char *condicao;
        int gravada;
    };
    const Case cases[] = {
        {"1", "Dinheiro", "5,00", "0", 1}, {"2", "Prazo", "4,00", "", 5},    {"3", "Cartão", "3,00", "0", 0},
        {"4", "Cheque", "2,00", "7", 7},   {"1", "Dinheiro", "1,00", "", 1}, {"5", "PIX", "1.005,00", "0", 0},
    };
    d.payments.clear();
    for (const Case &c : cases)
        d.payments.emplace_back(c.forma, QString::fromUtf8(c.descricao), c.valor, c.condicao, QString());
    d.lines = {linha("9001", "PRODUTO A TESTE", 2, 51000)}; // 1.020,00: what the six lines pay
    const auto rec = gravar(d);
    const db::Params n{{"N", rec.numero}};
    auto rows = db().unitOfWork([&](db::Transaction &tx) {
        std::vector<db::Row> out;
        auto c = tx.query(QStringLiteral("select * from FORPGTO where ZUK = :N order by NREG"), n);
        while (c.next())
            out.push_back(c.row());
        return out;
    });
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].integer(QStringLiteral("ID_CONTROLE")), QString::fromLatin1(cases[i].forma).toInt());
        EXPECT_EQ(rows[i].integer(QStringLiteral("ID_CONDPGTO")), cases[i].gravada);
        EXPECT_EQ(rows[i].money(QStringLiteral("VALOR")), *text::parseAmount(QString::fromLatin1(cases[i].valor)));
        EXPECT_EQ(rows[i].text(QStringLiteral("ORIGEM")), QStringLiteral("ZUK"));
        EXPECT_EQ(rows[i].date(QStringLiteral("DATA")), kAgora.date());
    }
    const auto lanc = row(QStringLiteral("select count(*) as N, min(NOMEFUNC) as F, max(Origem) as O from LANCFUNC "
                                         "where NNOTA = :N"),
                          {{"N", QString::number(rec.numero)}});
    EXPECT_EQ(lanc->integer(QStringLiteral("N")), 6);
    EXPECT_EQ(lanc->text(QStringLiteral("F")), QStringLiteral("JOÃO PEDRO ALMEIDA"));
    EXPECT_EQ(lanc->text(QStringLiteral("O")), QStringLiteral("VENDAS"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from LANCFUNC where NNOTA = :N and Historico = :H"),
                    {{"N", QString::number(rec.numero)},
                     {"H", QStringLiteral("VENDA Cartão CONF. O TÍTULO N.%1").arg(rec.numero)}}),
              1);
}

TEST_F(RecordingTest, OperationsDecideSignsStatusAndStock)
{
    struct Case {
        QString operacao;
        QString tipoVenda;
        bool caixaVisivel;
        QString caixa;
        const char *status;
        double estoqueA;    // after 2 units of A
        const char *tipoEs; // "" for no movement row
        const char *origem;
        int sinal;
    };
    const Case cases[] = {
        {"V", "", true, "1", "FECHADO", 8, "S", "V", 1},        {"3", "", true, "1", "FECHADO", 12, "E", "D", -1},
        {"T", "", false, "", "FECHADO", 8, "S", "T", 1},        {"O", "Orçamento", false, "", "ABERTO", 10, "", "", 1},
        {"V", "", true, "", "ABERTO", 10, "", "", 1},           // cashier field shown and empty
        {"V", "Orçamento", false, "", "ABERTO", 10, "", "", 1}, // quotation sale type, no cashier field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.operacao + QStringLiteral(" ") + c.tipoVenda + QStringLiteral(" ") + c.caixa).toStdString());
        db().execCommitted(QStringLiteral("update PRODUTO set EST1 = 10 where CODIGO = 9001"));
        auto d = vendaSimples();
        d.header.operacao = c.operacao;
        d.header.tipoVenda = c.tipoVenda;
        d.header.caixaVisivel = c.caixaVisivel;
        d.header.codigoCaixa = c.caixa;
        if (c.sinal < 0)
            d.payments[0].campos[2] = QStringLiteral("-20,00"); // a return pays back
        const auto rec = gravar(d);
        const db::Params n{{"N", rec.numero}};
        const auto mov = row(QStringLiteral("select * from MOV where NUMERO = :N"), n);
        EXPECT_EQ(mov->text(QStringLiteral("STATUS")), QString::fromLatin1(c.status));
        EXPECT_EQ(mov->money(QStringLiteral("VALORVENDA")), text::Money::fromUnits(20 * c.sinal));
        EXPECT_EQ(mov->isNull(QStringLiteral("DATAFECHAMENTO")), c.operacao == QLatin1String("O"));
        const auto mp = row(QStringLiteral("select * from MOVPROD where NUMERO = :N"), n);
        EXPECT_EQ(mp->number(QStringLiteral("QTDEMOV")), 2);
        EXPECT_EQ(mp->money(QStringLiteral("VALORUNIT")), text::Money::fromUnits(10 * c.sinal));
        EXPECT_EQ(mp->money(QStringLiteral("VALORTOTAL")), text::Money::fromUnits(20 * c.sinal));
        EXPECT_EQ(estoque(9001), c.estoqueA);
        const auto es = row(QStringLiteral("select * from ES where NNota = :N"), n);
        if (*c.tipoEs) {
            ASSERT_TRUE(es);
            EXPECT_EQ(es->text(QStringLiteral("Tipo")), QString::fromLatin1(c.tipoEs));
            EXPECT_EQ(es->text(QStringLiteral("Origem")), QString::fromLatin1(c.origem));
            EXPECT_EQ(mp->text(QStringLiteral("CONFIRMA")), QStringLiteral("<"));
        } else {
            EXPECT_FALSE(es);
            EXPECT_TRUE(mp->isNull(QStringLiteral("CONFIRMA")));
        }
    }
}

TEST_F(RecordingTest, AKitPostsItsComponents)
{
    struct Case {
        QString operacao, modelo, origem;
        double a, b; // stock of A (10) and B (20) after 3 kits
    };
    const Case cases[] = {{"V", "PEDIDO", "V-COMP", 4, 17},
                          {"3", "PEDIDO", "D-COMP", 16, 23},
                          {"T", "PEDIDO", "T-TRANF", 4, 17},
                          {"T", "PDV", "T-TRANS", 4, 17}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.operacao + c.modelo).toStdString());
        db().execCommitted(QStringLiteral("update PRODUTO set EST1 = case CODIGO when 9001 then 10 when 9002 then 20 "
                                          "else 5 end where CODIGO in (9001, 9002, 9010)"));
        auto d = vendaSimples();
        d.header.operacao = c.operacao;
        d.header.modeloZuk = c.modelo;
        d.lines = {linha("9010", "KIT A2 B1", 3, 4000)};
        const auto rec = gravar(pago(d));
        EXPECT_EQ(estoque(9001), c.a);
        EXPECT_EQ(estoque(9002), c.b);
        EXPECT_EQ(estoque(9010), 5); // the kit's own stock does not move
        const db::Params n{{"N", rec.numero}};
        EXPECT_EQ(
            row(QStringLiteral("select CONFIRMA from MOVPROD where NUMERO = :N"), n)->text(QStringLiteral("CONFIRMA")),
            QStringLiteral("<C"));
        const auto es = row(QStringLiteral("select * from ES where NNota = :N and CodES = '9001'"), n);
        ASSERT_TRUE(es);
        EXPECT_EQ(es->number(QStringLiteral("QtdeES")), 6);
        EXPECT_EQ(es->text(QStringLiteral("Origem")), c.origem);
        EXPECT_EQ(es->text(QStringLiteral("Historico")), QStringLiteral("PRODUTO_COMP: %1, F: 3").arg(rec.numero));
        EXPECT_EQ(es->money(QStringLiteral("Pvenda")), text::Money::fromUnits(40));
        EXPECT_EQ(count(QStringLiteral("select count(*) from ES where NNota = :N"), n), 2);
    }
}

TEST_F(RecordingTest, WithoutMovementRowsTheStockStillMoves)
{
    db().execCommitted(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'ZUK_ALIMENTAR_ES'"));
    const auto rec = gravar(vendaSimples());
    EXPECT_EQ(estoque(9001), 8);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ES where NNota = :N"), {{"N", rec.numero}}), 0);
    EXPECT_TRUE(row(QStringLiteral("select CONFIRMA from MOVPROD where NUMERO = :N"), {{"N", rec.numero}})
                    ->isNull(QStringLiteral("CONFIRMA")));
}

TEST_F(RecordingTest, HistoryKeepsOneSlotPerMonth)
{
    struct Sale {
        QDate dia;
        double qtde;
        QString operacao = sale::op::Venda;
    };
    struct Case {
        const char *nome;
        std::vector<Sale> vendas;
        int mes;
        double qtde;
        int ano;
        bool precos; // the month's cost and price were stored by a later sale of that month
    };
    const Case cases[] = {
        {"first sale", {{QDate(2026, 3, 10), 2}}, 3, 2, 2026, false},
        {"same month adds", {{QDate(2026, 3, 10), 2}, {QDate(2026, 3, 20), 3}}, 3, 5, 2026, true},
        {"last year's slot restarts", {{QDate(2025, 3, 10), 7}, {QDate(2026, 3, 2), 1}}, 3, 1, 2026, false},
        {"january after december", {{QDate(2025, 12, 30), 4}, {QDate(2026, 1, 2), 1}}, 12, 4, 2025, false},
        // Kept as the shop's history always counted: a return and a quotation add their quantities too.
        {"returns and quotations count",
         {{QDate(2026, 3, 10), 2},
          {QDate(2026, 3, 11), 1, sale::op::Devolucao},
          {QDate(2026, 3, 12), 3, QStringLiteral("O")}},
         3,
         6,
         2026,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        db().execCommitted(QStringLiteral("delete from HISTORIC"));
        for (const Sale &s : c.vendas) {
            auto o = options();
            o.now = [&] { return QDateTime(s.dia, QTime(10, 0)); };
            auto d = vendaSimples();
            d.header.operacao = s.operacao;
            d.lines = {linha("9001", "PRODUTO A TESTE", s.qtde, 1000)};
            closing::Fechamento(db(), o).gravar(pago(d));
        }
        const auto h = row(QStringLiteral("select * from HISTORIC where CODPRO = 9001"));
        ASSERT_TRUE(h);
        EXPECT_EQ(count(QStringLiteral("select count(*) from HISTORIC where CODPRO = 9001")), 1);
        EXPECT_EQ(h->number(QStringLiteral("QTDEVENDA_%1").arg(c.mes)), c.qtde);
        EXPECT_EQ(h->integer(QStringLiteral("ANO_%1").arg(c.mes, 2, 10, QLatin1Char('0'))), c.ano);
        EXPECT_EQ(h->isNull(QStringLiteral("PCUSTO_%1").arg(c.mes)), !c.precos);
        if (c.precos) {
            EXPECT_EQ(h->money(QStringLiteral("PCUSTO_%1").arg(c.mes)), text::Money::fromUnits(4));
            EXPECT_EQ(h->money(QStringLiteral("PVENDA_%1").arg(c.mes)), text::Money::fromUnits(10));
        }
        if (QLatin1String(c.nome) == QLatin1String("january after december")) {
            EXPECT_EQ(h->number(QStringLiteral("QTDEVENDA_1")), 1);
        }
    }
}

TEST_F(RecordingTest, AReopenedDocumentIsReplacedUnderItsNumber)
{
    // First recorded open (cashier field shown and empty), with two payment lines.
    auto d = vendaSimples();
    d.header.codigoCaixa.clear();
    d.payments.emplace_back("3", "Cartão", "5,00", "0", "");
    const auto first = gravar(d);
    ASSERT_EQ(first.status, QStringLiteral("ABERTO"));
    db().execCommitted(QStringLiteral("insert into PARCELAS (NREG, NZUK, VALOR) values (99001, :N, 5)"),
                       {{"N", first.numero}});
    db().execCommitted(QStringLiteral("insert into PARCELAS_CHEQUE (ID, NDOC, VALOR) values (99001, :N, 5)"),
                       {{"N", first.numero}});
    const QString before = snapshot();

    // Reopened, one more line, closed by the cashier.
    auto again = vendaSimples();
    again.numeroReaberto = first.numero;
    again.lines.push_back(linha("9002", "PRODUTO B TESTE", 1, 2000));
    again = pago(again);
    const auto rec = gravar(again);
    EXPECT_EQ(rec.numero, first.numero);
    EXPECT_EQ(rec.status, QStringLiteral("FECHADO"));
    const db::Params n{{"N", rec.numero}};
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = :N"), n), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), n), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), n), 1);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from LANCFUNC where NNOTA = :N"), {{"N", QString::number(rec.numero)}}),
        1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PARCELAS where NZUK = :N"), n), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PARCELAS_CHEQUE where NDOC = :N"), n), 0);
    EXPECT_EQ(row(QStringLiteral("select STATUS from MOV where NUMERO = :N"), n)->text(QStringLiteral("STATUS")),
              QStringLiteral("FECHADO"));
    EXPECT_EQ(estoque(9001), 8); // posted once, by the closing recording
    EXPECT_EQ(estoque(9002), 19);

    // Recorded as closed: it can no longer be replaced.
    const QString after = snapshot();
    try {
        gravar(again);
        FAIL() << "a closed document was recorded again";
    } catch (const RecordingError &e) {
        EXPECT_EQ(e.kind(), RecordingError::TakenAway);
        EXPECT_TRUE(e.message().contains(QString::number(rec.numero)));
    }
    EXPECT_EQ(snapshot(), after);
    EXPECT_NE(before, after);
}

// Recording a reopened document again replaces its lines in the sales history as it replaces its rows; a web
// order as the import stored it was never counted, so only its new recording counts.
TEST_F(RecordingTest, ReRecordingReplacesTheDocumentInTheHistory)
{
    struct Case {
        const char *nome;
        bool importado; // stored by the web-order import (FV_PEDIDO), not by a recording
    };
    for (const Case c : {Case{"quotation recorded as a sale", false}, Case{"imported web order", true}}) {
        SCOPED_TRACE(c.nome);
        db().execCommitted(QStringLiteral("delete from HISTORIC"));
        auto orcamento = vendaSimples();
        orcamento.header.operacao = QStringLiteral("O");
        orcamento.lines = {linha("9001", "PRODUTO A TESTE", 4, 1000), linha("9002", "PRODUTO B TESTE", 1, 2000)};
        orcamento.payments = {sale::PaymentLine("1", "Dinheiro", "60,00", "0", "")};
        const auto first = gravar(orcamento);
        if (c.importado) {
            db().execCommitted(QStringLiteral("update MOV set FV_PEDIDO = 1001 where NUMERO = :N"),
                               {{"N", first.numero}});
            db().execCommitted(QStringLiteral("delete from HISTORIC"));
        }
        auto venda = orcamento;
        venda.header.operacao = sale::op::Venda;
        venda.numeroReaberto = first.numero;
        gravar(venda);
        const auto vendido = [this](int codigo) {
            const auto h = row(QStringLiteral("select QTDEVENDA_3 from HISTORIC where CODPRO = :C"), {{"C", codigo}});
            return h ? h->number(QStringLiteral("QTDEVENDA_3")) : -1;
        };
        EXPECT_EQ(vendido(9001), 4);
        EXPECT_EQ(vendido(9002), 1);
    }
}

TEST_F(RecordingTest, TwoStationsRecordingOneReopenedDocumentStoreItOnce)
{
    auto d = vendaSimples();
    d.header.codigoCaixa.clear();
    const auto first = gravar(d);
    auto again = vendaSimples();
    again.numeroReaberto = first.numero;

    auto other = tdb.attachAnother();
    std::optional<RecordingError> otherError;
    std::thread station2;
    auto o = options();
    o.checkpoint = [&](const char *s) {
        if (QLatin1String(s) != QLatin1String(closing::step::Reaberto))
            return;
        // Station 2 starts while station 1 holds the document; it waits for station 1's commit.
        station2 = std::thread([&] {
            try {
                auto o2 = options();
                o2.logError = nullptr;
                closing::Fechamento(*other, o2).gravar(again);
            } catch (const RecordingError &e) {
                otherError = e;
            }
        });
        QThread::msleep(300);
    };
    const auto rec = closing::Fechamento(db(), o).gravar(again);
    station2.join();
    EXPECT_EQ(rec.numero, first.numero);
    ASSERT_TRUE(otherError.has_value());
    EXPECT_EQ(otherError->kind(), RecordingError::TakenAway)
        << otherError->message().toStdString() << " / " << otherError->detail().toStdString();
    const db::Params n{{"N", rec.numero}};
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = :N"), n), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), n), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), n), 1);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from LANCFUNC where NNOTA = :N"), {{"N", QString::number(rec.numero)}}),
        1);
    EXPECT_EQ(estoque(9001), 8);
}

// The recording replaces exactly the documents the reopen accepts: open ones, quotes, conditional sales
// and documents without a status, never a closed or a cancelled one.
TEST_F(RecordingTest, ReRecordingAcceptsWhatTheReopenAccepts)
{
    struct Caso {
        const char *nome;
        const char *sql; // applied to the stored document (:N is its number)
        bool aceito;
    };
    const Caso casos[] = {
        {"aberto", "update MOV set STATUS = 'ABERTO' where NUMERO = :N", true},
        {"status vazio", "update MOV set STATUS = '' where NUMERO = :N", true},
        {"sem status", "update MOV set STATUS = null where NUMERO = :N", true},
        {"orcamento fechado", "update MOV set STATUS = 'FECHADO', CONDPGTP = 'ORCAMENTO' where NUMERO = :N", true},
        {"condicional fechado", "update MOV set STATUS = 'FECHADO', CONDPGTP = 'CONDIC.' where NUMERO = :N", true},
        {"romaneio fechado", "update MOV set STATUS = 'FECHADO', CONDPGTP = 'ROMANEIO' where NUMERO = :N", true},
        {"venda fechada", "update MOV set STATUS = 'FECHADO' where NUMERO = :N", false},
        {"cancelado", "update MOV set CANCELA = 'CANCELADO' where NUMERO = :N", false},
        {"removido", "delete from MOV where NUMERO = :N", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = vendaSimples();
        d.header.codigoCaixa.clear();
        d.payments.emplace_back("3", "Cartão", "5,00", "0", "");
        const int numero = gravar(d).numero;
        const db::Params n{{"N", numero}};
        db().execCommitted(QString::fromUtf8(c.sql), n);
        ASSERT_EQ(sale::lerDocumentoAberto(db(), numero).has_value(), c.aceito);

        auto again = vendaSimples();
        again.numeroReaberto = numero;
        again.lines.push_back(linha("9002", "PRODUTO B TESTE", 1, 2000));
        again = pago(again);
        const QString before = snapshot();
        if (c.aceito) {
            const auto rec = gravar(again);
            EXPECT_EQ(rec.numero, numero);
            EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = :N"), n), 1);
            EXPECT_EQ(
                row(QStringLiteral("select STATUS from MOV where NUMERO = :N"), n)->text(QStringLiteral("STATUS")),
                QStringLiteral("FECHADO"));
            EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), n), 2);
            EXPECT_EQ(count(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), n), 1);
            EXPECT_EQ(count(QStringLiteral("select count(*) from LANCFUNC where NNOTA = :N"),
                            {{"N", QString::number(numero)}}),
                      1);
        } else {
            try {
                gravar(again);
                ADD_FAILURE() << "recorded over a document the reopen refuses";
            } catch (const RecordingError &e) {
                EXPECT_EQ(e.kind(), RecordingError::TakenAway) << e.message().toStdString();
            }
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(RecordingTest, AFailureAtAnyStepStoresNothingAndTheRetryStoresOnce)
{
    auto d = vendaSimples();
    d.lines.push_back(linha("9002", "PRODUTO B TESTE", 1, 2000, "SN-777"));
    d.lines.push_back(linha("9010", "KIT A2 B1", 1, 4000));
    d.payments[0].campos[2] = QStringLiteral("80,00");
    d.cupom = QStringLiteral("CUPOM10");
    const QString before = snapshot();
    for (const char *s : closing::step::All) {
        if (QLatin1String(s) == QLatin1String(closing::step::Reaberto))
            continue; // only a reopened document passes there (see the reopened case below)
        SCOPED_TRACE(s);
        auto o = options();
        o.checkpoint = [s](const char *at) {
            if (QLatin1String(at) == QLatin1String(s))
                throw std::runtime_error("falha de teste");
        };
        logged.clear();
        try {
            closing::Fechamento(db(), o).gravar(d);
            FAIL() << "no failure";
        } catch (const RecordingError &e) {
            EXPECT_EQ(e.kind(), RecordingError::Database);
            EXPECT_TRUE(e.message().contains(QStringLiteral("Nada foi gravado"))) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(logged.size(), 1);
    }
    const auto rec = gravar(d);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = :N"), {{"N", rec.numero}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", rec.numero}}), 3);
    EXPECT_EQ(estoque(9001), 10 - 2 - 2);
    EXPECT_EQ(estoque(9002), 20 - 1 - 1);

    // A reopened document failing after its rows were removed keeps them.
    auto open = vendaSimples();
    open.header.codigoCaixa.clear();
    const auto aberto = gravar(open);
    const QString beforeReopen = snapshot();
    auto again = vendaSimples();
    again.numeroReaberto = aberto.numero;
    for (const char *s : {closing::step::Reaberto, closing::step::Commit}) {
        SCOPED_TRACE(s);
        auto o = options();
        o.checkpoint = [s](const char *at) {
            if (QLatin1String(at) == QLatin1String(s))
                throw std::runtime_error("falha de teste");
        };
        EXPECT_THROW(closing::Fechamento(db(), o).gravar(again), RecordingError);
        EXPECT_EQ(snapshot(), beforeReopen);
        EXPECT_EQ(row(QStringLiteral("select STATUS from MOV where NUMERO = :N"), {{"N", aberto.numero}})
                      ->text(QStringLiteral("STATUS")),
                  QStringLiteral("ABERTO"));
    }
}

TEST_F(RecordingTest, DocumentsThatCannotBeRecordedAreRefusedWhole)
{
    const QString before = snapshot();
    struct Case {
        const char *nome;
        std::function<void(sale::SaleDocument &)> change;
        RecordingError::Kind kind;
    };
    const Case cases[] = {
        {"seller code", [](auto &d) { d.header.codigoVendedor = QStringLiteral("abc"); }, RecordingError::Invalid},
        {"product code", [](auto &d) { d.lines[0].codigo = QStringLiteral("9x"); }, RecordingError::Invalid},
        {"unknown product", [](auto &d) { d.lines.push_back(linha("123456", "NADA", 1, 100)); },
         RecordingError::Invalid},
        {"payment amount", [](auto &d) { d.payments[0].campos[2] = QStringLiteral("vinte"); }, RecordingError::Invalid},
        {"operation", [](auto &d) { d.header.operacao = QStringLiteral("X"); }, RecordingError::Invalid},
        {"instalments",
         [](auto &d) {
             d.instalments.push_back({30, QDate(2026, 4, 9), text::Money::fromUnits(20)});
         },
         RecordingError::Unsupported},
        {"cheques",
         [](auto &d) {
             d.cheques.push_back({"001", QDate(2026, 4, 9), text::Money::fromUnits(20)});
         },
         RecordingError::Unsupported},
        {"unknown coupon", [](auto &d) { d.cupom = QStringLiteral("NAOEXISTE"); }, RecordingError::CouponSpent},
        {"payments short", [](auto &d) { d.payments[0].campos[2] = QStringLiteral("5,00"); }, RecordingError::Invalid},
        {"payments above", [](auto &d) { d.payments[0].campos[2] = QStringLiteral("25,00"); }, RecordingError::Invalid},
        {"payments a cent short", [](auto &d) { d.payments[0].campos[2] = QStringLiteral("19,99"); },
         RecordingError::Invalid},
        {"no payment", [](auto &d) { d.payments.clear(); }, RecordingError::Invalid},
        {"discount left out of the payments",
         [](auto &d) {
             d.header.acresDesc = QStringLiteral("D");
             d.header.acresDescValor = text::Money::fromUnits(2);
         },
         RecordingError::Invalid},
        {"return paid as a sale", [](auto &d) { d.header.operacao = sale::op::Devolucao; }, RecordingError::Invalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        auto d = vendaSimples();
        c.change(d);
        try {
            gravar(d);
            FAIL() << "recorded";
        } catch (const RecordingError &e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(RecordingTest, ACouponIsSpentOnce)
{
    auto d = vendaSimples();
    d.cupom = QStringLiteral("CUPOM10");
    const auto rec = gravar(d);
    const auto c = row(QStringLiteral("select * from CUPOMDESCONTO where CUPOM_CHAVE = 'CUPOM10'"));
    EXPECT_EQ(c->text(QStringLiteral("DISPONIVEL")), QStringLiteral("NAO"));
    EXPECT_EQ(c->text(QStringLiteral("OBS")), QStringLiteral("Utilizou ZUK: %1").arg(rec.numero));
    EXPECT_EQ(c->timestamp(QStringLiteral("DATAHS_UTILIZADO")), kAgora);
    EXPECT_EQ(row(QStringLiteral("select CUPOMDESCONTO from MOV where NUMERO = :N"), {{"N", rec.numero}})
                  ->text(QStringLiteral("CUPOMDESCONTO")),
              QStringLiteral("CUPOM10"));
    const QString before = snapshot();
    try {
        gravar(d);
        FAIL() << "the coupon was used twice";
    } catch (const RecordingError &e) {
        EXPECT_EQ(e.kind(), RecordingError::CouponSpent);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RecordingTest, InstalmentAndChequePostingsRunInsideTheRecording)
{
    auto d = vendaSimples();
    d.instalments.push_back({30, QDate(2026, 4, 9), text::Money::fromUnits(20)});
    d.cheques.push_back({QStringLiteral("001"), QDate(2026, 4, 9), text::Money::fromUnits(20)});
    QStringList chamadas;
    auto o = options();
    o.enviaContasReceber = [&](db::Transaction &tx, const sale::SaleDocument &doc, const closing::RecordedDocument &r) {
        chamadas << QStringLiteral("receber");
        tx.exec(QStringLiteral("insert into PARCELAS (NREG, NZUK, VALOR) values (99100, :N, :V)"),
                {{"N", r.numero}, {"V", doc.instalments[0].valor}});
    };
    o.enviaControleCheque = [&](db::Transaction &, const sale::SaleDocument &, const closing::RecordedDocument &) {
        chamadas << QStringLiteral("cheque");
        throw std::runtime_error("cheque recusado");
    };
    const QString before = snapshot();
    EXPECT_THROW(closing::Fechamento(db(), o).gravar(d), RecordingError);
    EXPECT_EQ(chamadas, (QStringList{"receber", "cheque"}));
    EXPECT_EQ(snapshot(), before); // the instalment written before the failing cheque is gone too
    o.enviaControleCheque = [&](db::Transaction &, const sale::SaleDocument &, const closing::RecordedDocument &) {
        chamadas << QStringLiteral("cheque");
    };
    const auto rec = closing::Fechamento(db(), o).gravar(d);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PARCELAS where NZUK = :N"), {{"N", rec.numero}}), 1);
}

TEST_F(RecordingTest, ReleaseTicketAndCheckoutLinesWithoutCode)
{
    db().execCommitted(QStringLiteral("insert into LIBERACAO_ZUK (ID, STATUS_LIB) values (77, 'LIBERADO')"));
    db().execCommitted(QStringLiteral("insert into COMANDA (COMANDA, STATUS) values (12, 'ABERTO')"));
    db().execCommitted(QStringLiteral("update EMPRESA set TIPO_COMANDA = 'SISTEMA WINDOWS'"));
    auto d = vendaSimples();
    d.header.modeloZuk = QStringLiteral("PDV");
    d.header.idLiberacao = 77;
    d.header.comanda = QStringLiteral("12");
    d.lines = {linha("", "PRODUTO B", 1, 2000)};
    auto o = options();
    o.habilComanda = true;
    const auto rec = closing::Fechamento(db(), o).gravar(d);
    EXPECT_EQ(row(QStringLiteral("select NZUK from LIBERACAO_ZUK where ID = 77"))->integer(QStringLiteral("NZUK")),
              rec.numero);
    EXPECT_EQ(row(QStringLiteral("select STATUS from COMANDA where COMANDA = 12"))->text(QStringLiteral("STATUS")),
              QStringLiteral("FECHADO"));
    EXPECT_EQ(row(QStringLiteral("select CODP from MOVPROD where NUMERO = :N"), {{"N", rec.numero}})
                  ->integer(QStringLiteral("CODP")),
              9002);
    EXPECT_EQ(estoque(9002), 19);
}

// A closed sale is recorded only when its payments add up to what it costs (lines and footer adjustment,
// negative for a return), compared in cents; an open document needs no payment.
TEST_F(RecordingTest, AClosedSaleIsRecordedOnlyWhenItsPaymentsCoverItsTotal)
{
    struct Case {
        const char *nome;
        std::function<void(sale::SaleDocument &)> change;
        const char *pago; // the sum the refusal names; "" when the document is recorded
    };
    auto pagar = [](sale::SaleDocument &d, std::initializer_list<const char *> valores) {
        d.payments.clear();
        for (const char *v : valores)
            d.payments.emplace_back(QStringLiteral("1"), QStringLiteral("Dinheiro"), QString::fromLatin1(v),
                                    QStringLiteral("0"), QString());
    };
    auto ajustar = [](sale::SaleDocument &d, const char *da, int valor) {
        d.header.acresDesc = QString::fromLatin1(da);
        d.header.acresDescValor = text::Money::fromUnits(valor);
    };
    const Case cases[] = {
        {"exact", [](auto &) {}, ""},
        {"split",
         [&](auto &d) {
             pagar(d, {"15,00", "5,00"});
         },
         ""},
        {"under half a cent", [&](auto &d) { pagar(d, {"20,004"}); }, ""},
        {"discount",
         [&](auto &d) {
             ajustar(d, "D", 2);
             pagar(d, {"18,00"});
         },
         ""},
        {"surcharge",
         [&](auto &d) {
             ajustar(d, "A", 1);
             pagar(d, {"21,00"});
         },
         ""},
        {"return",
         [&](auto &d) {
             d.header.operacao = sale::op::Devolucao;
             pagar(d, {"-20,00"});
         },
         ""},
        {"open document without payment",
         [&](auto &d) {
             d.header.codigoCaixa.clear();
             d.payments.clear();
         },
         ""},
        {"a fifth paid", [&](auto &d) { pagar(d, {"5,00"}); }, "5,00"},
        {"paid twice",
         [&](auto &d) {
             pagar(d, {"20,00", "20,00"});
         },
         "40,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        auto d = vendaSimples();
        c.change(d);
        const QString antes = snapshot();
        if (!*c.pago) {
            EXPECT_NO_THROW(gravar(d));
            continue;
        }
        EXPECT_EQ(recusa(d), QStringLiteral("Os pagamentos somam %1 e o valor a pagar da venda é 20,00. Refaça os "
                                            "pagamentos para o valor da venda e tente de novo; nada foi gravado.")
                                 .arg(QString::fromLatin1(c.pago)));
        EXPECT_EQ(snapshot(), antes);
    }
}

// One net value for sales and returns with a footer discount or surcharge: the payments must add up to it,
// MOV.VR_ZUK_LIQ stores it, and it equals the lines' totals with their shares of the adjustment. A return
// gives back its goods less their discount, so a payment of the goods plus the discount is refused.
TEST_F(RecordingTest, TheNetValueIsWhatThePaymentsCoverAndWhatTheHeaderStores)
{
    struct Case {
        const char *nome;
        bool devolucao;
        const char *ajuste;
        int valor;      // the adjustment, in reais (10% or 5% of the 20,00 of the lines)
        double percent; // its percent
        int liquido;    // what is paid and stored as VR_ZUK_LIQ
        int valorvenda; // MOV.VALORVENDA
        int outroValor; // a payment the recording refuses
    };
    const Case cases[] = {
        {"sale, discount", false, "D", 2, 10, 18, 20, 22},
        {"sale, surcharge", false, "A", 1, 5, 21, 20, 19},
        {"return, discount", true, "D", 2, 10, -18, -20, -22},
        {"return, surcharge", true, "A", 1, 5, -21, -20, -19},
    };
    auto pagamento = [](int reais) {
        return sale::PaymentLine(QStringLiteral("1"), QStringLiteral("Dinheiro"), QStringLiteral("%1,00").arg(reais),
                                 QStringLiteral("0"), QString());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        auto d = vendaSimples();
        if (c.devolucao) {
            d.header.operacao = sale::op::Devolucao;
            d.header.operacaoDescricao = QStringLiteral("DEVOLUCAO");
        }
        d.header.acresDesc = QString::fromLatin1(c.ajuste);
        d.header.acresDescValor = text::Money::fromUnits(c.valor);
        d.header.acresDescPercent = c.percent;

        d.payments = {pagamento(c.outroValor)};
        const QString antes = snapshot();
        EXPECT_TRUE(recusa(d).startsWith(QStringLiteral("Os pagamentos somam %1,00 e o valor a pagar da venda é %2,00.")
                                             .arg(c.outroValor)
                                             .arg(c.liquido)));
        EXPECT_EQ(snapshot(), antes);

        d.payments = {pagamento(c.liquido)};
        const auto rec = gravar(d);
        const db::Params n{{"N", rec.numero}};
        const auto mov = row(QStringLiteral("select VALORVENDA, VR_ZUK_LIQ from MOV where NUMERO = :N"), n);
        ASSERT_TRUE(mov);
        EXPECT_EQ(mov->money(QStringLiteral("VALORVENDA")), text::Money::fromUnits(c.valorvenda));
        EXPECT_EQ(mov->money(QStringLiteral("VR_ZUK_LIQ")), text::Money::fromUnits(c.liquido));
        EXPECT_EQ(
            row(QStringLiteral("select sum(VALOR) as V from FORPGTO where ZUK = :N"), n)->money(QStringLiteral("V")),
            text::Money::fromUnits(c.liquido));
        EXPECT_EQ(row(QStringLiteral("select sum(VALORTOTAL + VAL_DESC) as V from MOVPROD where NUMERO = :N"), n)
                      ->money(QStringLiteral("V")),
                  text::Money::fromUnits(c.liquido));
    }
}

// Texts typed into the closing tab and the lines are checked against their columns before anything is
// drawn or written: the refusal names the field and says what to change; a text that fits is stored whole.
TEST_F(RecordingTest, TextsTheColumnsCannotHoldAreRefusedBeforeAnyStatement)
{
    const QString emoji = QString::fromUtf8("PAGO \xF0\x9F\x98\x80");
    struct Case {
        const char *nome;
        std::function<void(sale::SaleDocument &)> change;
        const char *mensagem; // "" when recorded
    };
    const Case cases[] = {
        {"emoji in the remark", [&](auto &d) { d.header.obs1 = emoji; },
         "O campo \"Observação\" tem um caractere que o banco de dados não aceita (\"\xF0\x9F\x98\x80\")."},
        {"remark of 100", [](auto &d) { d.header.obs2 = QString(100, QLatin1Char('X')); },
         "O campo \"Observação (2ª linha)\" aceita até 80 caracteres e tem 100."},
        {"emoji in the customer name", [&](auto &d) { d.header.nomeCliente = emoji; }, "O campo \"Cliente\""},
        {"long batch", [](auto &d) { d.header.lote = QStringLiteral("12345678901"); },
         "O campo \"Lote\" aceita até 10"},
        {"emoji in an item", [&](auto &d) { d.lines[0].descricao = emoji; }, "O campo \"Descrição do item 1\""},
        {"accents and a remark of 80",
         [](auto &d) { d.header.obs1 = QString(78, QLatin1Char('A')) + QStringLiteral("ÇÃ"); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        auto d = vendaSimples();
        c.change(d);
        const QString antes = snapshot();
        const int numero =
            count(QStringLiteral("select coalesce(max(SEQUENCIA), 0) from TAB_AUXILIAR where TITULO = 'NUM_ZUK'"));
        if (!*c.mensagem) {
            const auto rec = gravar(d);
            EXPECT_EQ(row(QStringLiteral("select OBS from MOV where NUMERO = :N"), {{"N", rec.numero}})
                          ->text(QStringLiteral("OBS")),
                      d.header.obs1);
            continue;
        }
        const QString m = recusa(d);
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagem))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("Avançar")));
        EXPECT_EQ(snapshot(), antes);
        EXPECT_EQ(
            count(QStringLiteral("select coalesce(max(SEQUENCIA), 0) from TAB_AUXILIAR where TITULO = 'NUM_ZUK'")),
            numero);
    }
}

// A refusal of the database proposes "Avançar" again only when another station held the rows; a value the
// columns cannot hold says what to change; the engine's words go to the error log only.
TEST_F(RecordingTest, TheFailureMessageProposesARetryOnlyWhenOneCanHelp)
{
    struct Case {
        const char *nome;
        std::vector<intptr_t> codes;
        bool tenteDeNovo;
        const char *diz;
    } cases[] = {
        {"transliteration", {isc_arith_except, isc_transliteration_failed}, false, "corrija as observações"},
        {"numeric overflow", {isc_arith_except, isc_numeric_out_of_range}, false, "grande demais"},
        {"truncation", {isc_arith_except, isc_string_truncation}, false, "longo demais"},
        {"anything else", {isc_random}, false, "chame o suporte"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        auto o = options();
        o.checkpoint = [&c](const char *at) {
            if (QLatin1String(at) == QLatin1String(closing::step::Itens))
                throw db::Error(QStringLiteral("arithmetic exception, numeric overflow, or string truncation -- "
                                               "Cannot transliterate character between character sets"),
                                c.codes);
        };
        logged.clear();
        try {
            closing::Fechamento(db(), o).gravar(vendaSimples());
            ADD_FAILURE() << "recorded";
        } catch (const RecordingError &e) {
            EXPECT_EQ(e.message().contains(QStringLiteral("tente \"Avançar\" de novo")), c.tenteDeNovo)
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.diz))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("transliterate")));
        }
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].contains(QStringLiteral("transliterate")));
    }
}

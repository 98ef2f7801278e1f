// Every column of the rows a recording writes (MOV, FORPGTO, LANCFUNC, MOVPROD), read back as the database
// holds them: a sale on the order screen with every header field filled, and a return on the checkout.
#include "RecordingFixture.h"
#include <map>

using namespace rectest;

namespace
{

// The columns of one stored row as text (NULL as "<null>"), cast by the database itself.
std::map<QString, QString> colunasDaLinha(db::Database &db, const QString &tabela, const QString &where,
                                          const db::Params &p, const QStringList &colunas)
{
    QStringList sel;
    for (const QString &c : colunas)
        sel << QStringLiteral("coalesce(cast(%1 as varchar(200)), '<null>') as %1").arg(c);
    const QString sql = QStringLiteral("select ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabela +
                        QStringLiteral(" where ") + where;
    const auto row = db.unitOfWork([&](db::Transaction &tx) { return tx.queryRow(sql, p); });
    std::map<QString, QString> out;
    if (!row)
        return out;
    for (const QString &c : colunas)
        out[c] = row->text(c).trimmed();
    return out;
}

using ColunasEsperadas = std::vector<std::pair<const char *, QString>>;

void conferirColunas(db::Database &db, const QString &tabela, const QString &where, const db::Params &p,
                     const ColunasEsperadas &esperadas)
{
    QStringList nomes;
    for (const auto &[c, v] : esperadas)
        nomes << QString::fromLatin1(c);
    const auto lidas = colunasDaLinha(db, tabela, where, p, nomes);
    ASSERT_FALSE(lidas.empty()) << tabela.toStdString() << " without the row";
    for (const auto &[c, v] : esperadas)
        EXPECT_EQ(lidas.at(QString::fromLatin1(c)).toStdString(), v.toStdString()) << tabela.toStdString() << "." << c;
}

} // namespace

TEST_F(RecordingTest, EveryColumnOfASaleOnTheOrderScreen)
{
    auto d = vendaSimples();
    auto &h = d.header;
    h.operacaoDescricao.clear(); // stored as "VENDA"
    h.nomeCliente = QStringLiteral("CLIENTE COM UM NOME BEM MAIS COMPRIDO QUE QUARENTA LETRAS");
    h.nomeVendedor = QStringLiteral("VENDEDOR COM UM NOME MAIS COMPRIDO QUE O CAMPO");
    h.codLocalCliente = QStringLiteral("7");
    h.codSetorCliente.clear();
    h.comissao = QStringLiteral("5");
    h.entregar = QStringLiteral("S");
    h.formaPagto = QStringLiteral("D");
    h.lote = QStringLiteral("12");
    h.obs1 = QString(80, QLatin1Char('x')); // the column's whole size
    h.obs2 = QStringLiteral("SEGUNDA LINHA");
    h.qtdePagamentos = QStringLiteral("0");
    h.codEntregador = QStringLiteral("4");
    h.acresDesc = QStringLiteral("A");
    h.acresDescPercent = 10;
    h.acresDescValor = text::Money::fromUnits(4);
    h.valorRecebido = text::Money::fromUnits(50);
    h.valorTroco = text::Money::fromUnits(6);
    h.numZukVendas = 33;
    d.cupom = QStringLiteral("CUPOM10");
    d.lines = {linha("9001", "PRODUTO A TESTE", 2, 1000), linha("9002", "PRODUTO B TESTE", 1, 2000, "SN-777")};
    d.lines[0].desconto = text::Money::fromRaw(15000); // 1,50
    d.lines[0].temDesconto = true;
    d.lines[0].prodLb = QStringLiteral("LB");
    d.payments = {sale::PaymentLine("1", "Dinheiro", "30,00", "0", "A VISTA"),
                  sale::PaymentLine("3", "Cartão", "14,00", "2", "Débito")};
    const auto rec = gravar(d);
    const QString n = QString::number(rec.numero);
    const db::Params pn{{"N", rec.numero}};

    conferirColunas(db(), QStringLiteral("MOV"), QStringLiteral("NUMERO = :N"), pn,
                    {
                        {"NUMERO", n},
                        {"NZUK_FVENDA", QStringLiteral("33")},
                        {"COD_CAIXA", QStringLiteral("1")},
                        {"COD_EMPRESA", QStringLiteral("0")},
                        {"CODC", QStringLiteral("9500")},
                        {"CODFUNC", QStringLiteral("3")},
                        {"COMISSAO", QStringLiteral("0.0000")},
                        {"CONDPGTP", QStringLiteral("VENDA")},
                        {"CONTABANC", QStringLiteral("0")},
                        {"DATACOND", QStringLiteral("2026-03-10")},
                        {"DATAFECHAMENTO", QStringLiteral("2026-03-10")},
                        {"DATAMOV", QStringLiteral("2026-03-10")},
                        {"DATAVENC", QStringLiteral("2026-03-10")},
                        {"DESCONTO", QStringLiteral("4.0000")},
                        {"DEUPOCONTA", QStringLiteral("0.0000")},
                        {"DIAS", QStringLiteral("30")},
                        {"ENTREGAR", QStringLiteral("S")},
                        {"FORMAPGTO", QStringLiteral("D")},
                        {"HORA", QStringLiteral("14:30:05.0000")},
                        {"LOTE", QStringLiteral("12")},
                        {"NOMECLI", QStringLiteral("CLIENTE COM UM NOME BEM MAIS COMPRIDO QU")},
                        {"OBS", QString(80, QLatin1Char('x'))},
                        {"OBS1", QStringLiteral("SEGUNDA LINHA")},
                        {"PERC_COMISSAO", QStringLiteral("5.0000")},
                        {"PESO", QStringLiteral("0.000")},
                        {"QTDEPGTO", QStringLiteral("0")},
                        {"STATUS", QStringLiteral("FECHADO")},
                        {"VALORVENDA", QStringLiteral("40.0000")},
                        {"ACRECDESCONT", QStringLiteral("A")},
                        {"PORC_DESC", QStringLiteral("10.0000")},
                        {"VRTOTALDESCMAX", QStringLiteral("0.0000")},
                        {"ENV_CONTREC", QStringLiteral("NAO")},
                        {"VERSAO_ZUK", QStringLiteral("v 1.0.0.0")},
                        {"VR_PAGO", QStringLiteral("50.0000")},
                        {"VR_TROCO", QStringLiteral("6.0000")},
                        {"VR_ZUK_LIQ", QStringLiteral("44.0000")},
                        {"IP_MAQUINA", QStringLiteral("127.0.0.1")},
                        {"NOME_MAQUINA", QStringLiteral("caixa1")},
                        {"CODUSU_LIBE", QStringLiteral("0")},
                        {"NOMEOUSU_LIBE", QStringLiteral("0")},
                        {"CUPOMDESCONTO", QStringLiteral("CUPOM10")},
                        {"COD_ENTREGADOR", QStringLiteral("4")},
                    });

    // One payment row and one cashier entry per payment line, in the order of the lines.
    const QString hist = QStringLiteral("VENDA %1 CONF. O TÍTULO N.") + n;
    struct Pagto {
        const char *controle, *descricao, *valor, *condicao;
    };
    const Pagto pagtos[] = {{"1", "Dinheiro", "30.0000", "1"}, {"3", "Cartão", "14.0000", "2"}};
    for (const Pagto &pg : pagtos) {
        SCOPED_TRACE(pg.descricao);
        const QString desc = QString::fromUtf8(pg.descricao);
        const db::Params pp{{"N", rec.numero}, {"C", QString::fromLatin1(pg.controle).toInt()}};
        conferirColunas(db(), QStringLiteral("FORPGTO"), QStringLiteral("ZUK = :N and ID_CONTROLE = :C"), pp,
                        {
                            {"ID_CONTROLE", QString::fromLatin1(pg.controle)},
                            {"DESCRICAO_CONTROLE", desc},
                            {"ZUK", n},
                            {"VALOR", QString::fromLatin1(pg.valor)},
                            {"DATA", QStringLiteral("2026-03-10")},
                            {"ID_CONDPGTO", QString::fromLatin1(pg.condicao)},
                            {"ORIGEM", QStringLiteral("ZUK")},
                        });
        conferirColunas(db(), QStringLiteral("LANCFUNC"), QStringLiteral("NNOTA = :NN and Historico = :H"),
                        {{"NN", n}, {"H", hist.arg(desc)}},
                        {
                            {"CodCli", QStringLiteral("9500")},
                            {"NomeCli", QStringLiteral("CLIENTE COM UM NOME BEM MAIS COMPRIDO QU")},
                            {"DataLanc", QStringLiteral("2026-03-10")},
                            {"Datavenc", QStringLiteral("2026-03-10")},
                            {"Origem", QStringLiteral("VENDAS")},
                            {"NNOTA", n},
                            {"NTITULO", QString()},
                            {"CPLANOCONTA", QString()},
                            {"CodFunc", QStringLiteral("3")},
                            {"NOMEFUNC", QStringLiteral("JOÃO PEDRO ALMEIDA")},
                            {"ValorNota", QString::fromLatin1(pg.valor)},
                            {"Valor", QString::fromLatin1(pg.valor)},
                            {"Desconto", QStringLiteral("0.0000")},
                            {"Acrescimo", QStringLiteral("0.0000")},
                        });
    }
    const auto nregs = db().unitOfWork([&](db::Transaction &tx) {
        std::vector<int> out;
        auto c = tx.query(QStringLiteral("select ID_CONTROLE from FORPGTO where ZUK = :N order by NREG"), pn);
        while (c.next())
            out.push_back(c.integer(QStringLiteral("ID_CONTROLE")));
        return out;
    });
    EXPECT_EQ(nregs, (std::vector<int>{1, 3}));

    // The item rows: the first with its discount column and mark, the second with its serial number.
    const ColunasEsperadas comuns = {
        {"NUMERO", n},
        {"CFOPPRODUTO", QStringLiteral("5102")},
        {"CODCLI", QStringLiteral("9500")},
        {"CODFUNC", QStringLiteral("3")},
        {"CODLOCAL", QStringLiteral("7")},
        {"CODSETOR", QStringLiteral("0")},
        {"COMISSAO", QStringLiteral("5.0000")},
        {"CONDPGTO", QStringLiteral("VENDA")},
        {"CONFCAIXA", QString()},
        {"DATAMOV", QStringLiteral("2026-03-10")},
        {"NOMECLI", QStringLiteral("CLIENTE COM UM NOME BEM MAIS COMPRIDO QU")},
        {"NOMEFUNC", QStringLiteral("VENDEDOR COM UM NOME MAIS COMPRIDO")},
        {"SOMADESCONTO", QStringLiteral("0.0000")},
        {"SOMATOTAL", QStringLiteral("0.0000")},
        {"PER_DESC", QStringLiteral("0.0000")},
        {"IP_MAQUINA", QStringLiteral("127.0.0.1")},
        {"NOME_MAQUINA", QStringLiteral("caixa1")},
    };
    struct Item {
        int codp;
        ColunasEsperadas proprias;
    };
    const Item itens[] = {
        {9001,
         {{"CODP", QStringLiteral("9001")},
          {"CONFIRMA", QStringLiteral("<")},
          {"DESCMAX", QStringLiteral("1.5000")},
          {"DESCRICAO", QStringLiteral("PRODUTO A TESTE")},
          {"QTDEMOV", QStringLiteral("2.000")},
          {"VALORUNIT", QStringLiteral("10.0000")},
          {"VALORTOTAL", QStringLiteral("20.0000")},
          {"VAL_COMISSAO", QStringLiteral("1.0000")},
          {"VAL_DESC", QStringLiteral("2.0000")},
          {"PROD_LB", QStringLiteral("LB")},
          {"NSERIE_PROD", QString()},
          {"PCUSTO", QStringLiteral("4.0000")},
          {"PCUSTO_CONTAB", QStringLiteral("3.0000")}}},
        {9002,
         {{"CODP", QStringLiteral("9002")},
          {"CONFIRMA", QStringLiteral("<")},
          {"DESCMAX", QStringLiteral("0.0000")},
          {"DESCRICAO", QStringLiteral("PRODUTO B TESTE")},
          {"VALORTOTAL", QStringLiteral("20.0000")},
          {"VAL_DESC", QStringLiteral("2.0000")},
          {"PROD_LB", QString()},
          {"NSERIE_PROD", QStringLiteral("SN-777")},
          {"PCUSTO", QStringLiteral("8.0000")},
          {"PCUSTO_CONTAB", QStringLiteral("7.0000")}}},
    };
    for (const Item &it : itens) {
        SCOPED_TRACE(it.codp);
        ColunasEsperadas todas = comuns;
        todas.insert(todas.end(), it.proprias.begin(), it.proprias.end());
        conferirColunas(db(), QStringLiteral("MOVPROD"), QStringLiteral("NUMERO = :N and CODP = :P"),
                        {{"N", rec.numero}, {"P", it.codp}}, todas);
    }
}

// A return on the checkout: amounts negative and quantities positive, no discount column and no serial
// number on its item rows, the release of a blocked customer named on the header, the stock coming back.
TEST_F(RecordingTest, EveryColumnThatDiffersOnACheckoutReturn)
{
    auto d = vendaSimples();
    auto &h = d.header;
    h.modeloZuk = QStringLiteral("PDV");
    h.operacao = sale::op::Devolucao;
    h.operacaoDescricao = QStringLiteral("DEVOLUCAO");
    h.codigoCliente.clear();
    h.nomeCliente.clear();
    h.acresDesc = QStringLiteral("D");
    h.acresDescPercent = 10;
    h.acresDescValor = text::Money::fromUnits(2);
    h.codUsuLibe = QStringLiteral("15");
    h.nomeUsuLibe = QStringLiteral("MARIA GERENTE");
    d.lines = {linha("9002", "PRODUTO B TESTE", 1, 2000, "SN-777")};
    d.lines[0].desconto = text::Money::fromUnits(1);
    d.lines[0].temDesconto = true;
    const auto rec = gravar(pago(d));
    const QString n = QString::number(rec.numero);
    const db::Params pn{{"N", rec.numero}};
    conferirColunas(db(), QStringLiteral("MOV"), QStringLiteral("NUMERO = :N"), pn,
                    {
                        {"CODC", QStringLiteral("0")},
                        {"CONDPGTP", QStringLiteral("DEVOLUCAO")},
                        {"DATAFECHAMENTO", QStringLiteral("2026-03-10")},
                        {"STATUS", QStringLiteral("FECHADO")},
                        {"VALORVENDA", QStringLiteral("-20.0000")},
                        {"DESCONTO", QStringLiteral("2.0000")},
                        {"ACRECDESCONT", QStringLiteral("D")},
                        {"VR_ZUK_LIQ", QStringLiteral("-18.0000")},
                        {"CODUSU_LIBE", QStringLiteral("15")},
                        {"NOMEOUSU_LIBE", QStringLiteral("MARIA GERENTE")},
                        {"CUPOMDESCONTO", QString()},
                        {"COD_ENTREGADOR", QStringLiteral("0")},
                    });
    conferirColunas(db(), QStringLiteral("MOVPROD"), QStringLiteral("NUMERO = :N"), pn,
                    {
                        {"CODP", QStringLiteral("9002")},
                        {"CODCLI", QStringLiteral("0")},
                        {"CODLOCAL", QStringLiteral("0")},
                        {"CONDPGTO", QStringLiteral("DEVOLUCAO")},
                        {"QTDEMOV", QStringLiteral("1.000")},
                        {"VALORUNIT", QStringLiteral("-20.0000")},
                        {"VALORTOTAL", QStringLiteral("-20.0000")},
                        {"DESCMAX", QStringLiteral("0.0000")},
                        {"NSERIE_PROD", QString()},
                        {"CONFIRMA", QStringLiteral("<")},
                    });
    conferirColunas(db(), QStringLiteral("LANCFUNC"), QStringLiteral("NNOTA = :NN"), {{"NN", n}},
                    {{"CodCli", QStringLiteral("0")}, {"Origem", QStringLiteral("VENDAS")}});
    conferirColunas(db(), QStringLiteral("ES"), QStringLiteral("NNota = :N"), pn,
                    {
                        {"CodES", QStringLiteral("9002")},
                        {"Tipo", QStringLiteral("E")},
                        {"Origem", QStringLiteral("D")},
                        {"EstAnterior", QStringLiteral("20.0000")},
                        {"Estoque", QStringLiteral("21.0000")},
                        {"QtdeES", QStringLiteral("1.0000")},
                        {"EstAtual_Medio", QStringLiteral("M")},
                        {"CODIGO", QStringLiteral("0")},
                        {"Pvenda", QStringLiteral("20.0000")},
                        {"Pcusto", QStringLiteral("8.0000")},
                    });
    EXPECT_EQ(estoque(9002), 21);
    // The checkout marks no serial number.
    EXPECT_TRUE(
        row(QStringLiteral("select NZUK from PROD_SERIE where NSERIE = 'SN-777'"))->isNull(QStringLiteral("NZUK")));
}

// Movement keys the back office stored past the generator: the recording steps the generator over them and
// writes its movement rows once; the sale is not refused.
TEST_F(RecordingTest, MovementKeysStoredPastTheGeneratorAreSteppedOver)
{
    for (const bool kit : {false, true}) {
        SCOPED_TRACE(kit ? "kit" : "plain");
        const int64_t g = db().generatorValue(QStringLiteral("es_contreg_gen"));
        for (int i = 1; i <= 3; ++i)
            db().execCommitted(QStringLiteral("insert into ES (CONTREG, CodES, Tipo, QtdeES, Origem) values (:C, "
                                              "'1', 'E', 1, 'ERP')"),
                               {{"C", db::Value(int64_t(g + i))}});
        auto d = vendaSimples();
        if (kit)
            d.lines = {linha("9010", "KIT A2 B1", 1, 4000)};
        const auto rec = gravar(pago(d));
        const db::Params n{{"N", rec.numero}};
        EXPECT_EQ(count(QStringLiteral("select count(*) from ES where NNota = :N"), n), kit ? 2 : 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from ES where NNota = :N and CONTREG > :G"),
                        {{"N", rec.numero}, {"G", db::Value(int64_t(g + 3))}}),
                  kit ? 2 : 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N and CONFIRMA starting with "
                                       "'<'"),
                        n),
                  1);
    }
}

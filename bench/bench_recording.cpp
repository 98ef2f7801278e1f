// A 50-line sale recorded end to end (the sale document to the commit, counters and the bookkeeping after
// the commit included) against the same rows written as bare statements in one transaction (the floor:
// no counters, no reads, keys known beforehand). The database is created with forced writes on, as a
// shop's database runs. Floor and recording alternate, one of each per iteration, so that the load of the
// machine weighs on both alike; the counters are the medians and their ratio ("x_floor").
//
// Embedded by default; TROB_BENCH_DB=host:/path/file.fdb creates the database on a Firebird server instead
// (the file must not exist; ISC_USER / ISC_PASSWORD as for any attachment).
// Built with -DTROB_BUILD_BENCH=ON; run by hand (bench_recording).
#include "BenchMain.h"
#include "closing/Fechamento.h"
#include "closing/Historico.h"
#include "common/DocumentRows.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{

constexpr int kLinhas = 50;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Bancada()
    {
        db::ConnectParams p;
        p.path = qEnvironmentVariableIsSet("TROB_BENCH_DB") ? qEnvironmentVariable("TROB_BENCH_DB")
                                                            : dir.filePath(QStringLiteral("bench.fdb"));
        db = db::Database::create(p, 8192, QStringLiteral("WIN1252"), true); // forced writes on
        db->runScript(qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/db/schema.sql"));
        db->execCommitted(
            QStringLiteral("execute block as declare i integer = 0; begin while (i < 200) do begin "
                           "insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, PCUSTO, CUSTOCONTAB, EST1) values (:i + 1, "
                           "'PRODUTO ' || :i, 10, 4, 3, 1000000); i = i + 1; end end"));
        db->execCommitted(QStringLiteral("insert into FUNCION (CODIGO, NOME) values (3, 'VENDEDOR')"));
        db->execCommitted(QStringLiteral("insert into CLIENTES (CODIGO, NOME) values (1, 'CLIENTE')"));
        db->execCommitted(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values "
                                         "('ZUK_ALIMENTAR_ES', 'SIM') matching (SIGLA)"));
    }
};

Bancada &bancada()
{
    static Bancada b;
    return b;
}

// Lines 1..50 sell products 1..50; the floor sells the same products, so both touch the same rows.
sale::SaleDocument venda()
{
    sale::SaleDocument d;
    auto &h = d.header;
    h.operacao = sale::op::Venda;
    h.operacaoDescricao = QStringLiteral("VENDA");
    h.codigoCliente = QStringLiteral("1");
    h.nomeCliente = QStringLiteral("CLIENTE");
    h.codigoVendedor = QStringLiteral("3");
    h.nomeVendedor = QStringLiteral("VENDEDOR");
    h.codigoCaixa = QStringLiteral("1");
    h.caixaVisivel = true;
    for (int i = 0; i < kLinhas; ++i) {
        sale::SaleLine l;
        l.codigo = QString::number(i + 1);
        l.descricao = QStringLiteral("PRODUTO %1").arg(i);
        l.quantidade = 1;
        l.valorUnitario = l.valorTotal = text::Money::fromUnits(10);
        d.lines.push_back(l);
    }
    d.payments = {sale::PaymentLine(QStringLiteral("1"), QStringLiteral("Dinheiro"), QStringLiteral("500,00"),
                                    QStringLiteral("0"), QString())};
    return d;
}

// The rows of one such sale as bare statements in one transaction.
void piso(db::Database &db, int numero, int codlanc)
{
    const QDate hoje = QDate::currentDate();
    db::Transaction tx = db.begin();
    common::MovRow mov;
    mov.numero = numero;
    mov.codCaixa = 1;
    mov.codc = 1;
    mov.codfunc = 3;
    mov.condpgtp = QStringLiteral("VENDA");
    mov.datacond = mov.datamov = mov.datavenc = hoje;
    mov.datafechamento = hoje;
    mov.hora = QTime::currentTime();
    mov.dias = 30;
    mov.nomecli = QStringLiteral("CLIENTE");
    mov.status = QStringLiteral("FECHADO");
    mov.valorvenda = mov.vrZukLiq = text::Money::fromUnits(500);
    common::insertMov(tx, mov);
    tx.exec(QStringLiteral("insert into FORPGTO (NREG, ID_CONTROLE, DESCRICAO_CONTROLE, ZUK, VALOR, DATA, "
                           "ID_CONDPGTO, ORIGEM) values (:R, 1, 'Dinheiro', :N, 500, :D, 1, 'ZUK')"),
            {{"R", numero}, {"N", numero}, {"D", hoje}});
    tx.exec(QStringLiteral("insert into LANCFUNC (CodCli, NomeCli, DataLanc, Datavenc, Origem, NNOTA, NTITULO, "
                           "CPLANOCONTA, CodFunc, NOMEFUNC, ValorNota, Valor, Desconto, Acrescimo, Historico) values "
                           "(1, 'CLIENTE', :D, :D2, 'VENDAS', :N, '', '', 3, 'VENDEDOR', 500, 500, 0, 0, 'VENDA')"),
            {{"D", hoje}, {"D2", hoje}, {"N", QString::number(numero)}});
    for (int i = 0; i < kLinhas; ++i) {
        const int p = 1 + i;
        common::MovprodRow m;
        m.codlanc = codlanc + i;
        m.numero = numero;
        m.codcli = 1;
        m.codfunc = 3;
        m.codp = p;
        m.condpgto = QStringLiteral("VENDA");
        m.datamov = hoje;
        m.descricao = QStringLiteral("PRODUTO %1").arg(p);
        m.nomecli = QStringLiteral("CLIENTE");
        m.nomefunc = QStringLiteral("VENDEDOR");
        m.qtdemov = text::Money::fromUnits(1);
        m.valorunit = m.valortotal = text::Money::fromUnits(10);
        m.pcusto = text::Money::fromUnits(4);
        m.pcustoContab = text::Money::fromUnits(3);
        common::insertMovprod(tx, m);
        // The month slot by the same single statement the recording runs.
        closing::Atualizar_Historico(tx, p, 1, QStringLiteral("PRODUTO"), text::Money::fromUnits(4),
                                     text::Money::fromUnits(10), hoje);
        tx.queryRow(QStringLiteral("update PRODUTO set EST1 = EST1 - 1, exp_fvenda = :F, exportar = 1, "
                                   "DATAULTIMAVENDA = :U where CODIGO = :P returning old.EST1, new.EST1, PCUSTO, "
                                   "DESCRICAO"),
                    {{"F", hoje}, {"U", hoje}, {"P", p}});
        tx.exec(QStringLiteral("insert into ES (CodES, DataES, Tipo, EstAtual_Medio, Estoque, EstAnterior, QtdeES, "
                               "Origem, descricao, Historico, CODFunc, CODIGO, NNota, Pcusto, Pvenda) values (:P, :D, "
                               "'S', 'M', 0, 1, 1, 'V', 'PRODUTO', 'ORCAMENTO', 3, 1, :N, 4, 10)"),
                {{"P", QString::number(p)}, {"D", hoje}, {"N", numero}});
        tx.exec(QStringLiteral("update MOVPROD set CONFIRMA = '<' where CODP = :P and NUMERO = :N"),
                {{"P", p}, {"N", numero}});
    }
    tx.exec(QStringLiteral("update CLIENTES set DATACOMPRA = :D where CODIGO = 1"), {{"D", hoje}});
    tx.commit();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_GravarVenda50(benchmark::State &state)
{
    db::Database &db = *bancada().db;
    closing::Fechamento f(db);
    const sale::SaleDocument d = venda();
    // The floor's keys are negative: they never raise the highest stored keys the recording numbers above.
    int numero = -2000000, codlanc = -2000000;
    std::vector<double> tPiso, tGravar;
    int i = 0;
    for (auto _ : state) {
        double g = 0, p = 0;
        auto gravar = [&] { g = bench::segundos([&] { f.gravar(d); }); };
        auto floor = [&] { p = bench::segundos([&] { piso(db, ++numero, (codlanc += kLinhas)); }); };
        if (i++ % 2 == 0) {
            floor();
            gravar();
        } else {
            gravar();
            floor();
        }
        tPiso.push_back(p);
        tGravar.push_back(g);
        state.SetIterationTime(g);
    }
    const double mp = mediana(tPiso), mg = mediana(tGravar);
    state.counters["floor_ms"] = mp * 1000;
    state.counters["rec_ms"] = mg * 1000;
    state.counters["x_floor"] = mp > 0 ? mg / mp : 0;
}
BENCHMARK(BM_GravarVenda50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    bench::relatar({"50-line sale recorded (forced writes)",
                    {"BM_GravarVenda50", "rec_ms", 1e-3},
                    {"BM_GravarVenda50", "floor_ms", 1e-3},
                    bench::Alvo::Razao,
                    1.5,
                    0,
                    qEnvironmentVariableIsSet("TROB_BENCH_DB") ? "server" : "embedded"});
    return bench::runInTestEnvironment(argc, argv);
}

// A 50-line sale recorded end to end (the sale document to the commit, counters included) against the
// same writes sent as bare SQL in one transaction (the floor), on an embedded database created with forced
// writes on, as a shop's database runs. The ratio is reported as the counter "x_floor" of the recording.
// Built with -DTROB_BUILD_BENCH=ON; run by hand (bench_recording).
#include "BenchMain.h"
#include "closing/Fechamento.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kLinhas = 50;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Bancada()
    {
        db::ConnectParams p;
        p.path = dir.filePath(QStringLiteral("bench.fdb"));
        db = db::Database::create(p, 8192, QStringLiteral("WIN1252"), true); // forced writes on
        db->runScript(qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/db/schema.sql"));
        db->execCommitted(
            QStringLiteral("execute block as declare i integer = 0; begin while (i < 100) do begin "
                           "insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, PCUSTO, CUSTOCONTAB, EST1) values (:i + 1, "
                           "'PRODUTO ' || :i, 10, 4, 3, 1000000); i = i + 1; end end"));
        db->execCommitted(QStringLiteral("insert into FUNCION (CODIGO, NOME) values (3, 'VENDEDOR')"));
        db->execCommitted(QStringLiteral("insert into CLIENTES (CODIGO, NOME) values (1, 'CLIENTE')"));
    }
};

Bancada &bancada()
{
    static Bancada b;
    return b;
}

sale::SaleDocument venda()
{
    sale::SaleDocument d;
    auto &h = d.header;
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

double pisoSegundos = 0;

void BM_PisoSql(benchmark::State &state)
{
    db::Database &db = *bancada().db;
    const QDate hoje = QDate::currentDate();
    int numero = 900000;
    int codlanc = 900000;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ++numero;
        db::Transaction tx = db.begin();
        tx.exec(QStringLiteral("insert into MOV (NUMERO, CODC, CODFUNC, STATUS, DATAMOV, VALORVENDA) values (:N, 1, "
                               "3, 'FECHADO', :D, 500)"),
                {{"N", numero}, {"D", hoje}});
        tx.exec(QStringLiteral("insert into FORPGTO (NREG, ZUK, ID_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
                               "values (:R, :N, 1, 500, :D, 1, 'ZUK')"),
                {{"R", numero}, {"N", numero}, {"D", hoje}});
        tx.exec(QStringLiteral("insert into LANCFUNC (CodCli, DataLanc, Origem, NNOTA, Valor) values (1, :D, "
                               "'VENDAS', :N, 500)"),
                {{"D", hoje}, {"N", QString::number(numero)}});
        for (int i = 0; i < kLinhas; ++i) {
            ++codlanc;
            tx.exec(QStringLiteral("insert into MOVPROD (CODLANC, NUMERO, CODP, QTDEMOV, VALORUNIT, VALORTOTAL, "
                                   "DATAMOV) values (:C, :N, :P, 1, 10, 10, :D)"),
                    {{"C", codlanc}, {"N", numero}, {"P", i + 1}, {"D", hoje}});
            tx.exec(QStringLiteral("update HISTORIC set QTDEVENDA_1 = coalesce(QTDEVENDA_1, 0) + 1 where CODPRO = :P"),
                    {{"P", i + 1}});
            tx.queryRow(QStringLiteral("update PRODUTO set EST1 = EST1 - 1 where CODIGO = :P returning old.EST1, "
                                       "new.EST1"),
                        {{"P", i + 1}});
            tx.exec(QStringLiteral("insert into ES (CodES, DataES, Tipo, QtdeES, NNota) values (:P, :D, 'S', 1, :N)"),
                    {{"P", QString::number(i + 1)}, {"D", hoje}, {"N", numero}});
            tx.exec(QStringLiteral("update MOVPROD set CONFIRMA = '<' where CODP = :P and NUMERO = :N"),
                    {{"P", i + 1}, {"N", numero}});
        }
        tx.commit();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    pisoSegundos = total / double(state.iterations());
}
BENCHMARK(BM_PisoSql)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_GravarVenda50(benchmark::State &state)
{
    db::Database &db = *bancada().db;
    closing::Fechamento f(db);
    const sale::SaleDocument d = venda();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.gravar(d);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double media = total / double(state.iterations());
    if (pisoSegundos > 0)
        state.counters["x_floor"] = media / pisoSegundos;
}
BENCHMARK(BM_GravarVenda50)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    return bench::runInTestEnvironment(argc, argv);
}

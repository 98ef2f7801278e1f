// Import of a web order of 50 items (GravaPedido: import lock, look for the order, numbers drawn, MOV and
// 50 MOVPROD rows in one transaction) against its floor: the same rows written in one transaction with
// keys known beforehand. Built with -DTROB_BUILD_BENCH=ON; run by hand. The target is a ratio of at most
// 1.5, printed as "ratio" by the floor case.
#include "BenchMain.h"
#include "platform/db/Database.h"
#include "salesforce/GravaPedido.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kItens = 50;

struct Bancada {
    testsupport::TestDatabase tdb;
    QTemporaryDir dir;
    salesforce::TramSettings settings;
    salesforce::Log log{dir.filePath(QStringLiteral("fvenda.log"))};
    salesforce::TDM dm{settings, log};
    int proximoPedido = 500000;
    double mediaImport = 0;

    Bancada() { dm.useDatabase(tdb.db()); }

    salesforce::PedidoLinha pedido()
    {
        salesforce::PedidoLinha p;
        p.id = QString::number(++proximoPedido);
        p.codigo_usuario = QStringLiteral("4");
        p.codigo_cliente = QStringLiteral("2");
        p.razao_social = QStringLiteral("MARIA DAS GRACAS OLIVEIRA");
        p.total_desconto = QStringLiteral("0.00");
        p.total_pedido = QStringLiteral("50.00");
        return p;
    }
    static std::vector<salesforce::ItemLinha> itens()
    {
        std::vector<salesforce::ItemLinha> v;
        for (int i = 0; i < kItens; ++i) {
            salesforce::ItemLinha l;
            l.Codigo = QString::number(1 + i % 5);
            l.Descricao = QStringLiteral("ITEM %1").arg(i);
            l.qtde = QStringLiteral("1.000");
            l.valor_nominal = QStringLiteral("1.00");
            l.quantidade = text::Money::fromUnits(1);
            l.valorUnit = text::Money::fromUnits(1);
            l.totalLiquido = text::Money::fromUnits(1);
            v.push_back(l);
        }
        return v;
    }
};

Bancada &bancada()
{
    static Bancada b;
    return b;
}

void BM_ImportarPedido50(benchmark::State &state)
{
    Bancada &b = bancada();
    salesforce::GravaPedido grava(b.dm);
    const auto itens = Bancada::itens();
    const QDateTime agora = QDateTime::currentDateTime();
    for (auto _ : state)
        benchmark::DoNotOptimize(grava.gravar(b.pedido(), itens, agora));
}
BENCHMARK(BM_ImportarPedido50)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly();

// The floor: a document of 50 lines in one transaction, keys taken beforehand.
void BM_PisoUmaTransacao50(benchmark::State &state)
{
    Bancada &b = bancada();
    db::Database &db = b.tdb.db();
    const auto itens = Bancada::itens();
    for (auto _ : state) {
        state.PauseTiming();
        const int numero = int(db.generatorValue(QStringLiteral("MOV_NUMERO_GEN"))) + 1000000;
        db.setGenerator(QStringLiteral("MOV_NUMERO_GEN"), numero);
        int codlanc = 0;
        {
            const auto row = db.lookupRow(QStringLiteral("select max(CODLANC) as M from MOVPROD"));
            codlanc = row ? row->integer(QStringLiteral("M")) + 1 : 1;
        }
        state.ResumeTiming();
        db.unitOfWork([&](db::Transaction &tx) {
            tx.exec(QStringLiteral("insert into MOV (NUMERO, COD_CAIXA, NZUK_FVENDA, CODFUNC, CODC, CONDPGTP, DATAMOV, "
                                   "STATUS, VALORVENDA, NOMECLI) values (:N, 0, :P, 4, 2, 'ROMANEIO', current_date, "
                                   "'ABERTO', 50, 'MARIA DAS GRACAS OLIVEIRA')"),
                    {{"N", numero}, {"P", ++b.proximoPedido}});
            for (int i = 0; i < kItens; ++i)
                tx.exec(
                    QStringLiteral("insert into MOVPROD (CODLANC, NUMERO, CFOPPRODUTO, CODCLI, CODFUNC, CODP, "
                                   "CONDPGTO, DATAMOV, DESCMAX, DESCRICAO, NOMECLI, QTDEMOV, VALORUNIT, VALORTOTAL) "
                                   "values (:C, :N, 5102, 2, 4, :P, 'ROMANEIO', current_date, 0, :D, "
                                   "'MARIA DAS GRACAS OLIVEIRA', 1, 1, 1)"),
                    {{"C", codlanc + i},
                     {"N", numero},
                     {"P", itens[size_t(i)].Codigo.toInt()},
                     {"D", itens[size_t(i)].Descricao}});
        });
    }
}
BENCHMARK(BM_PisoUmaTransacao50)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    bench::relatar({"Tramelo import of an order of 50 items (200 orders)",
                    {"BM_ImportarPedido50"},
                    {"BM_PisoUmaTransacao50"},
                    bench::Alvo::Razao,
                    1.5});
    return bench::runInTestEnvironment(argc, argv);
}

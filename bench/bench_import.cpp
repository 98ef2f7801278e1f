// Import of a web order of 50 items (GravaPedido: import lock, look for the order, customer and product
// checks, numbers drawn, MOV, 50 MOVPROD rows and the check counter) against its floor: the same rows
// written by the same writer in one transaction with keys known beforehand (no lock, no checks, no
// counters). A second floor writes narrower rows (14 MOVPROD columns), as the first version of this
// benchmark did. Import and floors alternate, one of each per iteration in a rotating order, so the load
// of the machine weighs on all alike. The database runs with forced writes on (see bancoDemo). The
// counters are the medians and the ratios ("x_floor", "x_floor_narrow"); the target is x_floor at most
// 1.5. Built with -DTROB_BUILD_BENCH=ON; run by hand.
#include "Banco.h"
#include "BenchMain.h"
#include "common/DocumentRows.h"
#include "platform/db/Database.h"
#include "salesforce/GravaPedido.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace
{

constexpr int kItens = 50;

// The demo shop in a database with forced writes on, as a shop's database runs (every commit reaches
// the disk): embedded in a temporary folder, or on a Firebird server with TROB_BENCH_DB=host/port:/path
// (the file must not exist; the login of Banco.h).
std::unique_ptr<db::Database> bancoDemo(const QTemporaryDir &dir)
{
    const db::ConnectParams p = bench::parametros(
        qEnvironmentVariableIsSet("TROB_BENCH_DB") ? bench::nomeBanco() : dir.filePath(QStringLiteral("import.fdb")));
    auto db = db::Database::create(p, 8192, QStringLiteral("WIN1252"), true);
    db->runScript(bench::fonte() + QStringLiteral("/db/schema.sql"));
    db->runScript(bench::fonte() + QStringLiteral("/db/demo.sql"));
    return db;
}

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> banco = bancoDemo(dir);
    salesforce::TramSettings settings;
    salesforce::Log log{dir.filePath(QStringLiteral("fvenda.log"))};
    salesforce::TDM dm{settings, log};
    int proximoPedido = 500000;

    Bancada() { dm.useDatabase(*banco); }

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

// The rows of such an order, written by the shared writer with the import's values.
void pisoMesmasLinhas(db::Database &db, const std::vector<salesforce::ItemLinha> &itens, int numero, int codlanc,
                      int idPedido)
{
    const QDateTime agora = QDateTime::currentDateTime();
    db.unitOfWork([&](db::Transaction &tx) {
        common::MovRow mov;
        mov.numero = numero;
        mov.fvPedido = idPedido;
        mov.nzukFvenda = idPedido;
        mov.codfunc = 4;
        mov.codc = 2;
        mov.condpgtp = QStringLiteral("ROMANEIO");
        mov.datacond = mov.datamov = mov.datavenc = agora.date();
        mov.hora = agora.time();
        mov.nomecli = QStringLiteral("MARIA DAS GRACAS OLIVEIRA");
        mov.obs = QStringLiteral("FormaPGTO: ");
        mov.obs1 = QStringLiteral("Parcelas: ");
        mov.status = QStringLiteral("ABERTO");
        mov.valorvenda = mov.vrZukLiq = text::Money::fromUnits(50);
        mov.acrecdescont = QStringLiteral("D");
        common::insertMov(tx, mov);
        for (int i = 0; i < kItens; ++i) {
            const salesforce::ItemLinha &item = itens[size_t(i)];
            common::MovprodRow linha;
            linha.codlanc = codlanc + i;
            linha.numero = numero;
            linha.codcli = 2;
            linha.codfunc = 4;
            linha.codp = item.Codigo.toInt();
            linha.condpgto = QStringLiteral("ROMANEIO");
            linha.datamov = agora.date();
            linha.descricao = item.Descricao;
            linha.nomecli = QStringLiteral("MARIA DAS GRACAS OLIVEIRA");
            linha.qtdemov = item.quantidade;
            linha.valorunit = item.valorUnit;
            linha.valortotal = item.totalLiquido;
            common::insertMovprod(tx, linha);
        }
    });
}

// Narrower rows: the MOV row and 14 MOVPROD columns.
void pisoEstreito(db::Database &db, const std::vector<salesforce::ItemLinha> &itens, int numero, int codlanc,
                  int idPedido)
{
    db.unitOfWork([&](db::Transaction &tx) {
        tx.exec(QStringLiteral("insert into MOV (NUMERO, COD_CAIXA, NZUK_FVENDA, CODFUNC, CODC, CONDPGTP, DATAMOV, "
                               "STATUS, VALORVENDA, NOMECLI) values (:N, 0, :P, 4, 2, 'ROMANEIO', current_date, "
                               "'ABERTO', 50, 'MARIA DAS GRACAS OLIVEIRA')"),
                {{"N", numero}, {"P", idPedido}});
        for (int i = 0; i < kItens; ++i)
            tx.exec(QStringLiteral("insert into MOVPROD (CODLANC, NUMERO, CFOPPRODUTO, CODCLI, CODFUNC, CODP, "
                                   "CONDPGTO, DATAMOV, DESCMAX, DESCRICAO, NOMECLI, QTDEMOV, VALORUNIT, VALORTOTAL) "
                                   "values (:C, :N, 5102, 2, 4, :P, 'ROMANEIO', current_date, 0, :D, "
                                   "'MARIA DAS GRACAS OLIVEIRA', 1, 1, 1)"),
                    {{"C", codlanc + i},
                     {"N", numero},
                     {"P", itens[size_t(i)].Codigo.toInt()},
                     {"D", itens[size_t(i)].Descricao}});
    });
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ImportarPedido50(benchmark::State &state)
{
    Bancada &b = bancada();
    db::Database &db = *b.banco;
    salesforce::GravaPedido grava(b.dm);
    const auto itens = Bancada::itens();
    // The floors' keys are negative: they never raise the highest stored keys the import draws above;
    // their orders have ids of their own.
    int numero = -3000000, codlanc = -3000000, idPiso = 9000000;
    std::vector<double> tImport, tPiso, tEstreito;
    int i = 0;
    for (auto _ : state) {
        double t[3] = {};
        const std::function<void()> passos[3] = {
            [&] {
                const QDateTime agora = QDateTime::currentDateTime();
                t[0] = bench::segundos([&] { benchmark::DoNotOptimize(grava.gravar(b.pedido(), itens, agora)); });
            },
            [&] {
                t[1] = bench::segundos([&] { pisoMesmasLinhas(db, itens, ++numero, (codlanc += kItens), ++idPiso); });
            },
            [&] { t[2] = bench::segundos([&] { pisoEstreito(db, itens, ++numero, (codlanc += kItens), ++idPiso); }); },
        };
        for (int k = 0; k < 3; ++k)
            passos[(i + k) % 3]();
        ++i;
        tImport.push_back(t[0]);
        tPiso.push_back(t[1]);
        tEstreito.push_back(t[2]);
        state.SetIterationTime(t[0]);
    }
    const double mi = mediana(tImport), mp = mediana(tPiso), me = mediana(tEstreito);
    state.counters["import_ms"] = mi * 1000;
    state.counters["floor_ms"] = mp * 1000;
    state.counters["x_floor"] = mp > 0 ? mi / mp : 0;
    state.counters["floor_narrow_ms"] = me * 1000;
    state.counters["x_floor_narrow"] = me > 0 ? mi / me : 0;
}
BENCHMARK(BM_ImportarPedido50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

} // namespace

int main(int argc, char **argv)
{
    // The floor: the same rows written in one transaction, measured in turn with the import (its counters).
    bench::relatar({"Tramelo import of an order of 50 items (300 orders)",
                    {"BM_ImportarPedido50", "import_ms", 1e-3},
                    {"BM_ImportarPedido50", "floor_ms", 1e-3},
                    bench::Alvo::Razao,
                    1.5,
                    0,
                    bench::onde()});
    return bench::runInTestEnvironment(argc, argv);
}

#pragma once
// A generated catalogue like a shop's, shared by the sale benchmarks, the database it lives in, and the
// start of a benchmark program that prints each path's ratio to its bare SQL floor.
//
//   TROB_BENCH_PRODUTOS   products generated (default 100000; 1000000 for the large shop)
//   TROB_BENCH_DB         a database on a Firebird server (e.g. 127.0.0.1/PORT:/path/bench.fdb), or an embedded
//                         file (a plain path), kept between runs; created from db/schema.sql and db/demo.sql
//                         when missing. Unset: a private embedded copy of the demo database. With
//                         scripts/fbserver.sh:
//                           source <(bash scripts/fbserver.sh start)
//                           TROB_BENCH_DB=$TROB_FBSERVER:$TROB_FBSERVER_DATA/bench.fdb build/bench/bench_resolve
//   TROB_BENCH_USER, TROB_BENCH_PASSWORD   the server's login (default TROB_FBSERVER_USER and
//                         TROB_FBSERVER_PASSWORD, then SYSDBA and ISC_PASSWORD)
//
// The demo's switches (CONFTELA) and company row stay as they are: the benchmarks run the paths a shop
// runs. Medians of interleaved rounds: --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.
#include "Banco.h"
#include "Report.h"
#include "platform/db/Database.h"
#include "support/DbFixture.h"
#include "support/TestEnvironment.h"
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench
{

constexpr int kPrimeiroCodigo = 100001; // generated codes from here on; the demo shop keeps its own below
constexpr int kPesadoCada = 50;         // one product in 50 is weighed and sold by scale labels
constexpr int kPrimeiraBalanca = 3000;  // scale codes 3000..9999 (four digits on a layout-2 label)
constexpr int kCodigosBalanca = 7000;

inline int produtos()
{
    bool ok = false;
    const int n = qEnvironmentVariable("TROB_BENCH_PRODUTOS").toInt(&ok);
    return ok && n > 0 ? n : 100000;
}

// Product kPrimeiroCodigo + i:
// - its own barcode CODIGOBARRA "789" + i in 10 digits;
// - one in four also an extra barcode in BARRA, "780" + i in 10 digits;
// - one in kPesadoCada (i % kPesadoCada == kPesadoCada / 2, while scale codes last) weighed: unit "KG",
//   PRODUTO_PESADO_BAL "SIM", and instead of the "789" barcode its scale code in 13 digits.
inline bool pesado(int i)
{
    return i % kPesadoCada == kPesadoCada / 2 && i / kPesadoCada < kCodigosBalanca;
}
inline int codigoBalanca(int i)
{
    return kPrimeiraBalanca + i / kPesadoCada;
}
inline QString codigoBarra(int i)
{
    return QStringLiteral("789") + QString::number(i).rightJustified(10, QLatin1Char('0'));
}
inline QString barraExtra(int i)
{
    return QStringLiteral("780") + QString::number(i).rightJustified(10, QLatin1Char('0'));
}
// A layout-2 scale label of weighed product i: "2", the scale code, the price of 1,250 kg in cents (seven
// digits) and a check digit.
inline QString etiqueta(int i, double precoKg)
{
    const qint64 centavos = qRound64(precoKg * 1.25 * 100);
    return QStringLiteral("2") + QString::number(codigoBalanca(i)) +
           QString::number(centavos).rightJustified(7, QLatin1Char('0')) + QLatin1Char('0');
}
inline double precoVenda(int i)
{
    return 10 + i % 90;
}

inline void gerarCatalogo(db::Database &db, int n)
{
    // One statement generates the whole catalogue inside the server.
    db.execCommitted(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 0;\n"
            "DECLARE PESADO INTEGER;\n"
            "BEGIN\n"
            "  WHILE (I < %1) DO\n"
            "  BEGIN\n"
            "    PESADO = IIF(MOD(I, %3) = %3 / 2 AND I / %3 < %5, 1, 0);\n"
            "    INSERT INTO PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, PCUSTO, EST1, ESTMEDIO, DESATIVA,\n"
            "        DESCMAXPERMITIDO, PRECOPROMOCAO_ZUK, PRODUTO_PESADO_BAL, CODIGOBARRA, REFERENCIA,\n"
            "        VENDER_NEGATIVO, GRUPO)\n"
            "      VALUES (:I + %2, IIF(:PESADO = 1, 'PESADO ', 'ITEM ') || :I || ' MARCA ' || MOD(:I, 97),\n"
            "        IIF(:PESADO = 1, 'KG', 'UN'), 10 + MOD(:I, 90), 5, 100000, 100000, 'NAO', 5, 0,\n"
            "        IIF(:PESADO = 1, 'SIM', 'NAO'),\n"
            "        IIF(:PESADO = 1, LPAD(%4 + :I / %3, 13, '0'), '789' || LPAD(:I, 10, '0')),\n"
            "        'REF' || :I, 'NAO', 1);\n"
            "    IF (MOD(I, 4) = 0) THEN\n"
            "      INSERT INTO BARRA (codBarra, codpro) VALUES ('780' || LPAD(:I, 10, '0'), :I + %2);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(n)
            .arg(kPrimeiroCodigo)
            .arg(kPesadoCada)
            .arg(kPrimeiraBalanca)
            .arg(kCodigosBalanca));
    for (const char *ix : {"PK_PRODUTO", "IX_BARRA_CODBARRA", "IX_PRODUTO_CODIGOBARRA", "IX_PRODUTO_DESCRICAO",
                           "IX_PRODUTO_REFERENCIA", "IX_PRODUTO_EST1", "IX_PRODUTO_ESTMEDIO"})
        db.execCommitted(QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(ix)));
}

// The benchmarks' database: embedded (a private copy of the demo database) or the one TROB_BENCH_DB names
// (Banco.h), with the catalogue `gerar` makes (default gerarCatalogo). A named database keeps its catalogue
// between runs of the same size and generator (its first product described as `primeiraDescricao`).
class BenchDatabase
{
public:
    using Gerador = void (*)(db::Database &, int);
    explicit BenchDatabase(Gerador gerar = gerarCatalogo,
                           const QString &primeiraDescricao = QStringLiteral("ITEM 0 MARCA 0"))
    {
        const QString dsn = nomeBanco();
        if (dsn.isEmpty()) {
            local_ = std::make_unique<testsupport::TestDatabase>();
            db_ = &local_->db();
            gerar(*db_, produtos());
            return;
        }
        const db::ConnectParams p = parametros(dsn);
        try {
            remoto_ = db::Database::attach(p);
        } catch (const db::Error &) {
            // On a server with forced writes, as a shop's database runs; a plain file without them, as the
            // private copies.
            remoto_ = db::Database::create(p, 8192, QStringLiteral("WIN1252"), onde() == std::string("server"));
            remoto_->runScript(fonte() + QStringLiteral("/db/schema.sql"));
            remoto_->runScript(fonte() + QStringLiteral("/db/demo.sql"));
        }
        db_ = remoto_.get();
        // A catalogue of another size or generator (or none) is generated again. The count visits every
        // generated product: it also collects the old versions a previous run's updates left.
        const auto row = db_->lookupRow(QStringLiteral("select count(*) as N from PRODUTO where CODIGO >= :C"),
                                        {{"C", kPrimeiroCodigo}});
        const auto primeiro =
            db_->lookupRow(QStringLiteral("select DESCRICAO from PRODUTO where CODIGO = :C"), {{"C", kPrimeiroCodigo}});
        if (!row || row->int64(QStringLiteral("N")) != produtos() || !primeiro ||
            primeiro->text(QStringLiteral("DESCRICAO")) != primeiraDescricao) {
            db_->execCommitted(QStringLiteral("delete from BARRA where codpro >= :C"), {{"C", kPrimeiroCodigo}});
            db_->execCommitted(QStringLiteral("delete from PRODUTO where CODIGO >= :C"), {{"C", kPrimeiroCodigo}});
            gerar(*db_, produtos());
        }
        db_->clearStatementCache();
    }
    db::Database &db() { return *db_; }
    db::Database *operator->() { return db_; }
    // The database as a program names it: the embedded file, or host/port:path on the server.
    QString caminho() const { return local_ ? local_->path() : nomeBanco(); }
    static const char *onde() { return bench::onde(); }
    // Another attachment to the same database, as a program's worker thread opens its own.
    std::unique_ptr<db::Database> attachAnother() const
    {
        return local_ ? local_->attachAnother() : db::Database::attach(parametros(nomeBanco()));
    }

private:
    std::unique_ptr<testsupport::TestDatabase> local_;
    std::unique_ptr<db::Database> remoto_;
    db::Database *db_ = nullptr;
};

// Spreads the look-ups over the whole catalogue (no caching of one hot row): an index 0..n-1.
inline int nextIndex(uint64_t &state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state >> 33) % uint64_t(produtos()));
}
// The next product that is sold by unit (not weighed).
inline int nextUnidade(uint64_t &state)
{
    int i = nextIndex(state);
    while (pesado(i))
        i = nextIndex(state);
    return i;
}
// The next product sold by unit whose code a cashier types (six digits at most: a longer one reads as a
// barcode).
inline int nextCodigo(uint64_t &state)
{
    int i = nextUnidade(state);
    while (kPrimeiroCodigo + i > 999999)
        i = nextUnidade(state);
    return i;
}
// The next weighed product.
inline int nextPesado(uint64_t &state)
{
    const int pesados = std::min(kCodigosBalanca, (produtos() - kPesadoCada / 2 + kPesadoCada - 1) / kPesadoCada);
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state >> 33) % uint64_t(std::max(pesados, 1))) * kPesadoCada + kPesadoCada / 2;
}
// The next product with an extra barcode in BARRA.
inline int nextComBarra(uint64_t &state)
{
    int i = nextUnidade(state);
    while (i % 4 != 0)
        i = nextUnidade(state);
    return i;
}

// A box shown on the way (an error, a refusal) stops the benchmark with its text.
template <typename Script> bool semCaixas(benchmark::State &state, const Script &script)
{
    if (script.records().empty())
        return true;
    state.SkipWithError(("box: " + script.records().front().spec.text.toStdString()).c_str());
    return false;
}

// Which benchmark is the floor of which: the ratios printed at the end.
struct Par {
    std::string caminho, piso;
    std::string rotulo; // the row's text when it is not the path's own (a second floor of the same path)
};
inline std::vector<Par> &pares()
{
    static std::vector<Par> p;
    return p;
}
inline void comparar(const std::string &caminho, const std::string &piso, const std::string &rotulo = {})
{
    pares().push_back({caminho, piso, rotulo});
}

// The paths of the one benchmark table (Report.h) and their targets: the ratio to the floor paired by comparar.
struct RotuloCaminho {
    const char *benchmark;
    const char *caminho;
    double alvo; // 0: no target
};
constexpr RotuloCaminho kRotulos[] = {
    {"BM_ResolveCode", "code → product (resolver)", 2},
    {"BM_BuscarPV", "code → price (BuscarPV)", 0},
    {"BM_BareByCodeOne", "code → product row fetched with the execution (bare, beside execute then fetch)", 0},
    {"BM_ResolveBarra", "barcode in BARRA → product", 2},
    {"BM_ResolveCodigoBarra", "barcode in CODIGOBARRA → product", 2},
    {"BM_ResolveCodigoBarraCheckout", "barcode in CODIGOBARRA → product (checkout)", 2},
    {"BM_ResolveLabel", "scale label → product", 2},
    {"BM_ResolveLabelCheckout", "scale label → product (checkout)", 2},
    {"BM_LineByCodigoBarra", "barcode (CODIGOBARRA) → item grid line", 3},
    {"BM_LineByBarra", "barcode (BARRA) → item grid line", 3},
    {"BM_LineByCode", "typed code → item grid line (four Enters)", 0},
    {"BM_ScanCodigoBarra", "barcode (CODIGOBARRA) → checkout line", 3},
    {"BM_ScanBarra", "barcode (BARRA) → checkout line", 3},
    {"BM_ScanLabel", "scale label → checkout line", 3},
};

inline int runBenchmarks(int argc, char **argv)
{
    testsupport::setTestEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &[caminho, piso, rotulo] : pares()) {
        LinhaRelatorio l{caminho, {caminho}, {piso}};
        for (const RotuloCaminho &r : kRotulos)
            if (caminho == r.benchmark && rotulo.empty()) {
                l.caminho = r.caminho;
                l.tipo = r.alvo > 0 ? Alvo::Razao : Alvo::Nenhum;
                l.alvo = r.alvo;
            }
        if (!rotulo.empty())
            l.caminho = rotulo;
        l.produtos = produtos();
        l.onde = BenchDatabase::onde();
        relatar(l);
    }
    escreverRelatorio(reporter);
    std::printf("\n%d products, %s\n%-34s %12s %12s %8s\n", produtos(), BenchDatabase::onde(), "path", "time",
                "bare floor", "ratio");
    for (const auto &[caminho, piso, rotulo] : pares()) {
        const double t = reporter.tempo(caminho), p = reporter.tempo(piso);
        if (t <= 0 || p <= 0)
            continue;
        std::printf("%-34s %9.1f us %9.1f us %7.2fx\n", caminho.c_str(), t / 1000, p / 1000, t / p);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

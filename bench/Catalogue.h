#pragma once
// A generated catalogue of 1,000,000 products on a private database, shared by the sale benchmarks, and
// the start of a benchmark program (the private Firebird root beside the build's bench folder).
#include "platform/db/Database.h"
#include "support/DbFixture.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace bench
{

constexpr int kProdutos = 1000000;
constexpr int kPrimeiroCodigo = 100001; // codes 100001..1100000; the demo shop keeps its own below

// Product kPrimeiroCodigo + i has the barcode "789" + i in 10 digits (BARRA) and "780" + i (CODIGOBARRA).
inline void gerarCatalogo(db::Database &db)
{
    // One statement generates the whole catalogue inside the server.
    db.execCommitted(QStringLiteral("EXECUTE BLOCK AS\n"
                                    "DECLARE I INTEGER = 0;\n"
                                    "BEGIN\n"
                                    "  WHILE (I < %1) DO\n"
                                    "  BEGIN\n"
                                    "    INSERT INTO PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, PCUSTO, EST1, DESATIVA, "
                                    "DESCMAXPERMITIDO,\n"
                                    "        PRECOPROMOCAO_ZUK, PRODUTO_PESADO_BAL, CODIGOBARRA)\n"
                                    "      VALUES (:I + %2, 'PRODUTO GERADO ' || :I, 'UN', 10 + MOD(:I, 90), 5, 100, "
                                    "'NAO', 5, 0, 'NAO',\n"
                                    "        '780' || LPAD(:I, 10, '0'));\n"
                                    "    INSERT INTO BARRA (codBarra, codpro) VALUES ('789' || LPAD(:I, 10, '0'), :I "
                                    "+ %2);\n"
                                    "    I = I + 1;\n"
                                    "  END\n"
                                    "END")
                         .arg(kProdutos)
                         .arg(kPrimeiroCodigo));
    db.execCommitted(QStringLiteral("SET STATISTICS INDEX PK_PRODUTO"));
    db.execCommitted(QStringLiteral("SET STATISTICS INDEX IX_BARRA_CODBARRA"));
    db.execCommitted(QStringLiteral("SET STATISTICS INDEX IX_PRODUTO_CODIGOBARRA"));
}

// Spreads the look-ups over the whole catalogue (no caching of one hot row).
inline int nextIndex(uint64_t &state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state >> 33) % uint64_t(kProdutos - kPrimeiroCodigo)); // keeps internal codes at 6 digits
}

inline QString barcode(int i)
{
    return QStringLiteral("789") + QString::number(i).rightJustified(10, QLatin1Char('0'));
}

inline int runBenchmarks(int argc, char **argv)
{
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const std::string fbroot = (build / "fbroot").string();
    setenv("FIREBIRD", fbroot.c_str(), 0);
    setenv("FIREBIRD_LOCK", (fbroot + "/lock").c_str(), 0);
    setenv("ISC_USER", "SYSDBA", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

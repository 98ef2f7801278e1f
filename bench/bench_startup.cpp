// ZUK's start to the main window on the generated catalogue (Catalogue.h: size, embedded or server), beside
// the same start on the demo database (the floor: the start's own statements and windows without a
// catalogue; after a bulk load with empty stocks, plus the same repair run bare). Both are timed from the program's
// launch to the main window shown with its start-up done (ZUK started offscreen with TROB_EXIT_WHEN_SHOWN=1, see
// src/zuk_main.cpp), in interleaved rounds; the first start after the catalogue was generated is reported on its own.
// Target: at most 1.5 s at 1,000,000 products; the starts that repair empty stocks at most 1.5 times their floor.
//
//   TROB_BENCH_ESTOQUE_VAZIO=1  the catalogue's stocks left empty (EST1, ESTMEDIO null), as a bulk load of
//                          products may leave them: the first start repairs them, the second collects the
//                          old versions the repair left; both are reported on their own.
//
//   build/bench/bench_startup                           # 100,000 products
//   TROB_BENCH_PRODUTOS=1000000 build/bench/bench_startup
//   TROB_BENCH_RODADAS=N   rounds (default 5)
//   TROB_BENCH_DB=...      the catalogue kept in a database (Catalogue.h); on a server the floor is then the
//                          server's demo database
//                          (TROB_FBSERVER_DSN from scripts/fbserver.sh, or TROB_BENCH_DB_DEMO)
//
// Built with -DTROB_BUILD_BENCH=ON (with ZUK); run by hand.
#include "Catalogue.h"
#include "Report.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

// A station whose CONF.INI names `banco`, and ZUK's program folder (logs, its INI files).
class Estacao
{
public:
    Estacao(const QString &banco, std::string zuk) : banco_(banco), zuk_(std::move(zuk))
    {
        QDir(dir_.path()).mkpath(QStringLiteral("station"));
        QDir(dir_.path()).mkpath(QStringLiteral("program"));
        QFile conf(dir_.filePath(QStringLiteral("station/CONF.INI")));
        if (!conf.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write CONF.INI");
        conf.write(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(banco).toUtf8());
    }

    // Seconds from the launch to the main window shown; throws with ZUK's output when it does not get there.
    double iniciar() const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TROB_WINDIR"), dir_.filePath(QStringLiteral("station")));
        env.insert(QStringLiteral("TROB_PROGRAM_DIR"), dir_.filePath(QStringLiteral("program")));
        env.insert(QStringLiteral("TROB_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        env.remove(QStringLiteral("TROB_SCREENSHOT"));
        if (banco_.contains(QLatin1Char(':'))) {
            // A database on a server: the benchmarks' login (Catalogue.h).
            env.insert(QStringLiteral("ISC_USER"),
                       qEnvironmentVariable("TROB_BENCH_USER", qEnvironmentVariable("TROB_FBSERVER_USER")));
            env.insert(QStringLiteral("ISC_PASSWORD"),
                       qEnvironmentVariable("TROB_BENCH_PASSWORD", qEnvironmentVariable("TROB_FBSERVER_PASSWORD")));
        }
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer t;
        t.start();
        p.start(QString::fromStdString(zuk_), {});
        QByteArray saida;
        double s = -1;
        while (s < 0 && p.waitForReadyRead(120000)) {
            saida += p.readAllStandardOutput();
            if (saida.contains("ZUK shown after"))
                s = double(t.nsecsElapsed()) / 1e9;
        }
        if (!p.waitForFinished(60000))
            p.kill();
        if (s < 0) {
            p.waitForFinished(5000);
            const QString log = lerLogs();
            throw std::runtime_error(QStringLiteral("ZUK did not reach its main window on %1 (exit %2)\n%3%4\n%5")
                                         .arg(banco_)
                                         .arg(p.exitCode())
                                         .arg(QString::fromLocal8Bit(saida + p.readAllStandardOutput()))
                                         .arg(QString::fromLocal8Bit(p.readAllStandardError()))
                                         .arg(log)
                                         .toStdString());
        }
        return s;
    }

private:
    QString lerLogs() const
    {
        QString texto;
        const QDir d(dir_.filePath(QStringLiteral("program")));
        for (const QString &f : d.entryList({QStringLiteral("*.log"), QStringLiteral("*.txt")}, QDir::Files)) {
            QFile arq(d.filePath(f));
            if (arq.open(QIODevice::ReadOnly))
                texto += f + QStringLiteral(":\n") + QString::fromLocal8Bit(arq.readAll().right(4000));
        }
        return texto;
    }

    QTemporaryDir dir_;
    QString banco_;
    std::string zuk_;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    testsupport::setTestEnvironment();
    QCoreApplication app(argc, argv);
    const std::string zuk = qEnvironmentVariable("TROB_BUILD_DIR").toStdString() + "/src/zuk";
    const int rodadas = std::max(1, qEnvironmentVariableIntValue("TROB_BENCH_RODADAS") > 0
                                        ? qEnvironmentVariableIntValue("TROB_BENCH_RODADAS")
                                        : 5);
    try {
        QElapsedTimer t;
        t.start();
        bench::BenchDatabase catalogo;
        std::printf("catalogue: %d products ready in %.1f s (%s)\n", bench::produtos(), double(t.elapsed()) / 1000.0,
                    bench::BenchDatabase::onde());
        // TROB_BENCH_ESTOQUE_VAZIO=1: the stocks left empty, as a bulk load of products may leave them; the
        // first start then repairs them.
        const bool vazio = qEnvironmentVariableIsSet("TROB_BENCH_ESTOQUE_VAZIO");
        auto esvaziar = [&] {
            t.restart();
            catalogo->execCommitted(
                QStringLiteral("update PRODUTO set EST1 = null, ESTMEDIO = null where CODIGO >= :C"),
                {{"C", bench::kPrimeiroCodigo}});
            // A pass over every product collects the old versions: the rows as a bulk load leaves them.
            catalogo->lookupRow(QStringLiteral("select count(*) as N from PRODUTO"));
            std::printf("stocks emptied in %.1f s\n", double(t.elapsed()) / 1000.0);
        };
        if (vazio)
            esvaziar();
        // The floor's database: the demo, where the catalogue lives.
        std::unique_ptr<testsupport::TestDatabase> demoLocal;
        QString demo;
        if (bench::onde() == std::string("embedded")) {
            demoLocal = std::make_unique<testsupport::TestDatabase>();
            demo = demoLocal->path();
        } else {
            demo = qEnvironmentVariable("TROB_BENCH_DB_DEMO", qEnvironmentVariable("TROB_FBSERVER_DSN"));
            if (demo.isEmpty())
                throw std::runtime_error("TROB_BENCH_DB needs TROB_BENCH_DB_DEMO or TROB_FBSERVER_DSN (the floor)");
        }
        const Estacao grande(catalogo.caminho(), zuk), pequena(demo, zuk);

        pequena.iniciar(); // the program's files into the page cache
        const double primeira = grande.iniciar();
        std::printf("first start after the catalogue was generated: %.3f s\n", primeira);
        // After the repair of empty stocks, the next reads of those products collect their old versions.
        const double segunda = vazio ? grande.iniciar() : 0;
        if (vazio)
            std::printf("second start: %.3f s\n", segunda);
        std::vector<double> tGrande, tDemo;
        for (int r = 0; r < rodadas; ++r) {
            if (r % 2 == 0) {
                tDemo.push_back(pequena.iniciar());
                tGrande.push_back(grande.iniciar());
            } else {
                tGrande.push_back(grande.iniciar());
                tDemo.push_back(pequena.iniciar());
            }
            std::printf("  round %d: catalogue %.3f s, demo %.3f s\n", r + 1, tGrande.back(), tDemo.back());
        }
        // The floor of the repair: the same update run bare on the stocks emptied again, then once more, as the
        // second start runs it: it finds no empty row, but walks and clears the index entries of the old
        // versions the first left (what the second start pays).
        double reparo = 0, coleta = 0;
        if (vazio) {
            esvaziar();
            const QString reparar =
                QStringLiteral("update PRODUTO set EST1 = coalesce(EST1, 0), ESTMEDIO = coalesce(ESTMEDIO, 0) "
                               "where EST1 is null or ESTMEDIO is null");
            t.restart();
            catalogo->execCommitted(reparar);
            reparo = double(t.nsecsElapsed()) / 1e9;
            t.restart();
            catalogo->execCommitted(reparar);
            coleta = double(t.nsecsElapsed()) / 1e9;
            std::printf("bare repair: update %.3f s, the same update again %.3f s\n", reparo, coleta);
        }
        const double g = mediana(tGrande), d = mediana(tDemo);
        std::printf("\n%d products, %s, %d rounds: ZUK to the main window %.3f s (median; min %.3f, max %.3f), "
                    "demo %.3f s, ratio %.2fx\n",
                    bench::produtos(), bench::BenchDatabase::onde(), rodadas, g,
                    *std::min_element(tGrande.begin(), tGrande.end()),
                    *std::max_element(tGrande.begin(), tGrande.end()), d, d > 0 ? g / d : 0);

        bench::LinhaRelatorio linha{"ZUK start to the main window (offscreen)",
                                    {},
                                    {},
                                    bench::Alvo::Segundos,
                                    1.5,
                                    bench::produtos(),
                                    bench::BenchDatabase::onde()};
        bench::LinhaRelatorio primeiraLinha = linha;
        primeiraLinha.caminho = vazio ? "ZUK first start after a bulk load with empty stocks"
                                      : "ZUK first start after generating the catalogue";
        // The starts that repair a bulk load's empty stocks do an update of every empty product, which no
        // start can skip: their target is at most 1.5 times their floor, the demo's start plus the same update run
        // bare.
        bench::LinhaRelatorio linhaReparo = linha;
        linhaReparo.tipo = bench::Alvo::Razao;
        linhaReparo.alvo = 1.5;
        if (vazio) {
            primeiraLinha = linhaReparo;
            primeiraLinha.caminho = "ZUK first start after a bulk load with empty stocks (floor: the demo's start + "
                                    "the same update run bare)";
        }
        QStringList linhas{bench::linhaRelatorio(linha, g, d),
                           bench::linhaRelatorio(primeiraLinha, primeira, d + reparo)};
        if (vazio) {
            bench::LinhaRelatorio segundaLinha = linhaReparo;
            segundaLinha.caminho = "ZUK second start after that repair (floor: the demo's start + the same update "
                                   "run bare again)";
            linhas << bench::linhaRelatorio(segundaLinha, segunda, d + coleta);
        }
        bench::anexarRelatorio(linhas);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
    return 0;
}

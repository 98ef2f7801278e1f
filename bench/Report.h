#pragma once
// The rows of the one benchmark table (scripts/bench-report.sh). Each program names which of its measures
// is a path and which is that path's bare SQL floor, with the path's target; at the end of the run, when
// TROB_BENCH_REPORT names a file, one line per row is appended to it:
//
//   path|products|where|now|floor|ratio|target|met
//
// (texts ready for a markdown table: times scaled to s/ms/µs, the ratio as "2.31x", met "yes"/"NO"/"—").
// A measure is a benchmark's time (the median when rounds were repeated) or one of its counters.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench
{

// What a row's target bounds: the ratio to the floor, or the path's own time or memory.
enum class Alvo { Nenhum, Razao, Segundos, MiB };

// A measure of the run: the time of `benchmark`, or its counter `contador` times `escala` (to seconds, or
// to MiB for a memory counter).
struct Medida {
    Medida() = default;
    Medida(std::string b, std::string c = {}, double e = 1) : benchmark(std::move(b)), contador(std::move(c)), escala(e)
    {
    }
    Medida(const char *b) : benchmark(b) {}
    std::string benchmark;
    std::string contador;
    double escala = 1;
};

struct LinhaRelatorio {
    std::string caminho;
    Medida agora, piso;
    Alvo tipo = Alvo::Nenhum;
    double alvo = 0;
    int produtos = 0; // the catalogue's size, 0 when the path has none
    std::string onde = "embedded";
    double teto = 0; // with Alvo::Razao: also at most this many seconds (0: none)
};

inline std::vector<LinhaRelatorio> &linhasRelatorio()
{
    static std::vector<LinhaRelatorio> l;
    return l;
}

// Registers a row, filled from the run's results by escreverRelatorio.
inline void relatar(LinhaRelatorio l)
{
    linhasRelatorio().push_back(std::move(l));
}

// Keeps every benchmark's time (the median when rounds were repeated) and counters, and prints the console
// report as usual.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const std::string nome = r.run_name.function_name;
            const double ns = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    mediana_[nome] = ns;
                    for (const auto &[k, c] : r.counters)
                        contadorMediana_[nome][k] = c.value;
                }
            } else {
                amostras_[nome].push_back(ns);
                for (const auto &[k, c] : r.counters)
                    contadores_[nome][k].push_back(c.value);
            }
        }
    }
    // Nanoseconds; 0 when the benchmark did not run or failed.
    double tempo(const std::string &nome) const
    {
        if (const auto it = mediana_.find(nome); it != mediana_.end())
            return it->second;
        const auto it = amostras_.find(nome);
        return it == amostras_.end() ? 0 : meio(it->second);
    }
    double contador(const std::string &nome, const std::string &k) const
    {
        if (const auto it = contadorMediana_.find(nome); it != contadorMediana_.end())
            if (const auto c = it->second.find(k); c != it->second.end())
                return c->second;
        const auto it = contadores_.find(nome);
        if (it == contadores_.end())
            return 0;
        const auto c = it->second.find(k);
        return c == it->second.end() ? 0 : meio(c->second);
    }
    // Seconds (or MiB) of a measure.
    double valor(const Medida &m) const
    {
        if (m.benchmark.empty())
            return 0;
        return m.contador.empty() ? tempo(m.benchmark) / 1e9 : contador(m.benchmark, m.contador) * m.escala;
    }

private:
    static double meio(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, double> mediana_;
    std::map<std::string, std::vector<double>> amostras_;
    std::map<std::string, std::map<std::string, double>> contadorMediana_;
    std::map<std::string, std::map<std::string, std::vector<double>>> contadores_;
};

inline QString textoTempo(double s)
{
    if (s <= 0)
        return QStringLiteral("—");
    if (s >= 1)
        return QStringLiteral("%1 s").arg(s, 0, 'f', 2);
    if (s >= 1e-3)
        return QStringLiteral("%1 ms").arg(s * 1e3, 0, 'f', s >= 0.1 ? 0 : 1);
    return QStringLiteral("%1 µs").arg(s * 1e6, 0, 'f', 0);
}

inline QString textoValor(double v, Alvo tipo)
{
    if (tipo == Alvo::MiB)
        return v > 0 ? QStringLiteral("%1 MiB").arg(v, 0, 'f', 0) : QStringLiteral("—");
    return textoTempo(v);
}

// One line of the report file from values already measured (seconds, or MiB for Alvo::MiB).
inline QString linhaRelatorio(const LinhaRelatorio &l, double agora, double piso)
{
    const bool razao = agora > 0 && piso > 0;
    QString alvo = QStringLiteral("—"), cumpre = QStringLiteral("—");
    if (agora > 0) {
        switch (l.tipo) {
        case Alvo::Nenhum:
            break;
        case Alvo::Razao:
            alvo = QStringLiteral("≤ %1x").arg(l.alvo);
            if (l.teto > 0)
                alvo += QStringLiteral(", ≤ ") + textoTempo(l.teto);
            if (razao)
                cumpre = agora / piso <= l.alvo && (l.teto <= 0 || agora <= l.teto) ? QStringLiteral("yes")
                                                                                    : QStringLiteral("NO");
            break;
        case Alvo::Segundos:
        case Alvo::MiB:
            alvo = QStringLiteral("≤ ") + textoValor(l.alvo, l.tipo);
            cumpre = agora <= l.alvo ? QStringLiteral("yes") : QStringLiteral("NO");
            break;
        }
    }
    const QString produtos = l.produtos > 0 ? QLocale(QLocale::English).toString(l.produtos) : QStringLiteral("—");
    return QStringList{QString::fromStdString(l.caminho),
                       produtos,
                       QString::fromStdString(l.onde),
                       textoValor(agora, l.tipo),
                       l.tipo == Alvo::MiB ? QStringLiteral("—") : textoValor(piso, l.tipo),
                       razao && l.tipo != Alvo::MiB ? QStringLiteral("%1x").arg(agora / piso, 0, 'f', 2)
                                                    : QStringLiteral("—"),
                       alvo,
                       cumpre}
        .join(QLatin1Char('|'));
}

// Appends lines to $TROB_BENCH_REPORT (nothing when it is unset).
inline void anexarRelatorio(const QStringList &linhas)
{
    const QByteArray arquivo = qgetenv("TROB_BENCH_REPORT");
    if (arquivo.isEmpty() || linhas.isEmpty())
        return;
    if (FILE *f = std::fopen(arquivo.constData(), "a")) {
        for (const QString &l : linhas)
            std::fprintf(f, "%s\n", l.toUtf8().constData());
        std::fclose(f);
    } else {
        std::fprintf(stderr, "benchmark report: cannot append to %s\n", arquivo.constData());
    }
}

// The registered rows filled from the run's results.
inline void escreverRelatorio(const RatioReporter &r)
{
    QStringList linhas;
    for (const LinhaRelatorio &l : linhasRelatorio())
        linhas << linhaRelatorio(l, r.valor(l.agora), r.valor(l.piso));
    anexarRelatorio(linhas);
}

} // namespace bench

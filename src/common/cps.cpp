#include "common/cps.h"
#include "platform/text/Format.h"
#include <QDesktopServices>
#include <QUrl>
#include <array>
#include <cmath>

namespace common
{

namespace
{

const std::array<const char *, 12> kMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

const std::array<const char *, 10> kCentenas = {"",           "CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
                                                "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
const std::array<const char *, 10> kDezenas = {"",          "DEZ",      "VINTE",   "TRINTA",  "QUARENTA",
                                               "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const std::array<const char *, 10> kDezAUm = {"",       "ONZE",      "DOZE",      "TREZE",   "QUATORZE",
                                              "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
// "TREIS" is the spelling the printouts have always carried.
const std::array<const char *, 10> kUnidades = {"",      "UM",   "DOIS", "TREIS", "QUATRO",
                                                "CINCO", "SEIS", "SETE", "OITO",  "NOVE"};

int digitAt(const QString &s, int i)
{
    if (i < 0 || i >= s.size())
        return 0;
    const int d = s.at(i).digitValue();
    return d < 0 ? 0 : d;
}

} // namespace

QString DataExtenso(const QDate &date)
{
    const QString t = date.toString(QStringLiteral("dd/MM/yyyy"));
    const int mes = t.mid(3, 2).toInt();
    const QString nome = (mes >= 1 && mes <= 12) ? QString::fromUtf8(kMeses[mes - 1]) : QString();
    return t.mid(0, 2) + QStringLiteral(" de ") + nome + QStringLiteral(" de ") + t.mid(6, 4);
}

QString CentenaExtenso(const QString &t)
{
    const int c = digitAt(t, 0), d = digitAt(t, 1), u = digitAt(t, 2);
    const int n = c * 100 + d * 10 + u;
    if (n == 0)
        return QStringLiteral(" ");
    if (n == 100)
        return QStringLiteral("CEM ");
    QString r;
    if (c > 0)
        r += QLatin1String(kCentenas[c]) + QLatin1String(d + u > 0 ? " E " : " ");
    if (d == 1 && u > 0) {
        r += QLatin1Char(' ') + QLatin1String(kDezAUm[u]);
    } else {
        if (d > 0)
            r += QLatin1Char(' ') + QLatin1String(kDezenas[d]) + QLatin1String(u > 0 ? " E " : " ");
        r += u > 0 ? QLatin1Char(' ') + QLatin1String(kUnidades[u]) : QStringLiteral(" ");
    }
    r += QLatin1Char(' ');
    return r;
}

QString ValorExtenso(text::Money valor)
{
    if (valor.raw() <= 0)
        return QStringLiteral(" ");
    // Cents are the amount at two decimals; the words never see a float.
    const int64_t centesimos = valor.rounded(2).raw() / 100;
    const int cents = int(centesimos % 100);
    const int64_t inteiro = centesimos / 100;
    QString t = QString::number(inteiro).rightJustified(15, QLatin1Char('0'));
    t = t.right(15);

    QString result = QStringLiteral(" ");
    if (cents > 0)
        result = CentenaExtenso(QString::number(cents).rightJustified(3, QLatin1Char('0'))) +
                 QLatin1String(cents == 1 ? "CENTAVO" : "CENTAVOS");
    if (inteiro > 0)
        result = QLatin1String(inteiro == 1 ? "REAL" : " REAIS") + QLatin1String(cents > 0 ? " E" : "") + result;

    struct Grupo {
        int pos;
        const char *um;
        const char *varios;
    };
    static const Grupo grupos[] = {{12, "   ", "   "},
                                   {9, "MIL,", "MIL,"},
                                   {6, "MILHAO,", "MILHÕES,"},
                                   {3, "BILHAO,", "BILHÕES,"},
                                   {0, "TRILHÃO,", "TRILHOES,"}};
    for (const Grupo &g : grupos) {
        const QString grupo = t.mid(g.pos, 3);
        const int n = grupo.toInt();
        if (n > 0)
            result = CentenaExtenso(grupo) + QString::fromUtf8(n == 1 ? g.um : g.varios) + QLatin1Char(' ') + result;
    }
    return TiraEspacosDuplos(result);
}

bool TemMaiuscula(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); });
}

QString TiraEspacosDuplos(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char(' ') && r.endsWith(QLatin1Char(' ')))
            continue;
        r += c;
    }
    return r;
}

QString FormatarZeros(int largura, int decimais, double x)
{
    if (largura <= 0)
        return {};
    QString s = QString::number(x, 'f', std::max(0, decimais));
    s.remove(QLatin1Char(' '));
    return (Replicar(QStringLiteral("0"), largura) + s).right(largura);
}

QString Replicar(const QString &s, int n)
{
    return n <= 0 ? QString() : s.repeated(n);
}

QString GerarEspacos(int n)
{
    return Replicar(QStringLiteral(" "), n);
}

QString AlinharDireita(const QString &s, int w, QChar c)
{
    if (w <= 0)
        return {};
    return (QString(w, c) + s).right(w);
}

QString Centralizar(const QString &s, int w, QChar c)
{
    if (w <= 0)
        return {};
    const int k = (w - int(s.size())) / 2; // toward zero
    const QString pad = QString(c);
    return (Replicar(pad, k) + s + Replicar(pad, k + 2)).left(w);
}

QString CopiaEsquerda(const QString &s, int n)
{
    return n <= 0 ? QString() : s.left(n);
}

QString CopiaDireita(const QString &s, int n)
{
    return n <= 0 ? QString() : s.right(n);
}

QString DiferencaDatas(const QDateTime &a, const QDateTime &b)
{
    return text::formatGeneral(double(b.msecsTo(a)) / 86400000.0);
}

QString DiferencaDatas(const QDate &a, const QDate &b)
{
    return QString::number(b.daysTo(a));
}

bool ValidarCPFCNPJ(const QString &texto)
{
    const QString s = SoNumeros(texto);
    const bool cnpj = s.size() == 14;
    if (s.size() != 11 && !cnpj)
        return false;
    const QString base = s.left(s.size() - 2);
    int calculados[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        int soma = k == 0 ? 0 : 2 * calculados[0];
        int peso = k == 0 ? 2 : 3;
        for (int i = int(base.size()) - 1; i >= 0; --i) {
            soma += base.at(i).digitValue() * peso;
            ++peso;
            if (cnpj && peso == 10)
                peso = 2;
        }
        int dv = 11 - soma % 11;
        if (dv >= 10)
            dv = 0;
        calculados[k] = dv;
    }
    return s.at(s.size() - 2).digitValue() == calculados[0] && s.at(s.size() - 1).digitValue() == calculados[1];
}

QString SoNumeros(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString LimparValor(const QString &texto)
{
    // One pass as the cashiers' texts were always cleaned: at each position a point, then an "R", then a
    // "$" is dropped; a second point right after a dropped one stays.
    QString s = texto;
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        for (QChar alvo : {QLatin1Char('.'), QLatin1Char('R'), QLatin1Char('$')}) {
            if (i < s.size() && s.at(i) == alvo)
                s.remove(i, 1);
        }
    }
    return s.trimmed();
}

QString TrocarCaractere(const QString &s, const QString &f, const QString &r)
{
    if (f.size() != 1)
        return s;
    QString out = s;
    return out.replace(f.at(0), r);
}

void AbrirArquivo(const QString &arquivo)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

} // namespace common

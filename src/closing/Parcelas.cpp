#include "closing/Parcelas.h"
#include "platform/text/Format.h"
#include <cstdlib>

namespace closing
{

namespace
{

// `total` / n on the fourth decimal, halves to the even neighbour.
text::Money dividir(text::Money total, int n)
{
    const int64_t raw = total.raw();
    int64_t q = raw / n;
    const int64_t r = raw % n;
    const int64_t twice = 2 * std::llabs(r);
    if (twice > n || (twice == n && (q % 2) != 0))
        q += raw < 0 ? -1 : 1;
    return text::Money::fromRaw(q);
}

// Decimal comma and no trailing zeros: 33.34 reads "33,34", 33.40 reads "33,4", 12 reads "12".
QString valorSimples(text::Money v)
{
    const int64_t raw = v.raw();
    const uint64_t a = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    QString s = QString::number(a / 10000);
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QChar(u'0'));
    while (frac.endsWith(QChar(u'0')))
        frac.chop(1);
    if (!frac.isEmpty())
        s += QChar(u',') + frac;
    return (raw < 0 ? QStringLiteral("-") : QString()) + s;
}

std::optional<int> quantidadeValida(const QString &texto)
{
    const auto q = text::parseInteger(texto.trimmed());
    if (!q || *q < 1 || *q > 999)
        return std::nullopt;
    return int(*q);
}

QString avisoQuantidade(const QString &texto)
{
    return QStringLiteral("Quantidade \"%1\" inválida: informe um número inteiro de 1 a 999, VERIFIQUE!")
        .arg(texto.trimmed());
}

// The due date with its day replaced by `dia`: the built text and, when it is a date, the date.
std::pair<QString, std::optional<QDate>> comDia(QDate vencimento, int dia)
{
    const QString texto = QStringLiteral("%1/%2").arg(dia, 2, 10, QChar(u'0')).arg(vencimento.toString(u"MM/yyyy"));
    return {texto, text::parseDate(texto)};
}

// Rows of `total` in n parts due today + k * intervalo (k = 1 .. n), with the last absorbing the
// rounding. `numero`: the first column (days from today for instalments, nothing for cheques).
Geracao gerar(text::Money total, int n, int intervalo, std::optional<int> dia, QDate hoje, bool comDias)
{
    Geracao g;
    g.linhas.resize(size_t(n));
    const text::Money parte = dividir(total, n);
    for (int k = 1; k <= n; ++k) {
        QDate venc = hoje.addDays(qint64(k) * intervalo);
        if (dia) {
            const auto [texto, data] = comDia(venc, *dia);
            if (!data) {
                g.aviso = QStringLiteral("Data ") + texto + QStringLiteral(" não é válida, VERIFIQUE!");
                return g;
            }
            venc = *data;
        }
        LinhaParcela &l = g.linhas[size_t(k - 1)];
        l.dias = comDias ? QString::number(hoje.daysTo(venc)) : QString();
        l.data = text::formatDate(venc);
        l.valor = formatarValor(parte);
    }
    const text::Money soma = *somaValores(g.linhas);
    if (formatarValor(soma) != formatarValor(total)) {
        LinhaParcela &ultima = g.linhas.back();
        ultima.valor = valorSimples(*lerValor(ultima.valor) + (total - soma));
    }
    g.totalParcelas = formatarValor(*somaValores(g.linhas));
    return g;
}

} // namespace

QString formatarValor(text::Money v)
{
    return text::formatFloat(u"####0.00", v);
}

std::optional<text::Money> lerValor(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (!t.contains(QChar(u',')))
        t.replace(QChar(u'.'), QChar(u','));
    return text::parseAmount(t);
}

Geracao GeraParcelas(text::Money totalAPrazo, const QString &quantidade, const QString &diaPadrao, int diasPrazo,
                     QDate hoje)
{
    Geracao g;
    std::optional<int> dia;
    if (!diaPadrao.trimmed().isEmpty()) {
        const auto d = text::parseInteger(diaPadrao.trimmed());
        if (!d || *d < 0 || *d > 99) {
            g.aviso = QStringLiteral("Dia não é válido, VERIFIQUE!");
            return g;
        }
        dia = int(*d);
    }
    const int intervalo = diasPrazo == 0 ? 30 : diasPrazo;
    const auto n = quantidadeValida(quantidade);
    if (!n) {
        g.aviso = avisoQuantidade(quantidade);
        return g;
    }
    if (*n == 1) {
        // One instalment: always a month ahead; its days are the days to that date.
        QDate venc = hoje.addDays(30);
        if (dia) {
            const auto data = comDia(venc, *dia).second;
            if (!data) {
                g.aviso = QStringLiteral("Data não é válida, VERIFIQUE!");
                return g;
            }
            venc = *data;
        }
        g.linhas.push_back({QString::number(hoje.daysTo(venc)), text::formatDate(venc), formatarValor(totalAPrazo)});
        g.totalParcelas = formatarValor(totalAPrazo);
        return g;
    }
    return gerar(totalAPrazo, *n, intervalo, dia, hoje, true);
}

Geracao GeraParcelas_Cheque(text::Money totalCheque, const QString &quantidade, QDate hoje)
{
    const auto n = quantidadeValida(quantidade);
    if (!n) {
        Geracao g;
        g.aviso = avisoQuantidade(quantidade);
        return g;
    }
    if (*n == 1) {
        Geracao g;
        g.linhas.push_back({QString(), text::formatDate(hoje.addDays(30)), formatarValor(totalCheque)});
        g.totalParcelas = formatarValor(totalCheque);
        return g;
    }
    return gerar(totalCheque, *n, 30, std::nullopt, hoje, false);
}

std::optional<text::Money> somaValores(const std::vector<LinhaParcela> &linhas)
{
    text::Money soma;
    for (const LinhaParcela &l : linhas) {
        if (l.valor.trimmed().isEmpty())
            continue;
        const auto v = lerValor(l.valor);
        if (!v)
            return std::nullopt;
        soma += *v;
    }
    return soma;
}

bool Validar_Data(const QString &data)
{
    return text::parseDate(data).has_value();
}

bool Validar_Data_Futura(const QString &data, QDate hoje)
{
    const auto d = text::parseDate(data);
    return d && *d >= hoje;
}

bool Validar_DataVenc_repetida(const std::vector<LinhaParcela> &linhas, const QString &data)
{
    int vezes = 0;
    for (const LinhaParcela &l : linhas)
        if (l.data == data)
            ++vezes;
    return vezes <= 1;
}

FecharDecisao verificarFechar(const FecharEntrada &e)
{
    FecharDecisao d;
    const bool temParcelas = e.parcelasNaLinha && !e.totalAPrazo.isZero();
    if (temParcelas && e.totalParcelas.trimmed() == QLatin1String("0,00")) {
        d.aviso = QStringLiteral("Parcelas não encotrado, verifique!");
        d.naParcelas = true;
        return d;
    }
    if (temParcelas) {
        d.naParcelas = true;
        for (const LinhaParcela &l : e.parcelas) {
            if (!Validar_DataVenc_repetida(e.parcelas, l.data)) {
                d.aviso = QStringLiteral("Data Venc. repetida  ") + l.data + QStringLiteral(", VERIFIQUE!");
                return d;
            }
            if (!Validar_Data_Futura(l.data, e.hoje)) {
                d.aviso = QStringLiteral("Data Venc. menor data do dia  ") + l.data + QStringLiteral(", VERIFIQUE!");
                return d;
            }
            if (!Validar_Data(l.data)) {
                d.aviso = QStringLiteral("Data inválida ") + l.data + QStringLiteral(", verifique!");
                d.restaurarTotais = true;
                return d;
            }
            if (!l.valor.trimmed().isEmpty() && !lerValor(l.valor)) {
                d.aviso = QStringLiteral("Valor inválido ") + l.valor + QStringLiteral(", verifique!");
                return d;
            }
        }
        const auto soma = somaValores(e.parcelas);
        if (!soma || formatarValor(*soma) != formatarValor(e.totalAPrazo)) {
            d.aviso = QStringLiteral("O Total das Parcelas diferente do Total do Aprazo, VERIFIQUE!");
            d.caixa = true;
            return d;
        }
        d.naParcelas = false;
    }
    if (e.totalCheque > text::Money()) {
        if (e.totalParcelasCheque.trimmed() == QLatin1String("0,00")) {
            d.passo = FecharDecisao::AbrirCheque;
            return d;
        }
        for (const LinhaParcela &l : e.cheques) {
            if (!Validar_Data(l.data)) {
                d.aviso = QStringLiteral("Data inválida ") + l.data + QStringLiteral(", verifique!");
                return d;
            }
            if (!lerValor(l.valor)) {
                d.aviso = QStringLiteral("Valor inválido \"") + l.valor + QStringLiteral("\" no cheque, verifique!");
                return d;
            }
        }
        const auto soma = somaValores(e.cheques);
        if (!soma || formatarValor(*soma) != formatarValor(e.totalCheque)) {
            d.aviso = QStringLiteral("O Total dos Cheques diferente do Total do(s) Cheque(s), VERIFIQUE!");
            d.caixa = true;
            return d;
        }
    }
    d.passo = FecharDecisao::Gravar;
    return d;
}

std::vector<sale::Instalment> parcelasDaGrade(const std::vector<LinhaParcela> &linhas)
{
    std::vector<sale::Instalment> out;
    for (const LinhaParcela &l : linhas) {
        sale::Instalment p;
        p.dias = int(text::parseInteger(l.dias.trimmed()).value_or(0));
        p.vencimento = text::parseDate(l.data).value_or(QDate());
        const auto v = lerValor(l.valor);
        p.valor = v.value_or(text::Money());
        p.valorVazio = !v;
        out.push_back(p);
    }
    return out;
}

std::vector<sale::Cheque> chequesDaGrade(const std::vector<LinhaParcela> &linhas)
{
    std::vector<sale::Cheque> out;
    for (const LinhaParcela &l : linhas)
        out.push_back({l.dias, text::parseDate(l.data).value_or(QDate()), lerValor(l.valor).value_or(text::Money())});
    return out;
}

} // namespace closing

#include "sale/CheckoutText.h"
#include "platform/text/Format.h"
#include "sale/EntryText.h"
#include "sale/ItemTotals.h"
#include "sale/LimiteLinha.h"

namespace sale
{

namespace
{

bool letraNaSegunda(const QString &t)
{
    return t.size() > 1 && t.at(1) >= QLatin1Char('A') && t.at(1) <= QLatin1Char('Z');
}

} // namespace

LeituraCaixa lerTextoCaixa(const QString &texto, const QString &quantidadeCampo, const OpcoesCaixa &opcoes)
{
    using Tipo = LeituraCaixa::Tipo;
    LeituraCaixa r;
    QString t = texto.trimmed().toUpper();
    if (t.isEmpty() || t.startsWith(QLatin1Char('!')))
        return r;
    try {
        const int estrela = t.indexOf(QLatin1Char('*'));
        if (estrela >= 0) {
            r.quantidade = quantidadeDoPrefixo(t.left(estrela));
            r.quantidadeInformada = true;
            r.quantidadeCampo = text::formatGeneral(r.quantidade);
            t = t.mid(estrela + 1, 20).trimmed();
            // The fraction rule needs the product: without a numeric code the prefix is refused.
            if (opcoes.fracoes)
                zeros13(t);
        }
        if (t.isEmpty()) {
            r.tipo = r.quantidadeInformada ? Tipo::SoQuantidade : Tipo::Vazio;
            return r;
        }
        if (opcoes.quantidadePreco && t.startsWith(QLatin1String("PQ")) && t.size() > 2) {
            r.pq = true;
            t = t.mid(2).trimmed();
        }
        if (letraNaSegunda(t)) {
            r.tipo = Tipo::Busca;
            r.texto = t;
            return r;
        }
        if (!r.quantidadeInformada) {
            QString q = quantidadeCampo.trimmed();
            q.replace(QLatin1Char('.'), QLatin1Char(','));
            r.quantidade = lerDigitadoOuErro(q.isEmpty() ? QStringLiteral("1") : q);
        }
        r.texto = t;
        r.etiquetaPossivel = t.size() == 13 && t.startsWith(QLatin1Char('2'));
        if (r.quantidade <= 0 && !r.etiquetaPossivel) {
            r.tipo = Tipo::Recusado;
            r.mensagem = QStringLiteral("Quantidade inválida (%1): informe uma quantidade maior que zero.")
                             .arg(text::formatGeneral(r.quantidade));
            return r;
        }
        if (const QString limite = quantidadeForaDoLimite(r.quantidade); !limite.isEmpty()) {
            r.tipo = Tipo::Recusado;
            r.mensagem = limite;
            return r;
        }
        const PrefixoQuantidade p = lerPrefixo(t);
        r.codigo13 = zeros13(t.at(0).isDigit() ? p.parteCodigo : QStringLiteral("0"));
        r.tipo = Tipo::Codigo;
    } catch (const text::ConversionError &e) {
        r.tipo = Tipo::Erro;
        r.mensagem = e.text();
    }
    return r;
}

} // namespace sale

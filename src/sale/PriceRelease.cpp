#include "sale/PriceRelease.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/ItemTotals.h"

namespace sale
{

namespace
{

QString preco2(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

} // namespace

AvaliacaoPreco avaliarPrecoDigitado(text::Money digitado, text::Money referencia, text::Money precoPromocao,
                                    const QDate &promoIni, const QDate &promoFim, const QDate &hoje,
                                    text::Money descPermitido, const SaleSwitches &sw)
{
    AvaliacaoPreco a;
    a.preco = digitado;
    if (digitado >= referencia)
        return a;
    if (precoPromocao > text::Money() && PriceRule::promocaoVigente(promoIni, promoFim, hoje)) {
        a.decisao = AvaliacaoPreco::Decisao::Promocao;
        a.preco = precoPromocao;
        return a;
    }
    a.valorDesc = referencia - digitado;
    if (referencia <= text::Money()) {
        // No percent of a reference of 0 or less: only the supervisor may release such a price.
        a.decisao = AvaliacaoPreco::Decisao::PedirSenha;
        return a;
    }
    a.percDesc =
        text::Money::fromDouble(a.valorDesc.toDouble() / referencia.toDouble() * 100.0, text::Rounding::HalfEven);
    const bool aceita = sw.isSim(QStringLiteral("ACEITAR_PV_MENOR")) && a.percDesc <= descPermitido;
    if (!aceita) {
        a.decisao = AvaliacaoPreco::Decisao::PedirSenha;
        a.descontoMaiorQuePermitido = sw.isSim(QStringLiteral("ACEITAR_PV_MENOR"));
        return a;
    }
    a.decisao = AvaliacaoPreco::Decisao::DescontoAceito;
    if (!sw.isNao(QStringLiteral("COLOC_PERC_DESC"))) {
        a.preco = referencia;
        a.levarPercentual = true;
    }
    return a;
}

bool precoLiberadoMantido(const QString &marca, const QString &precoLiberado, double digitado)
{
    if (marca.trimmed() != QLatin1String("LB"))
        return false;
    const auto liberado = lerDigitado(precoLiberado);
    return liberado && text::Money::fromDouble(*liberado) == text::Money::fromDouble(digitado);
}

QString totalLinha(const QString &quantidade, const QString &preco, const QString &desconto)
{
    const double q = lerDigitadoOuErro(quantidade);
    const double p = lerDigitadoOuErro(preco);
    const double perc = text::toDouble(desconto, text::EmptyText::IsZero);
    const double bruto = q * p;
    return text::formatFloat(u"####0.00", bruto - bruto * perc / 100.0);
}

void LiberacaoPreco::entrar(int linhaGrade, const LinhaPreco &antes)
{
    descLiberado_ = QStringLiteral("N");
    linhaGrade_ = linhaGrade;
    antes_ = antes;
}

QString LiberacaoPreco::senhaSupervisor()
{
    const auto row = db_.lookupRow(QStringLiteral("select first 1 SAltPrecoTelaVendar from PWSUPER"));
    return row ? row->text(QStringLiteral("SALTPRECOTELAVENDAR")) : QString();
}

bool LiberacaoPreco::senhaConfere(const QString &armazenada, const QString &digitada)
{
    // An empty stored password releases nothing: without a configured password nobody can release.
    if (armazenada.trimmed().isEmpty())
        return false;
    return digitada == armazenada; // exactly as stored, blanks included
}

ResultadoLiberacao LiberacaoPreco::restaurar(ResultadoLiberacao::Tipo tipo, const LinhaPreco &atual, const Contexto &c)
{
    // Back to the line before the typed change: the rule's price for its code and quantity and the
    // discount it had, with the total worked out again.
    ResultadoLiberacao r;
    r.tipo = tipo;
    r.linhaGrade = linhaGrade_;
    r.linha = atual;
    const text::Money preco = rule_.BuscarPV(atual.codigo, atual.quantidade, c.settings).preco;
    r.linha.preco = preco2(preco);
    r.linha.desconto = antes_.codigo == atual.codigo ? antes_.desconto : QString();
    r.linha.marca = antes_.codigo == atual.codigo ? antes_.marca : QString();
    r.linha.total = totalLinha(r.linha.quantidade, r.linha.preco, r.linha.desconto);
    r.precoReferencia = r.linha.preco;
    r.colunaGrade = c.layout == QLatin1String("CAB") ? -1 : 3;
    return r;
}

ResultadoLiberacao LiberacaoPreco::confirmar(const QString &senha, const LinhaPreco &atual, const Contexto &c)
{
    const bool cab = c.layout == QLatin1String("CAB");
    ResultadoLiberacao r;
    r.linhaGrade = linhaGrade_;
    r.linha = atual;
    if (cab && atual.quantidade.trimmed().isEmpty()) {
        r.tipo = ResultadoLiberacao::Tipo::QuantidadeVazia;
        r.mensagem = SaleMessage::warning(QStringLiteral("Qtde no item não foi informado!"));
        return r;
    }

    if (senha.trimmed().isEmpty()) {
        r.tipo = ResultadoLiberacao::Tipo::Desistiu;
        const QString preco = preco2(rule_.BuscarPV(atual.codigo, atual.quantidade, c.settings).preco);
        r.linha.preco = preco;
        r.precoReferencia = preco;
        r.precoPromocao = preco;
        if (c.modoDescCliente == QLatin1String("S")) {
            if (c.descGrupoCliente > text::Money())
                r.linha.desconto = text::formatFloat(u"####0", c.descGrupoCliente);
            r.colunaGrade = cab ? -1 : 4;
        } else {
            r.linha.desconto.clear();
            r.colunaGrade = cab ? -1 : 3;
        }
        r.linha.total = totalLinha(r.linha.quantidade, r.linha.preco, r.linha.desconto);
        return r;
    }

    const QString armazenada = senhaSupervisor();
    if (armazenada.trimmed().isEmpty()) {
        r = restaurar(ResultadoLiberacao::Tipo::SemSenhaConfigurada, atual, c);
        r.mensagem = SaleMessage::warning(
            QStringLiteral("Senha de liberação de preço não cadastrada. Liberação não permitida, VERIFIQUE!"));
        return r;
    }
    if (!senhaConfere(armazenada, senha)) {
        r = restaurar(ResultadoLiberacao::Tipo::SenhaErrada, atual, c);
        r.mensagem = SaleMessage::warning(QStringLiteral("Senha não Confere. Verifique!"));
        return r;
    }

    r.tipo = ResultadoLiberacao::Tipo::Liberada;
    // The grid's discount step follows and takes the discount off; the panel shows the net total at once.
    r.linha.total = totalLinha(atual.quantidade, atual.preco, cab ? atual.desconto : QString());
    r.linha.marca = QStringLiteral("LB");
    r.colunaGrade = cab ? -1 : 4;
    descLiberado_ = QStringLiteral("S");
    r.descLiberado = descLiberado_;
    return r;
}

} // namespace sale

#include "sale/QuantidadePreco.h"
#include "platform/text/Format.h"
#include "sale/ItemTotals.h"
#include "sale/SaleSession.h"

namespace sale
{

namespace
{

QString valor2Texto(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

QDate data(const QString &t)
{
    return text::parseDate(t).value_or(QDate());
}

const QString kPendente = QStringLiteral("O preço abaixo do preço de venda precisa da senha de liberação. Digite a "
                                         "senha do supervisor, ou Enter com a senha vazia para voltar ao preço de "
                                         "venda.");

} // namespace

QuantidadePreco::QuantidadePreco(db::Database &db, PriceRule &rule, SaleSession &sessao, SaleSettings settings)
    : db_(db), rule_(rule), sessao_(sessao), settings_(std::move(settings))
{
}

void QuantidadePreco::abrir(const QString &codigo, double quantidade, text::Money valor)
{
    codigo_ = codigo;
    sessao_.vCodigo = codigo;
    referencia_ = valor;
    EdtQuant = text::formatGeneral(quantidade);
    EdtValorUnitario = text::formatGeneral(valor.toDouble());
    pendente_ = false;
    aprovado_.reset();
    liberado_ = false;
}

std::optional<text::Money> QuantidadePreco::precoDigitado() const
{
    QString t = EdtValorUnitario.trimmed();
    if (t.size() < 8)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        t.remove(QLatin1Char('.'));
    return text::parseAmount(t);
}

text::Money QuantidadePreco::precoRegra()
{
    QString q = EdtQuant.trimmed();
    q.replace(QLatin1Char('.'), QLatin1Char(','));
    const auto qtd = text::parseAmount(q);
    return rule_.BuscarPV(codigo_, qtd ? text::formatGeneral(qtd->toDouble()) : QString(), settings_).preco;
}

QuantidadePreco::Passo QuantidadePreco::sairPreco()
{
    Passo p;
    auto &v = sessao_;
    const QString promo = rule_.Buscar_Result_Parametro(QStringLiteral("PRECOPROMOCAO_ZUK"), codigo_);
    v.vPrecoPromocao = promo.trimmed().isEmpty() ? QStringLiteral("0") : promo;
    const auto digitado = precoDigitado();
    if (!digitado)
        return p; // the confirmation reports a text that is not a number
    referencia_ = precoRegra();
    v.vPrecoReferencia = valor2Texto(referencia_);
    if (*digitado >= referencia_ || (aprovado_ && *aprovado_ == *digitado))
        return p;
    const text::Money promocao = text::parseAmount(v.vPrecoPromocao, text::EmptyText::IsZero).value_or(text::Money());
    const text::Money permitido = rule_.Buscar_DescPermit(codigo_, QString(), settings_).percentual;
    const AvaliacaoPreco a =
        avaliarPrecoDigitado(*digitado, referencia_, promocao, data(v.vDataPromoIni), data(v.vDataPromoFim),
                             settings_.today(), permitido, settings_.switches);
    v.vDescPermitido = permitido.toDouble();
    v.vValorDescItem = a.valorDesc;
    v.vPercDescItem = a.percDesc;
    switch (a.decisao) {
    case AvaliacaoPreco::Decisao::Aceito:
        break;
    case AvaliacaoPreco::Decisao::Promocao:
        v.vPrecoDigitado = text::Money();
        EdtValorUnitario = valor2Texto(a.preco);
        aprovado_ = a.preco;
        break;
    case AvaliacaoPreco::Decisao::DescontoAceito:
        v.vPrecoDigitado = *digitado;
        EdtValorUnitario = text::formatFloat(u"#,##0.000", a.preco);
        aprovado_ = a.preco;
        break;
    case AvaliacaoPreco::Decisao::PedirSenha:
        v.vPrecoDigitado = *digitado;
        if (a.descontoMaiorQuePermitido)
            p.mensagem = SaleMessage::error(QStringLiteral("Desconto maior que permitido"), QStringLiteral("Alerta"));
        pendente_ = true;
        p.abrirLiberacao = true;
        break;
    }
    return p;
}

QuantidadePreco::Passo QuantidadePreco::senha(const QString &senha)
{
    Passo p;
    auto &v = sessao_;
    // Back to a price that needs no release: the price rule's price for the code and the quantity.
    auto voltar = [&] {
        pendente_ = false;
        aprovado_.reset();
        p.fecharLiberacao = true;
        referencia_ = precoRegra();
        EdtValorUnitario = valor2Texto(referencia_);
        v.vPrecoReferencia = EdtValorUnitario;
        v.vPrecoPromocao = EdtValorUnitario;
    };
    if (senha.isEmpty()) {
        voltar();
        return p;
    }
    const QString armazenada = LiberacaoPreco(db_, rule_).senhaSupervisor();
    if (armazenada.trimmed().isEmpty() || !LiberacaoPreco::senhaConfere(armazenada, senha)) {
        p.mensagem = armazenada.trimmed().isEmpty()
                         ? SaleMessage::warning(QStringLiteral(
                               "Senha de liberação de preço não cadastrada. Liberação não permitida, VERIFIQUE!"))
                         : SaleMessage::warning(QStringLiteral("Senha não Confere. Verifique!"));
        // The lower price is undone; the panel stays for another try.
        desfazerPrecoMenor();
        p.senhaRecusada = true;
        return p;
    }
    // Released: the typed lower price stands.
    const auto preco = precoDigitado();
    pendente_ = false;
    aprovado_ = preco;
    const double q = lerDigitado(EdtQuant).value_or(0);
    v.vQtdeItem = q;
    v.vPrecoUnit = preco ? preco->toDouble() : 0;
    v.vTotalItem = q * v.vPrecoUnit;
    return p;
}

void QuantidadePreco::desfazerPrecoMenor()
{
    auto &v = sessao_;
    pendente_ = false;
    aprovado_.reset();
    const auto produto = rule_.produto(PriceRule::codigoProduto(codigo_));
    if (produto && produto->precoPromocao > text::Money()) {
        const QDate hoje = settings_.today();
        v.vDataPromoIni = produto->dataPromoIni.isValid() ? text::formatDate(produto->dataPromoIni) : QString();
        v.vDataPromoFim = text::formatDate(produto->dataPromoFim.isValid() ? produto->dataPromoFim : hoje.addDays(1));
        if (PriceRule::promocaoVigente(produto->dataPromoIni, produto->dataPromoFim, hoje)) {
            EdtValorUnitario = valor2Texto(produto->precoPromocao);
            v.vPrecoReferencia = text::formatFloat(u"####0.000", produto->precoPromocao);
            return;
        }
    }
    EdtValorUnitario = rule_.Buscar_PVENDA(codigo_);
}

bool QuantidadePreco::confirmar(std::optional<SaleMessage> *mensagem)
{
    auto recusar = [&](const QString &t) {
        if (mensagem)
            *mensagem = SaleMessage::aviso(t);
        return false;
    };
    if (pendente_)
        return recusar(kPendente);
    const auto preco = precoDigitado();
    if (!preco)
        return recusar(QStringLiteral("'%1' não é um valor numérico válido").arg(EdtValorUnitario));
    QString q = EdtQuant.trimmed();
    if (q.isEmpty())
        q = QStringLiteral("0");
    q.replace(QLatin1Char('.'), QLatin1Char(','));
    const auto qtd = text::parseDouble(q);
    if (!qtd)
        return recusar(QStringLiteral("'%1' não é um valor numérico válido").arg(EdtQuant));
    // A price typed and confirmed without leaving its field is checked here.
    if (*preco < referencia_ && !(aprovado_ && *aprovado_ == *preco)) {
        const Passo p = sairPreco();
        if (pendente_) {
            if (mensagem)
                *mensagem = p.mensagem ? p.mensagem : SaleMessage::aviso(kPendente);
            return false;
        }
    }
    const auto finalPreco = precoDigitado();
    quantidade_ = *qtd;
    valor_ = finalPreco.value_or(*preco);
    liberado_ = valor_ < referencia_ && aprovado_ && *aprovado_ == valor_;
    return true;
}

} // namespace sale

#include "salesforce/PedidoGrade.h"

#include "platform/text/Format.h"
#include "salesforce/JsonText.h"

#include <QRegularExpression>

namespace salesforce
{

const std::array<const char *, kColunasPedido> kCabecalhoPedidos = {
    " Pedido",     " CodFunc.", " Cod.Cliente",  " Nome do CLiente", " Total Desconto",
    " Forma Pgto", " Parcelas", " Total Pedido", " Data do Envio",   " Imp"};
const std::array<int, kColunasPedido> kLarguraPedidos = {62, 49, 75, 246, 93, 84, 68, 79, 143, 64};
const std::array<const char *, kColunasItem> kCabecalhoItens = {"Pedido", "codigo",   "Descriçao",    "Qtde",
                                                                "Valor",  "Desconto", "Total_Liquido"};
const std::array<int, kColunasItem> kLarguraItens = {62, 85, 282, 74, 93, 84, 83};

namespace
{

// The text of a member: a string decoded, a number as written, null or missing as empty.
QString membro(const Json &obj, const char *key)
{
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return {};
    return jsonValueText(*it);
}

template <typename Linha, typename F> Leitura<Linha> lerObjetos(const QString &resposta, F &&linha)
{
    Leitura<Linha> r;
    const auto json = parseJson(resposta);
    if (!json) {
        r.erro =
            resposta.trimmed().isEmpty() ? QStringLiteral("resposta vazia") : QStringLiteral("resposta não é JSON");
        return r;
    }
    r.ok = true;
    auto um = [&](const Json &obj) {
        // An empty object is no order and no item (a list that ends in "{}" has no extra line).
        if (obj.is_object() && !obj.empty())
            r.linhas.push_back(linha(obj));
    };
    if (json->is_array()) {
        for (const Json &obj : *json)
            um(obj);
    } else {
        um(*json);
    }
    return r;
}

// A quantity or an amount of the service as the programs show numbers (decimal comma, thousands point); a
// text that is not a number stays as received, so that nothing the service sent is hidden.
QString numero(const QString &texto, const char16_t *mascara)
{
    if (texto.trimmed().isEmpty())
        return texto;
    const auto v = lerDecimal(texto);
    return v ? text::formatFloat(mascara, *v) : texto;
}

QString valor(const QString &texto)
{
    return numero(texto, u"#,##0.00");
}

} // namespace

QString PedidoLinha::coluna(int c) const
{
    switch (c) {
    case 0:
        return id;
    case 1:
        return codigo_usuario;
    case 2:
        return codigo_cliente;
    case 3:
        return razao_social;
    case 4:
        return valor(total_desconto);
    case 5:
        return DescForpgto;
    case 6:
        return DescParcela;
    case 7:
        return valor(total_pedido);
    case 8:
        return datahora;
    case 9:
        return imp;
    default:
        return {};
    }
}

QString ItemLinha::coluna(int c) const
{
    switch (c) {
    case 0:
        return Pedido;
    case 1:
        return Codigo;
    case 2:
        return Descricao;
    case 3:
        return numero(qtde, u"#,##0.000");
    case 4:
        return valor(valor_nominal);
    case 5:
        return text::formatFloat(u"###0.00", percentual);
    case 6:
        return valor(Total_liquido);
    default:
        return {};
    }
}

std::optional<text::Money> lerDecimal(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return text::Money();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    QString comVirgula = t;
    comVirgula.replace(QLatin1Char('.'), QLatin1Char(','));
    if (comVirgula.endsWith(QLatin1Char(',')))
        comVirgula.chop(1);
    return text::parseAmount(comVirgula);
}

Leitura<PedidoLinha> lerPedidos(const QString &resposta)
{
    return lerObjetos<PedidoLinha>(resposta, [](const Json &o) {
        PedidoLinha p;
        p.id = membro(o, "id").trimmed();
        p.codigo_usuario = membro(o, "codigo_usuario");
        p.codigo_cliente = membro(o, "codigo_cliente");
        p.razao_social = membro(o, "razao_social");
        p.total_pedido = membro(o, "total_pedido");
        p.total_desconto = membro(o, "total_desconto");
        p.DescForpgto = membro(o, "DescForpgto");
        p.DescParcela = membro(o, "DescParcela");
        p.datahora = membro(o, "datahora");
        p.importado = membro(o, "importado").trimmed();
        return p;
    });
}

Leitura<ItemLinha> lerItens(const QString &resposta)
{
    return lerObjetos<ItemLinha>(resposta, [](const Json &o) {
        ItemLinha i;
        i.Pedido = membro(o, "Pedido");
        i.Codigo = membro(o, "Codigo").trimmed();
        i.Descricao = membro(o, "Descricao");
        i.qtde = membro(o, "qtde");
        i.valor_nominal = membro(o, "valor_nominal");
        i.desc_Valor = membro(o, "desc_Valor");
        i.Total_liquido = membro(o, "Total_liquido");
        auto ler = [&](const QString &texto, const char *nome, text::Money &destino) {
            if (const auto v = lerDecimal(texto))
                destino = *v;
            else if (i.erro.isEmpty())
                i.erro = QStringLiteral("%1 inválido: '%2'").arg(QLatin1String(nome), texto);
        };
        ler(i.qtde, "qtde", i.quantidade);
        ler(i.valor_nominal, "valor_nominal", i.valorUnit);
        ler(i.desc_Valor, "desc_Valor", i.desconto);
        ler(i.Total_liquido, "Total_liquido", i.totalLiquido);
        const double bruto = i.valorUnit.toDouble() * i.quantidade.toDouble();
        if (i.desconto > text::Money() && bruto != 0.0)
            i.percentual = text::Money::fromDouble(i.desconto.toDouble() / bruto * 100.0);
        return i;
    });
}

} // namespace salesforce

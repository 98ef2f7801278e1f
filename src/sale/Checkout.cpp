#include "sale/Checkout.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/CheckoutText.h"
#include "sale/ItemEntry.h"
#include "sale/ItemTotals.h"
#include "sale/LimiteLinha.h"
#include "sale/SaleMessage.h"
#include "sale/SaleSession.h"
#include <QDebug>
#include <cmath>

namespace sale
{

namespace
{

QString qtde3(double q)
{
    return text::formatFloat(u"####0.000", q);
}

QString valor2(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

} // namespace

struct Checkout::Regras {
    explicit Regras(db::Database &db) : db(db), rule(db), resolver(db, rule) {}
    db::Database &db;
    PriceRule rule;
    ProductResolver resolver;
};

Checkout::Checkout(std::function<db::Database &()> banco, SaleSession &sessao, CheckoutView view)
    : banco_(std::move(banco)), sessao_(sessao), view_(std::move(view))
{
}

Checkout::Checkout(db::Database &db, SaleSession &sessao, CheckoutView view)
    : Checkout([&db]() -> db::Database & { return db; }, sessao, std::move(view))
{
}

Checkout::~Checkout() = default;

Checkout::Regras &Checkout::ligar()
{
    db::Database &db = banco_();
    if (!regras_ || &regras_->db != &db)
        regras_ = std::make_unique<Regras>(db);
    return *regras_;
}

PriceRule &Checkout::rule()
{
    return ligar().rule;
}

ProductResolver &Checkout::resolver()
{
    return ligar().resolver;
}

void Checkout::carregarConfiguracao()
{
    configuracao_.atualizar(settings_, ligar().db);
}

void Checkout::focar(FocoCaixa f)
{
    if (view_.focar)
        view_.focar(f);
}

std::optional<text::Money> pesoLido(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    const auto m = text::parseAmount(t);
    if (!m || *m <= text::Money())
        return std::nullopt;
    return m;
}

EntradaCaixa Checkout::DadosSG_PDV()
{
    auto &v = sessao_;
    campos.EDQtde.replace(QLatin1Char('.'), QLatin1Char(','));

    if (view_.caixaFechado && view_.caixaFechado()) {
        if (view_.fecharJanela)
            view_.fecharJanela();
        return EntradaCaixa::CaixaFechado;
    }
    data::ctx().vTela = QStringLiteral("VENDAS"); // the screen named in the error record
    v.vPrecoPromocao = QStringLiteral("0");
    v.vPesoLido.clear();
    v.vPercDescLinha = 0;

    LeituraCaixa l;
    try {
        carregarConfiguracao();
        const SaleSwitches &sw = settings_.switches;
        l = lerTextoCaixa(campos.EDCodBarra, campos.EDQtde,
                          {sw.isSim(QStringLiteral("VEND_UND_FRAC")), sw.isSim(QStringLiteral("PQ_DESAB_ZUK"))});
    } catch (const std::exception &e) {
        return falhaConexao(e);
    }

    using Tipo = LeituraCaixa::Tipo;
    switch (l.tipo) {
    case Tipo::Vazio:
        return EntradaCaixa::Nada;
    case Tipo::SoQuantidade:
        campos.EDQtde = l.quantidadeCampo;
        campos.EDCodBarra.clear();
        return EntradaCaixa::Quantidade;
    case Tipo::Busca:
        if (view_.buscar)
            view_.buscar(l.texto);
        return EntradaCaixa::Busca;
    case Tipo::Erro:
        limparLinha();
        focar(FocoCaixa::Grade);
        data::Tratar_Excecao(text::ConversionError(l.mensagem));
        return EntradaCaixa::Erro;
    case Tipo::Recusado:
        sale::show(SaleMessage::aviso(l.mensagem));
        focar(FocoCaixa::CodBarra);
        return EntradaCaixa::Recusada;
    case Tipo::Codigo:
        break;
    }
    if (l.quantidadeInformada)
        campos.EDQtde = l.quantidadeCampo;
    if (l.pq)
        campos.EDCodBarra = l.texto;

    // From here on a failure is a connection failure: the row is left clean and the field ready again.
    try {
        sessao_.vPesoLido.clear();
        const ResolveResult r = resolver().resolverCaixa(l, settings_);
        switch (r.kind) {
        case ResolveKind::Empty:
        case ResolveKind::Choices:
        case ResolveKind::Search:
            return EntradaCaixa::Nada;
        case ResolveKind::Error:
            limparLinha();
            focar(FocoCaixa::Grade);
            data::Tratar_Excecao(text::ConversionError(r.erro));
            return EntradaCaixa::Erro;
        case ResolveKind::NotFound:
        case ResolveKind::Refused:
            for (const auto &m : r.mensagens)
                sale::show(m);
            if (r.painel) {
                campos.EDCodBarra.clear();
                if (r.painel->limparQuantidade)
                    campos.EDQtde.clear();
                if (view_.recusar)
                    view_.recusar(*r.painel);
                focar(FocoCaixa::Recusa);
            } else {
                focar(FocoCaixa::CodBarra);
            }
            return EntradaCaixa::Recusada;
        case ResolveKind::Product:
            break;
        }
        return escreverLinha(r, l);
    } catch (const std::exception &e) {
        return falhaConexao(e);
    }
}

EntradaCaixa Checkout::falhaConexao(const std::exception &e)
{
    // Nothing half-written stays behind: the entry row is clean and the field is ready for the next scan.
    limparLinha();
    if (view_.conexao)
        view_.conexao(true);
    if (view_.status)
        view_.status(QStringLiteral("Erro conexão... AGUARDE ") + QString::number(data::ctx().vTentativasConexao));
    data::Tratar_Excecao(e);
    if (view_.conexao)
        view_.conexao(false);
    campos.EDCodBarra.clear();
    focar(FocoCaixa::CodBarra);
    return EntradaCaixa::Erro;
}

EntradaCaixa Checkout::escreverLinha(const ResolveResult &r, const LeituraCaixa &l)
{
    auto &v = sessao_;
    const ProductRow &p = *r.produto;
    const QString codigo = QString::number(p.codigo);
    campos.Panel8 = p.descricao;
    v.vProdutoPesado = r.produtoPesado;
    v.vDataPromoIni = p.dataPromoIni.isValid() ? text::formatDate(p.dataPromoIni) : QString();
    v.vDataPromoFim = p.dataPromoFim.isValid() ? text::formatDate(p.dataPromoFim) : QString();

    double qtd = r.quantidade;
    std::optional<text::Money> preco;
    QString marca;
    if (l.pq) {
        v.vCodigo = codigo;
        PedidoQuantidadePreco pedido{codigo, qtd, rule().BuscarPV(codigo, text::formatGeneral(qtd), settings_).preco};
        v.vPrecoReferencia = valor2(pedido.valor);
        RespostaQuantidadePreco resp{false, pedido.quantidade, pedido.valor, false};
        if (view_.quantidadePreco)
            resp = view_.quantidadePreco(pedido);
        if (!resp.ok) {
            // Cancel keeps the values the dialog was opened with.
            resp.quantidade = pedido.quantidade;
            resp.valor = pedido.valor;
            resp.liberado = false;
        }
        if (resp.quantidade <= 0) {
            sale::show(
                SaleMessage::aviso(QStringLiteral("Quantidade inválida (%1): informe uma quantidade maior que zero.")
                                       .arg(text::formatGeneral(resp.quantidade))));
            focar(FocoCaixa::CodBarra);
            return EntradaCaixa::Recusada;
        }
        if (const QString limite = quantidadeForaDoLimite(resp.quantidade, resp.valor.toDouble()); !limite.isEmpty()) {
            sale::show(SaleMessage::aviso(limite));
            focar(FocoCaixa::CodBarra);
            return EntradaCaixa::Recusada;
        }
        qtd = resp.quantidade;
        preco = resp.valor;
        if (resp.valor < pedido.valor) {
            if (resp.liberado) {
                marca = QStringLiteral("LB");
            } else {
                // A lower price stands only when the dialog released it.
                qWarning() << "checkout: a lower price came back without a release; the reference price is kept";
                preco = pedido.valor;
            }
        }
    } else if (r.pesar) {
        v.vPesoLido.clear();
        const QString peso = view_.pesar ? view_.pesar(qtd > 1 ? qtd : 0) : QString();
        v.vPesoLido = peso;
        const auto kg = pesoLido(peso);
        if (!kg) {
            campos.EDQtde = qtde3(1);
            focar(FocoCaixa::CodBarra);
            return EntradaCaixa::SemPeso;
        }
        qtd = kg->toDouble();
        campos.EDQtde = peso;
    }

    // The line is written whole or not at all.
    campos.LabelItens = QString::number(sessao_.linhas.size() + 1);
    const QString qtdeTexto = qtde3(qtd);
    if (!preco) {
        if (l.pq || r.pesar || qtd != r.quantidade)
            preco = rule().BuscarPV(codigo, qtdeTexto, settings_).preco;
        else
            preco = r.preco.preco;
    }
    v.vEstoqueItem = p.est1;
    v.vPrecoReferencia = valor2(p.pvenda);
    v.vPrecoPromocao = valor2(p.precoPromocao);
    v.vQtdeItem = text::toDouble(qtdeTexto);
    v.vPrecoUnit = preco->toDouble();
    const text::Money total = text::Money::fromDouble(v.vQtdeItem * preco->toDouble());
    v.vTotalItem = total.toDouble();

    SaleLine linha;
    linha.item = itens() + 1;
    linha.codigo = codigo;
    linha.descricao = p.descricao;
    linha.quantidade = v.vQtdeItem;
    linha.valorUnitario = valorMostrado(*preco);
    linha.valorTotal = valorMostrado(total);
    linha.prodLb = marca;
    linha.precoBase = linha.valorUnitario;

    static const QString umaUnidade = qtde3(1), zero = valor2(text::Money());
    campos.EDCodBarra.clear();
    campos.EDQtde = umaUnidade;
    campos.EDVrUnit = zero;
    campos.EDVrTotal = zero;
    sessao_.linhas.add(std::move(linha));
    RecalculaValores();
    focar(FocoCaixa::CodBarra);
    return EntradaCaixa::Linha;
}

void Checkout::limparLinha()
{
    // The grid shows the session's lines and an empty entry row again.
    if (view_.linhas)
        view_.linhas();
}

EntradaCaixa Checkout::Buscar_Peso()
{
    auto &v = sessao_;
    v.vPesoLido.clear();
    const QString peso = view_.pesar ? view_.pesar(0) : QString();
    v.vPesoLido = peso;
    const auto kg = pesoLido(peso);
    if (!kg)
        return EntradaCaixa::SemPeso;
    campos.EDQtde = qtde3(kg->toDouble());
    if (campos.EDCodBarra.trimmed().isEmpty())
        return EntradaCaixa::Quantidade;
    // The weight is the line's quantity: a prefix carries it, so the entry does not weigh again.
    const QString codigo = campos.EDCodBarra.trimmed();
    campos.EDCodBarra = text::formatGeneral(kg->toDouble()) + QLatin1Char('*') + codigo;
    const EntradaCaixa r = DadosSG_PDV();
    if (r != EntradaCaixa::Linha && campos.EDCodBarra.contains(QLatin1Char('*')))
        campos.EDCodBarra = codigo;
    return r;
}

int Checkout::itens() const
{
    return sessao_.linhas.itens();
}

text::Money Checkout::total() const
{
    return sessao_.linhas.total();
}

void Checkout::RecalculaValores()
{
    const int n = sessao_.linhas.numerar();
    sessao_.vContadorItens = n;
    campos.LabelItens = QString::number(n);
    if (view_.totais) {
        const QString t = valor2(total());
        view_.totais({t, t, campos.LabelItens});
    }
    if (view_.linhas)
        view_.linhas();
}

void Checkout::DeletaLinhaPDV(int row)
{
    if (row < 0 || row >= sessao_.linhas.size() || !sessao_.linhas.at(row).recordable())
        return;
    sessao_.linhas.remove(row);
    RecalculaValores();
}

bool Checkout::entregarFechamento()
{
    RecalculaValores();
    if (itens() == 0) {
        sale::show(SaleMessage::aviso(msg::NaoExisteItens));
        focar(FocoCaixa::CodBarra);
        return false;
    }
    if (view_.fechamento)
        view_.fechamento();
    return true;
}

void mostrarLinhasCaixa(const SaleLines &linhas, ItemGridCells &grid, std::vector<SaleLine> *desenhadas)
{
    const int n = linhas.size();
    // The rows drawn last time are known only while the grid still has the shape they gave it.
    const bool conhecidas = desenhadas && grid.rowCount() == int(desenhadas->size()) + 1;
    grid.setRowCount(n + 1);
    // Only the cells that differ are written: a new line redraws one row.
    const auto escrever = [&grid](int c, int r, const QString &t) {
        if (grid.cells(c, r) != t)
            grid.setCells(c, r, t);
    };
    if (desenhadas && !conhecidas)
        desenhadas->clear();
    for (int r = 0; r < n; ++r) {
        const SaleLine &l = linhas.at(r);
        if (conhecidas && r < int(desenhadas->size()) && (*desenhadas)[std::size_t(r)] == l)
            continue;
        escrever(pdv::Item, r, QString::number(l.item));
        escrever(pdv::Codigo, r, l.codigo);
        escrever(pdv::Descricao, r, l.descricao);
        escrever(pdv::Qtde, r, qtde3(l.quantidade));
        escrever(pdv::Unit, r, valor2(l.valorUnitario));
        escrever(pdv::Total, r, valor2(l.valorTotal));
        escrever(pdv::Marca, r, l.prodLb);
        escrever(pdv::Marca + 1, r, QString());
        escrever(pdv::PrecoOriginal, r, l.precoBase ? valor2(*l.precoBase) : QString());
        // The copy of what is drawn follows the rows written, so an unchanged row costs one comparison.
        if (desenhadas) {
            if (r < int(desenhadas->size()))
                (*desenhadas)[std::size_t(r)] = l;
            else
                desenhadas->push_back(l);
        }
    }
    for (int c = 0; c < pdv::Count; ++c)
        escrever(c, n, QString());
    if (desenhadas)
        desenhadas->resize(std::size_t(n));
    grid.moveTo(pdv::Codigo, n);
}

} // namespace sale

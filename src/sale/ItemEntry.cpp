#include "sale/ItemEntry.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "sale/LimiteLinha.h"
#include "sale/SaleSession.h"
#include "sale/StockRules.h"
#include <limits>

namespace sale
{

namespace msg
{
const QString NaoExisteItens = QStringLiteral("Não exite itens nesta venda ainda!");
}

namespace
{

const QString SIM = QStringLiteral("SIM");
const QString LB = QStringLiteral("LB");

QString fmtMil3(double v)
{
    return text::formatFloat(u"#,##0.000", v);
}

} // namespace

ItemEntry::ItemEntry(std::function<db::Database &()> banco, ItemGridCells &grid, ItemEntryView view)
    : banco_(std::move(banco)), grid_(grid), view_(std::move(view))
{
}

ItemEntry::ItemEntry(db::Database &db, ItemGridCells &grid, ItemEntryView view)
    : ItemEntry([&db]() -> db::Database & { return db; }, grid, std::move(view))
{
}

ItemEntry::Regras &ItemEntry::ligar()
{
    db::Database &db = banco_();
    if (!regras_ || &regras_->db != &db) {
        // A new attachment (after a sale): new look-ups; what was remembered of the old one goes.
        regras_ = std::make_unique<Regras>(db);
        descPermitidos_.clear();
    }
    return *regras_;
}

void ItemEntry::carregarConfiguracao()
{
    configuracao_.atualizar(settings_, ligar().db);
}

void ItemEntry::show(const std::vector<SaleMessage> &mensagens)
{
    for (const SaleMessage &m : mensagens)
        sale::show(m);
}

void ItemEntry::focar(Foco f)
{
    if (view_.focar)
        view_.focar(f);
}

void ItemEntry::status(const QString &t)
{
    if (view_.status)
        view_.status(t);
}

bool ItemEntry::tipoSemEstoque() const
{
    const QString &t = sale::session().vTipoVenda;
    return t == QStringLiteral("Devolução") || t == QStringLiteral("Orçamento");
}

text::Money ItemEntry::descPermitido(const QString &codigo)
{
    const QString cliente = view_.codCliente ? view_.codCliente() : QString();
    const QString chave = codigo.trimmed() + QLatin1Char('|') + cliente;
    const auto it = descPermitidos_.constFind(chave);
    if (it != descPermitidos_.constEnd())
        return *it;
    const DescontoPermitido d = rule().Buscar_DescPermit(codigo.trimmed(), cliente, settings_);
    if (d.doGrupoCliente)
        sale::session().vDescGrupoCliente = d.percentual;
    descPermitidos_.insert(chave, d.percentual);
    return d.percentual;
}

PriceResult ItemEntry::precoRegra(const QString &codigo, const QString &qtde)
{
    PriceResult r = rule().BuscarPV(codigo.trimmed(), qtde.trimmed(), settings_);
    guardarVariaveisPreco(r);
    if (r.precoUnit)
        sale::session().vPrecoUnit = *r.precoUnit;
    return r;
}

QString ItemEntry::totalComLimite(const QString &codigo, const QString &qtde, const QString &preco,
                                  const QString &desconto, bool liberada, double *total)
{
    const double q = lerDigitadoOuErro(qtde);
    const double p = lerDigitadoOuErro(preco);
    double perc = 0;
    if (COLUNA_DESCONTO == SIM && !desconto.trimmed().isEmpty())
        perc = text::toDouble(desconto);
    const double bruto = q * p;
    double t = bruto;
    if (perc != 0 &&
        (liberada || perc <= descPermitido(codigo).toDouble() || sale::session().descontoDoDocumento(codigo, perc)))
        t = bruto - bruto * perc / 100.0;
    if (total)
        *total = t;
    return fmt2(t);
}

bool ItemEntry::estoqueQuantidade(const QString &codigo, double qtde, bool *bloqueioChave)
{
    if (rule().Verificar_se_temComp(codigo) != QLatin1String("N"))
        return true;
    StockInput in;
    in.quantidade = qtde;
    in.estoque = rule().Buscar_EstMedio(codigo);
    in.estoqueListado = sale::session().vEstoqueItem;
    in.venderNegativo = rule().Bloque_pelo_Produto(codigo);
    const StockVerdict v = verificarEstoque(in, StockOrder::QuantityStep, settings_);
    show(v.mensagens);
    if (bloqueioChave)
        *bloqueioChave = v.bloqueioChave;
    return !v.recusada;
}

LinhaPreco ItemEntry::linha(int row) const
{
    return {grid_.cells(col::Codigo, row),   grid_.cells(col::Qtde, row),  grid_.cells(col::Unit, row),
            grid_.cells(col::Desconto, row), grid_.cells(col::Total, row), grid_.cells(col::Marca, row)};
}

void ItemEntry::abrirLiberacao(int row, const LinhaPreco &antes)
{
    liberacao().entrar(row, antes);
    sale::session().vDescLiberado = liberacao().descLiberado();
    liberacaoAberta_ = true;
    if (view_.abrirLiberacao)
        view_.abrirLiberacao();
}

void ItemEntry::liberarDescontoDaLinha(int row)
{
    // Refused or given up, the line goes back to its price without the discount.
    LinhaPreco antes = linha(row);
    antes.desconto.clear();
    abrirLiberacao(row, antes);
}

// --- the grid

bool ItemEntry::DadosSG(QChar tecla, int seta)
{
    const bool enter = tecla == QLatin1Char('\r');
    if (!enter && seta == 0)
        return false;
    grid_.commit();
    const int row = grid_.row();
    const int c = grid_.col();
    if (enter) {
        data::ctx().vTela = QStringLiteral("VENDA");
        vColuna = 0;
    }
    try {
        carregarConfiguracao();
        switch (c) {
        case col::Descricao:
            if (enter)
                enterCodigo(row);
            return false;
        case col::Qtde:
            return passoQtde(row, enter);
        case col::Unit:
            // Leaving a row right after its quantity does not run the price step again.
            if (!enter && vColuna != 0)
                return false;
            return passoPreco(row, enter);
        case col::Desconto:
            return passoDesconto(row, enter);
        case col::Marca:
            if (enter)
                IrParaUltimaLinha_StringGridItem();
            return false;
        default:
            return false;
        }
    } catch (const std::exception &e) {
        const QString digitado = grid_.cells(col::Descricao, row);
        data::Tratar_Excecao(e);
        arrumarLinha(row);
        if (data::planFor(data::describeError(e)).reconnect) {
            // The connection fell and was made again: the code typed on the entry row stays there, and the
            // cashier is told the item was not entered.
            if (c == col::Descricao && row < grid_.rowCount() && grid_.cells(col::Descricao, row).isEmpty() &&
                grid_.cells(col::Codigo, row).isEmpty()) {
                grid_.setCells(col::Descricao, row, digitado);
                grid_.moveTo(col::Descricao, row);
            }
            sale::show(SaleMessage::aviso(QStringLiteral("O item não foi lançado: a conexão com o banco de dados "
                                                         "caiu. Tecle Enter de novo para lançá-lo.")));
        }
        return false;
    }
}

void ItemEntry::enterCodigo(int row)
{
    if (view_.caixaFechado && view_.caixaFechado()) {
        if (view_.fecharJanela)
            view_.fecharJanela();
        return;
    }
    auto &v = sale::session();
    auto &c = data::ctx();
    v.vPrecoPromocao = QStringLiteral("0");
    v.vPesoLido.clear();
    v.vPercDescLinha = 0;
    vColuna = 0;
    v.vPesquisaCodigo = 0;
    v.vPesquisaDescricao = 0;

    const QString texto = grid_.cells(col::Descricao, row).trimmed();
    if (texto.startsWith(QLatin1Char('!'))) {
        grid_.moveTo(col::Qtde, row);
        return;
    }
    if (texto == QLatin1String("0")) {
        fecharItens();
        return;
    }
    if (texto.isEmpty())
        return;
    if (contarItens(grid_) == 0)
        descPermitidos_.clear(); // a new sale reads the permitted discounts again
    c.vBalancaComProduto = 0;
    const ResolveResult r = resolver().resolve(texto, EntryScreen::ItemGrid, settings_);
    const bool padrao1 = settings_.switches.isSim(QStringLiteral("QTDE_PADRAO1"));
    switch (r.kind) {
    case ResolveKind::Empty:
    case ResolveKind::Search:
        return;
    case ResolveKind::Error:
        grid_.setCells(col::Descricao, row, QString());
        grid_.moveTo(col::Descricao, row);
        data::Tratar_Excecao(text::ConversionError(r.erro));
        return;
    case ResolveKind::NotFound:
        show(r.mensagens);
        if (!padrao1 && r.path != ResolvePath::Label) {
            removerLinha(row);
            IrParaUltimaLinha_StringGridItem();
        } else if (r.limparTexto) {
            grid_.setCells(col::Descricao, row, QString());
            grid_.moveTo(col::Descricao, row);
        }
        return;
    case ResolveKind::Choices:
        grid_.moveTo(col::Qtde, row);
        if (view_.abrirLista)
            view_.abrirLista(r.produtos);
        return;
    case ResolveKind::Refused:
        if (r.estoque) {
            // A barcode line refused by the stock rules stays with its values; no new line is opened.
            preencher(row, r);
            return;
        }
        show(r.mensagens);
        grid_.setCells(col::Descricao, row, QString());
        grid_.moveTo(col::Descricao, row);
        return;
    case ResolveKind::Product:
        preencher(row, r);
        return;
    }
}

void ItemEntry::preencher(int row, const ResolveResult &r)
{
    auto &v = sale::session();
    const ProductRow &p = *r.produto;
    const QString codigo = QString::number(p.codigo);
    if (r.preco.limparDesconto)
        grid_.setCells(col::Desconto, row, QString());
    guardarVariaveisPreco(r.preco);
    v.vEstoqueItem = p.est1;
    if (!settings_.switches.isSim(QStringLiteral("HB_TAB_DESC"))) {
        // The permitted discount is the product's own: the row just read has it.
        const QString cliente = view_.codCliente ? view_.codCliente() : QString();
        descPermitidos_.insert(codigo + QLatin1Char('|') + cliente, p.descMaxPermitido);
    }

    if (r.path == ResolvePath::Auxiliary) {
        grid_.setCells(col::Codigo, row, codigo);
        grid_.setCells(col::Descricao, row, p.descricao);
        grid_.setCells(col::Qtde, row, QString());
        grid_.setCells(col::Unit, row, fmt2(r.preco.preco));
        grid_.setCells(col::Total, row, QString());
        grid_.setCells(col::Marca, row, LB);
        grid_.setCells(col::Digitado, row, fmt2(r.preco.preco));
        v.vPrecoReferencia = v.vPrecoPromocao = fmt2(r.preco.preco);
        v.vPrecoUnit = r.preco.preco.toDouble();
        RecalculaValores();
        grid_.moveTo(col::Qtde, row);
        return;
    }

    if (!r.linhaCompleta) {
        grid_.setCells(col::Codigo, row, codigo);
        v.vPrecoReferencia = v.vPrecoPromocao = fmt2(r.preco.preco);
        if (p.altDesc == SIM) {
            grid_.setCells(col::Descricao, row, QStringLiteral("!") + p.descricao);
            grid_.setCells(col::Unit, row, fmt2(p.pvenda));
            grid_.moveTo(col::Descricao, row);
            return;
        }
        grid_.setCells(col::Descricao, row, p.descricao);
        grid_.setCells(col::Unit, row, fmt2(r.preco.preco));
        if (view_.mostrarProduto)
            grid_.setCells(col::Desconto, row, view_.mostrarProduto(p, false));
        v.vCodigo = codigo;
        v.vDescricao = p.descricao;
        if (!r.numerosSerie.isEmpty()) {
            if (view_.escolherSerie)
                grid_.setCells(col::Serie, row, view_.escolherSerie(p.codigo, p.descricao));
            grid_.moveTo(col::Qtde, row);
            return;
        }
        if (r.pesar) {
            const QString peso = view_.pesar ? view_.pesar().trimmed() : QString();
            if (!semPeso(peso)) {
                grid_.setCells(col::Qtde, row, peso);
                grid_.setCells(col::Total, row,
                               totalComLimite(codigo, peso, grid_.cells(col::Unit, row), QString(), false));
                IrParaUltimaLinha_StringGridItem();
                RecalculaValores();
                return;
            }
        }
        grid_.moveTo(col::Qtde, row);
        return;
    }

    // Barcode, label, or a code with the default quantity: the line is complete at once.
    const double q = r.quantidade > 0 ? r.quantidade : 1;
    grid_.setCells(col::Codigo, row, codigo);
    grid_.setCells(col::Descricao, row, p.descricao);
    grid_.setCells(col::Qtde, row, r.quantidade > 0 ? fmt3(r.quantidade) : QStringLiteral("1"));
    grid_.setCells(col::Unit, row, fmt2(r.preco.preco));
    grid_.setCells(col::Digitado, row, QString());
    v.vPrecoReferencia = fmt2(p.pvenda);
    v.vPrecoPromocao = fmt2(p.precoPromocao);
    // Before the total: the customer group's discount it puts into the row counts in it. A scan keeps to
    // its one look-up: the similar products are left for the lists and the typed codes.
    if (view_.mostrarProduto)
        grid_.setCells(col::Desconto, row, view_.mostrarProduto(p, true));
    v.vQtdeItem = q;
    v.vPrecoUnit = lerDigitado(grid_.cells(col::Unit, row)).value_or(0);
    double total = 0;
    grid_.setCells(col::Total, row,
                   totalComLimite(codigo, grid_.cells(col::Qtde, row), grid_.cells(col::Unit, row),
                                  grid_.cells(col::Desconto, row), grid_.cells(col::Marca, row) == LB, &total));
    v.vTotalItem = total;
    show(r.mensagens);
    if (r.kind == ResolveKind::Refused) {
        RecalculaValores();
        grid_.moveTo(col::Qtde, row);
        return;
    }
    v.vCodigo = codigo;
    v.vDescricao = p.descricao;
    if (!r.numerosSerie.isEmpty() && view_.escolherSerie)
        grid_.setCells(col::Serie, row, view_.escolherSerie(p.codigo, p.descricao));
    RecalculaValores();
    IrParaUltimaLinha_StringGridItem();
}

bool ItemEntry::passoQtde(int row, bool enter)
{
    auto &v = sale::session();
    const QString qtde = grid_.cells(col::Qtde, row).trimmed();
    if (qtde.isEmpty())
        return false;
    const QString codigo = grid_.cells(col::Codigo, row).trimmed();
    if (codigo.isEmpty()) {
        removerLinha(row);
        IrParaUltimaLinha_StringGridItem();
        RecalculaValores();
        return true;
    }
    if (qtde.size() > 12) {
        sale::show(SaleMessage::aviso(QStringLiteral("Quantidade maior que 12 digitos, VERIFIQUE!")));
        grid_.moveTo(col::Qtde, row);
        return true;
    }
    const auto q = lerDigitado(qtde);
    if (!q) {
        sale::show(SaleMessage::aviso(QStringLiteral("Valor da quantidade inválido. Verifique a quantidade!")));
        grid_.setCells(col::Qtde, row, QString());
        grid_.moveTo(col::Qtde, row);
        return true;
    }
    // Every later step reads the quantity as it was read here.
    if (precoComoDigitado(qtde) != qtde)
        grid_.setCells(col::Qtde, row, precoComoDigitado(qtde));
    const bool supermercado = settings_.switches.isSim(QStringLiteral("ZUK_SUPERMEC"));
    if (*q < 0 || (*q == 0 && !supermercado)) {
        sale::show(SaleMessage::aviso(QStringLiteral("Quantidade é obrigatório e tem que ser maior que 0!")));
        grid_.moveTo(col::Qtde, row);
        return true;
    }
    if (const QString limite = quantidadeForaDoLimite(*q, lerDigitado(grid_.cells(col::Unit, row)));
        !limite.isEmpty()) {
        sale::show(SaleMessage::aviso(limite));
        grid_.moveTo(col::Qtde, row);
        return true;
    }
    // Quantity-dependent prices and promotions apply here, unless the line's price was released.
    if (grid_.cells(col::Marca, row) != LB) {
        const PriceResult pr = precoRegra(codigo, qtde);
        if (pr.limparDesconto)
            grid_.setCells(col::Desconto, row, QString());
        grid_.setCells(col::Unit, row, fmt2(pr.preco));
    }
    const auto produto = rule().produto(PriceRule::codigoProduto(codigo));
    v.vDescPermitido = produto ? produto->descMaxPermitido.toDouble() : 0;
    if (!tipoSemEstoque() && !estoqueQuantidade(codigo, *q)) {
        Recalcular(row);
        grid_.moveTo(col::Qtde, row);
        return true;
    }
    Recalcular(row);
    v.vQtdeItem = *q;
    v.vPrecoUnit = lerDigitado(grid_.cells(col::Unit, row)).value_or(0);
    v.vTotalItem = numeroCelula(grid_.cells(col::Total, row)).value_or(0);
    vColuna = 2;
    if (enter)
        grid_.moveTo(col::Unit, row);
    return false;
}

bool ItemEntry::passoPreco(int row, bool enter)
{
    auto &v = sale::session();
    const QString codigo = grid_.cells(col::Codigo, row).trimmed();
    const QString qtde = grid_.cells(col::Qtde, row).trimmed();
    const LinhaPreco antes = linha(row);
    QString digitado = precoComoDigitado(grid_.cells(col::Unit, row));
    if (digitado.isEmpty()) {
        // No price typed: the rule's price stands.
        digitado = codigo.isEmpty() ? QStringLiteral("0") : fmt2(precoRegra(codigo, qtde).preco);
    }
    const auto lido = lerDigitado(digitado);
    if (!lido) {
        // Said here; the step then fails as an unreadable price does, and the line gets the rule's price back.
        const QString aviso = QStringLiteral("Valor unitário inválido ou grande demais: %1. VERIFIQUE!").arg(digitado);
        sale::show(SaleMessage::aviso(aviso));
        throw text::ConversionError(aviso);
    }
    const double preco = *lido;
    // Column 8 holds the price last accepted for the line: for an "LB" line, the released one.
    const bool mantida = precoLiberadoMantido(grid_.cells(col::Marca, row), grid_.cells(col::Digitado, row), preco);
    grid_.setCells(col::Digitado, row, digitado);
    grid_.setCells(col::Unit, row, fmt3(preco));
    if (codigo.isEmpty()) {
        if (enter)
            grid_.moveTo(col::Desconto, row);
        return false;
    }
    const QString promo = rule().Buscar_Result_Parametro(QStringLiteral("PRECOPROMOCAO_ZUK"), codigo);
    v.vPrecoPromocao = promo.trimmed().isEmpty() ? QStringLiteral("0") : promo;

    // A released line keeps the price that was released; any other price is judged against the line's own
    // reference price (not the one left behind by the last product looked up), and is no longer released.
    if (!mantida) {
        grid_.setCells(col::Marca, row, QString());
        const text::Money referencia = precoRegra(codigo, qtde).preco;
        v.vPrecoReferencia = fmt2(referencia);
        const text::Money typed = text::Money::fromDouble(preco);
        if (referencia > typed) {
            const auto produto = rule().produto(PriceRule::codigoProduto(codigo));
            const text::Money permitido = descPermitido(codigo);
            v.vDescPermitido = permitido.toDouble();
            const AvaliacaoPreco a = avaliarPrecoDigitado(
                typed, referencia, produto ? produto->precoPromocao : text::Money(),
                produto ? produto->dataPromoIni : QDate(), produto ? produto->dataPromoFim : QDate(), settings_.today(),
                permitido, settings_.switches);
            switch (a.decisao) {
            case AvaliacaoPreco::Decisao::Aceito:
                break;
            case AvaliacaoPreco::Decisao::Promocao:
                grid_.setCells(col::Unit, row, fmt2(a.preco));
                v.vPrecoDigitado = text::Money();
                break;
            case AvaliacaoPreco::Decisao::PedirSenha:
                v.vPrecoDigitado = typed;
                v.vValorDescItem = a.valorDesc;
                v.vPercDescItem = a.percDesc;
                if (a.descontoMaiorQuePermitido)
                    sale::show(SaleMessage::error(QStringLiteral("Desconto maior que permitido ") +
                                                      text::formatGeneral(permitido.toDouble()) + QStringLiteral("%"),
                                                  QStringLiteral("Aviso do Sistema")));
                grid_.moveTo(col::Unit, row);
                {
                    // The price typed is not the released one: a line given back is no longer released.
                    LinhaPreco semLiberacao = antes;
                    semLiberacao.marca.clear();
                    abrirLiberacao(row, semLiberacao);
                }
                return true;
            case AvaliacaoPreco::Decisao::DescontoAceito:
                v.vPrecoDigitado = typed;
                v.vValorDescItem = a.valorDesc;
                v.vPercDescItem = a.percDesc;
                if (a.levarPercentual) {
                    grid_.setCells(col::Unit, row, fmtMil3(referencia.toDouble()));
                    grid_.setCells(col::Desconto, row, fmtMil3(a.percDesc.toDouble()));
                } else {
                    grid_.setCells(col::Unit, row, fmtMil3(preco));
                    grid_.setCells(col::Desconto, row, QString());
                }
                break;
            }
        }
    }
    // The price and the discount just written and the total always agree.
    if (!qtde.isEmpty())
        Recalcular(row);
    if (enter)
        grid_.moveTo(col::Desconto, row);
    return false;
}

bool ItemEntry::passoDesconto(int row, bool enter)
{
    auto &v = sale::session();
    const QString codigo = grid_.cells(col::Codigo, row).trimmed();
    const QString qtdeTexto = grid_.cells(col::Qtde, row).trimmed();
    const QString precoTexto = grid_.cells(col::Unit, row).trimmed();
    if (!codigo.isEmpty() && !tipoSemEstoque() && rule().Bloque_pelo_Produto(codigo) == SIM) {
        const auto q = lerDigitado(qtdeTexto);
        if (q && rule().Buscar_EstMedio(codigo).toDouble() < *q) {
            sale::show(SaleMessage::aviso(QStringLiteral("Bloqueado venda quant maior que o estoque. Verifique!")));
            return true;
        }
    }
    if (!qtdeTexto.isEmpty() && !precoTexto.isEmpty()) {
        const QString qtde = precoComoDigitado(qtdeTexto);
        const auto q = lerDigitado(qtde);
        const auto p = lerDigitado(precoTexto);
        const QString desconto = grid_.cells(col::Desconto, row).trimmed();
        std::optional<double> perc = 0.0;
        if (COLUNA_DESCONTO == SIM && !desconto.isEmpty())
            perc = numeroCelula(desconto);
        if (!q || !p || !perc) {
            sale::show(SaleMessage::aviso(QStringLiteral("Confira a quantidade e o preço unitário deste item!")));
            grid_.moveTo(col::Qtde, row);
            return true;
        }
        grid_.setCells(col::Qtde, row, qtde);
        const text::Money permitido = codigo.isEmpty() ? text::Money() : descPermitido(codigo);
        v.vDescPermitido = permitido.toDouble();
        v.vQtdeItem = *q;
        v.vPrecoUnit = *p;
        v.vPercDescLinha = *perc;
        const bool liberada = v.vDescLiberado == QLatin1String("S") || grid_.cells(col::Marca, row) == LB;
        if (!desconto.isEmpty() && *perc > permitido.toDouble() && v.vDescLiberado != QLatin1String("S")) {
            const QString pct = text::formatGeneral(permitido.toDouble());
            sale::show(SaleMessage::error(QStringLiteral("Desconto máximo permitido é de %1%\nValor Produto.: %2\n"
                                                         "Desc.Permitido: %3")
                                              .arg(pct, v.vPrecoReferencia, pct),
                                          QStringLiteral("Aviso do Sistema")));
            grid_.moveTo(col::Desconto, row);
            liberarDescontoDaLinha(row);
            return true;
        }
        double total = 0;
        grid_.setCells(col::Total, row, totalComLimite(codigo, qtde, precoTexto, desconto, liberada, &total));
        v.vTotalItem = total;
    }
    RecalculaValores();
    if (enter) {
        IrParaUltimaLinha_StringGridItem();
        v.vDescLiberado = QStringLiteral("N");
    }
    return false;
}

void ItemEntry::Recalcular(int row)
{
    const QString qtde = grid_.cells(col::Qtde, row).trimmed();
    const QString preco = grid_.cells(col::Unit, row).trimmed();
    if (qtde.isEmpty() || preco.isEmpty())
        return;
    if (!lerDigitado(qtde) || !lerDigitado(preco) ||
        (!grid_.cells(col::Desconto, row).trimmed().isEmpty() && !numeroCelula(grid_.cells(col::Desconto, row)))) {
        sale::show(SaleMessage::aviso(QStringLiteral("Confira a quantidade e o preço unitário deste item!")));
        return;
    }
    const bool liberada = grid_.cells(col::Marca, row) == LB;
    grid_.setCells(
        col::Total, row,
        totalComLimite(grid_.cells(col::Codigo, row), qtde, preco, grid_.cells(col::Desconto, row), liberada));
    RecalculaValores();
}

void ItemEntry::RecalculaValores()
{
    ItemTotalsText t;
    t.nItens = QString::number(contarItens(grid_));
    t.totalGeral = fmt2(BuscaValorTotal(grid_, &leituraTotais_));
    std::optional<double> fator;
    if (data::mw().vUsarIndiceFinanceiro == SIM && view_.qtdePgto) {
        // NPARCELA is an INTEGER: a count beyond it has no index (instead of a database error).
        if (const auto n = text::parseInteger(view_.qtdePgto());
            n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
            const auto row = ligar().db.lookupRow(QStringLiteral("select indice from INDICE where nparcela = :N"),
                                                  {{"N", db::Value(int64_t(*n))}});
            if (row) {
                const double indice = row->money(QStringLiteral("INDICE")).toDouble();
                if (indice > 0)
                    fator = indice / 100.0 + 1.0;
            }
        }
    }
    const TotalAVista vista = BuscaValorTotalAVista(
        grid_, [this](const QString &c) { return descPermitido(c); }, fator, &leituraTotais_);
    t.totalVista = fmt2(vista.total);
    t.descontoRS = QStringLiteral("R$ ") + text::formatFloat(u"###0.00", vista.desconto);
    const double pct = vista.totalLista.isZero() ? 0 : vista.desconto.toDouble() / vista.totalLista.toDouble() * 100.0;
    t.descontoPct = text::formatFloat(u"###0.00", pct) + QStringLiteral("%");
    if (vista.totalPrazo)
        t.totalPrazo = fmt2(*vista.totalPrazo);
    if (view_.totais)
        view_.totais(t);
}

text::Money ItemEntry::Soma_CodigoRepetido(const QString &codigo) const
{
    text::Money soma;
    const QString c = codigo.trimmed();
    for (int r = 0; r < grid_.rowCount(); ++r) {
        if (grid_.cells(col::Codigo, r).trimmed() != c)
            continue;
        const auto q = lerDigitado(grid_.cells(col::Qtde, r));
        if (!q)
            return {};
        soma += text::Money::fromDouble(*q);
    }
    return soma;
}

void ItemEntry::removerLinha(int row)
{
    if (grid_.rowCount() > 1)
        grid_.deleteRow(row);
    else
        grid_.clearRow(row);
}

void ItemEntry::IrParaUltimaLinha_StringGridItem()
{
    const int last = grid_.lastRow();
    for (int r = 0; r <= last; ++r)
        formatarLinhaGrade(grid_, r);
    if (!grid_.cells(col::Codigo, last).trimmed().isEmpty() || !grid_.cells(col::Descricao, last).trimmed().isEmpty())
        grid_.setRowCount(grid_.rowCount() + 1);
    grid_.moveTo(col::Descricao, grid_.lastRow());
}

void ItemEntry::arrumarLinha(int row)
{
    if (row < 0 || row >= grid_.rowCount())
        return;
    const QString codigo = grid_.cells(col::Codigo, row).trimmed();
    const auto q = lerDigitado(grid_.cells(col::Qtde, row));
    if (!codigo.isEmpty() && q && *q > 0) {
        try {
            // A price that cannot be read gives way to the rule's price; the line is then complete.
            if (!lerDigitado(grid_.cells(col::Unit, row)) && grid_.cells(col::Marca, row) != LB)
                grid_.setCells(col::Unit, row, fmt2(precoRegra(codigo, grid_.cells(col::Qtde, row)).preco));
            if (grid_.cells(col::Desconto, row).trimmed().isEmpty() || numeroCelula(grid_.cells(col::Desconto, row))) {
                grid_.setCells(col::Total, row,
                               totalComLimite(codigo, grid_.cells(col::Qtde, row), grid_.cells(col::Unit, row),
                                              grid_.cells(col::Desconto, row), grid_.cells(col::Marca, row) == LB));
                RecalculaValores();
                return;
            }
        } catch (const std::exception &) {
            // Not even the total can be worked out: the line goes.
        }
    }
    if (codigo.isEmpty() && grid_.cells(col::Total, row).isEmpty()) {
        // The entry row: only what was typed goes.
        grid_.clearRow(row);
    } else {
        removerLinha(row);
    }
    IrParaUltimaLinha_StringGridItem();
    RecalculaValores();
}

void ItemEntry::DeletaLinha()
{
    grid_.commit();
    const ui::ModalResult r = ui::messageDlg(QStringLiteral("Confirma exclusão do item selecionada?"),
                                             ui::MsgDlgType::Confirmation, ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No);
    if (r != ui::mrYes)
        return;
    const int row = grid_.row();
    // The last row stays the entry row: it is only emptied.
    if (row == grid_.lastRow())
        grid_.clearRow(row);
    else
        removerLinha(row);
    IrParaUltimaLinha_StringGridItem();
    RecalculaValores();
}

bool ItemEntry::Revisar_Valores(QStringList *descontosInvalidos)
{
    bool resultado = true;
    const int n = grid_.rowCount();
    int i = 0;
    for (int visto = 0; visto < n && i < grid_.rowCount(); ++visto) {
        const QString codigo = grid_.cells(col::Codigo, i).trimmed();
        const QString desc = grid_.cells(col::Descricao, i).trimmed();
        status(QStringLiteral("Aguarde, conferindo valores... Código: ") + codigo);
        if (desc.isEmpty() || desc == QLatin1String("0")) {
            removerLinha(i);
            continue;
        }
        const text::Money soma = Soma_CodigoRepetido(codigo);
        const auto q = lerDigitado(grid_.cells(col::Qtde, i));
        if (grid_.cells(col::Total, i).trimmed().isEmpty() || !q || *q == 0) {
            status(QString());
            sale::show(SaleMessage::information(QStringLiteral("Erro no item %1 VERIFIQUE!").arg(i + 1)));
            grid_.moveTo(col::Descricao, i);
            return false;
        }
        if (!codigo.isEmpty() && !tipoSemEstoque() && rule().Verificar_se_temComp(codigo) == QLatin1String("N") &&
            (settings_.switches.isSim(QStringLiteral("ZUK_EST_BLOQ")) || rule().Bloque_pelo_Produto(codigo) == SIM)) {
            const text::Money estoque = rule().Buscar_EstMedio(codigo);
            if (soma > estoque) {
                status(QString());
                sale::show(SaleMessage::information(
                    QStringLiteral("Bloqueado venda quant maior que o estoque\nCódigo...........: %1\n"
                                   "QtdeSomada.: %2\nEst. Medio.....: %3")
                        .arg(codigo, text::formatFloat(u"###0.000", soma), text::formatFloat(u"###0.000", estoque))));
                grid_.moveTo(col::Qtde, i);
                return false;
            }
        }
        // A discount beyond the permitted one is never recorded unless it was released or the reopened
        // document already carried it; the supervisor may still release it here, as when it was typed.
        const QString desconto = grid_.cells(col::Desconto, i).trimmed();
        const bool liberada = grid_.cells(col::Marca, i) == LB;
        if (!codigo.isEmpty() && COLUNA_DESCONTO == SIM && !desconto.isEmpty() && !liberada) {
            const auto perc = numeroCelula(desconto);
            if (!perc ||
                (*perc > descPermitido(codigo).toDouble() && !sale::session().descontoDoDocumento(codigo, *perc))) {
                status(QString());
                sale::show(SaleMessage::information(
                    QStringLiteral("Desconto maior que o permitido no item %1, VERIFIQUE!").arg(i + 1)));
                grid_.moveTo(col::Desconto, i);
                if (perc && data::ctx().vLayoutItens != QLatin1String("CAB"))
                    liberarDescontoDaLinha(i);
                return false;
            }
        }
        grid_.setCells(
            col::Total, i,
            totalComLimite(codigo, grid_.cells(col::Qtde, i), grid_.cells(col::Unit, i), desconto, liberada));
        if (!codigo.isEmpty() && settings_.switches.isSim(QStringLiteral("HB_TAB_DESC")) &&
            !rule().Verificar_Desconto_Grupo(codigo, desconto)) {
            resultado = false;
            if (descontosInvalidos)
                descontosInvalidos->append(codigo);
        }
        ++i;
    }
    status(QString());
    RecalculaValores();
    IrParaUltimaLinha_StringGridItem();
    return resultado;
}

void ItemEntry::fecharItens()
{
    const auto rev = settings_.switches.value(QStringLiteral("ZUK_REVISAR_VALORES"));
    if (!rev || *rev == SIM || rev->isEmpty()) {
        status(QStringLiteral("Aguarde, conferindo valores."));
        const bool ok = Revisar_Valores();
        status(QString());
        if (!ok) {
            // The release panel, when the review opened it, keeps the keyboard.
            if (!liberacaoAberta_)
                focar(Foco::Grade);
            return;
        }
    }
    if (contarItens(grid_) == 0) {
        sale::show(SaleMessage::aviso(msg::NaoExisteItens));
        return;
    }
    const int last = grid_.lastRow();
    if (grid_.cells(col::Descricao, last).trimmed() == QLatin1String("0"))
        grid_.setCells(col::Descricao, last, QString());
    entregarFechamento();
}

void ItemEntry::entregarFechamento()
{
    RecalculaValores();
    if (view_.fechamento)
        view_.fechamento();
}

void ItemEntry::senhaInformada(const QString &senha)
{
    liberacaoAberta_ = false;
    auto &v = sale::session();
    carregarConfiguracao();
    const bool cab = data::ctx().vLayoutItens == QLatin1String("CAB");
    const int row = liberacao().linhaGrade();
    LiberacaoPreco::Contexto ctx{cab ? QStringLiteral("CAB") : QStringLiteral("ITENS"), data::mw().vModoDescCliente,
                                 v.vDescGrupoCliente, settings_};
    const LinhaPreco atual = cab && linhaPainel ? linhaPainel() : linha(row);
    const ResultadoLiberacao r = liberacao().confirmar(senha, atual, ctx);
    if (r.mensagem)
        sale::show(*r.mensagem);
    v.vDescLiberado = r.descLiberado;
    if (r.precoReferencia)
        v.vPrecoReferencia = *r.precoReferencia;
    if (r.precoPromocao)
        v.vPrecoPromocao = *r.precoPromocao;
    if (view_.fecharLiberacao)
        view_.fecharLiberacao();
    if (cab) {
        if (aplicarLiberacaoPainel)
            aplicarLiberacaoPainel(r);
        RecalculaValores();
        return;
    }
    if (row < 0 || row >= grid_.rowCount())
        return;
    grid_.setCells(col::Unit, row, r.linha.preco);
    grid_.setCells(col::Desconto, row, r.linha.desconto);
    grid_.setCells(col::Marca, row, r.linha.marca);
    if (r.linha.marca == LB)
        grid_.setCells(col::Digitado, row, r.linha.preco);
    // Whatever was decided, the total follows the price and the discount the line now shows.
    if (!r.linha.quantidade.trimmed().isEmpty() && !r.linha.preco.trimmed().isEmpty()) {
        double total = 0;
        grid_.setCells(col::Total, row,
                       totalComLimite(r.linha.codigo, r.linha.quantidade, r.linha.preco, r.linha.desconto,
                                      r.linha.marca == LB, &total));
        v.vTotalItem = total;
    }
    if (r.tipo == ResultadoLiberacao::Tipo::Liberada) {
        v.vQtdeItem = lerDigitado(r.linha.quantidade).value_or(0);
        v.vPrecoUnit = lerDigitado(r.linha.preco).value_or(0);
    }
    RecalculaValores();
    if (r.colunaGrade >= 0)
        grid_.moveTo(r.colunaGrade, row);
    focar(Foco::Grade);
}

void guardarVariaveisPreco(const PriceResult &preco)
{
    auto &v = sale::session();
    if (preco.dataPromoIni)
        v.vDataPromoIni = *preco.dataPromoIni;
    if (preco.dataPromoFim)
        v.vDataPromoFim = *preco.dataPromoFim;
    if (preco.produtoPesado)
        v.vProdutoPesado = *preco.produtoPesado;
    if (preco.promocaoAplicada)
        v.vPromocaoAplicada = *preco.promocaoAplicada;
}

} // namespace sale

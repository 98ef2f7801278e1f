#include "sale/ItemPanel.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/text/Format.h"
#include "sale/LimiteLinha.h"
#include "sale/SaleSession.h"

namespace sale
{

namespace
{

const QString kSimPainel = QStringLiteral("SIM");
const QString kLbPainel = QStringLiteral("LB");

} // namespace

ItemPanel::ItemPanel(ItemEntry &entry) : entry_(entry)
{
    entry_.linhaPainel = [this] {
        return LinhaPreco{campos.EdCodigo,   campos.EDQuant, campos.EDUnit,
                          campos.EDDesconto, campos.EDTotal, campos.EdLB};
    };
    entry_.aplicarLiberacaoPainel = [this](const ResultadoLiberacao &r) { aplicarLiberacao(r); };
}

void ItemPanel::limpar()
{
    campos = PainelItens();
}

void ItemPanel::recusar()
{
    abortar = true;
}

void ItemPanel::EdDescEnter()
{
    tagAdicionar = 0;
    campo = Campo::DESCRICAO;
}

void ItemPanel::EDQuantEnter()
{
    campo = Campo::QUANTIDADE;
}

void ItemPanel::EDUnitEnter()
{
    campo = Campo::VrUnit;
    // The mark stays: the price step decides whether the price typed is still the released one.
}

void ItemPanel::EDDescontoEnter()
{
    campo = Campo::DESCONTO;
    sale::session().vDescLiberado = QStringLiteral("N");
    // A discount is released again each time; the price keeps its mark while it is the released one.
    if (!precoLiberadoMantido(campos.EdLB, precoLB_, lerDigitado(campos.EDUnit).value_or(-1)))
        campos.EdLB.clear();
}

void ItemPanel::EDQuantKeyPress(QChar tecla)
{
    DadosCAB(tecla);
    if (tecla != QLatin1Char('\r') || abortar || campo != Campo::QUANTIDADE || campos.EDQuant.trimmed().isEmpty() ||
        campos.EdCodigo.trimmed().isEmpty())
        return;
    try {
        const QString preco = fmt2(entry_.precoRegra(campos.EdCodigo, campos.EDQuant).preco);
        if (campos.EdLB != kLbPainel)
            campos.EDUnit = preco;
        sale::session().vPrecoReferencia = preco;
        entry_.focar(Foco::EDUnit);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

void ItemPanel::DadosCAB(QChar tecla)
{
    if (tecla != QLatin1Char('\r'))
        return;
    ItemEntryView &view = entry_.view();
    if (view.caixaFechado && view.caixaFechado()) {
        if (view.fecharJanela)
            view.fecharJanela();
        return;
    }
    abortar = false;
    auto &v = sale::session();
    data::ctx().vTela = QStringLiteral("VENDA");
    v.vPrecoPromocao = QStringLiteral("0");
    try {
        entry_.carregarConfiguracao();
        ItemGridCells &grid = entry_.grid();
        if (grid.col() == col::Descricao) {
            const QString d = campos.EdDesc.trimmed();
            if (d.startsWith(QLatin1Char('!'))) {
                grid.moveTo(col::Qtde, grid.row());
                return;
            }
            if (d == QLatin1String("0")) {
                fecharItens();
                return;
            }
        }
        v.vPercDescLinha = 0;
        entry_.vColuna = 0;
        switch (campo) {
        case Campo::DESCRICAO:
            passoDescricao();
            break;
        case Campo::QUANTIDADE:
            passoQuantidade();
            break;
        case Campo::VrUnit:
            if (passoVrUnit())
                entry_.focar(Foco::EDDesconto);
            break;
        case Campo::DESCONTO:
            if (passoDesconto())
                entry_.focar(Foco::BTAdicionar);
            break;
        case Campo::Nenhum:
            entry_.focar(Foco::BTAdicionar);
            break;
        }
    } catch (const std::exception &e) {
        // The panel's line is never in the grid before it is added: a failed step leaves the grid as it was.
        recusar();
        data::Tratar_Excecao(e);
    }
}

bool ItemPanel::passoDescricao()
{
    auto &v = sale::session();
    data::ctx().vBalancaComProduto = 0;
    const QString texto = campos.EdDesc.trimmed();
    if (texto.isEmpty())
        return true;
    const ResolveResult r = entry_.resolver().resolve(texto, EntryScreen::ItemPanel, entry_.settings());
    switch (r.kind) {
    case ResolveKind::Empty:
    case ResolveKind::Search:
        return true;
    case ResolveKind::Error:
        campos.EdDesc.clear();
        recusar();
        data::Tratar_Excecao(text::ConversionError(r.erro));
        return false;
    case ResolveKind::NotFound:
    case ResolveKind::Refused:
        entry_.show(r.mensagens);
        campos.EdDesc.clear();
        if (r.path == ResolvePath::Description)
            entry_.RecalculaValores();
        recusar();
        return false;
    case ResolveKind::Choices:
        if (entry_.view().abrirLista)
            entry_.view().abrirLista(r.produtos);
        return true;
    case ResolveKind::Product:
        break;
    }

    const ProductRow &p = *r.produto;
    const QString codigo = QString::number(p.codigo);
    guardarVariaveisPreco(r.preco);
    if (r.preco.limparDesconto)
        campos.EDDesconto.clear();
    v.vEstoqueItem = p.est1;

    if (r.path == ResolvePath::Auxiliary) {
        campos.EdCodigo = codigo;
        campos.EDUnit = fmt2(r.preco.preco);
        campos.EdDesc = p.descricao;
        campos.EdLB = kLbPainel;
        precoLB_ = campos.EDUnit;
        v.vPrecoReferencia = v.vPrecoPromocao = campos.EDUnit;
        entry_.focar(Foco::EDQuant);
        return true;
    }

    if (r.path == ResolvePath::Barcode || r.path == ResolvePath::Label) {
        // A scanned line goes straight into the grid, complete.
        ItemGridCells &grid = entry_.grid();
        const int row = grid.lastRow();
        grid.clearRow(row);
        grid.setCells(col::Codigo, row, codigo);
        grid.setCells(col::Descricao, row, p.descricao);
        grid.setCells(col::Qtde, row, r.quantidade > 0 ? fmt3(r.quantidade) : QStringLiteral("1"));
        grid.setCells(col::Unit, row, fmt2(r.preco.preco));
        grid.setCells(
            col::Total, row,
            entry_.totalComLimite(codigo, grid.cells(col::Qtde, row), grid.cells(col::Unit, row), QString(), false));
        v.vPrecoReferencia = fmt2(p.pvenda);
        v.vPrecoPromocao = fmt2(p.precoPromocao);
        v.vCodigo = codigo;
        v.vDescricao = p.descricao;
        limpar();
        entry_.IrParaUltimaLinha_StringGridItem();
        entry_.RecalculaValores();
        entry_.focar(Foco::EdDesc);
        return true;
    }

    campos.EdCodigo = codigo;
    if (!r.linhaCompleta) {
        v.vPrecoReferencia = v.vPrecoPromocao = fmt2(r.preco.preco);
        if (p.altDesc == kSimPainel) {
            campos.EdDesc = QStringLiteral("!") + p.descricao;
            campos.EDUnit = fmt2(p.pvenda);
            entry_.focar(Foco::EDQuant);
            return true;
        }
        campos.EdDesc = p.descricao;
        campos.EDUnit = fmt2(r.preco.preco);
        if (entry_.view().mostrarProduto)
            campos.EDDesconto = entry_.view().mostrarProduto(p, false);
        v.vCodigo = codigo;
        v.vDescricao = p.descricao;
        if (!r.numerosSerie.isEmpty()) {
            if (entry_.view().escolherSerie)
                campos.EDNserie = entry_.view().escolherSerie(p.codigo, p.descricao);
        } else if (r.pesar) {
            const QString peso = entry_.view().pesar ? entry_.view().pesar().trimmed() : QString();
            if (!semPeso(peso)) {
                campos.EDQuant = peso;
                campos.EDTotal = entry_.totalComLimite(codigo, peso, campos.EDUnit, QString(), false);
            }
        }
        entry_.focar(Foco::EDQuant);
        return true;
    }

    // A code with the default quantity: the panel is filled; the line still has to be added.
    campos.EdDesc = p.descricao;
    campos.EDQuant = r.quantidade > 0 ? fmt3(r.quantidade) : QStringLiteral("1");
    campos.EDUnit = fmt2(entry_.precoRegra(codigo, campos.EDQuant).preco);
    v.vPrecoReferencia = fmt2(p.pvenda);
    v.vPrecoPromocao = fmt2(p.precoPromocao);
    if (entry_.view().mostrarProduto)
        campos.EDDesconto = entry_.view().mostrarProduto(p, false);
    campos.EDTotal = entry_.totalComLimite(codigo, campos.EDQuant, campos.EDUnit, campos.EDDesconto, false);
    entry_.RecalculaValores();
    entry_.grid().moveTo(col::Descricao, entry_.grid().lastRow());
    entry_.focar(Foco::EDQuant);
    return true;
}

bool ItemPanel::passoQuantidade()
{
    auto &v = sale::session();
    const QString qtde = campos.EDQuant.trimmed();
    if (qtde.isEmpty())
        return true;
    if (qtde.size() > 12) {
        sale::show(SaleMessage::aviso(QStringLiteral("Quantidade maior que 12 digitos, VERIFIQUE!")));
        recusar();
        return false;
    }
    const auto q = lerDigitado(qtde);
    if (!q) {
        sale::show(SaleMessage::aviso(QStringLiteral("Valor da quantidade inválido. Verifique a quantidade!")));
        campos.EDQuant.clear();
        recusar();
        return false;
    }
    const bool supermercado = entry_.settings().switches.isSim(QStringLiteral("ZUK_SUPERMEC"));
    if (*q < 0 || (*q == 0 && !supermercado)) {
        sale::show(SaleMessage::aviso(QStringLiteral("Quantidade é obrigatório e tem que ser maior que 0!")));
        recusar();
        return false;
    }
    if (const QString limite = quantidadeForaDoLimite(*q, lerDigitado(campos.EDUnit)); !limite.isEmpty()) {
        sale::show(SaleMessage::aviso(limite));
        recusar();
        return false;
    }
    const QString codigo = campos.EdCodigo.trimmed();
    if (!codigo.isEmpty()) {
        const auto produto = entry_.rule().produto(PriceRule::codigoProduto(codigo));
        v.vDescPermitido = produto ? produto->descMaxPermitido.toDouble() : 0;
        bool chave = false;
        if (!entry_.tipoSemEstoque() && !entry_.estoqueQuantidade(codigo, *q, &chave)) {
            if (chave)
                entry_.focar(Foco::EdDesc);
            recusar();
            return false;
        }
    }
    const auto perc = numeroCelula(campos.EDDesconto);
    v.vPercDescLinha = perc.value_or(0);
    v.vQtdeItem = *q;
    v.vPrecoUnit = lerDigitado(campos.EDUnit).value_or(0);
    if (!campos.EDUnit.trimmed().isEmpty()) {
        double total = 0;
        campos.EDTotal =
            entry_.totalComLimite(codigo, qtde, campos.EDUnit, campos.EDDesconto, campos.EdLB == kLbPainel, &total);
        v.vTotalItem = total;
    }
    entry_.vColuna = 2;
    return true;
}

bool ItemPanel::passoVrUnit()
{
    auto &v = sale::session();
    const bool supermercado = entry_.settings().switches.isSim(QStringLiteral("ZUK_SUPERMEC"));
    const QString digitado = precoComoDigitado(campos.EDUnit);
    const auto preco = lerDigitado(digitado);
    if (!digitado.isEmpty() && !preco) {
        sale::show(SaleMessage::aviso(
            QStringLiteral("Valor unitário inválido ou grande demais: %1. VERIFIQUE!").arg(digitado)));
        recusar();
        return false;
    }
    if ((digitado.isEmpty() || (preco && *preco == 0)) && !supermercado) {
        sale::show(SaleMessage::aviso(QStringLiteral("Valor unitário é obrigatório e tem que ser maior que 0,00!")));
        recusar();
        return false;
    }
    const double p = preco.value_or(0);
    campos.EDUnit = fmt3(p);
    const QString codigo = campos.EdCodigo.trimmed();
    if (codigo.isEmpty())
        return true;
    const QString promo = entry_.rule().Buscar_Result_Parametro(QStringLiteral("PRECOPROMOCAO_ZUK"), codigo);
    v.vPrecoPromocao = promo.trimmed().isEmpty() ? QStringLiteral("0") : promo;
    // Judged against the line's own reference price, whatever product was looked up last.
    const text::Money referencia = entry_.precoRegra(codigo, campos.EDQuant).preco;
    v.vPrecoReferencia = fmt2(referencia);
    if (!precoLiberadoMantido(campos.EdLB, precoLB_, p)) {
        campos.EdLB.clear(); // a line given back by the release panel is no longer released
        const LinhaPreco antes = entry_.linhaPainel();
        if (referencia > text::Money::fromDouble(p)) {
            entry_.abrirLiberacao(-1, antes);
            recusar();
            return false;
        }
    }
    if (!campos.EDQuant.trimmed().isEmpty())
        campos.EDTotal =
            entry_.totalComLimite(codigo, campos.EDQuant, campos.EDUnit, campos.EDDesconto, campos.EdLB == kLbPainel);
    return true;
}

bool ItemPanel::passoDesconto()
{
    auto &v = sale::session();
    const QString codigo = campos.EdCodigo.trimmed();
    const auto q = lerDigitado(campos.EDQuant);
    if (!codigo.isEmpty() && !entry_.tipoSemEstoque() && entry_.rule().Bloque_pelo_Produto(codigo) == kSimPainel && q &&
        entry_.rule().Buscar_EstMedio(codigo).toDouble() < *q) {
        sale::show(SaleMessage::aviso(QStringLiteral("Bloqueado venda quant maior que o estoque. Verifique!")));
        recusar();
        return false;
    }
    if (campos.EDQuant.trimmed().isEmpty() || campos.EDUnit.trimmed().isEmpty())
        return true;
    campos.EDQuant = precoComoDigitado(campos.EDQuant);
    const auto qtde = lerDigitado(campos.EDQuant);
    const auto preco = lerDigitado(campos.EDUnit);
    std::optional<double> perc = 0.0;
    if (entry_.COLUNA_DESCONTO == kSimPainel && !campos.EDDesconto.trimmed().isEmpty())
        perc = numeroCelula(campos.EDDesconto);
    if (!qtde || !preco || !perc) {
        sale::show(SaleMessage::aviso(QStringLiteral("Confira a quantidade e o preço unitário deste item!")));
        recusar();
        return false;
    }
    const text::Money permitido = entry_.descPermitido(codigo);
    v.vDescPermitido = permitido.toDouble();
    v.vQtdeItem = *qtde;
    v.vPrecoUnit = *preco;
    v.vPercDescLinha = *perc;
    if (*perc != 0 && v.vPromocaoAplicada == QLatin1String("S")) {
        sale::show(SaleMessage::error(QStringLiteral("Desconto não permitido, utilizando pv promocional"),
                                      QStringLiteral("Aviso do Sistema")));
        campos.EDDesconto.clear();
        v.vPercDescLinha = 0;
        campos.EDTotal = entry_.totalComLimite(codigo, campos.EDQuant, campos.EDUnit, QString(), false);
        return false;
    }
    const bool liberada = v.vDescLiberado == QLatin1String("S") || campos.EdLB == kLbPainel;
    if (*perc > permitido.toDouble() && v.vDescLiberado != QLatin1String("S")) {
        const QString pct = text::formatGeneral(permitido.toDouble());
        sale::show(SaleMessage::error(
            QStringLiteral("Desconto máximo permitido é de %1%\nValor Produto.: %2\nDesc.Permitido: %3")
                .arg(pct, v.vPrecoReferencia, pct),
            QStringLiteral("Aviso do Sistema")));
        LinhaPreco antes = entry_.linhaPainel();
        antes.desconto.clear();
        entry_.abrirLiberacao(-1, antes);
        recusar();
        return false;
    }
    double total = 0;
    campos.EDTotal = entry_.totalComLimite(codigo, campos.EDQuant, campos.EDUnit, campos.EDDesconto, liberada, &total);
    v.vTotalItem = total;
    entry_.RecalculaValores();
    return true;
}

void ItemPanel::escreverLinha(int row)
{
    ItemGridCells &grid = entry_.grid();
    const QString valores[] = {campos.EdCodigo,   campos.EdDesc,  campos.EDQuant, campos.EDUnit,
                               campos.EDDesconto, campos.EDTotal, campos.EdLB,    campos.EDNserie};
    for (int c = 0; c < 8; ++c)
        grid.setCells(c, row, valores[c]);
    grid.setCells(col::Digitado, row, campos.EDUnit);
}

bool ItemPanel::adicionarOuAlterar(bool alterar)
{
    tagAdicionar = alterar ? 0 : 1;
    if (!alterar && campos.EdCodigo.trimmed().isEmpty()) {
        sale::show(SaleMessage::aviso(QStringLiteral("Produto não informado,VERIFIQUE!")));
        entry_.focar(Foco::EdDesc);
        return false;
    }
    if (campos.EDQuant.trimmed().isEmpty()) {
        sale::show(SaleMessage::aviso(QStringLiteral("Quantidade não informado,VERIFIQUE!")));
        if (!alterar)
            entry_.focar(Foco::EDQuant);
        return false;
    }
    if (alterar &&
        (linhaCopiada_ < 0 || linhaCopiada_ >= entry_.grid().rowCount() || campos.EdCodigo.trimmed().isEmpty())) {
        sale::show(SaleMessage::aviso(QStringLiteral("Produto não informado,VERIFIQUE!")));
        entry_.focar(Foco::EdDesc);
        return false;
    }
    abortar = false;
    try {
        entry_.carregarConfiguracao();
        if (!passoQuantidade() || abortar)
            return false;
        if (alterar || campos.EdLB != kLbPainel) {
            if (!passoVrUnit() || abortar)
                return false;
            if (!passoDesconto() || abortar) {
                if (!abortar)
                    entry_.focar(Foco::EDDesconto);
                return false;
            }
        }
        if (!entry_.rule().Verificar_Desconto_Grupo(campos.EdCodigo, campos.EDDesconto)) {
            sale::show(SaleMessage::aviso(QStringLiteral("Desconto inexistente no GRUPO,VERIFIQUE!")));
            campos.EdLB.clear();
            entry_.focar(Foco::EDDesconto);
            return false;
        }
        // What goes into the grid always has the total of its own quantity, price and discount.
        campos.EDTotal =
            entry_.totalComLimite(campos.EdCodigo, campos.EDQuant, campos.EDUnit, campos.EDDesconto,
                                  campos.EdLB == kLbPainel || sale::session().vDescLiberado == QLatin1String("S"));
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return false;
    }
    ItemGridCells &grid = entry_.grid();
    escreverLinha(alterar ? linhaCopiada_ : grid.lastRow());
    entry_.RecalculaValores();
    entry_.IrParaUltimaLinha_StringGridItem();
    limpar();
    linhaCopiada_ = -1;
    tagAdicionar = 0;
    sale::session().vDescLiberado = QStringLiteral("N");
    entry_.focar(Foco::EdDesc);
    return true;
}

void ItemPanel::BTAdicionarClick()
{
    adicionarOuAlterar(false);
}

void ItemPanel::BTAlterarClick()
{
    adicionarOuAlterar(true);
}

void ItemPanel::BTCancelarClick()
{
    // The serial number and the release mark go with the line, so a later line never inherits them.
    limpar();
    linhaCopiada_ = -1;
    entry_.focar(Foco::EdDesc);
}

void ItemPanel::Copiar_Linha_Para_Cabecalho(int row)
{
    if (data::ctx().vLayoutItens != QLatin1String("CAB") || tagAdicionar != 0)
        return;
    ItemGridCells &grid = entry_.grid();
    if (row < 0 || row >= grid.rowCount())
        return;
    campos.EdCodigo = grid.cells(col::Codigo, row);
    campos.EdDesc = grid.cells(col::Descricao, row);
    campos.EDQuant = grid.cells(col::Qtde, row);
    campos.EDUnit = grid.cells(col::Unit, row);
    campos.EDDesconto = grid.cells(col::Desconto, row);
    campos.EDTotal = grid.cells(col::Total, row);
    campos.EdLB = grid.cells(col::Marca, row);
    precoLB_ = grid.cells(col::Unit, row);
    campos.EDNserie = grid.cells(col::Serie, row);
    linhaCopiada_ = campos.EdCodigo.trimmed().isEmpty() ? -1 : row;
}

bool ItemPanel::Verificar_Estoque_Itens(QString *codigos)
{
    // The same rules as the grid's review: the summed quantity of a code against its stock, for the
    // products the switch block or their own block cover; kits and returns and quotations pass.
    entry_.status(QStringLiteral("Aguarde, verificando estoque"));
    ItemGridCells &grid = entry_.grid();
    QString lista;
    QStringList vistos;
    bool falta = false;
    const bool chave = entry_.settings().switches.isSim(QStringLiteral("ZUK_EST_BLOQ"));
    if (!entry_.tipoSemEstoque()) {
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QString codigo = grid.cells(col::Codigo, r).trimmed();
            if (codigo.isEmpty() || grid.cells(col::Qtde, r).trimmed().isEmpty() || vistos.contains(codigo))
                continue;
            vistos << codigo;
            entry_.status(QStringLiteral("Aguarde, verificando estoque - codigo: ") + codigo);
            if (entry_.rule().Verificar_se_temComp(codigo) != QLatin1String("N"))
                continue;
            if (!chave && entry_.rule().Bloque_pelo_Produto(codigo) != kSimPainel)
                continue;
            if (entry_.rule().Buscar_EstMedio(codigo) < entry_.Soma_CodigoRepetido(codigo)) {
                lista += codigo + QStringLiteral("   ");
                falta = true;
            }
        }
    }
    entry_.status(QString());
    if (codigos)
        *codigos = lista;
    return falta;
}

void ItemPanel::fecharItens()
{
    QString codigos;
    if (Verificar_Estoque_Itens(&codigos)) {
        sale::show(SaleMessage::aviso(QStringLiteral("Produto(s) sem estoque suficiente codigo(s): \n") + codigos));
        return;
    }
    const auto rev = entry_.settings().switches.value(QStringLiteral("ZUK_REVISAR_VALORES"));
    if (!rev || *rev == kSimPainel || rev->isEmpty()) {
        entry_.status(QStringLiteral("Aguarde, conferindo valores."));
        QStringList invalidos;
        const bool ok = entry_.Revisar_Valores(&invalidos);
        entry_.status(QString());
        if (!ok) {
            if (!invalidos.isEmpty())
                sale::show(SaleMessage::aviso(QStringLiteral("Desconto inválido nos iten(s) ") +
                                              invalidos.join(QStringLiteral(" "))));
            return;
        }
    }
    if (contarItens(entry_.grid()) == 0) {
        sale::show(SaleMessage::aviso(msg::NaoExisteItens));
        return;
    }
    campos.EdDesc.clear();
    entry_.entregarFechamento();
}

void ItemPanel::aplicarLiberacao(const ResultadoLiberacao &r)
{
    auto &v = sale::session();
    switch (r.tipo) {
    case ResultadoLiberacao::Tipo::QuantidadeVazia:
        entry_.focar(Foco::EDQuant);
        return;
    case ResultadoLiberacao::Tipo::Liberada:
        campos.EDUnit = r.linha.preco;
        campos.EDDesconto = r.linha.desconto;
        campos.EdLB = kLbPainel;
        precoLB_ = campos.EDUnit;
        break;
    default:
        campos.EDUnit = r.linha.preco;
        campos.EDDesconto = r.linha.desconto;
        campos.EdLB = r.linha.marca;
        break;
    }
    // The panel's total always follows its price and discount.
    double total = 0;
    campos.EDTotal = entry_.totalComLimite(campos.EdCodigo, campos.EDQuant, campos.EDUnit, campos.EDDesconto,
                                           campos.EdLB == kLbPainel, &total);
    v.vTotalItem = total;
    v.vQtdeItem = lerDigitado(campos.EDQuant).value_or(0);
    v.vPrecoUnit = lerDigitado(campos.EDUnit).value_or(0);
    entry_.focar(Foco::BTAdicionar);
}

} // namespace sale

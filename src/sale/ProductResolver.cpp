#include "sale/ProductResolver.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/ini/Windows1252.h"
#include "platform/text/Format.h"
#include "sale/ItemTotals.h"
#include "sale/LimiteLinha.h"
#include "sale/ProductLookups.h"
#include "sale/ProductSearch.h"
#include <cmath>

namespace sale
{

namespace
{

const QString kAtivo = QStringLiteral(" and (DESATIVA is null or DESATIVA <> 'SIM')");

std::optional<ProductRow> first(db::Cursor cur)
{
    if (!cur.next())
        return std::nullopt;
    return ProductRow::fromLookupRow(cur.row());
}

QString qtde3Texto(double q)
{
    return text::formatFloat(u"###0.000", q);
}

// Sizes of the columns typed texts are compared with (the database's character set is WIN1252).
constexpr int kTamCodigoAuxiliar = 20; // TABELA_PVAUX.CODIGO_AUXILIAR
constexpr int kTamBarra = 20;          // BARRA.codBarra, PRODUTO.CODIGOBARRA
constexpr int kTamDescricao = 60;      // PRODUTO.DESCRICAO
constexpr int kTamReferencia = 30;     // PRODUTO.REFERENCIA
constexpr int kTamNFabrica = 20;       // PRODUTO.NFABRICA

// The description whatever the case and accents typed ("CAFE" finds "CAFÉ"); the index
// IX_PRODUTO_DESCRICAO_CI is on the same expression, so a prefix is still read by an index.
const QString kDescricaoSemAcento = QStringLiteral("DESCRICAO collate WIN_PTBR");

bool win1252(const QString &t)
{
    return ini::encodeWindows1252(t).has_value();
}

// Whether a typed text can be bound against a column of `tamanho` characters: a statement that cannot take
// it fails ("string right truncation", a character the character set lacks) instead of finding nothing.
bool cabe(const QString &t, int tamanho)
{
    return t.size() <= tamanho && win1252(t);
}

} // namespace

std::optional<ProductRow> ProductResolver::porCodigo(qint64 codigo)
{
    static const QString sql = lookup::porCodigo(false);
    // One row at most (the primary key): fetched with the execution.
    const auto row = db_.lookupOne(sql, {{"CODIGO", db::Value(int64_t(codigo))}});
    if (!row)
        return std::nullopt;
    return ProductRow::fromLookupRow(*row);
}

std::optional<ProductRow> ProductResolver::porBarra(const QString &codigo13, bool todos)
{
    if (!cabe(codigo13, kTamBarra))
        return std::nullopt; // no barcode is that long
    static const QString ativos = lookup::porBarra(false), todas = lookup::porBarra(true);
    return first(db_.lookup(todos ? todas : ativos, {{"BARRA", codigo13}}));
}

std::optional<ProductRow> ProductResolver::porCodigoBarra(const QString &codigo13, bool todos)
{
    if (!cabe(codigo13, kTamBarra))
        return std::nullopt;
    static const QString ativos = lookup::porCodigoBarra(false), todas = lookup::porCodigoBarra(true);
    return first(db_.lookup(todos ? todas : ativos, {{"BARRA", codigo13}}));
}

std::optional<ProductRow> ProductResolver::ProdutosDoCodigo::escolher(bool barraPrimeiro, bool todos) const
{
    for (const auto *lista : {barraPrimeiro ? &barra : &proprio, barraPrimeiro ? &proprio : &barra})
        for (const ProductRow &p : *lista)
            if (todos || !p.desativado())
                return p;
    return std::nullopt;
}

ProductResolver::ProdutosDoCodigo ProductResolver::lerCodigoDeBarras(const QString &codigo13)
{
    ProdutosDoCodigo r;
    r.codigo = codigo13;
    if (!cabe(codigo13, kTamBarra))
        return r; // no barcode is that long
    static const QString sql = lookup::porCodigoDeBarras();
    auto cur = db_.lookup(sql, {{"BARRA", codigo13}});
    while (cur.next())
        (cur.integer(QStringLiteral("ORIGEM")) == 0 ? r.barra : r.proprio)
            .push_back(ProductRow::fromLookupRow(cur.row()));
    return r;
}

std::optional<ProductRow> ProductResolver::porCodigoDeBarras(const QString &codigo13, bool barraPrimeiro, bool todos)
{
    return lerCodigoDeBarras(codigo13).escolher(barraPrimeiro, todos);
}

std::optional<ProductRow> ProductResolver::proprioOuEtiqueta(const QString &texto, const SaleSettings &s)
{
    // The label's code, when the text reads as a label: then its products come in the same statement.
    QString codigoEtiqueta;
    if (const int layout = layoutEtiqueta(s.modeloEtiqueta, EntryScreen::Checkout); layout != 0) {
        try {
            etiqueta_ = EtiquetaDoTexto{texto, layout, lerEtiqueta(texto, layout)};
            codigoEtiqueta = etiqueta_->lida.codigo13;
        } catch (const text::ConversionError &) {
            // Not readable as a label: the label step says so if it comes to it.
        }
    }
    if (codigoEtiqueta.isEmpty() || !cabe(texto, kTamBarra) || !cabe(codigoEtiqueta, kTamBarra))
        return porCodigoBarra(texto, true);
    static const QString sql = lookup::porEtiquetaEProprio();
    auto cur = db_.lookup(sql, {{"BARRA", codigoEtiqueta}, {"TEXTO", texto}});
    ProdutosDoCodigo etiqueta;
    etiqueta.codigo = codigoEtiqueta;
    std::optional<ProductRow> proprio;
    while (cur.next()) {
        const int origem = cur.integer(QStringLiteral("ORIGEM"));
        if (origem == 2) {
            if (!proprio)
                proprio = ProductRow::fromLookupRow(cur.row());
        } else {
            (origem == 0 ? etiqueta.barra : etiqueta.proprio).push_back(ProductRow::fromLookupRow(cur.row()));
        }
    }
    lidos_ = std::move(etiqueta);
    return proprio;
}

std::optional<ProductRow> ProductResolver::barras(const QString &codigo13, bool barraPrimeiro, bool todos)
{
    if (!lidos_ || lidos_->codigo != codigo13)
        lidos_ = lerCodigoDeBarras(codigo13);
    return lidos_->escolher(barraPrimeiro, todos);
}

std::vector<ProductRow> ProductResolver::porDescricao(const QString &texto, EntryScreen screen, const SaleSwitches &sw)
{
    const std::vector<ColunaPrefixo> descricao = {{kDescricaoSemAcento, kTamDescricao},
                                                  {QStringLiteral("REFERENCIA"), kTamReferencia}};
    if (screen != EntryScreen::ItemGrid)
        return produtosComecandoCom(db_, texto, descricao, kMaxLista);
    std::vector<ProductRow> rows;
    if (sw.isNao(QStringLiteral("ZUK_BUSCA_POS"))) {
        std::vector<ColunaPrefixo> tres = descricao;
        tres.push_back({QStringLiteral("NFABRICA"), kTamNFabrica});
        rows = produtosComecandoCom(db_, texto, tres, kMaxLista);
    } else {
        // Containing reads every row whatever the statement: one statement for the three columns. Only the
        // columns that can hold the text are searched (binding a longer text would fail the statement).
        QStringList c;
        for (const auto &[coluna, tamanho] : {std::pair{kDescricaoSemAcento, kTamDescricao},
                                              {QStringLiteral("REFERENCIA"), kTamReferencia},
                                              {QStringLiteral("NFABRICA"), kTamNFabrica}})
            if (cabe(texto, tamanho))
                c << QStringLiteral("%1 containing :T%2").arg(coluna).arg(c.size() + 1);
        if (!c.isEmpty()) {
            const QString sql = QStringLiteral("select %1 from PRODUTO where (%2)")
                                    .arg(ProductRow::columns(), c.join(QStringLiteral(" or "))) +
                                kAtivo + QStringLiteral(" order by DESCRICAO rows %1").arg(kMaxLista);
            db::Params params;
            for (int i = 1; i <= c.size(); ++i)
                params.push_back(db::Param(QStringLiteral("T%1").arg(i), db::Value(texto)));
            auto cur = db_.lookup(sql, params);
            while (cur.next())
                rows.push_back(ProductRow::fromRow(cur.row()));
        }
    }
    if (rows.empty())
        rows = produtosComecandoCom(db_, texto, {descricao[1]}, kMaxLista);
    return rows;
}

QStringList ProductResolver::numerosSerie(qint64 codigo)
{
    QStringList list;
    try {
        auto cur = db_.lookup(lookup::numerosSerie(), {{"COD", db::Value(int64_t(codigo))}});
        while (cur.next())
            list << cur.text(QStringLiteral("NSERIE"));
    } catch (const std::exception &) {
        list.clear();
    }
    return list;
}

std::optional<ResolveResult> ProductResolver::lerEtiquetaProduto(const QString &t, EntryScreen screen,
                                                                 const SaleSettings &s, QString &reescrito,
                                                                 double &quantidade)
{
    ResolveResult r;
    r.path = ResolvePath::Label;
    const int layout = layoutEtiqueta(s.modeloEtiqueta, screen);
    if (layout == 0) {
        // The setting names no layout for this screen: the label carries no code, nothing is added.
        r.kind = ResolveKind::NotFound;
        return r;
    }
    const EtiquetaLida e =
        etiqueta_ && etiqueta_->layout == layout && etiqueta_->texto == t ? etiqueta_->lida : lerEtiqueta(t, layout);
    const auto p = barras(e.codigo13, false, true);
    if (!p) {
        r.kind = ResolveKind::NotFound;
        r.texto = e.codigo13;
        r.mensagens.push_back(SaleMessage::information(
            QStringLiteral("Código d barra não encontrado: %1\nou etiqueta configurado errado no parametro, "
                           "VERIFIQUE!\nExemplo:\n%2")
                .arg(e.codigo13, s.modeloEtiqueta)));
        return r;
    }
    quantidade = 1;
    if (e.valor) {
        const text::Money preco = rule_.BuscarPV(*p, QString(), s).preco;
        if (preco <= text::Money()) {
            // A value label divides by the price: without one the quantity cannot be known.
            r.kind = ResolveKind::Refused;
            r.texto = e.codigo13;
            r.produto = p;
            r.mensagens.push_back(SaleMessage::aviso(
                QStringLiteral("Produto sem preço de venda, não é possível ler a etiqueta: %1 - %2. VERIFIQUE!")
                    .arg(e.codigo13, p->descricao)));
            return r;
        }
        quantidade =
            text::Money::fromDouble(e.valor->toDouble() / preco.toDouble(), text::Rounding::HalfEven).toDouble();
    }
    reescrito = qtde3Texto(quantidade) + QLatin1Char('*') + e.codigo13;
    return std::nullopt;
}

bool ProductResolver::usaAuxiliar(const QString &t, const SaleSettings &s)
{
    return s.switches.isSim(QStringLiteral("HABIL_TABELA_PRECO")) && cabe(t.toUpper(), kTamCodigoAuxiliar);
}

ResolveResult ProductResolver::resultadoAuxiliar(const QString &t, const db::Row &row)
{
    ResolveResult r;
    r.kind = ResolveKind::Product;
    r.path = ResolvePath::Auxiliary;
    r.texto = t.toUpper();
    r.produto = ProductRow::fromLookupRow(row);
    r.preco.preco = row.money(QStringLiteral("PRECO_AUXILIAR"));
    r.preco.origem = PriceSource::Auxiliary;
    r.precoFixo = true;
    r.marca = QStringLiteral("LB");
    return r;
}

std::optional<ResolveResult> ProductResolver::auxiliar(const QString &t, const SaleSettings &s)
{
    if (!usaAuxiliar(t, s))
        return std::nullopt;
    static const QString sql = lookup::porCodigoAuxiliar();
    try {
        const auto row = db_.lookupRow(sql, {{"COD", t.toUpper()}});
        if (!row)
            return std::nullopt;
        return resultadoAuxiliar(t, *row);
    } catch (const std::exception &) {
        // Not an auxiliary code as far as this step can tell; the resolution goes on.
        return std::nullopt;
    }
}

std::optional<ResolveResult> ProductResolver::auxiliarComProduto(const QString &t, const SaleSettings &s,
                                                                 std::optional<qint64> numero, const QString &codigo13,
                                                                 std::optional<ProductRow> &produto)
{
    produto.reset();
    if (!numero && !cabe(codigo13, kTamBarra)) {
        // No barcode is that long: only the auxiliary code can name a product.
        return auxiliar(t, s);
    }
    static const QString porNumero = lookup::porCodigoComAuxiliar(), porBarras = lookup::porCodigoDeBarrasComAuxiliar();
    const QString cod = t.toUpper();
    auto cur = numero ? db_.lookup(porNumero, {{"COD", cod}, {"CODIGO", db::Value(int64_t(*numero))}})
                      : db_.lookup(porBarras, {{"COD", cod}, {"BARRA", codigo13}});
    ProdutosDoCodigo lidos;
    lidos.codigo = codigo13;
    while (cur.next()) {
        const int origem = cur.integer(QStringLiteral("ORIGEM"));
        if (origem == 2)
            return resultadoAuxiliar(t, cur.row());
        if (numero)
            produto = ProductRow::fromLookupRow(cur.row());
        else
            (origem == 0 ? lidos.barra : lidos.proprio).push_back(ProductRow::fromLookupRow(cur.row()));
    }
    if (!numero) {
        lidos_ = std::move(lidos);
        produto = lidos_->escolher(true, false);
    }
    return std::nullopt;
}

void ProductResolver::completar(ResolveResult &r, const ProductRow &p, EntryScreen screen, const SaleSettings &s)
{
    r.kind = ResolveKind::Product;
    r.produto = p;
    const bool grade = screen == EntryScreen::ItemGrid;
    const bool padrao1 = s.switches.isSim(QStringLiteral("QTDE_PADRAO1"));
    const bool barra = r.path == ResolvePath::Barcode || r.path == ResolvePath::Label;
    const bool codigoUsual = r.path == ResolvePath::InternalCode && !padrao1;
    r.linhaCompleta = barra || (grade && padrao1);
    const QString codigo = QString::number(p.codigo);

    QString qtde;
    if (!codigoUsual)
        qtde = r.quantidade > 0 ? text::formatFloat(u"####0.000", r.quantidade) : QStringLiteral("1");
    r.preco = rule_.BuscarPV(p, qtde, s);
    if (r.quantidadeInformada) {
        if (const QString limite = quantidadeForaDoLimite(r.quantidade, r.preco.preco.toDouble()); !limite.isEmpty()) {
            r.kind = ResolveKind::Refused;
            r.mensagens.push_back(SaleMessage::aviso(limite));
            return;
        }
    }

    // An editable description stays in the cell for the operator: no pick and no weighing yet.
    const bool descricaoEditavel = codigoUsual && p.altDesc == QLatin1String("SIM");
    const bool pedeSerie = !descricaoEditavel && (grade || codigoUsual) && !(screen == EntryScreen::ItemPanel && barra);
    if (pedeSerie) {
        data::ctx().vPosicao = grade ? QStringLiteral("POS12504") : QStringLiteral("POS19409");
        if (!p.extras || p.temSerie)
            r.numerosSerie = numerosSerie(p.codigo);
    }
    r.pesar = codigoUsual && !descricaoEditavel && r.numerosSerie.isEmpty() &&
              r.preco.produtoPesado.value_or(QString()) == QLatin1String("SIM");

    if (grade && barra) {
        StockInput in;
        in.quantidade = r.quantidade > 0 ? r.quantidade : 1;
        in.estoque = p.est1;
        in.estoqueListado = p.est1;
        in.venderNegativo = p.venderNegativo;
        in.kit = p.extras ? p.kit : rule_.Verificar_se_temComp(codigo) != QLatin1String("N");
        r.estoque = verificarEstoque(in, StockOrder::BarcodeLine, s);
        r.mensagens.insert(r.mensagens.end(), r.estoque->mensagens.begin(), r.estoque->mensagens.end());
        if (r.estoque->recusada)
            r.kind = ResolveKind::Refused;
    }
}

ResolveResult ProductResolver::resolve(const QString &text, EntryScreen screen, const SaleSettings &s,
                                       const QString &quantidadeCampo)
{
    lidos_.reset();
    etiqueta_.reset();
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (screen == EntryScreen::Checkout)
        return resolveCheckout(t, s, quantidadeCampo);
    t = t.toUpper();

    ResolveResult r;
    bool porEtiqueta = false;
    try {
        if (pareceEtiqueta(t, screen)) {
            QString reescrito;
            double q = 0;
            if (auto fim = lerEtiquetaProduto(t, screen, s, reescrito, q))
                return *fim;
            t = reescrito;
            porEtiqueta = true;
            r.path = ResolvePath::Label;
        }
        if (!temLetra(t)) {
            const PrefixoQuantidade p = lerPrefixo(t, screen == EntryScreen::ItemPanel);
            if (const QString limite = quantidadeForaDoLimite(p.quantidade); !limite.isEmpty()) {
                r.kind = ResolveKind::Refused;
                r.mensagens.push_back(SaleMessage::aviso(limite));
                return r;
            }
            if (p.quantidade > 0) {
                r.quantidade = p.quantidade;
                r.quantidadeInformada = true;
            }
            t = p.texto;
        }
    } catch (const text::ConversionError &e) {
        r.kind = ResolveKind::Error;
        r.erro = e.text();
        r.limparTexto = true;
        return r;
    }

    // An auxiliary price code counts as one whatever the product list holds; a label is a barcode. A code
    // or barcode is read in the same statement as the auxiliary code (below).
    const bool comAuxiliar = !porEtiqueta && usaAuxiliar(t, s);
    auto comQuantidade = [&r](ResolveResult aux) {
        aux.quantidade = r.quantidade;
        aux.quantidadeInformada = r.quantidadeInformada;
        return aux;
    };

    r.texto = t;
    const bool codigo = t.at(0).isDigit() && !t.contains(QLatin1Char('A'));
    if (!codigo && comAuxiliar) {
        if (auto aux = auxiliar(t, s))
            return comQuantidade(*aux);
    }
    if (!codigo) {
        r.path = ResolvePath::Description;
        if (!win1252(t)) {
            // No product can hold such a character: nothing to look up.
            r.kind = ResolveKind::NotFound;
            r.mensagens.push_back(SaleMessage::aviso(
                QStringLiteral("O texto digitado tem caracteres que o cadastro de produtos não aceita (por exemplo "
                               "emojis). Digite só letras, números e sinais comuns.")));
            return r;
        }
        r.produtos = porDescricao(t, screen, s.switches);
        if (r.produtos.empty()) {
            r.kind = ResolveKind::NotFound;
            r.mensagens.push_back(SaleMessage::aviso(QStringLiteral("Nenhum produto encontrado!")));
        } else {
            r.kind = ResolveKind::Choices;
        }
        return r;
    }

    QString c = t;
    std::optional<qint64> numero; // an internal code; otherwise `c` is a barcode
    try {
        if (screen == EntryScreen::ItemGrid && s.switches.isSim(QStringLiteral("HAB_CBMOD_PEDIDO")))
            c = zeros13(c);
        if (c.size() < 7) {
            if (r.path == ResolvePath::None)
                r.path = ResolvePath::InternalCode;
            numero = PriceRule::codigoProduto(c);
        } else {
            if (r.path == ResolvePath::None)
                r.path = ResolvePath::Barcode;
            if (c.size() < 13)
                c = zeros13(c);
        }
    } catch (const text::ConversionError &e) {
        // Not a code, but it may still be an auxiliary price code.
        if (comAuxiliar) {
            if (auto aux = auxiliar(t, s))
                return comQuantidade(*aux);
        }
        r.kind = ResolveKind::Error;
        r.erro = e.text();
        r.limparTexto = true;
        return r;
    }

    std::optional<ProductRow> p;
    if (comAuxiliar) {
        if (auto aux = auxiliarComProduto(t, s, numero, c, p))
            return comQuantidade(*aux);
    } else if (numero) {
        p = porCodigo(*numero);
    } else {
        // The product's own barcode is the fallback, as the label check and the checkout read it.
        p = barras(c, true, false);
    }
    r.texto = c;

    if (!p) {
        r.kind = ResolveKind::NotFound;
        r.limparTexto = true;
        const bool padrao1 = s.switches.isSim(QStringLiteral("QTDE_PADRAO1"));
        r.mensagens.push_back(SaleMessage::aviso(r.path == ResolvePath::InternalCode && !padrao1
                                                     ? QStringLiteral("Nenhum produto encontrado!")
                                                     : QStringLiteral("Produto não encontrado!")));
        return r;
    }
    completar(r, *p, screen, s);
    return r;
}

ResolveResult ProductResolver::resolveCheckout(QString t, const SaleSettings &s, const QString &quantidadeCampo)
{
    // The "PQ" prefix is the checkout's own step: here such a text is what it reads as without it.
    return resolverCaixa(lerTextoCaixa(t, quantidadeCampo, {s.switches.isSim(QStringLiteral("VEND_UND_FRAC")), false}),
                         s);
}

ResolveResult ProductResolver::resolverCaixa(const LeituraCaixa &l, const SaleSettings &s)
{
    using Tipo = LeituraCaixa::Tipo;
    lidos_.reset();
    etiqueta_.reset();
    ResolveResult r;
    r.quantidade = l.quantidade;
    r.quantidadeInformada = l.quantidadeInformada;
    const SaleSwitches &sw = s.switches;
    switch (l.tipo) {
    case Tipo::Vazio:
    case Tipo::SoQuantidade:
        return r;
    case Tipo::Busca:
        r.kind = ResolveKind::Search;
        r.path = ResolvePath::Description;
        r.texto = l.texto;
        return r;
    case Tipo::Erro:
        r.quantidade = 0;
        r.quantidadeInformada = false;
        r.kind = ResolveKind::Error;
        r.erro = l.mensagem;
        r.limparTexto = true;
        return r;
    case Tipo::Recusado:
        r.kind = ResolveKind::Refused;
        r.mensagens.push_back(SaleMessage::aviso(l.mensagem));
        return r;
    case Tipo::Codigo:
        break;
    }
    double qtd = l.quantidade;
    const QString campo = l.texto; // what the barcode field holds before the zero fill
    QString t = l.codigo13;
    try {
        bool etiqueta = false;
        if (l.etiquetaPossivel) {
            const auto proprio = proprioOuEtiqueta(l.texto, s);
            const QString un = proprio ? proprio->ref.trimmed().toUpper() : QString();
            if (!proprio || un.isEmpty() || un == QLatin1String("KG")) {
                QString reescrito;
                double q = 0;
                if (auto fim = lerEtiquetaProduto(l.texto, EntryScreen::Checkout, s, reescrito, q))
                    return *fim;
                r.path = ResolvePath::Label;
                etiqueta = true;
                qtd = q;
                t = reescrito.mid(reescrito.indexOf(QLatin1Char('*')) + 1);
            }
        }
        if (!etiqueta && qtd <= 0) {
            r.kind = ResolveKind::Refused;
            r.mensagens.push_back(
                SaleMessage::aviso(QStringLiteral("Quantidade inválida (%1): informe uma quantidade maior que zero.")
                                       .arg(text::formatGeneral(qtd))));
            return r;
        }
    } catch (const text::ConversionError &e) {
        ResolveResult erro;
        erro.kind = ResolveKind::Error;
        erro.erro = e.text();
        erro.limparTexto = true;
        return erro;
    }
    if (r.path == ResolvePath::None)
        r.path = ResolvePath::Barcode;
    r.texto = t;
    r.quantidade = qtd;

    const auto p = barras(t, true, false);
    if (!p) {
        r.kind = ResolveKind::NotFound;
        r.limparTexto = true;
        r.painel.emplace();
        r.painel->titulo = QStringLiteral("Produto não encontrado!");
        return r;
    }
    r.produto = p;

    // The unit is the resolved product's own, whichever barcode found it.
    const QString un = p->ref.trimmed();
    if (sw.isSim(QStringLiteral("VEND_UND_FRAC")) && r.quantidadeInformada &&
        (un == QLatin1String("UN") || un == QLatin1String("UND")) && qtd != std::floor(qtd)) {
        r.kind = ResolveKind::Refused;
        r.limparTexto = true;
        r.painel.emplace();
        r.painel->titulo = QStringLiteral("Não pode fracionar produto UN");
        r.painel->detalhe = true;
        r.painel->quantidade = QStringLiteral("Qtde ") + text::formatGeneral(qtd);
        r.painel->descricao = p->descricao.left(25);
        r.painel->limparQuantidade = true;
        return r;
    }

    const bool balancaKg = sw.isSim(QStringLiteral("HAB_BAL_KG"));
    r.produtoPesado = !balancaKg && p->produtoPesado != QLatin1String("SIM") ? QStringLiteral("NAO") : p->produtoPesado;
    const bool etiquetaOuBarra2 = campo.startsWith(QLatin1Char('2')) && campo.size() >= 7;
    r.pesar = !etiquetaOuBarra2 && !r.quantidadeInformada &&
              ((balancaKg && p->ref == QLatin1String("KG")) || r.produtoPesado == QLatin1String("SIM"));
    r.kind = ResolveKind::Product;
    r.linhaCompleta = true;
    r.preco = rule_.BuscarPV(*p, text::formatFloat(u"####0.000", qtd), s);
    if (const QString limite = quantidadeForaDoLimite(qtd, r.preco.preco.toDouble()); !limite.isEmpty()) {
        r.kind = ResolveKind::Refused;
        r.limparTexto = true;
        r.mensagens.push_back(SaleMessage::aviso(limite));
    }
    return r;
}

} // namespace sale

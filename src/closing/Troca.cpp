#include "closing/Troca.h"

#include "closing/Postagens.h"
#include "common/TextoCampo.h"
#include "common/cps.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "sale/SaleDocument.h"

namespace closing
{

namespace
{

using text::Money;

const QString Mascara = QStringLiteral("###0.00");
constexpr int kTamNomeCliente = 45;      // MOV.NOMECLI
constexpr int kTamDescricaoProduto = 60; // PRODUTO.DESCRICAO

const QString ColunasProduto =
    QStringLiteral("p.CODIGO, p.CODIGOBARRA, p.DESCRICAO, p.REF, p.EST1, p.PVENDA, p.FABRICANTE, p.NFABRICA, "
                   "p.NPECA, p.PRECOPROMOCAO_ZUK, p.DATAPROMO_INI_ZUK, p.DATAPROMOCAO_ZUK");
const QString Ativos = QStringLiteral("(p.DESATIVA is null or p.DESATIVA <> 'SIM')");

ProdutoTroca produto(const db::Cursor &c)
{
    ProdutoTroca p;
    p.codigo = c.integer(QStringLiteral("CODIGO"));
    p.codigoBarra = c.text(QStringLiteral("CODIGOBARRA"));
    p.descricao = c.text(QStringLiteral("DESCRICAO"));
    p.ref = c.text(QStringLiteral("REF"));
    p.est1 = c.number(QStringLiteral("EST1"));
    p.pvenda = c.money(QStringLiteral("PVENDA"));
    p.fabricante = c.text(QStringLiteral("FABRICANTE"));
    p.nfabrica = c.text(QStringLiteral("NFABRICA"));
    p.npeca = c.text(QStringLiteral("NPECA"));
    p.precoPromocao = c.money(QStringLiteral("PRECOPROMOCAO_ZUK"));
    p.promoIni = c.date(QStringLiteral("DATAPROMO_INI_ZUK"));
    p.promoFim = c.date(QStringLiteral("DATAPROMOCAO_ZUK"));
    return p;
}

std::vector<ProdutoTroca> produtos(db::Database &db, const QString &sql, const db::Params &params)
{
    std::vector<ProdutoTroca> out;
    auto c = db.lookup(sql, params);
    while (c.next())
        out.push_back(produto(c));
    return out;
}

// A quantity or amount typed in a field: thousands points dropped, decimal comma.
std::optional<Money> valorCampo(const QString &texto)
{
    return text::parseAmount(texto.trimmed());
}

std::optional<int> codigoCampo(const QString &texto)
{
    const auto v = text::parseInteger(texto.trimmed());
    if (!v || *v <= 0 || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

// The seven cash names, matched without regard to letter case; the name as the cash entries store it.
QString formaDinheiro(const QString &descricao)
{
    static const QStringList nomes{QStringLiteral("DINHEIRO"),
                                   QStringLiteral("CHEQUE PRE"),
                                   QStringLiteral("NOTA"),
                                   QStringLiteral("CARTAO DEBITO"),
                                   QStringLiteral("CARTAO CREDITO"),
                                   QStringLiteral("PICPAY"),
                                   QStringLiteral("PIX")};
    const QString d = descricao.trimmed().toUpper();
    return nomes.contains(d) ? d : QString();
}

bool preenchidoNaoSim(const QString &v)
{
    const QString t = v.trimmed();
    return !t.isEmpty() && t != QLatin1String("SIM");
}

} // namespace

Troca::Troca(db::Database &db, TrocaView view) : db_(db), view_(std::move(view)) {}

QString Troca::selecaoPara(const QString &texto)
{
    const QString t = texto.trimmed();
    return !t.isEmpty() && t.at(0).isDigit() && t.at(0).unicode() < 128 ? QStringLiteral("ZUK")
                                                                        : QStringLiteral("CLIENTE");
}

std::vector<DocumentoTroca> Troca::buscarDocumentos(const QString &selecao, const QString &texto, QDate de, QDate ate)
{
    QString sql = QStringLiteral("select NUMERO, DATAMOV, CODC, NOMECLI, VALORVENDA, CODFUNC, STATUS from MOV");
    db::Params params;
    const QString t = texto.trimmed();
    if (selecao == QStringLiteral("PERÍODO")) {
        if (de.isValid() && ate.isValid()) {
            sql += QStringLiteral(" where DATAMOV between :DE and :ATE");
            params = {{"DE", de}, {"ATE", ate}};
        }
    } else if (!t.isEmpty()) {
        if (selecaoPara(t) == QLatin1String("ZUK")) {
            const auto n = codigoCampo(t);
            if (!n)
                return {};
            sql += QStringLiteral(" where NUMERO = :NUMERO");
            params = {{"NUMERO", *n}};
        } else {
            // A name no document can hold finds nothing; the cashier is told why instead of the engine's words.
            if (const QString m = common::textoRecusado(QStringLiteral("Cliente"), t, kTamNomeCliente); !m.isEmpty()) {
                if (view_.aviso)
                    view_.aviso(m);
                return {};
            }
            sql += QStringLiteral(" where NOMECLI like '%' || :NOME || '%'");
            params = {{"NOME", t}};
        }
    }
    sql += QStringLiteral(" order by NUMERO desc");
    std::vector<DocumentoTroca> out;
    auto c = db_.lookup(sql, params);
    while (c.next()) {
        DocumentoTroca d;
        d.numero = c.integer(QStringLiteral("NUMERO"));
        d.data = c.date(QStringLiteral("DATAMOV"));
        d.codCliente = c.integer(QStringLiteral("CODC"));
        d.cliente = c.text(QStringLiteral("NOMECLI"));
        d.valor = c.money(QStringLiteral("VALORVENDA"));
        d.codFunc = c.integer(QStringLiteral("CODFUNC"));
        d.status = c.text(QStringLiteral("STATUS"));
        out.push_back(d);
    }
    return out;
}

std::vector<ItemDocumentoTroca> Troca::itensDocumento(int numero)
{
    std::vector<ItemDocumentoTroca> out;
    auto c = db_.lookup(QStringLiteral("select CODP, DESCRICAO, QTDEMOV, VALORUNIT, VALORTOTAL, CODFUNC from MOVPROD "
                                       "where NUMERO = :NUMERO order by CODLANC"),
                        {{"NUMERO", numero}});
    while (c.next()) {
        ItemDocumentoTroca i;
        i.codp = c.integer(QStringLiteral("CODP"));
        i.descricao = c.text(QStringLiteral("DESCRICAO"));
        i.quantidade = c.number(QStringLiteral("QTDEMOV"));
        i.valorUnit = c.money(QStringLiteral("VALORUNIT"));
        i.valorTotal = c.money(QStringLiteral("VALORTOTAL"));
        i.codFunc = c.integer(QStringLiteral("CODFUNC"));
        out.push_back(i);
    }
    return out;
}

QString Troca::Campo_Busca(const QString &texto)
{
    const bool codigo = !texto.isEmpty() && texto.at(0).isDigit() && (texto.size() < 2 || texto.at(1).isDigit());
    return codigo ? QStringLiteral("Codigo") : QStringLiteral("Descricao");
}

std::optional<ProdutoTroca> Troca::produtoPorCodigo(const QString &codigo)
{
    const auto c = codigoCampo(codigo);
    if (!c)
        return std::nullopt;
    auto l = produtos(db_, QStringLiteral("select %1 from PRODUTO p where p.CODIGO = :CODIGO").arg(ColunasProduto),
                      {{"CODIGO", *c}});
    if (l.empty())
        return std::nullopt;
    return l.front();
}

std::vector<ProdutoTroca> Troca::BuscaPeloCampo(const QString &texto, bool buscaPos)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (Campo_Busca(t) == QLatin1String("Codigo")) {
        if (t.size() < 8) {
            const auto c = codigoCampo(t);
            if (!c)
                return {};
            return produtos(db_,
                            QStringLiteral("select %1 from PRODUTO p where p.CODIGO = :CODIGO and %2 "
                                           "order by p.DESCRICAO")
                                .arg(ColunasProduto, Ativos),
                            {{"CODIGO", *c}});
        }
        const auto n = text::parseInteger(t);
        if (!n)
            return {};
        const QString barra = common::FormatarZeros(13, 0, double(*n));
        return produtos(db_,
                        QStringLiteral("select %1 from PRODUTO p join BARRA b on p.CODIGO = b.CODPRO "
                                       "where b.CODBARRA = :BARRA and %2 order by p.DESCRICAO")
                            .arg(ColunasProduto, Ativos),
                        {{"BARRA", barra}});
    }
    const QString d = t.toUpper();
    // Searched at every key: a text no description can hold finds nothing.
    if (!common::textoRecusado(QStringLiteral("Descrição"), d, kTamDescricaoProduto).isEmpty())
        return {};
    const bool contem = d.startsWith(QLatin1Char('%')) || buscaPos;
    const QString filtro =
        contem ? QStringLiteral("p.DESCRICAO like '%' || :D || '%'") : QStringLiteral("p.DESCRICAO starting with :D");
    return produtos(db_,
                    QStringLiteral("select %1 from PRODUTO p where %2 and %3 order by p.DESCRICAO")
                        .arg(ColunasProduto, filtro, Ativos),
                    {{"D", d}});
}

bool Troca::Inserir(const LadoTroca &entrada, double qtdeLinha, const LadoTroca &saida)
{
    auto recusar = [this](const QString &m) {
        if (view_.aviso)
            view_.aviso(m);
        return false;
    };
    const auto codE = codigoCampo(entrada.codigo);
    if (!codE)
        return recusar(QStringLiteral("Escolha nos itens do ZUK a mercadoria que volta."));
    const auto qtdeE = valorCampo(entrada.quantidade);
    const Money maxE = Money::fromDouble(qtdeLinha);
    if (!qtdeE || *qtdeE <= Money() || *qtdeE > maxE)
        return recusar(QStringLiteral("Quantidade de entrada inválida: informe um valor maior que 0 e até %1.")
                           .arg(text::formatFloat(u"###0.###", maxE)));
    const auto unitE = valorCampo(entrada.valorUnit);
    if (!unitE)
        return recusar(QStringLiteral("Valor unitário de entrada inválido."));

    const auto codS = codigoCampo(saida.codigo);
    if (!codS || !produtoPorCodigo(saida.codigo))
        return recusar(QStringLiteral("Informe um produto de saída cadastrado."));
    const auto qtdeS = valorCampo(saida.quantidade);
    if (!qtdeS || *qtdeS <= Money())
        return recusar(QStringLiteral("Quantidade de saída inválida: informe um valor maior que 0."));
    const auto unitS = valorCampo(saida.valorUnit);
    if (!unitS)
        return recusar(QStringLiteral("Valor unitário de saída inválido."));

    LinhaTroca e;
    e.codigo = *codE;
    e.tipo = QStringLiteral("E");
    e.descricao = entrada.descricao;
    e.quantidade = qtdeE->toDouble();
    e.valorUnit = *unitE;
    e.total = unitE->times(*qtdeE);
    LinhaTroca s;
    s.codigo = *codS;
    s.tipo = QStringLiteral("S");
    s.descricao = saida.descricao;
    s.quantidade = qtdeS->toDouble();
    s.valorUnit = *unitS;
    s.total = unitS->times(*qtdeS);
    s.diferenca = s.total - e.total;
    linhas_.push_back(e);
    linhas_.push_back(s);
    return true;
}

QStringList Troca::celulas(int linha) const
{
    if (linha < 0 || linha >= int(linhas_.size()))
        return QStringList(7, QString());
    const LinhaTroca &l = linhas_[size_t(linha)];
    return {QString::number(l.codigo),
            l.tipo,
            l.descricao,
            text::formatFloat(Mascara, l.quantidade),
            text::formatFloat(Mascara, l.valorUnit),
            text::formatFloat(Mascara, l.total),
            l.diferenca ? text::formatFloat(Mascara, *l.diferenca) : QString()};
}

Money Troca::BuscaValorTroca() const
{
    Money soma;
    for (const auto &l : linhas_)
        if (l.diferenca)
            soma += *l.diferenca;
    return soma;
}

Troca::LeituraPagamento Troca::lerPagamentos(const FormasPagtoResultado &r)
{
    LeituraPagamento pg;
    for (const sale::PaymentLine &l : sale::paymentLinesFromSlots(r.slotTexts())) {
        const auto valor = l.valor();
        if (!valor)
            throw text::ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(l.valorTexto()));
        if (l.formaDescricao() == QLatin1String("Prazo")) {
            const auto c =
                db_.lookupRow(QStringLiteral("select IR_CONTREC, IR_CONTCHEQUE from CONTROLE where DESCRICAO = :D"),
                              {{"D", l.formaDescricao()}});
            const bool foraDoCredito = c && preenchidoNaoSim(c->text(QStringLiteral("IR_CONTCHEQUE"))) &&
                                       preenchidoNaoSim(c->text(QStringLiteral("IR_CONTREC")));
            if (!foraDoCredito) {
                pg.aPrazo += *valor;
                continue;
            }
        }
        // The condition follows the form in the line: a condition of the seven names names the entry.
        QString forma = formaDinheiro(l.condicaoDescricao());
        if (forma.isEmpty())
            forma = formaDinheiro(l.formaDescricao());
        pg.aVista.push_back({forma, *valor});
    }
    if (pg.aPrazo.isZero() && pg.aVista.empty())
        pg.aVista.push_back({QString(), Money()});
    return pg;
}

Troca::Resultado Troca::Processar(int numero, const QString &nomeCliente)
{
    auto status = [this](const QString &s) {
        if (view_.status)
            view_.status(s);
    };
    auto aviso = [this](const QString &s) {
        if (view_.aviso)
            view_.aviso(s);
    };
    if (processado_) {
        aviso(QStringLiteral("Esta troca já foi processada."));
        return Resultado::JaProcessado;
    }
    if (linhas_.empty()) {
        aviso(QStringLiteral("Nenhum item para troca: use \"Inserir\" antes de processar."));
        return Resultado::Vazio;
    }
    // The customer's name goes into the receivable and the cash entry (cut to their columns).
    if (const QString m = common::textoRecusado(QStringLiteral("Cliente"), nomeCliente.trimmed(), 0); !m.isEmpty()) {
        aviso(m);
        return Resultado::Cancelado;
    }
    const FormasPagtoResultado r = view_.pagamento ? view_.pagamento(BuscaValorTroca()) : FormasPagtoResultado{};
    if (r.vCancelouPagto == QLatin1String("S") || r.vPagamentoInformado == 0)
        return Resultado::Cancelado;

    QString posicao = QStringLiteral("troca_pagamento");
    try {
        const LeituraPagamento pg = lerPagamentos(r);
        if (!view_.confirmar || !view_.confirmar(QStringLiteral("Confirma a troca?")))
            return Resultado::Cancelado;
        posicao = QStringLiteral("POS6214");
        gravar(numero, nomeCliente, pg);
    } catch (const std::exception &e) {
        status(QString());
        const QString motivo = data::describeError(e).message;
        data::appendLog(data::logLine(posicao, motivo, os::Clock::now()));
        aviso(QStringLiteral("A troca não foi gravada (nada foi lançado): %1\nVerifique e processe de novo.")
                  .arg(motivo));
        return Resultado::Falhou;
    }
    status(QString());
    processado_ = true;
    return Resultado::Gravado;
}

void Troca::gravar(int numero, const QString &nomeCliente, const LeituraPagamento &pg)
{
    auto status = [this](const QString &s) {
        if (view_.status)
            view_.status(s);
    };
    const QDate hoje = os::Clock::today();

    db::Transaction tx = db_.begin();
    const auto mov =
        tx.queryRow(QStringLiteral("select CODFUNC, CODC from MOV where NUMERO = :NUMERO"), {{"NUMERO", numero}});
    if (!mov)
        throw db::Error(QStringLiteral("ZUK %1 não encontrado").arg(numero));
    const int codFunc = mov->integer(QStringLiteral("CODFUNC"));
    const int codCliente = mov->integer(QStringLiteral("CODC"));
    const auto func =
        tx.queryRow(QStringLiteral("select NOME from FUNCION where CODIGO = :CODIGO"), {{"CODIGO", codFunc}});
    const QString nomeFunc = func ? func->text(QStringLiteral("NOME")).trimmed() : QString();

    for (const LinhaTroca &l : linhas_) {
        status(QStringLiteral("Aguarde, gravando dados ES ") + QString::number(l.codigo));
        const bool entrada = l.tipo == QLatin1String("E");
        const Money qtde = Money::fromDouble(l.quantidade);
        const auto p = tx.queryRow(
            QStringLiteral("update PRODUTO set EST1 = coalesce(EST1, 0) + :QUANT, exp_fvenda = :FVENDA, exportar = 1, "
                           "DATAULTIMAVENDA = :HOJE where CODIGO = :CODIGO "
                           "returning old.EST1 as ANTES, new.EST1 as DEPOIS, PCUSTO, PVENDA, DESCRICAO"),
            {{"QUANT", entrada ? qtde : -qtde}, {"FVENDA", hoje}, {"HOJE", hoje}, {"CODIGO", l.codigo}});
        if (!p)
            throw db::Error(QStringLiteral("Produto %1 não cadastrado: estoque não lançado").arg(l.codigo));
        tx.exec(QStringLiteral("insert into ES (CodES, DataES, Tipo, EstAtual_Medio, Origem, EstAnterior, QtdeES, "
                               "Estoque, descricao, Historico, CODFunc, CODIGO, NNota, Pcusto, Pvenda) values "
                               "(:CODES, :DATAES, :TIPO, 'M', 'TROCA', :ANTES, :QTDE, :DEPOIS, :DESCRICAO, "
                               ":HISTORICO, :CODFUNC, :CODIGO, :NNOTA, :PCUSTO, :PVENDA)"),
                {{"CODES", QString::number(l.codigo)},
                 {"DATAES", hoje},
                 {"TIPO", l.tipo},
                 {"ANTES", p->money(QStringLiteral("ANTES"))},
                 {"QTDE", qtde},
                 {"DEPOIS", p->money(QStringLiteral("DEPOIS"))},
                 {"DESCRICAO", p->text(QStringLiteral("DESCRICAO")).left(40)},
                 {"HISTORICO", QStringLiteral("TROCA: %1, F: %2").arg(numero).arg(codFunc)},
                 {"CODFUNC", codFunc},
                 {"CODIGO", codCliente},
                 {"NNOTA", numero},
                 {"PCUSTO", p->money(QStringLiteral("PCUSTO"))},
                 {"PVENDA", p->money(QStringLiteral("PVENDA"))}});
    }

    if (!pg.aPrazo.isZero()) {
        status(QStringLiteral("Aguarde, gravando dados CONTREC"));
        status(QStringLiteral("Aguarde, gravando dados CONTREC: ") + QString::number(codCliente));
        TituloReceber t;
        t.codCliente = codCliente;
        t.codFunc = codFunc;
        t.numero = numero;
        t.nomeCliente = nomeCliente;
        t.nomeFunc = nomeFunc;
        t.ntitulo = QStringLiteral("%1/%2").arg(numero).arg(numeroLinhas());
        t.historico = QStringLiteral("TROCA ZUK %1").arg(numero);
        t.origem = QStringLiteral("TROCA");
        t.lancamento = hoje;
        t.vencimento = hoje.addDays(30);
        t.hora = os::Clock::time();
        t.valor = pg.aPrazo;
        inserirTituloReceber(tx, t);
    }
    for (const Dinheiro &d : pg.aVista) {
        status(QStringLiteral("Aguarde, gravando dados LANCFUNC"));
        tx.exec(QStringLiteral("insert into LANCFUNC (CodCli, NomeCli, DataLanc, Datavenc, Origem, NNOTA, NTITULO, "
                               "CPLANOCONTA, CodFunc, FORMAPGTO, NOMEFUNC, ValorNota, Valor, Desconto, Acrescimo, "
                               "Historico) values (:CODCLI, :NOMECLI, :HOJE, :HOJE2, :ORIGEM, :NNOTA, '', '', "
                               ":CODFUNC, :FORMAPGTO, :NOMEFUNC, :VALOR, :VALOR2, 0, 0, :HISTORICO)"),
                {{"CODCLI", codCliente},
                 {"NOMECLI", nomeCliente.left(40)},
                 {"HOJE", hoje},
                 {"HOJE2", hoje},
                 {"ORIGEM", d.valor > Money() ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA")},
                 {"NNOTA", QString::number(numero)},
                 {"CODFUNC", codFunc},
                 {"FORMAPGTO", d.forma},
                 {"NOMEFUNC", nomeFunc.left(35)},
                 {"VALOR", d.valor},
                 {"VALOR2", d.valor},
                 {"HISTORICO", QStringLiteral("TROCA %1 CONF. O ZUK N. %2").arg(d.forma).arg(numero)}});
    }
    tx.commit();
}

} // namespace closing

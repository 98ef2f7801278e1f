// The closing tab's people and price fields: the salesperson and cashier codes, the delivery and the
// professional, the operation field entered, the promotion choice with its re-pricing of the checkout
// lines, the payment kind and the financing-index re-pricing of the lines on screen.
#include "closing/TabFechamento.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "sale/ItemTotals.h"
#include "sale/PriceRule.h"
#include "sale/SaleSession.h"
#include <cmath>

namespace closing
{

namespace
{
const QString kAvisoCampos = QStringLiteral("::: Aviso :::");
const QString kSimIndice = QStringLiteral("SIM");

std::optional<qint64> codigoDigitado(const QString &t)
{
    return text::parseInteger(t.trimmed());
}
} // namespace

void TabFechamento::marcar(const char *marcador)
{
    if (view_.posicao)
        view_.posicao(QString::fromLatin1(marcador));
}

// --- salesperson --------------------------------------------------------------------------------------------

void TabFechamento::EditCodVendedorEnter()
{
    auto &c = campos_;
    const QString cod = c.trim(QStringLiteral("EditCodVendedor"));
    if (cod.isEmpty()) {
        ui::showMessage(QStringLiteral("Preencha o campo com o código do vendedor!"));
        return mostrar(QStringLiteral("EditCodVendedor"));
    }
    const auto n = codigoDigitado(cod);
    const auto row = n ? db_.lookupRow(QStringLiteral("select first 1 f.CODIGO, f.NOME, p.USUARIO, p.CODFUNC, "
                                                      "p.NOMEFUNC from FUNCION f left join CONSPW p on p.CODFUNC = "
                                                      "f.CODIGO where f.CODIGO = :C"),
                                       {{"C", *n}})
                       : std::nullopt;
    if (!row) {
        ui::showMessage(QStringLiteral("Nenhum vendedor encontrado com este código!"));
        return mostrar(c.habilitado(QStringLiteral("EditCodVendedor")) ? QStringLiteral("EditCodVendedor")
                                                                       : QStringLiteral("EditSenhaVendedor"));
    }
    c.set(QStringLiteral("EditNomeVendedor"), row->text(QStringLiteral("NOME")).trimmed());
    for (const char *n2 : {"EditSenhaVendedor", "EditCodCaixa", "EditEntregar"})
        if (c.visivel(QString::fromLatin1(n2)))
            return mostrar(QString::fromLatin1(n2));
}

// --- cashier ------------------------------------------------------------------------------------------------

void TabFechamento::EditCodCaixaEnter(bool daSenha)
{
    auto &c = campos_;
    const QString cod = c.trim(QStringLiteral("EditCodCaixa"));
    if (!cod.isEmpty()) {
        const auto n = codigoDigitado(cod);
        const auto row = n ? db_.lookupRow(QStringLiteral("select first 1 CODIGO, NOME, CARGO from FUNCION where "
                                                          "CODIGO = :C"),
                                           {{"C", *n}})
                           : std::nullopt;
        if (!row) {
            ui::messageBox(QStringLiteral("Nenhum colaborador encontrado com este código!"), kAvisoCampos,
                           ui::MbOk | ui::MbIconWarning);
            return mostrar(QStringLiteral("EditCodCaixa"));
        }
        c.set(QStringLiteral("EditNomeCaixa"), row->text(QStringLiteral("NOME")).trimmed());
        if (!daSenha && c.visivel(QStringLiteral("EDSenhaCaixa")))
            return mostrar(QStringLiteral("EDSenhaCaixa"));
    }
    mostrar(c.visivel(QStringLiteral("EditComissao")) ? QStringLiteral("EditComissao")
                                                      : QStringLiteral("EditEntregar"));
}

// --- batch password -----------------------------------------------------------------------------------------

bool TabFechamento::senhaLoteConfere()
{
    auto &c = campos_;
    const QString senha = c.trim(QStringLiteral("EDSenhaLote"));
    if (senha.isEmpty()) {
        c.set(QStringLiteral("EditNLote"), QStringLiteral("0"));
        return true;
    }
    const auto row = db_.lookupRow(QStringLiteral("select first 1 SENHA_LOTE_ZUK from PWSUPER"));
    if (row && row->text(QStringLiteral("SENHA_LOTE_ZUK")) == c.texto(QStringLiteral("EDSenhaLote")))
        return true;
    ui::messageBox(QStringLiteral("Senha do lote não Confere, verifique com o gerente!"), kAvisoCampos,
                   ui::MbOk | ui::MbIconWarning);
    c.set(QStringLiteral("EDSenhaLote"), QString());
    return false;
}

void TabFechamento::EDSenhaLoteEnter()
{
    if (!senhaLoteConfere())
        return mostrar(QStringLiteral("EDSenhaLote"));
    const QString p = proximo(QStringLiteral("EDSenhaLote"));
    if (!p.isEmpty())
        mostrar(p);
}

// --- delivery and professional ------------------------------------------------------------------------------

void TabFechamento::EditEntregarExit()
{
    if (!settings_.sim("HABI_PROF_ZUK"))
        return;
    const bool entrega = campos_.trim(QStringLiteral("EditEntregar")) == QLatin1String("S");
    for (const char *n : {"Label168", "EDCodProfiss", "EDNomeProfiss"})
        campos_.mostrar(QString::fromLatin1(n), entrega);
}

// --- payment form letter --------------------------------------------------------------------------------------

namespace
{

// The payment forms by their letter.
QString formaDaLetra(const QString &letra)
{
    static const QHash<QString, QString> formas{{QStringLiteral("D"), QStringLiteral("DINHEIRO")},
                                                {QStringLiteral("C"), QStringLiteral("CHEQUE")},
                                                {QStringLiteral("F"), QStringLiteral("FINANCIADO")},
                                                {QStringLiteral("B"), QStringLiteral("BOLETO")},
                                                {QStringLiteral("P"), QStringLiteral("PROMISSÓRIA")}};
    return formas.value(letra.trimmed().toUpper());
}

} // namespace

bool TabFechamento::EditFormaPagtoKeyPress(QChar letra)
{
    const QString l = QString(letra).toUpper();
    if (!formaDaLetra(l).isEmpty()) {
        campos_.set(QStringLiteral("EditFormaPagto"), l);
        campos_.set(QStringLiteral("LabelFormaPgto"), formaDaLetra(l));
        return true;
    }
    ui::messageBox(QStringLiteral("Forma de pagamento \"%1\" não existe. Digite D (DINHEIRO), C (CHEQUE), "
                                  "F (FINANCIADO), B (BOLETO) ou P (PROMISSÓRIA).")
                       .arg(letra),
                   QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
    mostrar(QStringLiteral("EditFormaPagto"));
    return false;
}

void TabFechamento::EditFormaPagtoExit()
{
    campos_.set(QStringLiteral("LabelFormaPgto"), formaDaLetra(campos_.texto(QStringLiteral("EditFormaPagto"))));
}

void TabFechamento::EditFormaPagtoEnter()
{
    if (formaDaLetra(campos_.texto(QStringLiteral("EditFormaPagto"))).isEmpty()) {
        ui::messageBox(QStringLiteral("Forma de pagamento, obrigatório!"), QStringLiteral("::: Aviso :::"),
                       ui::MbOk | ui::MbIconWarning);
        return mostrar(QStringLiteral("EditFormaPagto"));
    }
    EditFormaPagtoExit();
    const QString p = proximo(QStringLiteral("EditFormaPagto"));
    if (!p.isEmpty())
        mostrar(p);
}

void TabFechamento::EDCodProfissEntrou()
{
    if (settings_.sim("HABI_PROF_ZUK"))
        EditEntregarExit();
}

void TabFechamento::EDCodProfissEnter()
{
    auto &c = campos_;
    const QString cod = c.trim(QStringLiteral("EDCodProfiss"));
    if (cod.isEmpty() || cod == QLatin1String("0")) {
        c.set(QStringLiteral("EDCodProfiss"), QStringLiteral("0"));
    } else {
        const auto n = codigoDigitado(cod);
        const auto row = n ? db_.lookupRow(QStringLiteral("select first 1 f.NOME from FUNCION f left join CONSPW p "
                                                          "on p.CODFUNC = f.CODIGO where f.CODIGO = :C"),
                                           {{"C", *n}})
                           : std::nullopt;
        if (!row) {
            ui::messageBox(QStringLiteral("Nenhum profissional encontrado com este código!"), kAvisoCampos,
                           ui::MbOk | ui::MbIconWarning);
            return mostrar(QStringLiteral("EDCodProfiss"));
        }
        c.set(QStringLiteral("EDNomeProfiss"), row->text(QStringLiteral("NOME")).trimmed());
    }
    mostrar(c.visivel(QStringLiteral("EditObs1")) ? QStringLiteral("EditObs1") : QStringLiteral("ButtonConcluir"));
}

std::vector<TabFechamento::PessoaLista> TabFechamento::DBBusca(const QString &campo) const
{
    QString sql;
    if (campo == QLatin1String("EditCodVendedor") && settings_.sim("VISUAL_VEND"))
        sql = QStringLiteral("select CODIGO, NOME from FUNCION order by CODIGO");
    else if (campo == QLatin1String("EDCodProfiss") && campos_.visivel(campo))
        sql = QStringLiteral("select CODIGO, NOME from FUNCION where CARGO in ('ENTREGADOR', 'PROFISSION') order "
                             "by CODIGO");
    std::vector<PessoaLista> out;
    if (sql.isEmpty())
        return out;
    auto cur = db_.lookup(sql);
    while (cur.next())
        out.push_back({cur.text(QStringLiteral("CODIGO")).trimmed(), cur.text(QStringLiteral("NOME")).trimmed()});
    return out;
}

// --- operation entered, promotion choice ----------------------------------------------------------------------

void TabFechamento::EditOperacaoEntrou()
{
    auto &c = campos_;
    c.habilitar(QStringLiteral("EDCupomDesc"), true);
    const bool vip = c.trim(QStringLiteral("EditCliSituacao")) == QLatin1String("VIP");
    c.set(QStringLiteral("CBResPromo"), vip ? QStringLiteral("S") : QStringLiteral("N"));
    mostrar(QStringLiteral("DBGridOperacao"));
}

std::vector<TabFechamento::OperacaoLista> TabFechamento::operacoes() const
{
    std::vector<OperacaoLista> out;
    auto cur = db_.lookup(QStringLiteral("select NREG, OP, DESCRICAO, STATUS, STATUS_NOV_ZUK from FORPGTO_ZUK where "
                                         "STATUS_NOV_ZUK <> 'NAO' order by descricao desc"));
    while (cur.next())
        out.push_back({cur.text(QStringLiteral("NREG")).trimmed(), cur.text(QStringLiteral("OP")).trimmed(),
                       cur.text(QStringLiteral("DESCRICAO")).trimmed(), cur.text(QStringLiteral("STATUS")).trimmed()});
    return out;
}

int TabFechamento::linhaOperacao() const
{
    return settings_.sim("ZUK_OP_ORC") && campos_.trim(QStringLiteral("EditOperacao")) == sale::op::Orcamento ? 1 : 0;
}

void TabFechamento::CBResPromoEnter()
{
    if (campos_.trim(QStringLiteral("EditCliSituacao")) != QLatin1String("VIP"))
        Recalcular_Precos_VIP();
    const QString p = proximo(QStringLiteral("CBResPromo"));
    if (!p.isEmpty())
        mostrar(p);
}

void TabFechamento::totaisAposPrecos()
{
    const text::Money t = total();
    campos_.set(QStringLiteral("LabelGeralVlrTotal"), valorTexto(t));
    campos_.set(QStringLiteral("LabelGeralVlrPagar_NetBook"), valorTexto(t));
    if (view_.totais)
        view_.totais();
}

void TabFechamento::Recalcular_Precos_VIP()
{
    // The checkout's lines (the session's) at the promotion price or the list price; released ones ("LB")
    // keep theirs.
    sale::SaleLines &linhas = s_.linhas;
    if (!settings_.pdv() || linhas.empty())
        return;
    const bool respeitar = campos_.trim(QStringLiteral("CBResPromo")) == QLatin1String("S");
    const sale::SaleSettings ss = sale::SaleSettings::load(db_);
    sale::PriceRule regra(db_);
    for (int r = 0; r < linhas.size(); ++r) {
        sale::SaleLine l = linhas.at(r);
        const QString codigo = l.codigo.trimmed();
        if (codigo.isEmpty())
            continue;
        if (l.prodLb.trimmed() != QLatin1String("LB")) {
            const QString qtdeTexto = text::formatFloat(u"####0.000", l.quantidade);
            const text::Money preco =
                respeitar
                    ? regra.BuscarPV(codigo, qtdeTexto, ss).preco
                    : text::parseAmount(regra.Buscar_PVENDA(codigo), text::EmptyText::IsZero).value_or(text::Money());
            l.valorUnitario = sale::valorMostrado(preco);
        }
        l.valorTotal = sale::valorMostrado(text::Money::fromDouble(l.quantidade * l.valorUnitario.toDouble()));
        linhas.replace(r, std::move(l));
    }
    totaisAposPrecos();
}

// --- payment kind and financing index -------------------------------------------------------------------------

void TabFechamento::EDOPExit()
{
    auto &c = campos_;
    const QString finsim = settings_.switches.value(QStringLiteral("INDICE_FINSIM")).value_or(QString()).trimmed();
    if (finsim != QLatin1String("NAO")) {
        c.set(QStringLiteral("ComboBoxUsarIndice"), kSimIndice);
        c.set(QStringLiteral("EDQtdePgto"), QStringLiteral("1"));
        return;
    }
    const QString op = c.trim(QStringLiteral("EDOP"));
    if (op.isEmpty() || op == QLatin1String("1")) {
        c.set(QStringLiteral("ComboBoxUsarIndice"), QStringLiteral("NAO"));
        c.set(QStringLiteral("EDQtdePgto"), QStringLiteral("1"));
    } else if (op == QLatin1String("2")) {
        c.set(QStringLiteral("ComboBoxUsarIndice"), kSimIndice);
        c.set(QStringLiteral("EDQtdePgto"), QStringLiteral("1"));
    }
}

void TabFechamento::EDQtdePgtoExit()
{
    auto &c = campos_;
    const QString qtde = c.trim(QStringLiteral("EDQtdePgto"));
    if (!c.visivel(QStringLiteral("ComboBoxUsarIndice")) || qtde.isEmpty())
        return;
    if (settings_.pdv()) {
        // The checkout's lines are the session's.
        sale::SaleLines &linhas = s_.linhas;
        if (linhas.empty())
            return;
        const double coef = coeficienteIndice(qtde);
        const bool usar = c.trim(QStringLiteral("ComboBoxUsarIndice")) == kSimIndice;
        for (int r = 0; r < linhas.size(); ++r) {
            sale::SaleLine l = linhas.at(r);
            if (l.codigo.trimmed().isEmpty())
                continue;
            if (l.precoBase) {
                const text::Money base = *l.precoBase;
                l.valorUnitario =
                    sale::valorMostrado(usar ? text::Money::fromDouble(base.toDouble() * coef).rounded(4) : base);
            }
            l.valorTotal = sale::valorMostrado(text::Money::fromDouble(l.quantidade * l.valorUnitario.toDouble()));
            linhas.replace(r, std::move(l));
        }
        totaisAposPrecos();
        c.set(QStringLiteral("LabelGeralVlrPagar"), c.texto(QStringLiteral("LabelGeralVlrTotal")));
        return;
    }
    if (!view_.grade)
        return;
    sale::ItemGridCells *g = view_.grade();
    if (!g)
        return;
    const double coef = coeficienteIndice(qtde);
    const bool usar = c.trim(QStringLiteral("ComboBoxUsarIndice")) == kSimIndice;
    namespace k = sale::col;
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->cells(k::Codigo, r).trimmed().isEmpty())
            continue;
        const auto base = text::parseAmount(g->cells(k::Digitado, r).trimmed());
        if (base) {
            const text::Money unit = usar ? text::Money::fromDouble(base->toDouble() * coef).rounded(4) : *base;
            g->setCells(k::Unit, r, valorTexto(unit));
        }
        const double q = sale::lerDigitado(g->cells(k::Qtde, r).trimmed()).value_or(0.0);
        const text::Money unit =
            text::parseAmount(g->cells(k::Unit, r).trimmed(), text::EmptyText::IsZero).value_or(text::Money());
        g->setCells(k::Total, r, valorTexto(text::Money::fromDouble(q * unit.toDouble())));
    }
    totaisAposPrecos();
}

} // namespace closing

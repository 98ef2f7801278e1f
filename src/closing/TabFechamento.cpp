// The closing tab's fields: showing the tab, surcharge and discount, coupon, supervisor release, operation,
// financing index and the Enter / Up focus table. "Avançar" and the recording are in Avancar.cpp.
#include "closing/TabFechamento.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include <cmath>
#include <limits>

namespace closing
{

namespace
{
const QString kAvisoTab = QStringLiteral("::: Aviso :::");

bool zeroTexto(const QString &t)
{
    return t.isEmpty() || t == QLatin1String("0,00") || t == QLatin1String("0,0000");
}
} // namespace

const QStringList &CamposFecha::nomes()
{
    static const QStringList n{
        QStringLiteral("EditOperacao"),
        QStringLiteral("LabelOperacao"),
        QStringLiteral("LBOperacao"),
        QStringLiteral("EDCodCliente"),
        QStringLiteral("EditCliNome"),
        QStringLiteral("EditCliCpf"),
        QStringLiteral("EditCliSituacao"),
        QStringLiteral("EDPerfil"),
        QStringLiteral("EditAcresDesc"),
        QStringLiteral("EditAcresDescPorcent"),
        QStringLiteral("EditAcrescDescValor"),
        QStringLiteral("LBCupomDesc"),
        QStringLiteral("EDCupomDesc"),
        QStringLiteral("LBGerarCupomDesc"),
        QStringLiteral("CBGerarCupomDesc"),
        QStringLiteral("EDOP"),
        QStringLiteral("ComboBoxUsarIndice"),
        QStringLiteral("EDQtdePgto"),
        QStringLiteral("EditCodVendedor"),
        QStringLiteral("EditNomeVendedor"),
        QStringLiteral("EditSenhaVendedor"),
        QStringLiteral("EditCodCaixa"),
        QStringLiteral("EditNomeCaixa"),
        QStringLiteral("EDSenhaCaixa"),
        QStringLiteral("EditComissao"),
        QStringLiteral("EditEntregar"),
        QStringLiteral("CBResPromo"),
        QStringLiteral("EditNLote"),
        QStringLiteral("EDSenhaLote"),
        QStringLiteral("EDCodProfiss"),
        QStringLiteral("EDNomeProfiss"),
        QStringLiteral("Label168"),
        QStringLiteral("EditObs1"),
        QStringLiteral("EditObs2"),
        QStringLiteral("EditFormaPagto"),
        QStringLiteral("LabelFormaPgto"),
        QStringLiteral("ButtonConcluir"),
        QStringLiteral("ButtonCancelar"),
        QStringLiteral("Panel4"),
        QStringLiteral("EDSenhaDescAcrec"),
        QStringLiteral("LabelGeralVlrTotal"),
        QStringLiteral("LabelGeralAcresDesc"),
        QStringLiteral("LabelGeralVlrPagar"),
        QStringLiteral("LabelGeralVlrPagar_NetBook"),
        QStringLiteral("CODIGO_CLIENTE"),
    };
    return n;
}

TabFechamento::TabFechamento(db::Database &db, sale::SaleSession &s, FechaSettings settings, FechaView view)
    : db_(db), s_(s), settings_(std::move(settings)), view_(std::move(view))
{
    campos_.set(QStringLiteral("EditAcresDesc"), QStringLiteral("D"));
    campos_.set(QStringLiteral("EditOperacao"), sale::op::Venda);
    campos_.set(QStringLiteral("EditEntregar"), QStringLiteral("N"));
    campos_.set(QStringLiteral("CBResPromo"), QStringLiteral("S"));
    campos_.set(QStringLiteral("ButtonConcluir"), QStringLiteral("Avançar"));
    for (const char *oculto : {"Panel4", "EDSenhaDescAcrec", "LBCupomDesc", "EDCupomDesc", "LBGerarCupomDesc",
                               "CBGerarCupomDesc", "EDOP", "ComboBoxUsarIndice", "EDQtdePgto", "EDCodProfiss",
                               "EDNomeProfiss", "Label168", "EditComissao", "EditNLote", "EDSenhaLote"})
        campos_.mostrar(QString::fromLatin1(oculto), false);
}

QString TabFechamento::valorTexto(text::Money v)
{
    return text::formatFloat(u"####0.00", v);
}

text::Money TabFechamento::total() const
{
    text::Money t;
    if (view_.linhas)
        for (const sale::SaleLine &l : view_.linhas())
            if (l.recordable())
                t += l.valorTotal;
    return t;
}

void TabFechamento::mostrar(const QString &campo)
{
    if (view_.focar)
        view_.focar(campo);
}

void TabFechamento::pagar(text::Money valor)
{
    campos_.set(QStringLiteral("LabelGeralVlrPagar"), valorTexto(valor));
    campos_.set(QStringLiteral("LabelGeralVlrPagar_NetBook"), valorTexto(valor));
}

void TabFechamento::mostrarAcresDesc(text::Money total, text::Money valor, const QString &selecao)
{
    if (selecao == QLatin1String("A")) {
        pagar(total + valor);
        vermelho_ = false;
    } else if (selecao == QLatin1String("D")) {
        pagar(total - valor);
        vermelho_ = valor != text::Money();
    } else {
        pagar(total);
        vermelho_ = false;
    }
}

bool TabFechamento::limiteOk(double percent, bool tolerancia)
{
    if (s_.vDescAutorizado == 1)
        return true;
    const double limite = s_.vPercDescMaximo.toDouble();
    // Percents are compared at four decimals, as they are typed and stored.
    const double p = std::round(percent * 10000.0) / 10000.0;
    return tolerancia ? !(limite < p - 0.05 - 1e-9) : !(limite < p - 1e-9);
}

void TabFechamento::recusarLimite()
{
    ui::messageDlg(QStringLiteral("O desconto não pode ser maior que ") +
                       text::formatGeneral(s_.vPercDescMaximo.toDouble()) + QStringLiteral("%"),
                   ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
    campos_.mostrar(QStringLiteral("Panel4"), true);
    campos_.mostrar(QStringLiteral("EDSenhaDescAcrec"), true);
    mostrar(QStringLiteral("EDSenhaDescAcrec"));
}

void TabFechamento::confirmarValor(text::Money total)
{
    const text::Money valor =
        text::parseAmount(campos_.trim(QStringLiteral("EditAcrescDescValor")), text::EmptyText::IsZero)
            .value_or(text::Money());
    const double percent = total > text::Money() ? valor.toDouble() / total.toDouble() * 100.0 : 0.0;
    s_.vValorDesconto = valor.rounded(4);
    s_.vPercDescRodape = percent;
    campos_.set(QStringLiteral("EditAcresDescPorcent"), text::formatFloat(u"###0.000000", percent));
    campos_.set(QStringLiteral("EditAcrescDescValor"), text::formatFloat(u"####0.000", valor));
    campos_.set(QStringLiteral("LabelGeralAcresDesc"), campos_.texto(QStringLiteral("EditAcrescDescValor")));
}

void TabFechamento::focoAposValor()
{
    auto ve = [&](const char *n) { return campos_.visivel(QString::fromLatin1(n)); };
    auto pronto = [&](const char *n) {
        return campos_.visivel(QString::fromLatin1(n)) && campos_.habilitado(QString::fromLatin1(n));
    };
    if (!ve("EditCodVendedor"))
        return mostrar(QStringLiteral("ButtonConcluir"));
    if (pronto("EditCodVendedor"))
        return mostrar(QStringLiteral("EditCodVendedor"));
    const char *ordem[4];
    if (settings_.cargoLogin.trimmed() == QLatin1String("CAIXA")) {
        ordem[0] = "EditCodCaixa";
        ordem[1] = "EditSenhaVendedor";
        ordem[2] = "EditEntregar";
        ordem[3] = nullptr;
    } else {
        ordem[0] = "EditSenhaVendedor";
        ordem[1] = "EditEntregar";
        ordem[2] = "EditNLote";
        ordem[3] = "EditObs1";
    }
    for (const char *n : ordem)
        if (n && ve(n))
            return mostrar(QString::fromLatin1(n));
}

// --- showing the tab ---------------------------------------------------------------------------------

void TabFechamento::TabSheetFechaShow()
{
    auto &c = campos_;
    s_.vPercDescRodape = 0;
    c.set(QStringLiteral("EditEntregar"), settings_.sim("ZUK_ENTREGA") ? QString() : QStringLiteral("N"));
    c.mostrar(QStringLiteral("Panel4"), false);
    c.habilitar(QStringLiteral("ButtonConcluir"), true);

    QString vendedor = c.trim(QStringLiteral("EditCodVendedor"));
    if (vendedor.isEmpty()) {
        // The operator is the salesperson; the name is the operator's until the look-up below finds it.
        vendedor = settings_.vCodFunc.trimmed();
        c.set(QStringLiteral("EditCodVendedor"), settings_.vCodFunc);
        c.set(QStringLiteral("EditNomeVendedor"), settings_.vNomeFunc);
    }
    // One look-up names the salesperson, whoever it is, at every sale.
    if (const auto cod = text::parseInteger(vendedor)) {
        const auto row = db_.lookupRow(QStringLiteral("select first 1 NOMEFUNC from CONSPW where CODFUNC = :C"),
                                       {{"C", qint64(*cod)}});
        if (row)
            c.set(QStringLiteral("EditNomeVendedor"), row->text(QStringLiteral("NOMEFUNC")).trimmed());
    }
    if (settings_.vUsarIndiceFinanceiro == QLatin1String("SIM")) {
        c.mostrar(QStringLiteral("ComboBoxUsarIndice"), true);
        c.set(QStringLiteral("ComboBoxUsarIndice"), QStringLiteral("SIM"));
    }
    c.mostrar(QStringLiteral("CBResPromo"), settings_.sim("HAB_RESPPROMO"));
    if (settings_.sim("CUPOM_DESCONTO")) {
        c.mostrar(QStringLiteral("LBCupomDesc"), true);
        c.mostrar(QStringLiteral("EDCupomDesc"), true);
    }
    if (settings_.supermercado() || settings_.pdv()) {
        for (const char *n : {"EditCodVendedor", "EditNomeVendedor", "EditSenhaVendedor", "EditCodCaixa",
                              "EditNomeCaixa", "EDSenhaCaixa", "EditComissao", "EDSenhaLote"})
            c.mostrar(QString::fromLatin1(n), false);
        const bool obs = settings_.sim("ZUK_OBS_SUP");
        c.mostrar(QStringLiteral("EditObs1"), obs);
        c.mostrar(QStringLiteral("EditObs2"), obs);
        c.mostrar(QStringLiteral("EditNLote"), settings_.sim("T_ROMANEIO_LOTE"));
    }
    if (c.trim(QStringLiteral("EditCliNome")) == QLatin1String("VENDA CONSUMIDOR"))
        c.set(QStringLiteral("EditCliNome"), QString());

    const QString tipo = s_.vTipoVenda;
    if (tipo.isEmpty()) {
        if (c.trim(QStringLiteral("EditOperacao")) == sale::op::Orcamento) {
            c.set(QStringLiteral("LabelOperacao"), QStringLiteral("Orçamento"));
            s_.vStatusZuk = QStringLiteral("ABERTO");
        } else {
            c.set(QStringLiteral("EditOperacao"), sale::op::Venda);
            c.set(QStringLiteral("LabelOperacao"), QStringLiteral("VENDA"));
        }
        c.habilitar(QStringLiteral("EditOperacao"), true);
    } else if (tipo == QStringLiteral("Devolução") || tipo == QStringLiteral("Orçamento")) {
        const QString op = tipo == QStringLiteral("Devolução") ? sale::op::Devolucao : sale::op::Orcamento;
        c.set(QStringLiteral("EditOperacao"), op);
        c.habilitar(QStringLiteral("EditOperacao"), false);
        const auto row = db_.lookupRow(QStringLiteral("select first 1 OP, DESCRICAO from FORPGTO_ZUK where OP = :OP "
                                                      "and STATUS_NOV_ZUK <> 'NAO'"),
                                       {{"OP", op}});
        if (row) {
            c.set(QStringLiteral("LabelOperacao"), row->text(QStringLiteral("DESCRICAO")).trimmed());
            c.set(QStringLiteral("EditOperacao"), row->text(QStringLiteral("OP")).trimmed());
        }
    }
    c.set(QStringLiteral("LBOperacao"), c.texto(QStringLiteral("LabelOperacao")));

    // The footer starts from the lines on the screen, less or plus a discount or surcharge the fields
    // already hold (a reopened document brings its own).
    const text::Money t = total();
    c.set(QStringLiteral("LabelGeralVlrTotal"), valorTexto(t));
    const QString valorAcresDesc = c.trim(QStringLiteral("EditAcrescDescValor"));
    if (valorAcresDesc.isEmpty()) {
        c.set(QStringLiteral("LabelGeralAcresDesc"), QStringLiteral("0,00"));
        vermelho_ = false;
        pagar(t);
    } else if (const auto valor = text::parseAmount(valorAcresDesc)) {
        c.set(QStringLiteral("LabelGeralAcresDesc"), valorTexto(*valor));
        mostrarAcresDesc(t, *valor, c.trim(QStringLiteral("EditAcresDesc")));
    }

    if (!c.habilitado(QStringLiteral("EditCliNome"))) {
        if (c.visivel(QStringLiteral("EDOP")))
            mostrar(QStringLiteral("EDOP"));
        else if (c.habilitado(QStringLiteral("EditOperacao")))
            mostrar(QStringLiteral("EditOperacao"));
        else if (c.habilitado(QStringLiteral("EditAcresDesc")))
            mostrar(QStringLiteral("EditAcresDesc"));
    }
}

// --- surcharge and discount ----------------------------------------------------------------------------

void TabFechamento::EditAcresDescEnter()
{
    auto &c = campos_;
    const QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    const text::Money t = total();
    if (sel.isEmpty()) {
        vermelho_ = false;
        pagar(t);
        c.set(QStringLiteral("LabelGeralAcresDesc"), QStringLiteral("0,00"));
    }
    if (!c.trim(QStringLiteral("EditAcresDescPorcent")).isEmpty()) {
        const text::Money valor =
            text::parseAmount(c.trim(QStringLiteral("EditAcrescDescValor")), text::EmptyText::IsZero)
                .value_or(text::Money());
        c.set(QStringLiteral("LabelGeralAcresDesc"), c.texto(QStringLiteral("EditAcrescDescValor")));
        if (sel.isEmpty()) {
            c.set(QStringLiteral("EditAcresDescPorcent"), QString());
            c.set(QStringLiteral("EditAcrescDescValor"), QString());
        }
        mostrarAcresDesc(t, valor, sel);
    }
    if (sel == QLatin1String("D") || sel == QLatin1String("A"))
        return mostrar(QStringLiteral("EditAcresDescPorcent"));
    if (settings_.supermercado() || settings_.pdv())
        return mostrar(c.visivel(QStringLiteral("EditEntregar")) ? QStringLiteral("EditEntregar")
                                                                 : QStringLiteral("ButtonConcluir"));
    mostrar(c.habilitado(QStringLiteral("EditCodVendedor")) && c.visivel(QStringLiteral("EditCodVendedor"))
                ? QStringLiteral("EditCodVendedor")
                : QStringLiteral("EditSenhaVendedor"));
}

void TabFechamento::EditAcresDescPorcentEnter()
{
    auto &c = campos_;
    QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    if (sel.isEmpty()) {
        sel = QStringLiteral("D");
        c.set(QStringLiteral("EditAcresDesc"), sel);
    }
    if (sel != QLatin1String("D") && sel != QLatin1String("A")) {
        ui::messageBox(QStringLiteral("Campo Acrescimo ou Desconto tem que que ser D ou A,  VERIFIQUE"), kAvisoTab,
                       ui::MbOk | ui::MbIconWarning);
        return mostrar(QStringLiteral("EditAcresDesc"));
    }
    const QString p = c.trim(QStringLiteral("EditAcresDescPorcent"));
    if (zeroTexto(p))
        return mostrar(QStringLiteral("EditAcrescDescValor"));
    const auto percent = text::parseAmount(p);
    if (!percent) {
        ui::messageBox(
            QStringLiteral("O percentual \"%1\" não é um número. Digite-o com vírgula, por exemplo 5,5.").arg(p),
            kAvisoTab, ui::MbOk | ui::MbIconWarning);
        return mostrar(QStringLiteral("EditAcresDescPorcent"));
    }
    if (!Calcular_AcresDesc(QStringLiteral("valor")))
        return;
    mostrar(c.habilitado(QStringLiteral("EditCodVendedor")) && c.visivel(QStringLiteral("EditCodVendedor"))
                ? QStringLiteral("EditCodVendedor")
                : QStringLiteral("EditAcrescDescValor"));
}

void TabFechamento::EditAcrescDescValorEntrou()
{
    s_.vDescLiberado = QStringLiteral("N");
}

void TabFechamento::EditAcrescDescValorEnter()
{
    auto &c = campos_;
    QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    if (sel.isEmpty()) {
        sel = QStringLiteral("D");
        c.set(QStringLiteral("EditAcresDesc"), sel);
    }
    if (c.trim(QStringLiteral("CBResPromo")).isEmpty())
        c.set(QStringLiteral("CBResPromo"), QStringLiteral("S"));
    if (sel != QLatin1String("D") && sel != QLatin1String("A")) {
        ui::messageBox(QStringLiteral("Campo Acrescimo ou Desconto tem que que ser D ou A,  VERIFIQUE"), kAvisoTab,
                       ui::MbOk | ui::MbIconWarning);
        return mostrar(QStringLiteral("EditAcresDesc"));
    }
    const text::Money t = total();
    const QString v = c.trim(QStringLiteral("EditAcrescDescValor"));
    if (zeroTexto(v)) {
        if (c.visivel(QStringLiteral("EDCupomDesc")))
            return mostrar(QStringLiteral("EDCupomDesc"));
        c.set(QStringLiteral("EditAcresDescPorcent"), QString());
        c.set(QStringLiteral("EditAcrescDescValor"), QString());
        c.set(QStringLiteral("LabelGeralAcresDesc"), QStringLiteral("0,00"));
        s_.vValorDesconto = {};
        s_.vPercDescRodape = 0;
        s_.vDescLiberado = QStringLiteral("S");
        mostrarAcresDesc(t, {}, sel);
        if (settings_.vDigitarSenhaFunc == QLatin1String("SIM"))
            return mostrar(c.visivel(QStringLiteral("EditCodVendedor")) &&
                                   c.habilitado(QStringLiteral("EditCodVendedor"))
                               ? QStringLiteral("EditCodVendedor")
                               : QStringLiteral("EditSenhaVendedor"));
        for (const char *n : {"EditCodVendedor", "EditSenhaVendedor", "EditCodCaixa", "EditEntregar"})
            if (c.visivel(QString::fromLatin1(n)) && c.habilitado(QString::fromLatin1(n)))
                return mostrar(QString::fromLatin1(n));
        return;
    }
    if (!text::parseAmount(v)) {
        ui::messageBox(
            QStringLiteral("O valor \"%1\" não é um número. Digite-o com vírgula, por exemplo 10,50.").arg(v),
            kAvisoTab, ui::MbOk | ui::MbIconWarning);
        return mostrar(QStringLiteral("EditAcrescDescValor"));
    }
    confirmarValor(t);
    mostrarAcresDesc(t, s_.vValorDesconto, sel);
    if (sel == QLatin1String("D") && !limiteOk(s_.vPercDescRodape, true))
        return recusarLimite();
    s_.vDescLiberado = QStringLiteral("S");
    focoAposValor();
}

bool TabFechamento::Calcular_AcresDesc(const QString &modo)
{
    auto &c = campos_;
    const QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    const text::Money t = total();
    if (modo == QLatin1String("valor")) {
        const QString p = c.trim(QStringLiteral("EditAcresDescPorcent"));
        if (p.isEmpty())
            return true;
        const auto percent = text::parseAmount(p);
        if (!percent)
            return true;
        const text::Money valor = text::Money::fromDouble(percent->toDouble() / 100.0 * t.toDouble()).rounded(4);
        c.set(QStringLiteral("EditAcrescDescValor"), text::formatFloat(u"####0.000000", valor));
        c.set(QStringLiteral("EditAcresDescPorcent"), text::formatFloat(u"####0.000000", *percent));
        c.set(QStringLiteral("LabelGeralAcresDesc"), c.texto(QStringLiteral("EditAcrescDescValor")));
        s_.vValorDesconto = valor;
        s_.vPercDescRodape = 0; // the percent itself was typed
        mostrarAcresDesc(t, valor, sel);
        // A discount above the limit asks for the supervisor's release, whichever way the field is left.
        if (sel == QLatin1String("D") && !limiteOk(percent->toDouble(), true)) {
            recusarLimite();
            return false;
        }
        return true;
    }
    // "percentual"
    const QString v = c.trim(QStringLiteral("EditAcrescDescValor"));
    if (v.isEmpty() || !text::parseAmount(v))
        return true;
    confirmarValor(t);
    mostrarAcresDesc(t, s_.vValorDesconto, sel);
    if (sel == QLatin1String("D") && !limiteOk(s_.vPercDescRodape, true)) {
        recusarLimite();
        return false;
    }
    s_.vDescLiberado = QStringLiteral("S");
    return true;
}

void TabFechamento::EDCupomDescEntrou()
{
    s_.vDescAutorizado = 0;
}

void TabFechamento::EDCupomDescExit()
{
    auto &c = campos_;
    c.set(QStringLiteral("EditAcresDesc"), QStringLiteral("D"));
    const text::Money t = total();
    const QString chave = c.trim(QStringLiteral("EDCupomDesc"));
    auto semCupom = [&] {
        c.set(QStringLiteral("EditAcresDescPorcent"), QString());
        c.set(QStringLiteral("EditAcrescDescValor"), QString());
        c.set(QStringLiteral("LabelGeralAcresDesc"), QStringLiteral("0,00"));
        vermelho_ = false;
        pagar(t);
        for (const char *n : {"EditAcresDescPorcent", "EditAcrescDescValor", "EditAcresDesc"})
            c.habilitar(QString::fromLatin1(n), true);
        s_.cupom.clear();
        s_.vValorDesconto = {};
        s_.vPercDescRodape = 0;
    };
    if (chave.isEmpty())
        return semCupom();
    // CUPOM_CHAVE holds 30 characters: a longer text is no coupon (and no database error either).
    const auto row =
        chave.size() > 30
            ? std::nullopt
            : db_.lookupRow(
                  QStringLiteral("select first 1 VALOR, DISPONIVEL from CUPOMDESCONTO where CUPOM_CHAVE = :K"),
                  {{"K", chave}});
    if (!row) {
        semCupom();
        ui::showMessage(QStringLiteral("Cupom de Desconto não encontrado!"));
        c.set(QStringLiteral("EDCupomDesc"), QString());
        return mostrar(QStringLiteral("EDCupomDesc"));
    }
    if (row->text(QStringLiteral("DISPONIVEL")).trimmed() != QLatin1String("SIM")) {
        semCupom();
        ui::showMessage(QStringLiteral("Cupom de Desconto já utilizado!"));
        c.set(QStringLiteral("EDCupomDesc"), QString());
        return mostrar(QStringLiteral("EDCupomDesc"));
    }
    for (const char *n : {"EditAcresDescPorcent", "EditAcrescDescValor", "EditAcresDesc"})
        c.habilitar(QString::fromLatin1(n), false);
    if (c.trim(QStringLiteral("CBResPromo")).isEmpty())
        c.set(QStringLiteral("CBResPromo"), QStringLiteral("S"));
    text::Money valor = row->money(QStringLiteral("VALOR"));
    if (valor <= text::Money()) {
        c.set(QStringLiteral("EditAcresDescPorcent"), QString());
        c.set(QStringLiteral("EditAcrescDescValor"), QString());
        return focoAposValor();
    }
    // A coupon worth more than the sale gives the whole sale, never a negative amount to pay.
    if (valor > t)
        valor = t;
    c.set(QStringLiteral("EditAcrescDescValor"), text::formatFloat(u"####0.00", valor));
    confirmarValor(t);
    mostrarAcresDesc(t, s_.vValorDesconto, QStringLiteral("D"));
    vermelho_ = true;
    s_.cupom = chave;
    s_.vDescLiberado = QStringLiteral("S");
    s_.vDescAutorizado = 1;
    focoAposValor();
}

void TabFechamento::EDSenhaDescAcrecEntrou()
{
    s_.vDescAutorizado = 0;
    campos_.set(QStringLiteral("EDSenhaDescAcrec"), QString());
}

void TabFechamento::EDSenhaDescAcrecEnter(const QString &senha)
{
    auto &c = campos_;
    const QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    auto esconder = [&] {
        c.mostrar(QStringLiteral("Panel4"), false);
        c.mostrar(QStringLiteral("EDSenhaDescAcrec"), false);
        c.set(QStringLiteral("EDSenhaDescAcrec"), QString());
    };
    auto vendedorPronto = [&] {
        return c.habilitado(QStringLiteral("EditCodVendedor")) && c.visivel(QStringLiteral("EditCodVendedor"));
    };
    if (sel.isEmpty() || sel == QLatin1String("_")) {
        c.set(QStringLiteral("EditAcresDescPorcent"), QStringLiteral("0"));
        c.set(QStringLiteral("EditAcrescDescValor"), QStringLiteral("0"));
        esconder();
        return mostrar(vendedorPronto() ? QStringLiteral("EditCodVendedor") : QStringLiteral("EditSenhaVendedor"));
    }
    if (sel != QLatin1String("D")) {
        esconder();
        return;
    }
    s_.vDescAutorizado = 0;
    const QString typed = senha.trimmed();
    if (typed.isEmpty()) {
        c.set(QStringLiteral("EditAcresDescPorcent"), QStringLiteral("0"));
        c.set(QStringLiteral("EditAcrescDescValor"), QStringLiteral("0"));
        s_.vValorDesconto = {};
        s_.vPercDescRodape = 0;
        // The discount refused is gone: the amount to pay is the whole sale again.
        c.set(QStringLiteral("LabelGeralAcresDesc"), QStringLiteral("0,00"));
        mostrarAcresDesc(total(), {}, sel);
        esconder();
        return mostrar(QStringLiteral("EditAcrescDescValor"));
    }
    auto recusar = [&](const QString &texto, bool gerente) {
        if (gerente)
            ui::messageBox(texto, kAvisoTab, ui::MbOk | ui::MbIconWarning);
        else
            ui::showMessage(texto);
        c.set(QStringLiteral("EDSenhaDescAcrec"), QString());
        mostrar(QStringLiteral("EDSenhaDescAcrec"));
    };
    if (settings_.sim("T_LIBER_CLI_SUPERVI")) {
        const auto row = db_.lookupRow(
            QStringLiteral("select first 1 SENHADESCZUK from PWSUPER where SENHADESCZUK = :S"), {{"S", typed}});
        // Exactly as stored: the engine's comparison ignores trailing blanks, the password does not.
        if (!row || row->text(QStringLiteral("SENHADESCZUK")) != senha)
            return recusar(QStringLiteral("Senha não Confere, verifique com o gerente!"), true);
    } else {
        const auto row =
            db_.lookupRow(QStringLiteral("select first 1 SENHA, TIPO from CONSPW where SENHA = :S"), {{"S", typed}});
        if (!row || row->text(QStringLiteral("SENHA")) != senha)
            return recusar(QStringLiteral("Senha não Confere!"), false);
        if (row->text(QStringLiteral("TIPO")).trimmed() != QLatin1String("M"))
            return recusar(QStringLiteral("Senha sem permissão, VERIFIQUE!"), false);
    }
    s_.vDescAutorizado = 1;
    s_.vDescLiberado = QStringLiteral("S");
    esconder();
    const bool supPdv = settings_.supermercado() || settings_.pdv();
    if (vendedorPronto())
        return mostrar(QStringLiteral("EditCodVendedor"));
    if (c.habilitado(QStringLiteral("EditCodVendedor"))) {
        if (supPdv)
            return mostrar(c.visivel(QStringLiteral("EditObs1")) ? QStringLiteral("EditObs1")
                                                                 : QStringLiteral("ButtonConcluir"));
        return mostrar(QStringLiteral("EditSenhaVendedor"));
    }
    if (c.visivel(QStringLiteral("EditSenhaVendedor")))
        return mostrar(QStringLiteral("EditSenhaVendedor"));
    if (!c.visivel(QStringLiteral("EditCodVendedor")) && !c.visivel(QStringLiteral("EditObs1")))
        return mostrar(QStringLiteral("ButtonConcluir"));
    mostrar(QStringLiteral("EditEntregar"));
}

bool TabFechamento::Calc_Desc_Rodape()
{
    auto &c = campos_;
    const text::Money t = total();
    c.set(QStringLiteral("LabelGeralVlrTotal"), valorTexto(t));
    const QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    const QString p = c.trim(QStringLiteral("EditAcresDescPorcent"));
    const double typed = text::parseAmount(p, text::EmptyText::IsZero).value_or(text::Money()).toDouble();
    const double percent = s_.vPercDescRodape > 0 ? s_.vPercDescRodape : typed;
    if (sel == QLatin1String("D") && s_.vDescAutorizado == 0 && !limiteOk(percent, true)) {
        ui::messageDlg(QStringLiteral("O desconto não pode ser maior que ") +
                           text::formatGeneral(s_.vPercDescMaximo.toDouble()) + QStringLiteral("%"),
                       ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        mostrar(QStringLiteral("EditAcresDescPorcent"));
        return false;
    }
    if (!p.isEmpty()) {
        const double P = s_.vPercDescRodape > 0 ? s_.vPercDescRodape : std::round(typed * 10000.0) / 10000.0;
        const text::Money valor = text::Money::fromDouble(P / 100.0 * t.toDouble()).rounded(4);
        c.set(QStringLiteral("EditAcrescDescValor"), text::formatFloat(u"####0.00", valor));
        c.set(QStringLiteral("EditAcresDescPorcent"), text::formatFloat(u"####0.0000", typed));
        s_.vValorDesconto = valor;
    }
    QString valorTxt = c.trim(QStringLiteral("EditAcrescDescValor"));
    if (sel == QLatin1String("D") && valorTxt.isEmpty()) {
        valorTxt = QStringLiteral("0");
        c.set(QStringLiteral("EditAcrescDescValor"), valorTxt);
    }
    const text::Money valor = text::parseAmount(valorTxt, text::EmptyText::IsZero).value_or(text::Money());
    c.set(QStringLiteral("LabelGeralAcresDesc"), valorTxt.isEmpty() ? QStringLiteral("0,00") : valorTxt);
    if (sel == QLatin1String("A") || sel == QLatin1String("D"))
        mostrarAcresDesc(t, valor, sel);
    else
        mostrarAcresDesc(t, {}, sel);
    return true;
}

// --- operation -------------------------------------------------------------------------------------------

void TabFechamento::EditOperacaoEnter()
{
    auto &c = campos_;
    c.set(QStringLiteral("LabelOperacao"), QString());
    c.set(QStringLiteral("LBOperacao"), QString());
    const QString op = c.trim(QStringLiteral("EditOperacao")).toUpper();
    if (op.isEmpty())
        return mostrar(QStringLiteral("DBGridOperacao"));
    const auto row = db_.lookupRow(QStringLiteral("select first 1 OP, DESCRICAO from FORPGTO_ZUK where OP = :OP and "
                                                  "STATUS_NOV_ZUK <> 'NAO'"),
                                   {{"OP", op}});
    if (row) {
        c.set(QStringLiteral("LabelOperacao"), row->text(QStringLiteral("DESCRICAO")).trimmed());
        c.set(QStringLiteral("EditOperacao"), row->text(QStringLiteral("OP")).trimmed());
        c.set(QStringLiteral("LBOperacao"), c.texto(QStringLiteral("LabelOperacao")));
        EditOperacaoExit();
        for (const char *n : {"EDOP", "ComboBoxUsarIndice", "EditAcresDesc"})
            if (c.visivel(QString::fromLatin1(n)))
                return mostrar(QString::fromLatin1(n));
        return;
    }
    ui::messageBox(QStringLiteral("Nenhuma operação encontrada!"), kAvisoTab, ui::MbOk | ui::MbIconWarning);
    if (c.visivel(QStringLiteral("EDOP")))
        mostrar(QStringLiteral("EDOP"));
    else if (c.habilitado(QStringLiteral("EditOperacao")))
        mostrar(QStringLiteral("EditOperacao"));
    else
        mostrar(QStringLiteral("EditAcresDesc"));
}

void TabFechamento::EditOperacaoExit()
{
    auto &c = campos_;
    if (c.trim(QStringLiteral("EditOperacao")).isEmpty())
        c.set(QStringLiteral("EditOperacao"), sale::op::Venda);
    c.set(QStringLiteral("ButtonConcluir"), QStringLiteral("Concluir"));
    if (!settings_.sim("CUPOM_DESCONTO"))
        return;
    const QString op = c.trim(QStringLiteral("EditOperacao"));
    if (op == sale::op::Venda) {
        c.mostrar(QStringLiteral("LBCupomDesc"), true);
        c.mostrar(QStringLiteral("EDCupomDesc"), true);
    } else if (op == sale::op::Devolucao) {
        c.mostrar(QStringLiteral("LBCupomDesc"), false);
        c.mostrar(QStringLiteral("EDCupomDesc"), false);
    } else {
        c.mostrar(QStringLiteral("LBGerarCupomDesc"), false);
        c.mostrar(QStringLiteral("CBGerarCupomDesc"), false);
    }
}

double TabFechamento::coeficienteIndice(const QString &qtde)
{
    const auto n = text::parseInteger(qtde.trimmed());
    // NPARCELA is an INTEGER: a count beyond it has no index (instead of a database error on the lookup).
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return 1.0;
    const auto row =
        db_.lookupRow(QStringLiteral("select first 1 INDICE from INDICE where NPARCELA = :N"), {{"N", qint64(*n)}});
    if (!row)
        return 1.0;
    const double indice = row->money(QStringLiteral("INDICE")).toDouble();
    return indice > 0 ? 1.0 + indice / 100.0 : 1.0;
}

// --- focus table -------------------------------------------------------------------------------------------

namespace
{
const char *const kCadeia[] = {"EditCodVendedor", "EditSenhaVendedor", "EditCodCaixa",  "EDSenhaCaixa", "EditComissao",
                               "EditEntregar",    "CBResPromo",        "EditNLote",     "EDSenhaLote",  "EDCodProfiss",
                               "EditObs1",        "EditObs2",          "ButtonConcluir"};
constexpr int kTamCadeia = int(sizeof(kCadeia) / sizeof(kCadeia[0]));

int posicao(const QString &campo)
{
    for (int i = 0; i < kTamCadeia; ++i)
        if (campo == QLatin1String(kCadeia[i]))
            return i;
    return -1;
}
} // namespace

QString TabFechamento::primeiro(std::initializer_list<const char *> ordem) const
{
    for (const char *n : ordem) {
        const QString nome = QString::fromLatin1(n);
        if (campos_.visivel(nome) && campos_.habilitado(nome))
            return nome;
    }
    return {};
}

QString TabFechamento::proximo(const QString &campo) const
{
    auto ouAvancar = [&](const QString &n) { return n.isEmpty() ? primeiro({"ButtonConcluir"}) : n; };
    if (campo == QLatin1String("EditSenhaVendedor"))
        return primeiro({"CBGerarCupomDesc", "EditCodCaixa", "EditComissao", "EditFormaPagto", "EditEntregar"});
    if (campo == QLatin1String("CBGerarCupomDesc"))
        return primeiro({"EditCodCaixa", "EditComissao", "EditEntregar"});
    if (campo == QLatin1String("EditFormaPagto"))
        return ouAvancar(primeiro({"EditEntregar", "CBResPromo", "EditNLote", "EDCodProfiss", "EditObs1"}));
    if (campo == QLatin1String("EditEntregar"))
        return ouAvancar(primeiro({"CBResPromo", "EditNLote", "EDCodProfiss", "EditObs1"}));
    if (campo == QLatin1String("CBResPromo"))
        return ouAvancar(primeiro({"EditNLote", "EDCodProfiss", "EditObs1"}));
    if (campo == QLatin1String("EditNLote"))
        return ouAvancar(primeiro({"EDSenhaLote", "EDCodProfiss", "EditObs1"}));
    // The payment kind, the index choice and the payment count lead to the D/A selector, past those hidden.
    if (campo == QLatin1String("EDOP"))
        return primeiro({"ComboBoxUsarIndice", "EDQtdePgto", "EditAcresDesc"});
    if (campo == QLatin1String("ComboBoxUsarIndice"))
        return primeiro({"EDQtdePgto", "EditAcresDesc"});
    if (campo == QLatin1String("EDQtdePgto"))
        return primeiro({"EditAcresDesc"});
    if (campo == QLatin1String("EDPerfil"))
        return primeiro({"EDOP", "EditOperacao", "EditAcresDesc"});
    const int i = posicao(campo);
    if (i < 0)
        return {};
    for (int j = i + 1; j < kTamCadeia; ++j) {
        const QString n = QString::fromLatin1(kCadeia[j]);
        if (campos_.visivel(n) && campos_.habilitado(n))
            return n;
    }
    return {};
}

QString TabFechamento::anterior(const QString &campo) const
{
    auto pronto = [&](const char *n) {
        return campos_.visivel(QString::fromLatin1(n)) && campos_.habilitado(QString::fromLatin1(n));
    };
    // The discount fields go back towards the operation.
    if (campo == QLatin1String("EditAcrescDescValor"))
        return QStringLiteral("EditAcresDescPorcent");
    if (campo == QLatin1String("EditAcresDescPorcent"))
        return QStringLiteral("EditAcresDesc");
    if (campo == QLatin1String("EditAcresDesc") || campo == QLatin1String("DBGridOperacao")) {
        // The list of operations goes back to the customer first.
        if (campo == QLatin1String("DBGridOperacao") && pronto("EditCliNome"))
            return QStringLiteral("EditCliNome");
        return primeiro({"EDOP", "EditOperacao"});
    }
    if (campo == QLatin1String("EditOperacao"))
        return primeiro({"EditCliNome"});
    if (campo == QLatin1String("EditCodVendedor"))
        return QStringLiteral("EditAcresDesc");
    if (campo == QLatin1String("EditSenhaVendedor"))
        return pronto("EditCodVendedor") ? QStringLiteral("EditCodVendedor") : primeiro({"EditAcrescDescValor"});
    if (campo == QLatin1String("EditCodCaixa") || campo == QLatin1String("EditFormaPagto"))
        return primeiro({"EditCodVendedor", "EditSenhaVendedor"});
    if (campo == QLatin1String("EditEntregar")) {
        const QString n = primeiro({"EditCodCaixa", "EditSenhaVendedor"});
        return n.isEmpty() ? QStringLiteral("EditAcresDesc") : n;
    }
    // The professional goes back to the remarks; the cashier password, the commission and the lists have no
    // way back of their own.
    if (campo == QLatin1String("EDCodProfiss"))
        return primeiro({"EditObs1"});
    if (campo == QLatin1String("EDSenhaCaixa") || campo == QLatin1String("EditComissao") ||
        campo == QLatin1String("CBResPromo") || campo == QLatin1String("CBGerarCupomDesc"))
        return {};
    // The batch number and the remarks go back past the promotion choice and the professional, straight
    // to the batch number (from the remarks, when shown) or the delivery.
    if (campo == QLatin1String("EditObs1") && pronto("EditNLote"))
        return QStringLiteral("EditNLote");
    if (campo == QLatin1String("EditObs1") || campo == QLatin1String("EditNLote"))
        return pronto("EditEntregar") ? QStringLiteral("EditEntregar") : QStringLiteral("EditAcresDesc");
    const int i = posicao(campo);
    if (i <= 0)
        return {};
    for (int j = i - 1; j >= 0; --j)
        if (pronto(kCadeia[j]))
            return QString::fromLatin1(kCadeia[j]);
    return QStringLiteral("EditAcresDesc");
}

} // namespace closing

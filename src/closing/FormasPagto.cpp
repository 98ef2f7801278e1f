#include "closing/FormasPagto.h"

#include "common/cps.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

namespace closing
{

namespace
{
const QString Aviso = QStringLiteral("::: Aviso :::");

void aviso(const QString &text)
{
    ui::messageBox(text, Aviso, ui::MbOk | ui::MbIconWarning);
}

void informacao(const QString &text)
{
    ui::messageDlg(text, ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
}
} // namespace

QStringList FormasPagtoResultado::slotTexts() const
{
    QStringList out;
    for (const auto &l : vPagamentos)
        for (const auto &s : l)
            out << s;
    return out;
}

FormasPagto::FormasPagto(db::Database &db, sale::SaleSwitches switches, FormasPagtoEntrada entrada)
    : db_(db), switches_(std::move(switches)), entrada_(std::move(entrada))
{
    // Opening: received, change and the "line entered" mark start at zero.
    resultado_.vValorRecebido = {};
    resultado_.vValorTroco = {};
    resultado_.vPagamentoInformado = 0;
}

QString FormasPagto::textoValor(text::Money value)
{
    return text::formatFloat(u"###0.00", value);
}

bool FormasPagto::condicoesVisiveis() const
{
    const QString v = switches_.value(QStringLiteral("COND_PGTO_ZUK")).value_or(QString());
    return !v.isEmpty() && v != QLatin1String("NAO");
}

bool FormasPagto::condicoesAoEnter() const
{
    return switches_.isSim(QStringLiteral("COND_PGTO_ZUK"));
}

bool FormasPagto::recebidoVisivel() const
{
    return switches_.isSim(QStringLiteral("ZUK_SUPERMEC")) || switches_.isSim(QStringLiteral("ZUK_HAB_VRRECEB"));
}

bool FormasPagto::painelValorVisivel() const
{
    return entrada_.vOrigemPagto == QLatin1String("troca");
}

bool FormasPagto::pixIntegrado() const
{
    return switches_.isSim(QStringLiteral("PIX_INTEGRA_BANCO"));
}

QStringList FormasPagto::carregarFormas()
{
    const bool descendente = switches_.isSim(QStringLiteral("COND_ZUK_PRAZO"));
    const QString sql = descendente
                            ? QStringLiteral("SELECT DESCRICAO FROM CONTROLE WHERE ATIVO IN ('SIM', 'S') "
                                             "ORDER BY DESCRICAO DESC")
                            : QStringLiteral("SELECT DESCRICAO FROM CONTROLE WHERE ATIVO IN ('SIM', 'S') ORDER BY ID");
    formas_.clear();
    db::Cursor c = db_.lookup(sql);
    while (c.next())
        formas_ << c.text(QStringLiteral("DESCRICAO"));
    return formas_;
}

int FormasPagto::formaInicial() const
{
    if (entrada_.edop.trimmed() == QLatin1String("1") && formas_.size() > 1)
        return 1;
    return 0;
}

QString FormasPagto::BuscaIDControle(const QString &descricao)
{
    const auto row = db_.lookupRow(QStringLiteral("SELECT ID FROM CONTROLE WHERE DESCRICAO = :D"), {{"D", descricao}});
    return row ? QString::number(row->integer(QStringLiteral("ID"))) : QString();
}

QList<CondicaoPagto> FormasPagto::condicoes(const QString &forma)
{
    QList<CondicaoPagto> out;
    const QString id = BuscaIDControle(forma);
    if (id.isEmpty())
        return out;
    db::Cursor c =
        db_.lookup(QStringLiteral("SELECT ID, DESCRICAO FROM FORM_CODICAO WHERE ID_CONTROLE = :ID ORDER BY ID"),
                   {{"ID", int(id.toInt())}});
    while (c.next())
        out.append({QString::number(c.integer(QStringLiteral("ID"))), c.text(QStringLiteral("DESCRICAO"))});
    return out;
}

text::Money FormasPagto::SomaPagamentos() const
{
    text::Money sum;
    for (const auto &l : linhas_)
        if (!l[2].isEmpty())
            sum += text::parseAmount(l[2]).value_or(text::Money());
    return sum;
}

QString FormasPagto::valorSugerido() const
{
    // As the remaining-amount label reads "0,00" both before any line and once the lines match the total,
    // both cases suggest the whole amount.
    const text::Money rest = linhas_.empty() ? text::Money() : restante();
    return textoValor(rest.isZero() ? entrada_.valorAPagar : rest);
}

FormasPagto::AvisoPrazo FormasPagto::prazoAviso(const QString &forma)
{
    if (forma != QLatin1String("Prazo"))
        return AvisoPrazo::Nenhum;
    if (switches_.isNao(QStringLiteral("T_ZUK_DESC_PRAZO")) && entrada_.vValorDesconto > text::Money()) {
        informacao(QStringLiteral("Não é permitido desconto na ZUK para venda a PRAZO, VERIFIQUE!"));
        return AvisoPrazo::Desconto;
    }
    if (switches_.isSim(QStringLiteral("ZUK_APRAZ_SEMCLI")) &&
        entrada_.cliNome.trimmed() == QLatin1String("VENDA CONSUMIDOR")) {
        ui::showMessage(QStringLiteral("Cliente não informado para venda a prazo!"));
        return AvisoPrazo::SemCliente;
    }
    return AvisoPrazo::Nenhum;
}

bool FormasPagto::prazoRecusado(const QString &forma)
{
    return prazoAviso(forma) != AvisoPrazo::Nenhum;
}

bool FormasPagto::linhaPix(const LinhaPagamento &l) const
{
    return l[4].trimmed() == QLatin1String("PIX");
}

FormasPagto::Tentativa FormasPagto::adicionarLinha(const QString &forma, const QString &condicaoId,
                                                   const QString &condicaoDescricao, const QString &texto)
{
    Tentativa t;
    const QString typed = texto.trimmed().isEmpty() ? valorSugerido() : texto.trimmed();

    if (prazoRecusado(forma)) {
        t.foco = Foco::Lista;
        return t;
    }
    if (condicoesVisiveis() && condicaoDescricao.trimmed().isEmpty()) {
        aviso(QStringLiteral("Condição de pagamento não informado"));
        return t;
    }
    const auto typedAmount = text::parseAmount(typed);
    if (!typedAmount) {
        aviso(QStringLiteral("O valor \"%1\" não é um valor válido. Digite o valor com vírgula, ex.: 1.234,56")
                  .arg(typed));
        return t;
    }
    if (entrada_.operacao == QLatin1String("V") && *typedAmount < text::Money()) {
        aviso(QStringLiteral("O valor de venda não pode ser igual ou menor que 0,00!"));
        return t;
    }
    // The payment lines table holds six lines; nothing may be written beyond it.
    if (int(linhas_.size()) >= MaxLinhasPagamento) {
        aviso(QStringLiteral("Máximo de %1 linhas de pagamento. Use \"Limpar\" para refazer o pagamento.")
                  .arg(MaxLinhasPagamento));
        t.foco = Foco::Lista;
        return t;
    }
    text::Money amount = *typedAmount;
    if (entrada_.operacao == QLatin1String("3") && !typed.startsWith(QLatin1Char('-')))
        amount = -amount;

    LinhaPagamento linha{BuscaIDControle(forma), forma, textoValor(amount),
                         condicaoId.trimmed().isEmpty() ? QStringLiteral("0") : condicaoId.trimmed(),
                         condicaoDescricao};
    if (pixIntegrado() && linhaPix(linha)) {
        // One charge per payment: the provider is asked for exactly the amount of one line.
        for (const auto &l : linhas_)
            if (linhaPix(l)) {
                aviso(QStringLiteral("Já existe uma linha PIX neste pagamento. Use \"Limpar\" para refazer o "
                                     "pagamento com um único valor PIX."));
                t.foco = Foco::Lista;
                return t;
            }
        if (amount <= text::Money()) {
            aviso(QStringLiteral("O valor do PIX deve ser maior que 0,00!"));
            return t;
        }
    }

    resultado_.vPagamentoInformado = 1;
    linhas_.push_back(linha);
    t.adicionada = true;
    podeConfirmar_ = SomaPagamentos() == entrada_.valorAPagar;
    t.foco = podeConfirmar_ ? Foco::Confirmar : Foco::Lista;
    return t;
}

void FormasPagto::Limpar()
{
    linhas_.clear();
    podeConfirmar_ = false;
}

QString FormasPagto::receberValor(const QString &recebido, QString *troco) const
{
    const QString r = recebido.trimmed();
    if (r == QLatin1String("0,00") || r == QLatin1String("0"))
        return textoValor(entrada_.valorAPagar);
    if (r.isEmpty())
        return recebido;
    const auto value = text::parseAmount(r);
    if (!value) {
        aviso(QStringLiteral("O valor recebido \"%1\" não é um valor válido.").arg(r));
        return recebido;
    }
    *troco = textoValor(*value - entrada_.valorAPagar);
    return textoValor(*value);
}

bool FormasPagto::confirmar(const QString &recebido, const QString &troco)
{
    QString r = recebido.trimmed().isEmpty() ? QStringLiteral("0") : recebido.trimmed();
    const QString t = troco.trimmed().isEmpty() ? QStringLiteral("0") : troco.trimmed();
    if (r.startsWith(QLatin1Char('-')))
        r = common::LimparValor(r);
    resultado_.vValorRecebido = text::parseAmount(r).value_or(text::Money());
    resultado_.vValorTroco = text::parseAmount(t).value_or(text::Money());

    resultado_.vPagamentos = {};
    for (size_t i = 0; i < linhas_.size() && i < size_t(MaxLinhasPagamento); ++i)
        resultado_.vPagamentos[i] = linhas_[i];

    if (!pixIntegrado())
        return false;
    const LinhaPagamento *pix = nullptr;
    for (const auto &l : linhas_)
        if (linhaPix(l))
            pix = &l;
    if (!pix)
        return false;
    resultado_.vValorPix = (*pix)[2];
    return true;
}

void FormasPagto::cancelar()
{
    Limpar();
    resultado_.vCancelouPagto = QStringLiteral("S");
}

void FormasPagto::cancelarEsc()
{
    cancelar();
    resultado_.vPagamentoInformado = 0;
    resultado_.reabilitarConcluir = true;
    resultado_.vTelaRetorno = QStringLiteral("FormasPgto");
}

} // namespace closing

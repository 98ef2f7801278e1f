// "Avançar" of the closing tab (its steps in order), "Cancelar", and the recording of the sale on screen.
//
// Every check of the tab that can stop the closing runs before the payment-forms dialog opens, so that a
// stop never comes after a PIX charge was paid. A paid PIX stays with the sale on screen: the next
// "Avançar" takes the same payment lines again instead of opening the dialog (and charging) once more.
// "Avançar" is enabled again after every stop.
#include "closing/TabFechamento.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

namespace closing
{

namespace
{
const QString kAvisoAvancar = QStringLiteral("::: Aviso :::");
}

QString TabFechamento::codigoCliente() const
{
    const QString c = campos_.trim(QStringLiteral("CODIGO_CLIENTE"));
    return c.isEmpty() ? campos_.trim(QStringLiteral("EDCodCliente")) : c;
}

text::Money TabFechamento::valorAPagar() const
{
    return text::parseAmount(campos_.trim(QStringLiteral("LabelGeralVlrPagar")), text::EmptyText::IsZero)
        .value_or(text::Money());
}

Desfecho TabFechamento::ButtonConcluirClick()
{
    const Desfecho d = avancar();
    if (d == Desfecho::Parou)
        campos_.habilitar(QStringLiteral("ButtonConcluir"), true);
    return d;
}

Desfecho TabFechamento::avancar()
{
    auto &c = campos_;
    auto parar = [&](const QString &foco, const QString &statusTexto = {}) {
        if (!foco.isEmpty())
            mostrar(foco);
        if (!statusTexto.isEmpty() && view_.status)
            view_.status(statusTexto);
        return Desfecho::Parou;
    };
    auto aviso = [&](const QString &texto, unsigned icone) { ui::messageBox(texto, kAvisoAvancar, ui::MbOk | icone); };
    const bool fechaAtiva = view_.abaFechaAtiva ? view_.abaFechaAtiva() : true;

    // Texts the database could not store are corrected before anything else runs.
    {
        sale::SaleDocument d;
        d.header = cabecalho();
        d.cupom = c.trim(QStringLiteral("EDCupomDesc"));
        if (const auto t = textoRecusado(d)) {
            aviso(t->mensagem, ui::MbIconWarning);
            return parar(t->controle);
        }
    }

    // 1. Professional.
    if (c.visivel(QStringLiteral("EDCodProfiss")) && c.trim(QStringLiteral("EDCodProfiss")).isEmpty()) {
        ui::showMessage(QStringLiteral("Profissional obrigatório VERIFIQUE!"));
        return parar(QStringLiteral("EDCodProfiss"));
    }
    // 2. The typed value normalised against the total.
    if (c.trim(QStringLiteral("EditAcrescDescValor")).isEmpty())
        c.set(QStringLiteral("EditAcrescDescValor"), QStringLiteral("0"));
    const auto valorDigitado = text::parseAmount(c.trim(QStringLiteral("EditAcrescDescValor")));
    if (!valorDigitado) {
        aviso(QStringLiteral("O valor de acréscimo/desconto \"%1\" não é um número. Corrija-o (por exemplo 10,50).")
                  .arg(c.trim(QStringLiteral("EditAcrescDescValor"))),
              ui::MbIconWarning);
        return parar(QStringLiteral("EditAcrescDescValor"));
    }
    if (*valorDigitado > text::Money() && !c.trim(QStringLiteral("EditAcresDescPorcent")).isEmpty())
        confirmarValor(total());

    // 3. The customer as the database holds it.
    const QString codCli = c.trim(QStringLiteral("EDCodCliente"));
    if (!codCli.isEmpty() && codCli != QLatin1String("0")) {
        const auto n = text::parseInteger(codCli);
        const auto row = n ? db_.lookupRow(QStringLiteral("select CODIGO, NOME from CLIENTES where CODIGO = :C"),
                                           {{"C", qint64(*n)}})
                           : std::nullopt;
        c.set(QStringLiteral("EditCliNome"), row ? row->text(QStringLiteral("NOME")).trimmed() : QString());
        c.set(QStringLiteral("EDCodCliente"), row ? row->text(QStringLiteral("CODIGO")).trimmed() : QString());
    }
    // 4. Delivery required.
    if (settings_.sim("ZUK_ENTREGA") && c.trim(QStringLiteral("EditEntregar")).isEmpty()) {
        ui::showMessage(QStringLiteral("Campo Entrega não informado, VERIFIQUE!"));
        return parar(QStringLiteral("EditEntregar"));
    }
    // 5.
    s_.vCodUsuLibe.clear();
    s_.vNomeUsuLibe.clear();
    s_.vTotalAPrazo = {};
    // 6. A sale without customer.
    if (fechaAtiva) {
        const QString cod = c.trim(QStringLiteral("EDCodCliente"));
        const auto semCli = settings_.switches.value(QStringLiteral("ZUK_VD_SEMCLI"));
        const bool proibido = !semCli || semCli->trimmed().isEmpty() || semCli->trimmed() == QLatin1String("NAO");
        if ((cod.isEmpty() || cod == QLatin1String("0")) && proibido) {
            ui::showMessage(QStringLiteral("Cliente não informado, VERIFIQUE!"));
            return parar(QStringLiteral("EditCliNome"));
        }
    }
    // 7. A typed value not confirmed with Enter: confirmed here, the limit without tolerance.
    const QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    if (!c.trim(QStringLiteral("EditAcrescDescValor")).isEmpty() && s_.vDescLiberado == QLatin1String("N")) {
        const text::Money t = total();
        confirmarValor(t);
        mostrarAcresDesc(t, s_.vValorDesconto, sel);
        if (sel == QLatin1String("D") && !limiteOk(s_.vPercDescRodape, false)) {
            recusarLimite();
            return Desfecho::Parou;
        }
    }
    // 8.
    c.habilitar(QStringLiteral("ButtonConcluir"), false);
    s_.vValorAPrazo = {};
    for (const char *n : {"LabelGeralAcresDesc", "EditAcrescDescValor", "EditAcresDescPorcent"})
        if (c.trim(QString::fromLatin1(n)).isEmpty())
            c.set(QString::fromLatin1(n), QStringLiteral("0"));
    // 9. An amount to pay never computed.
    if (c.trim(QStringLiteral("LabelGeralVlrPagar")) == QLatin1String("00,00")) {
        const text::Money t = total();
        c.set(QStringLiteral("LabelGeralAcresDesc"), c.texto(QStringLiteral("EditAcrescDescValor")));
        mostrarAcresDesc(t,
                         text::parseAmount(c.trim(QStringLiteral("EditAcrescDescValor")), text::EmptyText::IsZero)
                             .value_or(text::Money()),
                         sel);
    }
    // 10. Footer totals.
    if (!Calc_Desc_Rodape())
        return Desfecho::Parou;
    // 11. Cashier.
    if (c.visivel(QStringLiteral("EditCodCaixa")) && !c.trim(QStringLiteral("EditCodCaixa")).isEmpty()) {
        const auto n = text::parseInteger(c.trim(QStringLiteral("EditCodCaixa")));
        const auto row = n ? db_.lookupRow(QStringLiteral("select first 1 f.CARGO, p.SENHA, p.NOMEFUNC, p.CODFUNC from "
                                                          "FUNCION f left join CONSPW p on p.CODFUNC = f.CODIGO "
                                                          "where f.CODIGO = :C"),
                                           {{"C", qint64(*n)}})
                           : std::nullopt;
        const QString cargo = row ? row->text(QStringLiteral("CARGO")).trimmed() : QString();
        static const QStringList cargos{QStringLiteral("CAIXA"), QStringLiteral("GERENTE"), QStringLiteral("CAIXA+REC"),
                                        QStringLiteral("FORÇA VEND")};
        if (!cargos.contains(cargo)) {
            aviso(QStringLiteral("Funcionário não é caixa, Verifique!"), ui::MbIconInformation);
            c.set(QStringLiteral("EditFormaPagto"), QString());
            c.set(QStringLiteral("LabelFormaPgto"), QString());
            return parar(QStringLiteral("EditCodCaixa"));
        }
        if (row->text(QStringLiteral("SENHA")) != c.texto(QStringLiteral("EDSenhaCaixa"))) {
            aviso(QStringLiteral("Senha do caixa não confere, Verifique!"), ui::MbIconInformation);
            c.set(QStringLiteral("EDSenhaCaixa"), QString());
            return parar(QStringLiteral("EDSenhaCaixa"));
        }
        if (row->isNull(QStringLiteral("CODFUNC"))) {
            aviso(QStringLiteral("Nenhum caixa encontrado com este código!"), ui::MbIconWarning);
            return parar(QStringLiteral("EditCodCaixa"));
        }
        c.set(QStringLiteral("EditNomeCaixa"), row->text(QStringLiteral("NOMEFUNC")).trimmed());
    }
    // 12. Batch password.
    if (c.visivel(QStringLiteral("EDSenhaLote")) && !senhaLoteConfere())
        return parar(QStringLiteral("EDSenhaLote"));
    // 13.
    const bool cupomLigado = settings_.sim("CUPOM_DESCONTO");
    auto mostrarCupom = [&] {
        if (cupomLigado) {
            c.mostrar(QStringLiteral("LBCupomDesc"), true);
            c.mostrar(QStringLiteral("EDCupomDesc"), true);
        }
    };
    mostrarCupom();
    // 14. Salesperson password against the login password.
    const bool supPdv = settings_.supermercado() || settings_.pdv();
    if (!supPdv) {
        const bool senhaVisivel = c.visivel(QStringLiteral("EditSenhaVendedor"));
        const QString senha = c.texto(QStringLiteral("EditSenhaVendedor"));
        QString cargo;
        if (senhaVisivel && !senha.isEmpty()) {
            const auto row =
                db_.lookupRow(QStringLiteral("select first 1 f.CARGO from CONSPW p join FUNCION f on f.CODIGO = "
                                             "p.CODFUNC where p.SENHA = :S"),
                              {{"S", senha}});
            cargo = row ? row->text(QStringLiteral("CARGO")).trimmed() : QString();
        }
        const bool semCaixa = c.trim(QStringLiteral("EditCodCaixa")).isEmpty();
        bool recusa = false;
        if (settings_.sim("FECH_ZUK_SECX"))
            recusa = senhaVisivel && cargo != QLatin1String("CAIXA") && semCaixa && senha != settings_.vSenhaAbertura;
        else
            recusa = semCaixa &&
                     (settings_.vDigitarSenhaFunc == QLatin1String("SIM") || settings_.vDigitarSenhaFunc.isEmpty()) &&
                     senha != settings_.vSenhaAbertura;
        if (recusa) {
            aviso(QStringLiteral("Senha do vendedor não confere com a de abertura!"), ui::MbIconWarning);
            return parar(QStringLiteral("EditSenhaVendedor"));
        }
    }
    // 18 (before the payment). Customer and operation.
    if (c.trim(QStringLiteral("EditCliNome")).isEmpty())
        return parar(QStringLiteral("EditCliNome"), QStringLiteral("Informe o cliente da venda."));
    if (c.trim(QStringLiteral("EditOperacao")).isEmpty()) {
        const QString foco = c.visivel(QStringLiteral("EDOP"))              ? QStringLiteral("EDOP")
                             : c.habilitado(QStringLiteral("EditOperacao")) ? QStringLiteral("EditOperacao")
                                                                            : QStringLiteral("EditAcresDesc");
        return parar(foco, QStringLiteral("Informe a operação da venda."));
    }
    // 19. Salesperson defaults.
    if (c.trim(QStringLiteral("EditNomeVendedor")).isEmpty() && !c.visivel(QStringLiteral("EditCodVendedor")))
        c.set(QStringLiteral("EditCodVendedor"), settings_.vCodFunc);
    if (c.trim(QStringLiteral("EditCodVendedor")).isEmpty())
        c.set(QStringLiteral("EditCodVendedor"), settings_.vCodFunc);
    if (c.trim(QStringLiteral("EditNomeVendedor")).isEmpty())
        c.set(QStringLiteral("EditNomeVendedor"), settings_.vNomeFunc);
    if (c.trim(QStringLiteral("EditCodVendedor")).isEmpty()) {
        QString foco;
        if (c.visivel(QStringLiteral("EditCodVendedor")))
            foco = c.habilitado(QStringLiteral("EditCodVendedor")) ? QStringLiteral("EditCodVendedor")
                                                                   : QStringLiteral("EditSenhaVendedor");
        return parar(foco, QStringLiteral("Informe o vendedor da venda."));
    }
    // 20.
    mostrarCupom();
    // 21. The salesperson password in the PEDIDO model.
    if (!settings_.pdv() && !settings_.supermercado() && !c.visivel(QStringLiteral("EditCodCaixa")) &&
        c.visivel(QStringLiteral("EditSenhaVendedor")) && c.texto(QStringLiteral("EditSenhaVendedor")).isEmpty())
        return parar(QStringLiteral("EditSenhaVendedor"), QStringLiteral("Digite a senha do vendedor."));
    // 22. Delivery required by the switch.
    if (settings_.sim("OBR_CAMPO_ENTG") && fechaAtiva && c.trim(QStringLiteral("EditEntregar")).isEmpty() &&
        c.visivel(QStringLiteral("EditEntregar")) && c.habilitado(QStringLiteral("EditEntregar")))
        return parar(QStringLiteral("EditEntregar"), QStringLiteral("Informe se a mercadoria será entregue (S/N)."));
    // 23. Batch number.
    if (fechaAtiva && c.visivel(QStringLiteral("EditNLote")) && c.trim(QStringLiteral("EditNLote")).isEmpty())
        return parar(QStringLiteral("EditNLote"), QStringLiteral("Informe o número do lote."));
    // 15. The batch number is kept for the next sale.
    const QString lote = c.trim(QStringLiteral("EditNLote"));
    if (!lote.isEmpty() && lote != QLatin1String("0")) {
        db_.unitOfWork([&](db::Transaction &tx) {
            if (tx.exec(QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = :V where TITULO = 'SEQ_LOTE'"),
                        {{"V", lote}}) == 0)
                tx.exec(QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO) values "
                                       "(gen_id(TAB_AUXILIAR_NREG_GEN, 1), 'SEQ_LOTE', 'SEQUENCIA DO LOTE', :V)"),
                        {{"V", lote}});
        });
    }

    // 16. Payment forms. A paid PIX keeps the payment lines it was paid with.
    text::Money aPagar = valorAPagar();
    if (c.trim(QStringLiteral("EditOperacao")) == sale::op::Devolucao && aPagar > text::Money())
        aPagar = -aPagar;
    if (s_.vPixPago == QLatin1String("S") && !s_.pagamentos().empty()) {
        text::Money soma;
        for (const auto &l : s_.pagamentos())
            soma += l.valor().value_or(text::Money());
        if (soma != aPagar) {
            aviso(QStringLiteral("Esta venda tem um PIX já pago, com pagamentos de %1, e o valor a pagar agora é %2. "
                                 "Volte a venda ao valor pago ou peça ao gerente o estorno do PIX; nada foi "
                                 "cobrado de novo.")
                      .arg(valorTexto(soma), valorTexto(aPagar)),
                  ui::MbIconWarning);
            return Desfecho::Parou;
        }
        if (view_.status)
            view_.status(QStringLiteral("PIX já pago: a venda segue com os mesmos pagamentos."));
    } else {
        if (!view_.formasPagto)
            return parar({}, QStringLiteral("As formas de pagamento não estão disponíveis neste terminal; a venda "
                                            "não foi fechada."));
        FormasPagtoEntrada in;
        in.valorAPagar = aPagar;
        in.operacao = c.trim(QStringLiteral("EditOperacao"));
        in.edop = c.trim(QStringLiteral("EDOP"));
        in.cliNome = c.trim(QStringLiteral("EditCliNome"));
        in.vValorDesconto = s_.vValorDesconto;
        in.vOrigemPagto = s_.vOrigemPagto;
        in.modeloZuk = settings_.modeloZuk;
        in.operador = settings_.vCodFunc;
        const auto res = view_.formasPagto(in);
        if (!res)
            return parar({}, QStringLiteral("As formas de pagamento não abriram; a venda não foi fechada."));
        s_.vPagamentos = res->slotTexts();
        s_.vValorRecebido = res->vValorRecebido;
        s_.vValorTroco = res->vValorTroco;
        s_.vCancelouPagto = res->vCancelouPagto;
        s_.vPagamentoInformado = res->vPagamentoInformado;
        s_.vTelaRetorno = res->vTelaRetorno;
        s_.vValorPix = res->vValorPix;
        s_.vPixPago = res->vPixPago;
        // 17. Cancelled.
        if (s_.vCancelouPagto == QLatin1String("S")) {
            s_.vCancelouPagto.clear();
            return parar({}, QStringLiteral("Pagamento cancelado: a venda continua na tela."));
        }
    }
    // 24. No payment line.
    if (s_.vPagamentoInformado == 0 && s_.vPixPago != QLatin1String("S"))
        return parar({}, QStringLiteral("Nenhuma forma de pagamento foi informada: a venda continua na tela."));

    // 25. Credit and cheque parts.
    s_.vTotalAPrazo = {};
    s_.vTotalCheque = {};
    for (const auto &l : s_.pagamentos()) {
        const QString forma = l.formaDescricao();
        if (forma == QLatin1String("Prazo"))
            s_.vTotalAPrazo += l.valor().value_or(text::Money());
        else if (forma == QLatin1String("Cheque"))
            s_.vTotalCheque += l.valor().value_or(text::Money());
    }
    // 26. Credit part.
    const text::Money credito = s_.vTotalAPrazo;
    if (credito != text::Money()) {
        s_.vValorAPrazo = credito;
        if (!passaPrazo(credito))
            return Desfecho::Parou;
        const bool parcelas = (settings_.supermercado() || settings_.pdv()) ? settings_.sim("PDV_PARCELAS") : true;
        if (parcelas) {
            marcar("POS1478");
            if (!view_.abrirParcelas)
                return parar({}, QStringLiteral("A tela de parcelas não está disponível neste terminal; a venda a "
                                                "prazo não foi fechada."));
            view_.abrirParcelas(credito);
            return Desfecho::Parcelas;
        }
    }
    // 27. Cheque part.
    marcar("POS1490");
    if (s_.vTotalCheque > text::Money()) {
        if (!view_.abrirCheques)
            return parar({}, QStringLiteral("A tela de cheques não está disponível neste terminal; a venda com "
                                            "cheque não foi fechada."));
        view_.abrirCheques(s_.vTotalCheque);
        return Desfecho::Cheques;
    }
    // 28. The recording.
    return gravar();
}

bool TabFechamento::passaPrazo(text::Money credito)
{
    const QString cod = codigoCliente();
    const auto n = text::parseInteger(cod);
    const auto row = n ? db_.lookupRow(QStringLiteral("select first 1 CODIGO from CLIENTES where CODIGO = :C and "
                                                      "(DESATIVAR is null or DESATIVAR <> 'SIM')"),
                                       {{"C", qint64(*n)}})
                       : std::nullopt;
    if (!row) {
        ui::showMessage(QStringLiteral("Cliente não encontrado para o A PRAZO, VERIFIQUE!"));
        return false;
    }
    if (credito <= text::Money())
        return true; // a negative credit part (a return) skips the customer checks
    if (settings_.sim("VERIF_SIT_CLI")) {
        if (!view_.verificarCliente) {
            if (view_.status)
                view_.status(QStringLiteral("A verificação do cliente não está disponível neste terminal; a venda a "
                                            "prazo não foi fechada."));
            return false;
        }
        s_.vClienteBloqueado.clear();
        view_.verificarCliente();
        if (s_.vClientePendente == 1) {
            if (campos_.trim(QStringLiteral("EditOperacao")) == sale::op::Venda) {
                if (!view_.liberarCliente) {
                    if (view_.status)
                        view_.status(QStringLiteral("A liberação do cliente não está disponível neste terminal; a "
                                                    "venda a prazo não foi fechada."));
                    return false;
                }
                view_.liberarCliente();
            } else {
                s_.vClienteBloqueado = QStringLiteral("N");
                s_.vTelaRetorno.clear();
            }
        }
        if (s_.vTelaRetorno == QLatin1String("Verifica_Cliente") && campos_.habilitado(QStringLiteral("EditCliNome")))
            mostrar(QStringLiteral("EditCliNome"));
        else if (campos_.habilitado(QStringLiteral("EditOperacao")))
            mostrar(QStringLiteral("EditOperacao"));
        else if (campos_.habilitado(QStringLiteral("EditObs1")))
            mostrar(QStringLiteral("EditObs1"));
        if (s_.vClienteBloqueado == QLatin1String("S"))
            return false;
    }
    if (settings_.sim("BLOQ_CL1PRAZO") && cod == QLatin1String("1")) {
        ui::showMessage(QStringLiteral("Venda a prazo para cliente 1,  não permitido!"));
        return false;
    }
    return true;
}

bool TabFechamento::ButtonCancelarClick()
{
    if (view_.abaFechaAtiva && !view_.abaFechaAtiva())
        return false;
    if (ui::messageBox(QStringLiteral("Deseja voltar a tela dos itens?"), kAvisoAvancar,
                       ui::MbYesNo | ui::MbIconQuestion) != ui::mrYes)
        return false;
    campos_.habilitar(QStringLiteral("ButtonConcluir"), true);
    campos_.set(QStringLiteral("LabelGeralVlrPagar_NetBook"), QStringLiteral("0,00"));
    return true;
}

sale::SaleHeader TabFechamento::cabecalho() const
{
    const auto &c = campos_;
    sale::SaleHeader h;
    h.modeloZuk = settings_.modeloZuk.isEmpty() ? QStringLiteral("PEDIDO") : settings_.modeloZuk;
    h.operacao =
        c.trim(QStringLiteral("EditOperacao")).isEmpty() ? sale::op::Venda : c.trim(QStringLiteral("EditOperacao"));
    h.operacaoDescricao = c.trim(QStringLiteral("LabelOperacao"));
    h.tipoVenda = s_.vTipoVenda;
    const QString cli = codigoCliente();
    h.codigoCliente = cli.isEmpty() ? QStringLiteral("0") : cli;
    h.nomeCliente = c.trim(QStringLiteral("EditCliNome"));
    h.codigoVendedor = c.trim(QStringLiteral("EditCodVendedor"));
    h.nomeVendedor = c.trim(QStringLiteral("EditNomeVendedor"));
    h.codigoCaixa = c.visivel(QStringLiteral("EditCodCaixa")) ? c.trim(QStringLiteral("EditCodCaixa")) : QString();
    h.caixaVisivel = c.visivel(QStringLiteral("EditCodCaixa"));
    h.comissao = c.visivel(QStringLiteral("EditComissao")) ? c.trim(QStringLiteral("EditComissao")) : QString();
    h.entregar = c.trim(QStringLiteral("EditEntregar"));
    h.formaPagto = c.trim(QStringLiteral("EditFormaPagto"));
    const QString lote = c.trim(QStringLiteral("EditNLote"));
    h.lote = lote.isEmpty() ? QStringLiteral("0") : lote;
    h.obs1 = c.trim(QStringLiteral("EditObs1"));
    h.obs2 = c.trim(QStringLiteral("EditObs2"));
    // The number of instalments and the receivables choice belong to this sale's plan only: a sale closed
    // without the instalment tab stores 0 and "NAO", whatever an earlier sale left in its fields.
    const bool plano = !s_.parcelas.empty();
    const QString quantidade = plano && view_.quantidadeParcelas ? view_.quantidadeParcelas().trimmed() : QString();
    h.qtdePagamentos = quantidade.isEmpty() ? QStringLiteral("0") : quantidade;
    const QString escolha = plano && view_.enviarContRec ? view_.enviarContRec().trimmed() : QString();
    h.enviarContRec = !plano ? QStringLiteral("NAO") : escolha.isEmpty() ? QStringLiteral("SIM") : escolha;
    h.codEntregador = c.trim(QStringLiteral("EDCodProfiss"));
    const text::Money valor = text::parseAmount(c.trim(QStringLiteral("EditAcrescDescValor")), text::EmptyText::IsZero)
                                  .value_or(text::Money());
    const QString sel = c.trim(QStringLiteral("EditAcresDesc"));
    if (valor != text::Money() && (sel == QLatin1String("D") || sel == QLatin1String("A"))) {
        h.acresDesc = sel;
        h.acresDescValor = valor;
        h.acresDescPercent = s_.vPercDescRodape > 0 ? s_.vPercDescRodape
                                                    : text::parseAmount(c.trim(QStringLiteral("EditAcresDescPorcent")),
                                                                        text::EmptyText::IsZero)
                                                          .value_or(text::Money())
                                                          .toDouble();
    }
    h.ipMaquina = settings_.ipMaquina;
    h.nomeMaquina = settings_.nomeMaquina;
    h.versao = settings_.versao;
    return h;
}

Desfecho TabFechamento::gravar()
{
    const std::vector<sale::SaleLine> linhas = view_.linhas ? view_.linhas() : std::vector<sale::SaleLine>{};
    const sale::SaleDocument doc = s_.documento(cabecalho(), linhas);
    RecordedDocument rec;
    try {
        rec = Fechamento(db_, settings_.recording).gravar(doc);
    } catch (const RecordingError &e) {
        ui::messageBox(e.message(), kAvisoAvancar, ui::MbOk | ui::MbIconWarning);
        if (e.kind() == RecordingError::CouponSpent) {
            // The coupon went to another sale meanwhile: the sale stays without it, to be closed again.
            campos_.set(QStringLiteral("EDCupomDesc"), QString());
            EDCupomDescExit();
        }
        campos_.habilitar(QStringLiteral("ButtonConcluir"), true);
        if (view_.status)
            view_.status(QStringLiteral("A venda não foi gravada: ") + e.message());
        return Desfecho::Parou;
    } catch (const std::exception &e) {
        const QString texto = QStringLiteral("A venda não foi gravada: %1. Ela continua na tela; tente de novo.")
                                  .arg(QString::fromUtf8(e.what()));
        ui::messageBox(texto, kAvisoAvancar, ui::MbOk | ui::MbIconWarning);
        if (settings_.recording.logError)
            settings_.recording.logError(QStringLiteral("POS_FECHAMENTO"), QString::fromUtf8(e.what()));
        campos_.habilitar(QStringLiteral("ButtonConcluir"), true);
        return Desfecho::Parou;
    }
    s_.vPixPago.clear();
    s_.vValorPix.clear();
    // The ticket went with this sale (its lines were closed with it); the next sale starts without one.
    s_.vComandaAtual.clear();
    if (view_.numeroGravado)
        view_.numeroGravado(rec.numero);
    CompletionContext ctx = settings_.completion;
    ctx.modeloZuk = settings_.modeloZuk;
    if (!ctx.hoje.isValid())
        ctx.hoje = QDate::currentDate();
    const CompletionOutcome out = concluir(db_, rec, ctx, settings_.printout);
    if (out.limiteExcedido && view_.mostrarLimite)
        view_.mostrarLimite();
    if (view_.status)
        view_.status(QStringLiteral("Documento %1 gravado (%2).").arg(rec.numero).arg(rec.status));
    if (!out.aviso.isEmpty())
        ui::messageBox(out.aviso, kAvisoAvancar, ui::MbOk | ui::MbIconWarning);
    campos_.habilitar(QStringLiteral("ButtonConcluir"), true);
    ultimo_ = rec;
    // The recorded sale ends here, printed: the next one starts from a new state, whatever the screen does.
    s_.novaVenda();
    // The screens go back to a new sale right after the printout; a station set to close after each sale
    // closes there, and its post-sale command runs first.
    bool resetada = false;
    if (out.resetAposImpressao && view_.resetTela) {
        resetada = true;
        if (view_.resetTela()) {
            const QString aviso = executarPosVenda(settings_.printout);
            if (!aviso.isEmpty() && settings_.recording.logError)
                settings_.recording.logError(QStringLiteral("POS4686"), aviso);
            return Desfecho::Gravada;
        }
    }
    if (out.encerrarPrograma && view_.encerrar) {
        // The station ends after each sale of a salesperson: the program quits instead of a new sale.
        if (view_.status)
            view_.status(QStringLiteral("Documento %1 gravado; o programa será encerrado.").arg(rec.numero));
        view_.encerrar();
        return Desfecho::Gravada;
    }
    if (!resetada && view_.resetTela)
        view_.resetTela();
    return Desfecho::Gravada;
}

} // namespace closing

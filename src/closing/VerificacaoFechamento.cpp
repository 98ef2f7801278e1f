#include "closing/VerificacaoFechamento.h"

#include "data/ExceptionHandler.h"
#include "platform/ui/Dialogs.h"
#include "sale/SaleSession.h"

namespace closing
{

bool verificarClienteFechamento(db::Database &db, sale::SaleSession &sessao,
                                const VerificacaoFechamentoEntrada &entrada, const sale::SaleSwitches &sw,
                                const VerificacaoFechamentoView &view)
{
    sessao.vClienteBloqueado = QStringLiteral("N");
    if (!sw.isSim(QStringLiteral("VERIF_SIT_CLI")) || sessao.vTotalAPrazo <= text::Money())
        return true;
    // A request sent for another customer does not release this one.
    if (sessao.vIdLiberacao > 0 && sessao.vCodCliLiberacao != entrada.codigoCliente.trimmed()) {
        sessao.vIdLiberacao = 0;
        sessao.vCodCliLiberacao.clear();
    }

    VerificarClienteEntrada in;
    in.codigoCliente = entrada.codigoCliente.trimmed();
    in.vTotalAPrazo = sessao.vTotalAPrazo;
    in.modeloZuk = entrada.modeloZuk;
    in.hoje = entrada.hoje.isValid() ? entrada.hoje : QDate::currentDate();
    VerificarClienteView vv = view.verificar;
    if (!vv.informar)
        vv.informar = [](const QString &texto) {
            ui::messageDlg(texto, ui::MsgDlgType::Information, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
        };
    if (!vv.erro)
        vv.erro = [](const std::exception &e) { data::Tratar_Excecao(e); };
    const VerificacaoCliente v = Verificar_Cliente(db, sessao, in, sw, vv);
    if (sessao.vClientePendente != 1)
        return true;
    if (entrada.operacao != QStringLiteral("V")) {
        sessao.vTelaRetorno.clear();
        return true;
    }

    VerificaClienteContexto ctx;
    ctx.codFuncZuk = entrada.codFuncZuk;
    ctx.valor = entrada.total;
    ctx.erro = view.erro ? view.erro : std::function<void(const std::exception &)>([](const std::exception &e) {
        data::Tratar_Excecao(e);
    });
    auto dialogo = std::make_unique<TFrVerifica_Cliente>(db, sessao, v, sw, ctx, view.parent);
    if (view.mostrar)
        view.mostrar(*dialogo);
    else
        ui::execDialog(*dialogo);
    dialogo.reset();
    return sessao.vClienteBloqueado != QStringLiteral("S");
}

} // namespace closing

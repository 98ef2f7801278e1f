#include "printing/ImprimirPosPrinter.h"
#include "data/Dispositivos.h"
#include "platform/ui/Dialogs.h"

namespace printing
{

ResultadoImpressao Imprimir_PosPrinter(const QString &texto, bool desativar)
{
    print::PosPrinter &P = data::dispositivos().PosPrinter();
    try {
        data::ativarImpressoraConfigurada();
        P.imprimir(texto);
        if (desativar)
            P.desativar();
        return {true, {}};
    } catch (const std::exception &e) {
        ResultadoImpressao r;
        r.erro = data::textoDoErro(e);
        try {
            P.desativar();
        } catch (...) {
        }
        data::registrarFalhaDispositivo(QStringLiteral("Imprimir_PosPrinter"), r.erro, true);
        return r;
    }
}

bool imprimirPosPrinterComAviso(const QString &texto, bool desativar)
{
    for (;;) {
        const ResultadoImpressao r = Imprimir_PosPrinter(texto, desativar);
        if (r.impresso)
            return true;
        const int resposta = ui::messageBox(QStringLiteral("Não foi possível imprimir na impressora de cupom:\n") +
                                                r.erro + QStringLiteral("\n\nTentar imprimir novamente?"),
                                            QStringLiteral("::: Aviso :::"), ui::MbRetryCancel | ui::MbIconWarning);
        if (resposta != ui::mrRetry)
            return false;
    }
}

} // namespace printing

#include "printing/ImprimirPosPrinter.h"
#include "data/Dispositivos.h"
#include "platform/print/MatrixReport.h"
#include "platform/print/Printers.h"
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
        data::registrarFalhaDispositivo(QStringLiteral("Imprimir_PosPrinter"), data::textoDoErroParaLog(e), true);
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

namespace
{

// A port or queue as one comparable text: a bare queue name and "RAW:<queue>" are the same queue; case
// and surrounding blanks are ignored.
QString destinoComparavel(QString p)
{
    p = p.trimmed();
    if (p.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive))
        p = p.mid(4).trimmed();
    else if (p.startsWith(QLatin1String("TCP:"), Qt::CaseInsensitive) || p.startsWith(QLatin1Char('/')))
        return p.toUpper();
    return QStringLiteral("RAW:") + p.toUpper();
}

} // namespace

void fecharComCorte(print::MatrixReport &r, const std::function<void(print::MatrixReport &)> &fechar)
{
    bool mesmoTrabalho = false;
    try {
        const data::ImpressoraConfigurada cfg = data::impressoraConfigurada();
        QString destino = r.Porta;
        if (r.UsaGerenciadorImpr)
            destino = QStringLiteral("RAW:") +
                      (r.filaImpressao.isEmpty() ? print::Printers::defaultPrinter() : r.filaImpressao);
        if (!cfg.porta.trimmed().isEmpty() && destinoComparavel(cfg.porta) == destinoComparavel(destino)) {
            print::PosPrinter modelo;
            if (cfg.modelo)
                modelo.setModelo(*cfg.modelo);
            else
                modelo.setModelo(data::dispositivos().PosPrinter().modelo());
            r.bytesFinais = modelo.comandoCorte(true) + modelo.comandoGaveta();
            mesmoTrabalho = true;
        }
    } catch (const std::exception &e) {
        data::registrarFalhaDispositivo(QStringLiteral("Cortar papel"), data::textoDoErroParaLog(e));
    }
    if (fechar)
        fechar(r);
    else
        r.Fechar();
    if (!mesmoTrabalho)
        data::Cortar_Papel();
}

} // namespace printing

#include "printing/Printouts.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/print/MatrixReport.h"
#include "platform/print/PreviewDialog.h"
#include "platform/ui/Dialogs.h"
#include "printing/Zuk1.h"

namespace printing
{

void portaRelatorio(print::MatrixReport &report)
{
    const QString porta =
        ini::IniFile(os::confIni()).readString(QStringLiteral("ZUK"), QStringLiteral("PORTA_RELATORIO")).trimmed();
    if (!porta.isEmpty()) {
        report.UsaGerenciadorImpr = false;
        report.Porta = porta;
    }
}

void prepararRelatorio(print::MatrixReport &report, const DocumentoImpressao &doc)
{
    portaRelatorio(report);
    report.OpcoesPreview.Preview = doc.visualizar;
    report.previewHandler = visualizarRelatorio;
}

bool visualizarRelatorio(const print::MatrixReport &report)
{
    print::PreviewDialog dialog(report);
    return ui::execDialog(dialog) == QDialog::Accepted;
}

bool Printouts::indisponivel(const QString &nome)
{
    const QString texto = QStringLiteral("A impressão %1 ainda não está disponível nesta versão.\n"
                                         "Escolha outro tipo de cupom na configuração da empresa.")
                              .arg(nome);
    data::appendLog(
        data::logLine(data::ctx().vPosicao, QStringLiteral("impressão indisponível: ") + nome, os::Clock::now()));
    ui::messageBox(texto, QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
    return false;
}

bool Printouts::ZUK1(const DocumentoImpressao &doc)
{
    print::MatrixReport report;
    if (!comporZUK1(report, data::DM_NEW->database(), doc))
        return false;
    prepararRelatorio(report, doc);
    if (doc.fecharRelatorio)
        doc.fecharRelatorio(report);
    else
        report.Fechar();
    return true;
}
bool Printouts::Cupom_Autenticado(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("Cupom_Autenticado"));
}
bool Printouts::Cupom_autentic(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("Cupom_autentic"));
}
bool Printouts::CupomIMP(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("CupomIMP"));
}
bool Printouts::CUPOM_Simplificado(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("CUPOM_Simplificado"));
}
bool Printouts::CUPOM_SimplificadoOrcamento(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("CUPOM_SimplificadoOrcamento"));
}
bool Printouts::RelCupom(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("RelCupom"));
}
bool Printouts::CupomPARCELAS(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("CupomPARCELAS"));
}
bool Printouts::Cupom_autentic_MEMO(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("Cupom_autentic_MEMO"));
}
bool Printouts::Cupom_autentic_MEMO_Parcelas(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("Cupom_autentic_MEMO_Parcelas"));
}
bool Printouts::Comanda_MEMO(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("Comanda_MEMO"));
}
bool Printouts::Promissoria_MEMO(const DocumentoImpressao &)
{
    return indisponivel(QStringLiteral("Promissoria_MEMO"));
}

} // namespace printing

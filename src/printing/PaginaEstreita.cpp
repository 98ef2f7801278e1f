#include "printing/PaginaEstreita.h"
#include "platform/print/MatrixReport.h"

namespace printing
{

void configuracaoPadrao(print::MatrixReport &r)
{
    r.Impressora = print::ImpressoraMatricial::Epson;
    r.Porta = QStringLiteral("LPT1");
    r.UsaGerenciadorImpr = false;
    r.TamanhoQteColunas = 150;
    r.TamanhoQteLinhas = 1;
    r.TamanhoQteLPP = print::LinhasPorPolegada::Seis;
    r.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
    r.NumerodeCopias = 1;
    r.paginaCodigo = print::CodePage::Ascii;
    r.OpcoesPreview.Preview = false;
    r.TitulodoRelatorio = QStringLiteral("Gerado por RDprint");
}

void paginaEstreita(print::MatrixReport &r)
{
    r.UsaGerenciadorImpr = true;
    r.TamanhoQteLinhas = 1;
    r.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
    r.TamanhoQteLPP = print::LinhasPorPolegada::Seis;
}

void modeloDaEmpresa(print::MatrixReport &r, const QString &tipoDeImpressora, bool aceitaHP)
{
    const QString t = tipoDeImpressora.trimmed();
    if (t == QLatin1String("GRAFICO"))
        r.Impressora = print::ImpressoraMatricial::Grafico;
    else if (t == QLatin1String("EPSON"))
        r.Impressora = print::ImpressoraMatricial::Epson;
    else if (t == QLatin1String("RIMA"))
        r.Impressora = print::ImpressoraMatricial::Rima;
    else if (aceitaHP && t == QLatin1String("HP"))
        r.Impressora = print::ImpressoraMatricial::HP;
}

void fecharAparado(print::MatrixReport &r, int ultimaLinha, const std::function<void(print::MatrixReport &)> &fechar)
{
    r.TamanhoQteLinhas = std::max(1, ultimaLinha);
    try {
        fechar(r);
    } catch (...) {
        r.TamanhoQteLinhas = 1;
        throw;
    }
    r.TamanhoQteLinhas = 1;
}

} // namespace printing

#include "printing/Cupons.h"
#include "data/TerminalContext.h"
#include "platform/os/Clock.h"
#include "platform/print/MatrixReport.h"
#include "printing/CuponsEstreitos.h"
#include "printing/CuponsTexto.h"
#include "printing/ImprimirPosPrinter.h"
#include "printing/MeiaFolha.h"
#include "printing/PaginaEstreita.h"

namespace printing
{

namespace
{

void posicao(const char *marcador)
{
    data::ctx().vPosicao = QString::fromLatin1(marcador);
}

} // namespace

Cupons::Cupons(db::Database &db, SaidasCupom saidas, EntradaCupom entrada)
    : db_(db), saidas_(std::move(saidas)), entrada_(std::move(entrada))
{
}

DocumentoCupom Cupons::ler(int numero)
{
    return lerDocumentoCupom(db_, numero);
}

void Cupons::enviar(print::MatrixReport &r)
{
    r.filaImpressao = entrada_.filaRelatorio;
    if (saidas_.prepararRelatorio)
        saidas_.prepararRelatorio(r);
    if (saidas_.fecharRelatorio)
        saidas_.fecharRelatorio(r);
    else
        r.Fechar();
}

bool Cupons::imprimirTexto(const QStringList &linhas, bool desativar)
{
    const QString texto = linhas.join(QLatin1Char('\n'));
    if (saidas_.imprimirTexto)
        return saidas_.imprimirTexto(texto, desativar);
    return imprimirPosPrinterComAviso(texto, desativar);
}

bool Cupons::CupomIMP(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporCupomIMP(doc, r);
    enviar(r);
    fechar_ = true;
    return true;
}

bool Cupons::Cupom_Autenticado(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporCupomAutenticado(doc, r, entrada_.imprimirCabecalho);
    enviar(r);
    fechar_ = true;
    return true;
}

bool Cupons::Cupom_autentic(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporCupomAutentic(doc, r, entrada_.vValorAPrazo);
    r.filaImpressao = entrada_.filaRelatorio;
    if (saidas_.prepararRelatorio)
        saidas_.prepararRelatorio(r);
    const std::function<void(print::MatrixReport &)> fechar = [this](print::MatrixReport &rel) {
        if (saidas_.fecharRelatorio)
            saidas_.fecharRelatorio(rel);
        else
            rel.Fechar();
    };
    fecharAparado(r, linha_, [&](print::MatrixReport &rel) {
        if (saidas_.fecharComCorte)
            saidas_.fecharComCorte(rel, fechar);
        else
            fecharComCorte(rel, fechar);
    });
    fechar_ = true;
    return true;
}

bool Cupons::CUPOM_Simplificado(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporCupomSimplificado(doc, r);
    enviar(r);
    fechar_ = true;
    return true;
}

bool Cupons::CUPOM_SimplificadoOrcamento(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporCupomSimplificadoOrcamento(doc, r);
    enviar(r);
    return true;
}

bool Cupons::RelCupom(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporRelCupom(doc, r);
    enviar(r);
    return true;
}

bool Cupons::CupomPARCELAS(int numero)
{
    const DocumentoCupom doc = ler(numero);
    print::MatrixReport r;
    linha_ = comporCupomPARCELAS(doc, r);
    enviar(r);
    return true;
}

bool Cupons::Comanda_MEMO(int numero)
{
    const DocumentoCupom doc = ler(numero);
    const QStringList linhas = textoComandaMemo(doc);
    posicao("IMP4079");
    return imprimirTexto(linhas, false);
}

bool Cupons::Cupom_autentic_MEMO(int numero)
{
    const DocumentoCupom doc = ler(numero);
    // The kitchen's ticket slip goes first; the receipt follows whether or not it printed.
    if (doc.chave(QStringLiteral("IMP_COMANDA_CHAP"))) {
        posicao("IMP4079");
        imprimirTexto(textoComandaMemo(doc), false);
    }
    posicao("IMP3865");
    const QDateTime agora = entrada_.agora.isValid() ? entrada_.agora : os::Clock::now();
    const QStringList linhas = textoCupomAutenticMemo(doc, agora, comandaDoDocumento(numero, entrada_.vComandaAtiva));
    posicao("IMP4079");
    if (!imprimirTexto(linhas, true)) {
        // The operator gave up: nothing after the receipt runs as if it had printed.
        posicao("IMP4095");
        return false;
    }
    const QString parcMemo = doc.chaveTexto(QStringLiteral("IMP_PARC_MEMO"));
    if (parcMemo == QLatin1String("NAO"))
        fechar_ = true;
    posicao("IMP4097");

    text::Money &totalAPrazo = entrada_.vTotalAPrazo ? *entrada_.vTotalAPrazo : totalAPrazoLocal_;
    if (totalAPrazo.isZero()) {
        const QList<ParcelaImpressao> p = doc.parcelasPorData();
        totalAPrazo = p.isEmpty() ? text::Money() : p.first().valor;
    }
    if (parcMemo == QLatin1String("SIM") && totalAPrazo > text::Money() && !memoParcelas(doc))
        return false;
    if (doc.empresa.imprimirCupomParcelas == QLatin1String("SIM"))
        return memoPromissoria(doc);
    fechar_ = true;
    return true;
}

bool Cupons::memoPromissoria(const DocumentoCupom &doc)
{
    const QStringList linhas = textoPromissoriaMemo(doc);
    if (linhas.isEmpty()) {
        fechar_ = true;
        return true;
    }
    if (!imprimirTexto(linhas, true)) {
        posicao("IMP4095");
        return false;
    }
    fechar_ = true;
    return true;
}

bool Cupons::memoParcelas(const DocumentoCupom &doc)
{
    if (!imprimirTexto(textoCupomAutenticMemoParcelas(doc), true))
        return false;
    fechar_ = true;
    return true;
}

bool Cupons::Promissoria_MEMO(int numero)
{
    return memoPromissoria(ler(numero));
}

bool Cupons::Cupom_autentic_MEMO_Parcelas(int numero)
{
    return memoParcelas(ler(numero));
}

} // namespace printing

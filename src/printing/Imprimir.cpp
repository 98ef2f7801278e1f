#include "printing/Imprimir.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "printing/PrintUnit.h"

namespace printing
{

namespace
{

bool eh(const QString &a, const QString &b)
{
    return a == b; // exact and case-sensitive, as stored
}

} // namespace

bool condicaoSegundoGrupo(const QString &c)
{
    static const QStringList grupo{
        QString(),
        QStringLiteral("A PRAZO"),
        QStringLiteral("CONDIC."),
        QStringLiteral("ORCAMENTO"),
        QStringLiteral("DEVOLUCAO"),
        QStringLiteral("DEVOL. ENTRADA"),
        QStringLiteral("DEVOL. SAIDA"),
        QStringLiteral("TRANSF"),
        QStringLiteral("VENDA"),
        QStringLiteral("DEVOLUÇÃO"),
    };
    return grupo.contains(c);
}

EntradaDespacho lerEntradaDespacho(int numero)
{
    EntradaDespacho e;
    if (!data::TBEmpresa())
        data::reopenTBEmpresa();
    e.TipoCupom = data::empresaText(QStringLiteral("TipoCupom"));
    e.ImprimirCupomParcelas = data::empresaText(QStringLiteral("IMPRIMIRCUPOMPARCELAS"));
    e.IMP_CONFIG = data::empresaText(QStringLiteral("IMP_CONFIG"));
    e.IMP_MEMO = data::empresaText(QStringLiteral("IMP_MEMO"));
    if (const auto mov = data::DM_NEW->database().lookupRow(
            QStringLiteral("select CONDPGTP, QTDEPGTO from MOV where NUMERO = :N"), {{"N", numero}})) {
        e.condPgtp = mov->text(QStringLiteral("CONDPGTP"));
        e.qtdePgto = mov->integer(QStringLiteral("QTDEPGTO"));
    }
    ini::IniFile conf(os::confIni());
    e.iniImpMemo = conf.readString(QStringLiteral("PosPrinter"), QStringLiteral("ImpMemo"));
    return e;
}

ResultadoDespacho Imprimir(Printouts &p, const DocumentoImpressao &doc, const EntradaDespacho &e)
{
    using namespace tipocupom;
    auto &c = data::ctx();
    c.vPosicao = QStringLiteral("IMP219");
    ResultadoDespacho r;
    // Printouts that end by closing the dialog; the half-page and quote receipts leave it open.
    auto roda = [&](const char *nome, bool (Printouts::*f)(const DocumentoImpressao &), bool fecha = true) {
        r.chamados << QString::fromLatin1(nome);
        r.impresso = (p.*f)(doc);
        r.fecharDialogo = r.impresso && fecha;
    };

    const QString &tipo = e.TipoCupom;
    const QString &cond = e.condPgtp;
    if (eh(tipo, ZUK)) {
        roda("ZUK1", &Printouts::ZUK1);
    } else if (eh(cond, QStringLiteral("A VISTA"))) {
        if (eh(tipo, Autenticadora))
            roda("Cupom_Autenticado", &Printouts::Cupom_Autenticado);
        else if (eh(tipo, Simplificado76) || eh(tipo, Simplificado10))
            roda("CUPOM_Simplificado", &Printouts::CUPOM_Simplificado);
        else if (eh(tipo, Estreito75) || eh(tipo, Estreito10))
            roda("CupomIMP", &Printouts::CupomIMP);
        else if (eh(tipo, MeiaFolha))
            roda("RelCupom", &Printouts::RelCupom, false);
    } else if (condicaoSegundoGrupo(cond)) {
        if (eh(tipo, MeiaFolha)) {
            roda("RelCupom", &Printouts::RelCupom, false);
        } else if (eh(tipo, Estreito75) || eh(tipo, Estreito10)) {
            roda("CupomIMP", &Printouts::CupomIMP);
            if (eh(e.ImprimirCupomParcelas, QStringLiteral("SIM")) && e.qtdePgto > 1)
                roda("CupomPARCELAS", &Printouts::CupomPARCELAS);
        } else if (eh(tipo, Simplificado76)) {
            roda("CUPOM_Simplificado", &Printouts::CUPOM_Simplificado);
        } else if (eh(tipo, Simplificado10)) {
            if (eh(cond, QStringLiteral("ORCAMENTO")))
                roda("CUPOM_SimplificadoOrcamento", &Printouts::CUPOM_SimplificadoOrcamento, false);
            else
                roda("CUPOM_Simplificado", &Printouts::CUPOM_Simplificado);
        } else if (eh(tipo, Autenticadora)) {
            // Authenticator branch: the text mode, kept after the dialog closes.
            c.vPosicao = QStringLiteral("IMP303");
            if (eh(e.IMP_CONFIG, QStringLiteral("EMPRESA")))
                c.vImpMemo = eh(e.IMP_MEMO, QStringLiteral("True")) ? QStringLiteral("S") : QStringLiteral("N");
            else
                c.vImpMemo = e.iniImpMemo;
            if (eh(c.vImpMemo, QStringLiteral("S"))) {
                for (int i = 0; i < doc.copias; ++i)
                    roda("Cupom_autentic_MEMO", &Printouts::Cupom_autentic_MEMO);
            } else {
                roda("Cupom_autentic", &Printouts::Cupom_autentic);
            }
            return r;
        }
        // "5- NBR" and unknown types: nothing.
    }
    unidade().fimDespacho();
    return r;
}

} // namespace printing

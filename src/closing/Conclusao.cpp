// Completion of a recorded sale: drawer limit, CONF.INI, printout, end or reset.
#include "closing/Conclusao.h"
#include "data/ConfiguredPrograms.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include <QDir>

namespace closing
{

namespace
{

QString switchValueConclusao(db::Database &db, const QString &sigla)
{
    try {
        const auto row =
            db.lookupRow(QStringLiteral("select STATUS from CONFTELA where SIGLA = :SIGLA"), {{"SIGLA", sigla}});
        return row ? row->text(QStringLiteral("STATUS")).trimmed() : QString();
    } catch (const std::exception &) {
        return {};
    }
}

void juntar(QString &aviso, const QString &texto)
{
    if (texto.isEmpty())
        return;
    if (!aviso.isEmpty())
        aviso += QLatin1Char('\n');
    aviso += texto;
}

} // namespace

Impressao decidirImpressao(bool supermercado, bool pdv, bool impZukRv, bool impGrafico)
{
    if (supermercado || pdv)
        return impZukRv ? Impressao::ProgramaExterno : Impressao::Dialogo;
    if (impGrafico || impZukRv)
        return Impressao::ProgramaExterno;
    return Impressao::Dialogo;
}

QString executarPosVenda(const PrintoutHooks &hooks)
{
    os::StartResult r;
    if (hooks.posVenda)
        r = hooks.posVenda();
    else if (data::programaDefinido(data::ProgramaPosVenda))
        r = data::iniciarProgramaConfigurado(data::ProgramaPosVenda);
    else
        return {};
    if (r.status == os::StartResult::Started)
        return {};
    return QStringLiteral("O comando pós-venda não foi executado: ") + r.error;
}

text::Money totalGaveta(db::Database &db, int codFunc, QDate hoje)
{
    return db.unitOfWork(
        [&](db::Transaction &tx) {
            text::Money total;
            const auto vendas =
                tx.queryRow(QStringLiteral("select sum(F.VALOR) as TOTAL from FORPGTO F join MOV M on M.NUMERO = F.ZUK "
                                           "where M.CODFUNC = :CODFUNC and M.DATAMOV = :HOJE and M.CANCELA is null and "
                                           "(M.STATUS = 'FECHADO' or M.STATUS is null)"),
                            {{"CODFUNC", codFunc}, {"HOJE", hoje}});
            if (vendas)
                total += vendas->money(QStringLiteral("TOTAL"));
            auto cur = tx.query(QStringLiteral("select TIPO_SUPRI_SANG, sum(VALOR) as TOTAL from SUPRI_SANG where "
                                               "DATA = :HOJE and CODFUNC = :CODFUNC group by TIPO_SUPRI_SANG"),
                                {{"HOJE", hoje}, {"CODFUNC", codFunc}});
            while (cur.next()) {
                const QString tipo = cur.text(QStringLiteral("TIPO_SUPRI_SANG")).trimmed();
                if (tipo == QLatin1String("SUPRIMENTO"))
                    total += cur.money(QStringLiteral("TOTAL"));
                else if (tipo == QLatin1String("SANGRIA"))
                    total -= cur.money(QStringLiteral("TOTAL"));
            }
            return total;
        },
        db::TxKind::ReadCommittedReadOnly);
}

CompletionOutcome concluir(db::Database &db, const RecordedDocument &rec, const CompletionContext &ctx,
                           const PrintoutHooks &hooks)
{
    CompletionOutcome out;
    const QString numero = QString::number(rec.numero);

    // Drawer limit: failures of the check are ignored.
    if (ctx.limiteCaixa > text::Money()) {
        try {
            out.limiteExcedido = totalGaveta(db, ctx.codFunc, ctx.hoje) > ctx.limiteCaixa;
        } catch (const std::exception &) {
        }
    }

    // CONF.INI: the graphic-printout switch (written "NAO" when missing) and the last document number.
    bool impGrafico = false;
    if (!ctx.confIni.isEmpty()) {
        ini::IniFile conf(ctx.confIni);
        const QString zuk = QStringLiteral("ZUK");
        if (conf.readString(zuk, QStringLiteral("COMP_IMP_GRAFICO")).trimmed().isEmpty())
            conf.writeString(zuk, QStringLiteral("COMP_IMP_GRAFICO"), QStringLiteral("NAO"));
        impGrafico = conf.readString(zuk, QStringLiteral("COMP_IMP_GRAFICO")).trimmed() == QLatin1String("SIM");
        if (!conf.writeString(zuk, QStringLiteral("NZUK"), numero))
            juntar(out.aviso, QStringLiteral("Não foi possível guardar o número do documento em %1: %2")
                                  .arg(ctx.confIni, conf.lastError()));
    }

    // Printout.
    const bool supermercado = switchValueConclusao(db, QStringLiteral("ZUK_SUPERMEC")) == QLatin1String("SIM");
    const bool pdv = ctx.modeloZuk == QLatin1String("PDV");
    out.impressao =
        decidirImpressao(supermercado, pdv,
                         switchValueConclusao(db, QStringLiteral("T_IMP_ZUK_RV")) == QLatin1String("SIM"), impGrafico);
    if (out.impressao == Impressao::ProgramaExterno) {
        const QStringList args{numero, ctx.caminhoBanco};
        os::StartResult r;
        if (hooks.programa)
            r = hooks.programa(ctx.programaRelatorio, args);
        else if (ctx.programaRelatorio.isEmpty())
            r = data::iniciarProgramaConfigurado(data::ProgramaRelatorio, args);
        else if (!QDir::isAbsolutePath(ctx.programaRelatorio))
            r = {os::StartResult::Failed,
                 QStringLiteral("O programa de relatório deve ser indicado pelo caminho completo: ") +
                     ctx.programaRelatorio};
        else
            r = os::startDetached(ctx.programaRelatorio, args);
        if (!r.ok())
            juntar(out.aviso, QStringLiteral("O documento %1 foi gravado, mas o programa de impressão não abriu (%2). "
                                             "Reimprima com F10 quando ele estiver disponível.")
                                  .arg(numero, r.error));
    } else if (hooks.dialogo) {
        try {
            hooks.dialogo(numero);
        } catch (const std::exception &e) {
            juntar(out.aviso, QStringLiteral("O documento %1 foi gravado, mas a impressão falhou: %2. Reimprima com "
                                             "F10.")
                                  .arg(numero, QString::fromUtf8(e.what())));
        }
    }
    // After the print dialog the station's post-sale command runs (also when the dialog failed); after the
    // external program it runs only when the screen reset ends the program (the caller's part).
    if (out.impressao == Impressao::Dialogo)
        juntar(out.aviso, executarPosVenda(hooks));
    // The print dialog of a supermarket or checkout station leaves the screens to the end of the recording;
    // every other printout is followed by the screen reset.
    out.resetAposImpressao = !(out.impressao == Impressao::Dialogo && (supermercado || pdv));

    out.encerrarPrograma = switchValueConclusao(db, QStringLiteral("ZUK_FECH_FINAL")) == QLatin1String("SIM") &&
                           ctx.cargoFunc.trimmed() != QLatin1String("CAIXA");
    return out;
}

} // namespace closing

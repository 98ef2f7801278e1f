#include "closing/LiberacaoCliente.h"

#include "platform/db/Database.h"
#include "sale/SaleSession.h"

namespace closing
{

namespace
{

const QString kAutorizado = QStringLiteral("Autorizado");
const QString kNaoAutorizado = QStringLiteral("Não Autorizado");

void liberar(sale::SaleSession &s, const QString &codUsu, const QString &nomeUsu)
{
    s.vCodUsuLibe = codUsu;
    s.vNomeUsuLibe = nomeUsu;
    s.vClienteBloqueado = QStringLiteral("N");
}

} // namespace

ConferenciaSenha conferirSenhaLiberacao(db::Database &db, sale::SaleSession &sessao, const QString &digitada,
                                        const QString &bloquear, const sale::SaleSwitches &sw)
{
    ConferenciaSenha r;
    const QString senha = digitada.trimmed();
    if (senha.isEmpty()) {
        r.fechar = true;
        return r;
    }
    if (sw.isSim(QStringLiteral("T_LIBER_CLI_SUPERVI"))) {
        const auto row = db.unitOfWork(
            [](db::Transaction &tx) {
                return tx.queryRow(QStringLiteral("select first 1 SEN_SO_BLOQCLI, LIBERACLIENTEBLOQ from PWSUPER"));
            },
            db::TxKind::ReadCommittedReadOnly);
        const bool senhaBloqueado = bloquear == QStringLiteral("BLOQUEADO") ||
                                    (sw.isSim(QStringLiteral("USAR_SENHA_AUX")) && sessao.vClienteComRestricao == 1);
        const QString esperada =
            row ? row->text(senhaBloqueado ? QStringLiteral("SEN_SO_BLOQCLI") : QStringLiteral("LIBERACLIENTEBLOQ"))
                : QString();
        if (esperada.isEmpty() || digitada != esperada) { // exactly as stored, blanks included
            r.mensagem = QStringLiteral("Senha não Confere, verifique com o Supervisor!");
            return r;
        }
        liberar(sessao, QStringLiteral("0"), QStringLiteral("Supervisor"));
    } else {
        const auto row = db.unitOfWork(
            [&](db::Transaction &tx) {
                return tx.queryRow(
                    QStringLiteral(
                        "select first 1 SENHA, PERM_CLI_BLOQ, TIPO, CODFUNC, USUARIO from CONSPW where SENHA = :S"),
                    {{"S", senha}});
            },
            db::TxKind::ReadCommittedReadOnly);
        if (!row || row->text(QStringLiteral("SENHA")) != digitada) {
            r.mensagem = QStringLiteral("Senha não confere, [ liberação por usuário ]!");
            return r;
        }
        if (row->text(QStringLiteral("PERM_CLI_BLOQ")) != QStringLiteral("True")) {
            r.mensagem = QStringLiteral("Usuário sem permissão, VERIFIQUE!");
            return r;
        }
        if (row->text(QStringLiteral("TIPO")) != QStringLiteral("M")) {
            r.mensagem = QStringLiteral("Senha sem permissão, VERIFIQUE!");
            return r;
        }
        liberar(sessao, row->isNull(QStringLiteral("CODFUNC")) ? QString() : row->text(QStringLiteral("CODFUNC")),
                row->text(QStringLiteral("USUARIO")));
    }
    r.fechar = true;
    r.liberado = true;
    return r;
}

LiberacaoRemota::LiberacaoRemota(db::Database &db, sale::SaleSession &sessao, QString codCli, QString codFuncZuk)
    : db_(db), sessao_(sessao), codCli_(std::move(codCli)), codFuncZuk_(std::move(codFuncZuk))
{
}

int LiberacaoRemota::solicitar(text::Money valor, const QDateTime &agora, bool *nova)
{
    if (nova)
        *nova = false;
    // A request made for another customer is not this one's.
    if (sessao_.vIdLiberacao > 0 && sessao_.vCodCliLiberacao != codCli_)
        sessao_.vIdLiberacao = 0;
    // One request per sale and customer, whatever its answer: a refused request is never sent again
    // while the sale is on screen (the supervisor's answer stays the answer).
    if (sessao_.vIdLiberacao > 0)
        return sessao_.vIdLiberacao;
    for (int tentativa = 1;; ++tentativa) {
        try {
            const int id = db_.unitOfWork([&](db::Transaction &tx) {
                const auto m = tx.queryRow(QStringLiteral("select max(ID) as M from LIBERACAO_ZUK"));
                const int next = (m ? m->integer(QStringLiteral("M")) : 0) + 1;
                tx.exec(QStringLiteral("insert into LIBERACAO_ZUK (ID, NZUK, DATA, HORA, CODCLI, CODFUNC_ZUK, "
                                       "CODFUNC_LIB, STATUS_LIB, VALOR, CODUSU_LIBE, NOMEOUSU_LIBE, MSN) values "
                                       "(:ID, 0, :DATA, :HORA, :CODCLI, :CODFUNC, 0, 'Enviado', :VALOR, '', '', '')"),
                        {{"ID", next},
                         {"DATA", agora.date()},
                         {"HORA", agora.time()},
                         {"CODCLI", codCli_},
                         {"CODFUNC", codFuncZuk_},
                         {"VALOR", valor}});
                return next;
            });
            sessao_.vIdLiberacao = id;
            sessao_.vCodCliLiberacao = codCli_;
            if (nova)
                *nova = true;
            return id;
        } catch (const db::Error &e) {
            // Another station wrote the same id between our read and our insert: draw again.
            if (!e.isUniqueViolation() || tentativa >= MaxTentativas)
                throw;
        }
    }
}

RespostaSolicitacao LiberacaoRemota::consultar()
{
    RespostaSolicitacao r;
    if (sessao_.vIdLiberacao <= 0)
        return r;
    const auto row = db_.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select STATUS_LIB, CODUSU_LIBE, NOMEOUSU_LIBE, MSN from LIBERACAO_ZUK "
                                              "where ID = :ID and CODCLI = :CODCLI and CODFUNC_ZUK = :CODFUNC"),
                               {{"ID", sessao_.vIdLiberacao}, {"CODCLI", codCli_}, {"CODFUNC", codFuncZuk_}});
        },
        db::TxKind::ReadCommittedReadOnly);
    if (!row)
        return r;
    sessao_.vCodUsuLibe = row->text(QStringLiteral("CODUSU_LIBE"));
    sessao_.vNomeUsuLibe = row->text(QStringLiteral("NOMEOUSU_LIBE"));
    const QString status = row->text(QStringLiteral("STATUS_LIB"));
    if (status == kAutorizado) {
        sessao_.vClienteBloqueado = QStringLiteral("N");
        r.estado = EstadoSolicitacao::Autorizado;
    } else if (status == kNaoAutorizado) {
        sessao_.vClienteBloqueado = QStringLiteral("S");
        r.estado = EstadoSolicitacao::NaoAutorizado;
        r.mensagem = row->text(QStringLiteral("MSN"));
    } else {
        r.estado = EstadoSolicitacao::Enviado;
    }
    return r;
}

} // namespace closing

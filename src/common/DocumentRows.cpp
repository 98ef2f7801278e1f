// MOV and MOVPROD rows: one statement each, every value bound.
#include "common/DocumentRows.h"
#include "platform/db/Database.h"

namespace common
{

namespace
{

db::Value optionalText(const std::optional<QString> &v, int width)
{
    return v ? db::Value(v->left(width)) : db::Null;
}

} // namespace

void insertMov(db::Transaction &tx, const MovRow &r)
{
    static const QString sql = QStringLiteral(
        "insert into MOV (NUMERO, NZUK_FVENDA, FV_PEDIDO, COD_CAIXA, COD_EMPRESA, CODC, CODFUNC, COMISSAO, "
        "CONDPGTP, CONTABANC, DATACOND, DATAFECHAMENTO, DATAMOV, DATAVENC, DESCONTO, DEUPOCONTA, DIAS, ENTREGAR, "
        "FORMAPGTO, HORA, LOTE, NOMECLI, OBS, OBS1, PERC_COMISSAO, PESO, QTDEPGTO, STATUS, VALORVENDA, "
        "ACRECDESCONT, PORC_DESC, VRTOTALDESCMAX, ENV_CONTREC, VERSAO_ZUK, VR_PAGO, VR_TROCO, VR_ZUK_LIQ, "
        "IP_MAQUINA, NOME_MAQUINA, CODUSU_LIBE, NOMEOUSU_LIBE, CUPOMDESCONTO, COD_ENTREGADOR) values (:NUMERO, "
        ":NZUK_FVENDA, :FV_PEDIDO, :COD_CAIXA, :COD_EMPRESA, :CODC, :CODFUNC, :COMISSAO, :CONDPGTP, :CONTABANC, "
        ":DATACOND, :DATAFECHAMENTO, :DATAMOV, :DATAVENC, :DESCONTO, :DEUPOCONTA, :DIAS, :ENTREGAR, :FORMAPGTO, "
        ":HORA, :LOTE, :NOMECLI, :OBS, :OBS1, :PERC_COMISSAO, :PESO, :QTDEPGTO, :STATUS, :VALORVENDA, "
        ":ACRECDESCONT, :PORC_DESC, :VRTOTALDESCMAX, :ENV_CONTREC, :VERSAO_ZUK, :VR_PAGO, :VR_TROCO, :VR_ZUK_LIQ, "
        ":IP_MAQUINA, :NOME_MAQUINA, :CODUSU_LIBE, :NOMEOUSU_LIBE, :CUPOMDESCONTO, :COD_ENTREGADOR)");
    tx.exec(sql, {{"NUMERO", r.numero},
                  {"NZUK_FVENDA", r.nzukFvenda},
                  {"FV_PEDIDO", r.fvPedido ? db::Value(int32_t(*r.fvPedido)) : db::Null},
                  {"COD_CAIXA", r.codCaixa},
                  {"COD_EMPRESA", r.codEmpresa},
                  {"CODC", r.codc},
                  {"CODFUNC", r.codfunc},
                  {"COMISSAO", r.comissao},
                  {"CONDPGTP", r.condpgtp.left(20)},
                  {"CONTABANC", r.contabanc},
                  {"DATACOND", r.datacond},
                  {"DATAFECHAMENTO", r.datafechamento ? db::Value(*r.datafechamento) : db::Null},
                  {"DATAMOV", r.datamov},
                  {"DATAVENC", r.datavenc},
                  {"DESCONTO", r.desconto},
                  {"DEUPOCONTA", r.deupoconta},
                  {"DIAS", r.dias},
                  {"ENTREGAR", r.entregar.left(1)},
                  {"FORMAPGTO", r.formapgto.left(10)},
                  {"HORA", r.hora},
                  {"LOTE", r.lote.left(10)},
                  {"NOMECLI", r.nomecli.left(45)},
                  {"OBS", r.obs.left(80)},
                  {"OBS1", r.obs1.left(80)},
                  {"PERC_COMISSAO", r.percComissao},
                  {"PESO", r.peso},
                  {"QTDEPGTO", r.qtdepgto},
                  {"STATUS", r.status.left(10)},
                  {"VALORVENDA", r.valorvenda},
                  {"ACRECDESCONT", r.acrecdescont.left(1)},
                  {"PORC_DESC", r.porcDesc},
                  {"VRTOTALDESCMAX", r.vrtotaldescmax},
                  {"ENV_CONTREC", r.envContrec.left(3)},
                  {"VERSAO_ZUK", r.versaoZuk.left(20)},
                  {"VR_PAGO", r.vrPago},
                  {"VR_TROCO", r.vrTroco},
                  {"VR_ZUK_LIQ", r.vrZukLiq},
                  {"IP_MAQUINA", r.ipMaquina.left(40)},
                  {"NOME_MAQUINA", r.nomeMaquina.left(40)},
                  {"CODUSU_LIBE", r.codusuLibe.left(10)},
                  {"NOMEOUSU_LIBE", r.nomeousuLibe.left(40)},
                  {"CUPOMDESCONTO", optionalText(r.cupomdesconto, 30)},
                  {"COD_ENTREGADOR", r.codEntregador ? db::Value(int32_t(*r.codEntregador)) : db::Null}});
}

void insertMovprod(db::Transaction &tx, const MovprodRow &r)
{
    static const QString sql = QStringLiteral(
        "insert into MOVPROD (CODLANC, NUMERO, CONFIRMA, CFOPPRODUTO, CODCLI, CODFUNC, CODLOCAL, CODSETOR, CODP, "
        "COMISSAO, VAL_COMISSAO, CONDPGTO, CONFCAIXA, DATAMOV, DESCMAX, DESCRICAO, NOMECLI, NOMEFUNC, QTDEMOV, "
        "SOMADESCONTO, SOMATOTAL, PER_DESC, VALORUNIT, VALORTOTAL, VAL_DESC, PROD_LB, NSERIE_PROD, PCUSTO, "
        "PCUSTO_CONTAB, IP_MAQUINA, NOME_MAQUINA) values (:CODLANC, :NUMERO, :CONFIRMA, :CFOPPRODUTO, :CODCLI, "
        ":CODFUNC, :CODLOCAL, :CODSETOR, :CODP, :COMISSAO, :VAL_COMISSAO, :CONDPGTO, :CONFCAIXA, :DATAMOV, "
        ":DESCMAX, :DESCRICAO, :NOMECLI, :NOMEFUNC, :QTDEMOV, :SOMADESCONTO, :SOMATOTAL, :PER_DESC, :VALORUNIT, "
        ":VALORTOTAL, :VAL_DESC, :PROD_LB, :NSERIE_PROD, :PCUSTO, :PCUSTO_CONTAB, :IP_MAQUINA, :NOME_MAQUINA)");
    tx.exec(sql, {{"CODLANC", r.codlanc},
                  {"NUMERO", r.numero},
                  {"CONFIRMA", optionalText(r.confirma, 2)},
                  {"CFOPPRODUTO", r.cfopproduto},
                  {"CODCLI", r.codcli},
                  {"CODFUNC", r.codfunc},
                  {"CODLOCAL", r.codlocal},
                  {"CODSETOR", r.codsetor},
                  {"CODP", r.codp},
                  {"COMISSAO", r.comissao},
                  {"VAL_COMISSAO", r.valComissao},
                  {"CONDPGTO", r.condpgto.left(20)},
                  {"CONFCAIXA", r.confcaixa.left(10)},
                  {"DATAMOV", r.datamov},
                  {"DESCMAX", r.descmax},
                  {"DESCRICAO", r.descricao.left(60)},
                  {"NOMECLI", r.nomecli.left(40)},
                  {"NOMEFUNC", r.nomefunc.left(35)},
                  {"QTDEMOV", r.qtdemov.rounded(3, text::Rounding::HalfEven)},
                  {"SOMADESCONTO", r.somadesconto},
                  {"SOMATOTAL", r.somatotal},
                  {"PER_DESC", r.perDesc},
                  {"VALORUNIT", r.valorunit},
                  {"VALORTOTAL", r.valortotal},
                  {"VAL_DESC", r.valDesc},
                  {"PROD_LB", r.prodLb.left(2)},
                  {"NSERIE_PROD", r.nserieProd.left(30)},
                  {"PCUSTO", r.pcusto},
                  {"PCUSTO_CONTAB", r.pcustoContab},
                  {"IP_MAQUINA", r.ipMaquina.left(40)},
                  {"NOME_MAQUINA", r.nomeMaquina.left(40)}});
}

} // namespace common

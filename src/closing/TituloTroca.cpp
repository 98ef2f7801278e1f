#include "closing/TituloTroca.h"

#include "common/Sequences.h"
#include "platform/db/Database.h"

namespace closing
{

void alinharGeneratorContrec(db::Database &db)
{
    common::realignGenerator(db, QStringLiteral("CONTREC"), false);
}

int inserirTituloTroca(db::Transaction &tx, const TituloTroca &t)
{
    const auto g = tx.queryRow(QStringLiteral("select gen_id(CONTREC_CONTLANC_gen, 1) as G from rdb$database"));
    const int contlanc = g ? int(g->int64(QStringLiteral("G"))) : 0;
    tx.exec(QStringLiteral("insert into CONTREC (CONTLANC, ABATER, CIMENTO, COD_EMPRESA, CODCLI, CODFUNC, COMISSAO, "
                           "DATALANC, DATAVENC, DESCONTO, HISTORICO, HORA, JUROS, NNOTA, NZUK, NOME, NOMEFUNC, "
                           "NTITULO, OPERACAO, VALOR, VALOR_JUROS, VALORINICIAL, ORIGEM) values (:CONTLANC, 0, 0, 0, "
                           ":CODCLI, :CODFUNC, 0, :DATALANC, :DATAVENC, 0, :HISTORICO, :HORA, 0, :NNOTA, :NZUK, "
                           ":NOME, :NOMEFUNC, :NTITULO, 'Prazo', :VALOR, 0, :VALORINICIAL, 'TROCA')"),
            {{"CONTLANC", contlanc},
             {"CODCLI", t.codCliente},
             {"CODFUNC", t.codFunc},
             {"DATALANC", t.hoje},
             {"DATAVENC", t.hoje.addDays(30)},
             {"HISTORICO", QStringLiteral("TROCA ZUK %1").arg(t.numero)},
             {"HORA", t.hora},
             {"NNOTA", t.numero},
             {"NZUK", t.numero},
             {"NOME", t.nomeCliente.trimmed().left(40)},
             {"NOMEFUNC", t.nomeFunc.left(35)},
             {"NTITULO", t.ntitulo.left(20)},
             {"VALOR", t.valor},
             {"VALORINICIAL", t.valor}});
    return contlanc;
}

} // namespace closing

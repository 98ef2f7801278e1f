#include "closing/CartaoFidelidade.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace closing
{

QString CartaoFidelidade::coluna(int i)
{
    return QStringLiteral("MARCAR%1_%2").arg(i / 10 + 1).arg(i % 10 + 1);
}

std::vector<ClienteCartao> CartaoFidelidade::buscarClientes(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const bool porCodigo = t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
    const QString base = QStringLiteral("select CODIGO, NOME, TELEFONE, ENDERECO, CPF from CLIENTES where "
                                        "(DESATIVAR is null or DESATIVAR <> 'SIM') and ");
    db::Params params;
    QString sql;
    if (porCodigo) {
        bool ok = false;
        const int codigo = t.toInt(&ok);
        if (!ok)
            return {};
        sql = base + QStringLiteral("CODIGO = :C order by NOME");
        params = {{"C", codigo}};
    } else {
        // Names are kept in capitals: a name typed in small letters finds them too.
        sql = base + QStringLiteral("NOME starting with :N order by NOME");
        params = {{"N", t.toUpper()}};
    }
    std::vector<ClienteCartao> out;
    auto c = db_.lookup(sql, params);
    while (c.next())
        out.push_back({c.integer(QStringLiteral("CODIGO")), c.text(QStringLiteral("NOME")),
                       c.text(QStringLiteral("TELEFONE")), c.text(QStringLiteral("ENDERECO")),
                       c.text(QStringLiteral("CPF"))});
    return out;
}

MarcasCartao CartaoFidelidade::BuscarDados(int CodCli)
{
    MarcasCartao m{};
    const auto r = db_.lookupRow(QStringLiteral("select * from CARTAO_FIDELIDADE where COD_CLI = :C"), {{"C", CodCli}});
    if (!r)
        return m;
    for (int i = 0; i < CaixasCartao; ++i)
        m[size_t(i)] = r->text(coluna(i)).trimmed() == QLatin1String("-1");
    return m;
}

void CartaoFidelidade::gravar(int CodCli, const MarcasCartao &marcas, const QString &desc1, const QString &desc2)
{
    QStringList colunas, parametros, atribuicoes;
    db::Params valores;
    for (int i = 0; i < CaixasCartao; ++i) {
        const QString c = coluna(i);
        colunas << c;
        parametros << QLatin1Char(':') + c;
        atribuicoes << c + QStringLiteral(" = :") + c;
        valores.emplace_back(c, db::Value(marcas[size_t(i)] ? QStringLiteral("-1") : QStringLiteral("0")));
    }
    const QString update = QStringLiteral("update CARTAO_FIDELIDADE set %1 where COD_CLI = :COD_CLI")
                               .arg(atribuicoes.join(QStringLiteral(", ")));
    const QString insert = QStringLiteral("insert into CARTAO_FIDELIDADE (ID, COD_CLI, DESCRICAO1, DESCRICAO2, %1) "
                                          "values (:ID, :COD_CLI, :DESCRICAO1, :DESCRICAO2, %2)")
                               .arg(colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));

    // Another station may create a card (any customer's, or this one's) at the same moment: the unit of
    // work is then run again and finds the new highest key, or this customer's card to update.
    for (int tentativa = 1;; ++tentativa) {
        try {
            db_.unitOfWork([&](db::Transaction &tx) {
                db::Params p = valores;
                p.emplace_back("COD_CLI", CodCli);
                if (tx.exec(update, p) > 0)
                    return;
                const auto m = tx.queryRow(QStringLiteral("select max(ID) as MAIOR from CARTAO_FIDELIDADE"));
                p.emplace_back("ID", int((m ? m->int64(QStringLiteral("MAIOR")) : 0) + 1));
                p.emplace_back("DESCRICAO1", desc1.left(60));
                p.emplace_back("DESCRICAO2", desc2.left(60));
                tx.exec(insert, p);
            });
            return;
        } catch (const db::Error &e) {
            if (!e.isUniqueViolation() || tentativa >= 5)
                throw;
        }
    }
}

} // namespace closing

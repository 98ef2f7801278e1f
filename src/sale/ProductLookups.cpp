#include "sale/ProductLookups.h"
#include "sale/ProductRow.h"
#include <QStringList>

namespace sale::lookup
{

namespace
{

const QString kLookupAtivo = QStringLiteral(" and (p.DESATIVA is null or p.DESATIVA <> 'SIM')");

// The product row's columns read from `p`, and what the line needs besides it, each on its own index.
QString colunasComExtras()
{
    static const QString cols = [] {
        QStringList c = ProductRow::columns().split(QLatin1Char(','));
        for (QString &s : c)
            s = QStringLiteral("p.") + s.trimmed();
        c << QStringLiteral("(select first 1 coalesce(a.PREC_VENDA, 0) from TABELA_PVAUX a join PRODUTO x on "
                            "x.CODIGO = a.cod_prod where a.CODIGO_AUXILIAR = cast(p.CODIGO as varchar(20))) as "
                            "PRECO_AUX_CODIGO")
          << QStringLiteral("(select first 1 1 from PRODUTO_KIT k where k.codigo_vinculo = p.CODIGO) as TEM_KIT")
          << QStringLiteral("(select first 1 1 from PROD_SERIE s where s.COD_PROD = p.CODIGO and s.DT_SAIDA is "
                            "null) as TEM_SERIE");
        return c.join(QStringLiteral(", "));
    }();
    return cols;
}

QString filtroAtivo(bool todos)
{
    return todos ? QString() : kLookupAtivo;
}

// A barcode may be on more than one product: the first by description is taken. The sort key is an
// expression so that the few rows found are sorted, instead of the description index being walked.
const QString kOrdemPorDescricao = QStringLiteral(" order by p.DESCRICAO || ''");

} // namespace

QString porCodigo(bool todos)
{
    return QStringLiteral("select %1 from PRODUTO p where p.CODIGO = :CODIGO").arg(colunasComExtras()) +
           filtroAtivo(todos);
}

QString porBarra(bool todos)
{
    return QStringLiteral("select %1 from BARRA b join PRODUTO p on p.CODIGO = b.codpro where b.codBarra = :BARRA")
               .arg(colunasComExtras()) +
           filtroAtivo(todos) + kOrdemPorDescricao;
}

QString porCodigoBarra(bool todos)
{
    return QStringLiteral("select %1 from PRODUTO p where p.CODIGOBARRA = :BARRA").arg(colunasComExtras()) +
           filtroAtivo(todos) + kOrdemPorDescricao;
}

QString porCodigoDeBarras()
{
    // The description comes third in the select list.
    return QStringLiteral("select 0 as ORIGEM, %1 from BARRA b join PRODUTO p on p.CODIGO = b.codpro where "
                          "b.codBarra = :BARRA union all select 1 as ORIGEM, %1 from PRODUTO p where "
                          "p.CODIGOBARRA = :BARRA order by 3")
        .arg(colunasComExtras());
}

QString porCodigoAuxiliar()
{
    return QStringLiteral("select first 1 a.PREC_VENDA as PRECO_AUXILIAR, %1 from TABELA_PVAUX a join PRODUTO p on "
                          "p.CODIGO = a.cod_prod where a.CODIGO_AUXILIAR = :COD")
               .arg(colunasComExtras()) +
           kLookupAtivo;
}

QString porEtiquetaEProprio()
{
    return QStringLiteral("select 0 as ORIGEM, %1 from BARRA b join PRODUTO p on p.CODIGO = b.codpro where "
                          "b.codBarra = :BARRA union all select 1 as ORIGEM, %1 from PRODUTO p where "
                          "p.CODIGOBARRA = :BARRA union all select 2 as ORIGEM, %1 from PRODUTO p where "
                          "p.CODIGOBARRA = :TEXTO order by 3")
        .arg(colunasComExtras());
}

namespace
{

// The row porCodigoAuxiliar reads, as the first branch of a union: the first auxiliary code found is taken
// in a derived table, then its product is read with the line's extras.
QString ramoAuxiliar()
{
    return QStringLiteral("select 2 as ORIGEM, x.PREC_VENDA as PRECO_AUXILIAR, %1 from (select first 1 a.PREC_VENDA, "
                          "a.cod_prod from TABELA_PVAUX a join PRODUTO p on p.CODIGO = a.cod_prod where "
                          "a.CODIGO_AUXILIAR = :COD%2) x join PRODUTO p on p.CODIGO = x.cod_prod")
        .arg(colunasComExtras(), kLookupAtivo);
}

} // namespace

QString porCodigoComAuxiliar()
{
    return ramoAuxiliar() +
           QStringLiteral(
               " union all select 0, cast(null as numeric(18,4)), %1 from PRODUTO p where p.CODIGO = :CODIGO")
               .arg(colunasComExtras()) +
           kLookupAtivo;
}

QString porCodigoDeBarrasComAuxiliar()
{
    // The description comes fourth in the select list; the auxiliary branch gives one row at most.
    return ramoAuxiliar() +
           QStringLiteral(" union all select 0, cast(null as numeric(18,4)), %1 from BARRA b join PRODUTO p on "
                          "p.CODIGO = b.codpro where b.codBarra = :BARRA union all select 1, cast(null as "
                          "numeric(18,4)), %1 from PRODUTO p where p.CODIGOBARRA = :BARRA order by 4")
               .arg(colunasComExtras());
}

QString precoAuxiliar()
{
    return QStringLiteral("select first 1 a.PREC_VENDA from TABELA_PVAUX a join PRODUTO p on p.CODIGO = a.cod_prod "
                          "where a.CODIGO_AUXILIAR = :COD");
}

QString numerosSerie()
{
    return QStringLiteral("select NSERIE from PROD_SERIE where COD_PROD = :COD and DT_SAIDA is null");
}

QString kit()
{
    return QStringLiteral("select first 1 1 as KIT from PRODUTO_KIT where codigo_vinculo = :COD");
}

std::vector<Consulta> consultas()
{
    // Every product statement also probes the auxiliary codes, the kits and the serial numbers.
    const std::vector<const char *> extras = {"IX_TABELA_PVAUX_COD", "PK_PRODUTO_KIT", "IX_PROD_SERIE_PROD"};
    auto com = [&](std::vector<const char *> v) {
        v.insert(v.end(), extras.begin(), extras.end());
        return v;
    };
    std::vector<Consulta> c;
    for (const bool todos : {false, true}) {
        c.push_back({"por codigo", porCodigo(todos), com({"PK_PRODUTO"})});
        c.push_back({"por BARRA", porBarra(todos), com({"IX_BARRA_CODBARRA", "PK_PRODUTO"})});
        c.push_back({"por CODIGOBARRA", porCodigoBarra(todos), com({"IX_PRODUTO_CODIGOBARRA"})});
    }
    c.push_back({"por codigo de barras", porCodigoDeBarras(),
                 com({"IX_BARRA_CODBARRA", "PK_PRODUTO", "IX_PRODUTO_CODIGOBARRA"})});
    c.push_back({"por etiqueta e codigo proprio", porEtiquetaEProprio(),
                 com({"IX_BARRA_CODBARRA", "PK_PRODUTO", "IX_PRODUTO_CODIGOBARRA"})});
    c.push_back({"por codigo auxiliar", porCodigoAuxiliar(), com({"IX_TABELA_PVAUX_COD", "PK_PRODUTO"})});
    c.push_back({"por codigo com auxiliar", porCodigoComAuxiliar(), com({"IX_TABELA_PVAUX_COD", "PK_PRODUTO"})});
    c.push_back({"por codigo de barras com auxiliar", porCodigoDeBarrasComAuxiliar(),
                 com({"IX_TABELA_PVAUX_COD", "IX_BARRA_CODBARRA", "PK_PRODUTO", "IX_PRODUTO_CODIGOBARRA"})});
    c.push_back({"preco auxiliar", precoAuxiliar(), {"IX_TABELA_PVAUX_COD", "PK_PRODUTO"}});
    c.push_back({"numeros de serie", numerosSerie(), {"IX_PROD_SERIE_PROD"}});
    c.push_back({"kit", kit(), {"PK_PRODUTO_KIT"}});
    return c;
}

} // namespace sale::lookup

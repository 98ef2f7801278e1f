#include "sale/Faltas.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include <algorithm>

namespace sale
{

namespace
{
const QString kSelect = QStringLiteral("select NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, NOMEFOR, MARQ, CODFABRICA, "
                                       "MARCA, REF from FALTAS ");

std::vector<Falta> ler(db::Database &db, const QString &where, const db::Params &p)
{
    std::vector<Falta> out;
    db::Transaction tx = db.begin(db::TxKind::ReadCommittedReadOnly);
    db::Cursor c = tx.query(kSelect + where, p);
    while (c.next()) {
        Falta f;
        f.nreg = c.integer(QStringLiteral("NREG"));
        f.codprod = c.integer(QStringLiteral("CODPROD"));
        f.nomeproduto = c.text(QStringLiteral("NOMEPRODUTO"));
        f.qtdesugestiva = c.number(QStringLiteral("QTDESUGESTIVA"));
        f.nomefor = c.text(QStringLiteral("NOMEFOR"));
        f.marq = c.text(QStringLiteral("MARQ"));
        f.codfabrica = c.text(QStringLiteral("CODFABRICA"));
        f.marca = c.text(QStringLiteral("MARCA"));
        f.ref = c.text(QStringLiteral("REF"));
        out.push_back(std::move(f));
    }
    tx.commit();
    return out;
}

bool comecaComDigito(const QString &t)
{
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

// The marked list holds a product once; unregistered products (all 99999) count by their row.
bool mesmoProduto(const Marcado &m, int codigo, int nreg)
{
    return m.codigo == codigo && (codigo != kCodigoNaoCadastrado || nreg == 0 || m.nreg == nreg);
}
} // namespace

void Faltas::limparMarcas()
{
    db_.execCommitted(QStringLiteral("update FALTAS set MARQ = null where MARQ = '<'"));
    marcados_.clear();
}

std::vector<Falta> Faltas::todas()
{
    return ler(db_, QStringLiteral("order by NOMEPRODUTO"), {});
}

std::vector<Falta> Faltas::pesquisar(const QString &texto, bool selecionados)
{
    if (selecionados)
        return ler(db_, QStringLiteral("where MARQ = '<' order by NOMEPRODUTO"), {});
    const QString t = texto.trimmed();
    if (comecaComDigito(t)) {
        const auto n = text::parseInteger(t);
        if (!n || *n > INT32_MAX)
            return {};
        return ler(db_, QStringLiteral("where CODPROD = :CODPROD order by NOMEPRODUTO"), {{"CODPROD", int32_t(*n)}});
    }
    return ler(db_, QStringLiteral("where NOMEPRODUTO starting with :NOME order by NOMEPRODUTO"), {{"NOME", t}});
}

std::optional<Falta> Faltas::linha(int nreg)
{
    auto v = ler(db_, QStringLiteral("where NREG = :NREG"), {{"NREG", nreg}});
    if (v.empty())
        return std::nullopt;
    return v.front();
}

QString Faltas::marcar(int nreg)
{
    const auto f = linha(nreg);
    if (!f)
        return QString();
    const QString marq = f->marq.trimmed();
    if (marq.isEmpty()) {
        db_.execCommitted(QStringLiteral("update FALTAS set MARQ = '<' where NREG = :NREG"), {{"NREG", nreg}});
        const bool jaNaLista = std::any_of(marcados_.begin(), marcados_.end(),
                                           [&](const Marcado &m) { return mesmoProduto(m, f->codprod, nreg); });
        if (!jaNaLista)
            marcados_.push_back({nreg, f->codprod, f->nomeproduto, f->ref, f->codfabrica, f->marca});
        return QStringLiteral("<");
    }
    if (marq == QLatin1String("<")) {
        db_.execCommitted(QStringLiteral("update FALTAS set MARQ = null where NREG = :NREG"), {{"NREG", nreg}});
        removerMarcado(f->codprod, nreg);
        return QString();
    }
    return f->marq;
}

bool Faltas::removerMarcado(int codigo, int nreg)
{
    const auto it = std::find_if(marcados_.begin(), marcados_.end(),
                                 [&](const Marcado &m) { return mesmoProduto(m, codigo, nreg); });
    if (it == marcados_.end())
        return false;
    marcados_.erase(it);
    return true;
}

std::optional<int> Faltas::compraAberta(int codprod)
{
    const auto r = db_.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select first 1 C2.NLANC from COMPRAS2 C2 join COMPRAS1 C1 on C1.NLANC "
                                              "= C2.NLANC where C2.CodP = :CODP and C1.DATAFECHAMENTO is null "
                                              "order by C2.NLANC"),
                               {{"CODP", codprod}});
        },
        db::TxKind::ReadCommittedReadOnly);
    if (!r)
        return std::nullopt;
    return r->integer(QStringLiteral("NLANC"));
}

std::vector<Falta> Faltas::jaLancado(int codprod)
{
    return ler(db_, QStringLiteral("where CODPROD = :CODPROD order by NREG"), {{"CODPROD", codprod}});
}

std::optional<ProdutoFalta> Faltas::produto(int codigo)
{
    const auto r = db_.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select P.CODIGO, P.DESCRICAO, P.REF, P.NFABRICA, P.FABRICANTE, F.NOME "
                                              "from PRODUTO P left join FORNEC F on F.CODIGO = P.CODFOR where "
                                              "P.CODIGO = :CODIGO"),
                               {{"CODIGO", codigo}});
        },
        db::TxKind::ReadCommittedReadOnly);
    if (!r)
        return std::nullopt;
    ProdutoFalta p;
    p.codigo = r->integer(QStringLiteral("CODIGO"));
    p.descricao = r->text(QStringLiteral("DESCRICAO")).left(40);
    p.ref = r->text(QStringLiteral("REF")).left(3);
    p.nfabrica = r->text(QStringLiteral("NFABRICA")).left(20);
    p.fabricante = r->text(QStringLiteral("FABRICANTE")).left(15);
    p.nomeFornecedor = r->text(QStringLiteral("NOME")).left(40);
    return p;
}

std::vector<ProdutoBusca> Faltas::buscarProdutos(const QString &texto)
{
    const QString t = texto.trimmed();
    std::vector<ProdutoBusca> out;
    db::Transaction tx = db_.begin(db::TxKind::ReadCommittedReadOnly);
    const auto emp = tx.queryRow(QStringLiteral("select first 1 ImpNotaFiscal from EMPRESA"));
    const bool notaFiscal = emp && emp->text(QStringLiteral("IMPNOTAFISCAL")).trimmed() == QLatin1String("SIM");
    const QString colunas = QStringLiteral("select first 200 CODIGO, DESCRICAO, EST1, ESTMEDIO, %1 as PRECO from "
                                           "PRODUTO ")
                                .arg(notaFiscal ? QStringLiteral("P_NF") : QStringLiteral("PVENDA"));
    std::optional<db::Cursor> c;
    if (comecaComDigito(t)) {
        const auto n = text::parseInteger(t);
        if (!n || *n > INT32_MAX) {
            tx.commit();
            return out;
        }
        c.emplace(tx.query(colunas + QStringLiteral("where CODIGO = :CODIGO"), {{"CODIGO", int32_t(*n)}}));
    } else {
        c.emplace(
            tx.query(colunas + QStringLiteral("where DESCRICAO starting with :D order by DESCRICAO"), {{"D", t}}));
    }
    while (c->next()) {
        ProdutoBusca p;
        p.codigo = c->integer(QStringLiteral("CODIGO"));
        p.descricao = c->text(QStringLiteral("DESCRICAO"));
        p.est1 = c->number(QStringLiteral("EST1"));
        p.estMedio = c->number(QStringLiteral("ESTMEDIO"));
        p.preco = text::formatFloat(u"0.00", c->money(QStringLiteral("PRECO")));
        out.push_back(std::move(p));
    }
    c.reset();
    tx.commit();
    return out;
}

std::optional<InfoFalta> Faltas::infoProduto(int codigo)
{
    const auto r = db_.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select CODIGO, CODFOR, EST1, ESTMEDIO, DATAULTIMACOMPRA, "
                                              "DATAULTIMAVENDA, CODIGOBARRA from PRODUTO where CODIGO = :CODIGO"),
                               {{"CODIGO", codigo}});
        },
        db::TxKind::ReadCommittedReadOnly);
    if (!r)
        return std::nullopt;
    InfoFalta i;
    i.codigo = r->integer(QStringLiteral("CODIGO"));
    i.codFor = r->text(QStringLiteral("CODFOR")).trimmed();
    i.est1 = r->number(QStringLiteral("EST1"));
    i.estMedio = r->number(QStringLiteral("ESTMEDIO"));
    i.ultimaCompra = r->date(QStringLiteral("DATAULTIMACOMPRA"));
    i.ultimaVenda = r->date(QStringLiteral("DATAULTIMAVENDA"));
    i.codBarras = r->text(QStringLiteral("CODIGOBARRA")).trimmed();
    return i;
}

bool Faltas::usarPDV()
{
    const auto r = db_.unitOfWork(
        [&](db::Transaction &tx) { return tx.queryRow(QStringLiteral("select first 1 UsarPDV from EMPRESA")); },
        db::TxKind::ReadCommittedReadOnly);
    return r && r->text(QStringLiteral("USARPDV")).trimmed() == QLatin1String("SIM");
}

Falta Faltas::naoCadastrado(const QString &descricao, const QString &codFabrica, const QString &fabricante)
{
    Falta f;
    f.codprod = kCodigoNaoCadastrado;
    f.nomeproduto = descricao.left(40);
    f.codfabrica = codFabrica.left(20);
    f.marca = fabricante.left(15);
    return f;
}

void Faltas::preencher(Falta &f, const ProdutoFalta &p)
{
    f.codprod = p.codigo;
    f.nomeproduto = p.descricao;
    f.ref = p.ref;
    f.codfabrica = p.nfabrica;
    f.marca = p.fabricante;
    if (!p.nomeFornecedor.isEmpty())
        f.nomefor = p.nomeFornecedor;
}

int Faltas::gravar(const Falta &f)
{
    const db::Value marq = f.marq.isEmpty() ? db::Null : db::Value(f.marq);
    db::Params p{{"CODPROD", f.codprod},
                 {"NOMEPRODUTO", f.nomeproduto.left(40)},
                 {"QTDE", db::Value(f.qtdesugestiva)},
                 {"NOMEFOR", f.nomefor.left(40)},
                 {"MARQ", marq},
                 {"CODFABRICA", f.codfabrica.left(20)},
                 {"MARCA", f.marca.left(15)},
                 {"REF", f.ref.left(3)}};
    return db_.unitOfWork([&](db::Transaction &tx) {
        if (f.nreg > 0) {
            p.push_back({"NREG", f.nreg});
            tx.exec(QStringLiteral("update FALTAS set CODPROD = :CODPROD, NOMEPRODUTO = :NOMEPRODUTO, QTDESUGESTIVA = "
                                   ":QTDE, NOMEFOR = :NOMEFOR, MARQ = :MARQ, CODFABRICA = :CODFABRICA, MARCA = :MARCA, "
                                   "REF = :REF where NREG = :NREG"),
                    p);
            return f.nreg;
        }
        const auto r = tx.queryRow(QStringLiteral("insert into FALTAS (CODPROD, NOMEPRODUTO, QTDESUGESTIVA, NOMEFOR, "
                                                  "MARQ, CODFABRICA, MARCA, REF) values (:CODPROD, :NOMEPRODUTO, "
                                                  ":QTDE, :NOMEFOR, :MARQ, :CODFABRICA, :MARCA, :REF) returning NREG"),
                                   p);
        return r ? r->integer(QStringLiteral("NREG")) : 0;
    });
}

bool Faltas::excluir(int nreg)
{
    return db_.execCommitted(QStringLiteral("delete from FALTAS where NREG = :NREG"), {{"NREG", nreg}}) > 0;
}

int Faltas::excluirMarcados()
{
    return db_.execCommitted(QStringLiteral("delete from FALTAS where MARQ = '<'"));
}

int Faltas::excluirMarcados(const std::vector<Falta> &linhas)
{
    std::vector<const Falta *> marcadas;
    for (const Falta &f : linhas)
        if (f.marq.trimmed() == QLatin1String("<"))
            marcadas.push_back(&f);
    // A row another terminal unmarked or deleted meanwhile is passed over.
    const auto apagadas = db_.unitOfWork([&](db::Transaction &tx) {
        std::vector<const Falta *> out;
        for (const Falta *f : marcadas)
            if (tx.exec(QStringLiteral("delete from FALTAS where NREG = :NREG and MARQ = '<'"), {{"NREG", f->nreg}}) >
                0)
                out.push_back(f);
        return out;
    });
    for (const Falta *f : apagadas)
        removerMarcado(f->codprod, f->nreg);
    return int(apagadas.size());
}

} // namespace sale

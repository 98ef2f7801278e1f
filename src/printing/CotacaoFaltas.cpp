#include "printing/CotacaoFaltas.h"
#include "platform/db/Database.h"
#include "platform/print/MatrixReport.h"
#include "platform/text/Format.h"

namespace printing
{

namespace
{
constexpr int kPrimeiraLinha = 9;
constexpr int kFimDaPagina = 64;

class Folha
{
public:
    Folha(print::MatrixReport &r, const CabecalhoCotacao &c) : r_(r), c_(c) { cabecalho(); }
    int linha() const { return linha_; }
    // The next line; from line 64 on, a new page with its header.
    void avancar()
    {
        ++linha_;
        if (linha_ >= kFimDaPagina) {
            r_.Novapagina();
            cabecalho();
        }
    }

private:
    void cabecalho()
    {
        r_.ImpF(2, 2, c_.empresa, print::negrito);
        r_.Imp(4, 2,
               QStringLiteral("FALTAS PARA COTACAO DE PRECOS - FoneFax") + c_.fax + QStringLiteral(" - ") +
                   text::formatDate(c_.agora.date()) + QStringLiteral(" - ") + text::formatTime(c_.agora.time()));
        r_.ImpF(5, 2, QString(154, QLatin1Char('-')), print::comp20);
        const std::pair<int, const char *> titulos[] = {{2, "CODIGO"},        {6, "REF."},   {10, "NOME DO PRODUTO"},
                                                        {47, "COD. FABRICA"}, {58, "MARCA"}, {68, "QUANT."},
                                                        {77, "Seu Preco R$"}, {87, "IPI"}};
        for (const auto &[coluna, titulo] : titulos)
            r_.ImpF(6, coluna, QString::fromLatin1(titulo), print::comp20);
        r_.ImpF(7, 2, QString(154, QLatin1Char('=')), print::comp20);
        linha_ = kPrimeiraLinha;
    }

    print::MatrixReport &r_;
    const CabecalhoCotacao &c_;
    int linha_ = kPrimeiraLinha;
};
} // namespace

CabecalhoCotacao cabecalhoCotacao(db::Database &db, const QDateTime &agora)
{
    CabecalhoCotacao c;
    c.agora = agora;
    db.unitOfWork(
        [&](db::Transaction &tx) {
            const auto sw =
                tx.queryRow(QStringLiteral("select STATUS from CONFTELA where SIGLA = 'ZUK_NOME_FANTASIA'"));
            const bool fantasia = sw && sw->text(QStringLiteral("STATUS")).trimmed() == QLatin1String("SIM");
            const auto e = tx.queryRow(QStringLiteral("select first 1 NOME, NOMEFANTASIA, FAX from EMPRESA"));
            if (e) {
                c.empresa = e->text(fantasia ? QStringLiteral("NOMEFANTASIA") : QStringLiteral("NOME"));
                c.fax = e->text(QStringLiteral("FAX"));
            }
        },
        db::TxKind::ReadCommittedReadOnly);
    return c;
}

std::vector<ItemCotacao> itensCotacao(db::Database &db, const std::vector<sale::Marcado> &marcados)
{
    std::vector<ItemCotacao> out;
    db.unitOfWork(
        [&](db::Transaction &tx) {
            for (const sale::Marcado &m : marcados) {
                ItemCotacao i;
                i.codigo = m.codigo;
                i.descricao = m.descricao;
                i.codFabrica = m.codfabrica;
                i.marca = m.marca;
                if (m.codigo != sale::kCodigoNaoCadastrado) {
                    const auto p = tx.queryRow(QStringLiteral("select DESCRICAO, REF, CODIGOBARRA from PRODUTO "
                                                              "where CODIGO = :CODIGO"),
                                               {{"CODIGO", m.codigo}});
                    if (p) {
                        i.descricao = p->text(QStringLiteral("DESCRICAO"));
                        i.ref = p->text(QStringLiteral("REF"));
                        i.codBarras = p->text(QStringLiteral("CODIGOBARRA")).trimmed();
                    }
                }
                out.push_back(std::move(i));
            }
        },
        db::TxKind::ReadCommittedReadOnly);
    return out;
}

void configurarCotacao(print::MatrixReport &r)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 160;
    r.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.UsaGerenciadorImpr = true;
    r.TitulodoRelatorio = QStringLiteral("Faltas para cotação");
}

void imprimirCotacaoFaltas(print::MatrixReport &r, const CabecalhoCotacao &c, const std::vector<ItemCotacao> &itens)
{
    r.Abrir();
    Folha f(r, c);
    const auto corpo = print::comp20;
    for (const ItemCotacao &i : itens) {
        const int l = f.linha();
        r.ImpF(l, 2, text::formatFloat(u"00000", double(i.codigo)), corpo);
        r.ImpF(l, 6, i.ref, corpo);
        r.ImpF(l, 10, i.descricao.left(50), corpo);
        r.ImpF(l, 47, i.codFabrica, corpo);
        r.ImpF(l, 58, i.marca, corpo);
        r.ImpF(l, 68, QString(9, QLatin1Char('_')), corpo);
        r.ImpF(l, 76, QString(13, QLatin1Char('_')), corpo);
        r.ImpF(l, 86, QString(10, QLatin1Char('_')), corpo);
        f.avancar();
        if (!i.codBarras.isEmpty())
            r.ImpF(f.linha(), 40, QStringLiteral("- Codigo Barros.:") + i.codBarras, corpo);
        f.avancar();
    }
    const QString regua = QString(47, QLatin1Char('_'));
    for (const QString &t : {QStringLiteral("CONDICOES:") + regua, QString(10, QLatin1Char(' ')) + regua,
                             QString(10, QLatin1Char(' ')) + regua, QStringLiteral("FRETE....:") + regua}) {
        r.ImpF(f.linha(), 2, t, corpo);
        f.avancar();
        f.avancar();
    }
    r.ImpF(f.linha(), 10, c.empresa, print::negrito);
}

} // namespace printing

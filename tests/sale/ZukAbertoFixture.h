#pragma once
// Open documents of every kind the search tells apart, their lines (one of a deleted product, a return),
// on a private copy of the demo database with the recording tests' products and customer.
#include "closing/RecordingFixture.h"
#include "sale/ItemGridCells.h"
#include "sale/SaleSession.h"
#include "sale/ZukAberto.h"
#include <QStringList>
#include <vector>

namespace zuktest
{

// A grid of text cells, as the item grid or the checkout grid holds them.
class MemGrid : public sale::ItemGridCells
{
public:
    explicit MemGrid(int rows = 1) { setRowCount(rows); }
    QString cells(int c, int r) const override
    {
        return r < int(rows_.size()) && c < int(rows_[r].size()) ? rows_[r][c] : QString();
    }
    void setCells(int c, int r, const QString &t) override
    {
        if (r >= int(rows_.size()))
            setRowCount(r + 1);
        if (c >= int(rows_[r].size()))
            rows_[r].resize(c + 1);
        rows_[r][c] = t;
    }
    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int n) override { rows_.resize(n, std::vector<QString>(sale::col::Count)); }
    int col() const override { return col_; }
    int row() const override { return row_; }
    void moveTo(int c, int r) override { col_ = c, row_ = r; }
    void deleteRow(int r) override
    {
        if (rows_.size() <= 1)
            clearRow(0);
        else
            rows_.erase(rows_.begin() + r);
    }
    // Row r as "c0|c1|...|cN" for columns [0, n).
    QString line(int r, int n) const
    {
        QStringList l;
        for (int c = 0; c < n; ++c)
            l << cells(c, r);
        return l.join(QLatin1Char('|'));
    }

private:
    std::vector<std::vector<QString>> rows_;
    int col_ = 0, row_ = 0;
};

inline const QDate kHoje(2026, 3, 10);
inline const QDate kOntem(2026, 3, 9);

class ZukAbertoTest : public rectest::RecordingTest
{
protected:
    void SetUp() override
    {
        rectest::RecordingTest::SetUp();
        sale::session().reset();
        db().runScriptText(QStringLiteral(
            "delete from MOVPROD;\n"
            "delete from MOV;\n"
            "insert into CLIENTES (CODIGO, NOME) values (9501, 'MARIA SILVA');\n"
            // open pre-sale of today
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV, DATAFECHAMENTO, "
            "VALORVENDA, OBS, OBS1, LOTE, ACRECDESCONT, PORC_DESC, DESCONTO) values (501, 9500, 'CLIENTE DE "
            "TESTE', 3, 'A VISTA', 'ABERTO', '2026-03-10', '2026-03-10', 40, 'ENTREGAR CEDO', 'PORTAO AZUL', '7', "
            "'D', 5, 2);\n"
            // open with an empty status
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV) values (502, 9501, "
            "'MARIA SILVA', 0, 'A VISTA', '', '2026-03-10');\n"
            // a quote kept under another status, yesterday
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV) values (503, 9500, "
            "'CLIENTE DE TESTE', 3, 'ORCAMENTO', 'ORCADO', '2026-03-09');\n"
            // cancelled
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, CANCELA, DATAMOV) values (504, "
            "9500, 'CLIENTE DE TESTE', 3, 'A VISTA', 'ABERTO', 'CANCELADO', '2026-03-10');\n"
            // a web order brought in by the sales-force sync, yesterday
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV, DATAFECHAMENTO, "
            "NZUK_FVENDA) values (505, 9501, 'MARIA SILVA', 5, 'ROMANEIO', 'ABERTO', '2026-03-09', '2026-03-09', "
            "7788);\n"
            // recorded
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV) values (506, 9500, "
            "'CLIENTE DE TESTE', 3, 'A VISTA', 'FECHADO', '2026-03-10');\n"
            // a return kept open, of an older day
            "insert into MOV (NUMERO, CODC, NOMECLI, CODFUNC, CONDPGTP, STATUS, DATAMOV, DATAFECHAMENTO) values "
            "(507, 9500, 'CLIENTE DE TESTE', 3, 'A VISTA', 'ABERTO', '2026-02-01', '2026-02-01');\n"
            // lines: entered in CODLANC order, stored out of it
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, DESCMAX, VALORTOTAL, "
            "NSERIE_PROD) values (12, 505, 9002, 'PRODUTO B TESTE', 1, 20, 0, 20, 'SN-777');\n"
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, DESCMAX, VALORTOTAL) "
            "values (11, 505, 9001, 'PRODUTO A TESTE', 2, 10, 1.5, 20);\n"
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, DESCMAX, VALORTOTAL) "
            "values (13, 505, 8888, 'PRODUTO APAGADO', 1, 5, 0, 5);\n"
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, VALORTOTAL) values "
            "(21, 501, 9001, 'PRODUTO A TESTE', 4, 10, 40);\n"
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, VALORTOTAL) values "
            "(22, 504, 9001, 'PRODUTO A TESTE', 1, 10, 10);\n"
            "insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, VALORUNIT, VALORTOTAL) values "
            "(31, 507, 9001, 'PRODUTO A TESTE', 3, -10, -30);\n"));
    }
    void TearDown() override { sale::session().reset(); }

    std::vector<int> numeros(const sale::BuscaZuk &b)
    {
        std::vector<int> out;
        for (const auto &z : sale::buscarZuk(db(), sale::montarBuscaZuk(b)))
            out.push_back(z.numero);
        return out;
    }
};

} // namespace zuktest

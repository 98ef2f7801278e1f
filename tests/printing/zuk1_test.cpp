// The full-page ZUK document, composed from documents recorded with plain inserts: golden pages (text and
// ESC/P bytes, under tests/printing/golden/; TROB_UPDATE_GOLDEN=1 rewrites them) and the rules that show
// on single lines (amount due per kind, unit value, page length, second header).
#include "data/DataFixture.h"
#include "platform/print/MatrixReport.h"
#include "printing/PrintUnit.h"
#include "printing/Printouts.h"
#include "printing/Zuk1.h"

#include <QFile>

namespace
{

struct ItemSpec {
    int codp;
    QString desc;
    double qtde, unit, total, descMax;
};

struct DocSpec {
    int numero = 700;
    QString cond = QStringLiteral("A VISTA");
    QString K;
    double desconto = 0, entrada = 0;
    int codC = 9001;
    int codFLib = 0;
    QString entregar = QStringLiteral("N");
    QString obs = QStringLiteral("SEM OBSERVACAO"), obs1;
    std::vector<ItemSpec> itens;
    std::vector<std::pair<QString, double>> pagamentos;
    int parcelas = 0;
    double valorParcela = 10;
};

struct EmpresaSpec {
    int linhas = 33;
    QString impDesc = QStringLiteral("NAO");
    QString tipoCaixa = QStringLiteral("PADRAO");
    QString transCusto = QStringLiteral("NAO");
    QString transTipo = QStringLiteral("PCUSTO");
    QString impressora = QStringLiteral("Epson");
};

std::vector<ItemSpec> itens(int n)
{
    std::vector<ItemSpec> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({9000 + i, QStringLiteral("PRODUTO DE TESTE %1").arg(i), double(i % 3 + 1), 2.5 * i,
                     2.5 * i * (i % 3 + 1), 5});
    return v;
}

class Zuk1Test : public DataFixture
{
protected:
    QString texto;
    QByteArray bytes;
    print::MatrixReport ultimo;

    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
        printing::unidade().reset();
        for (int i = 1; i <= 20; ++i)
            db().execCommitted(
                QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, ESTMEDIO, PCUSTO, CUSTOCONTAB) "
                               "values (:C, 'P', :R, 2, 1.5, 1.25)"),
                {{"C", 9000 + i}, {"R", QStringLiteral("R%1").arg(i)}});
        db().execCommitted(
            QStringLiteral("insert into CLIENTES (CODIGO, NOME, RAZSOCIAL, APELIDO, TELEFONE, ENDERECO, NUM_END, "
                           "BAIRRO, CIDADE, ESTADO, CEP, CPF, CODLOCAL, MATRICULA, LINHA, CONJUGE, REFRESID) values "
                           "(9001, 'MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DA SILVA', 'MARIA ME', '', "
                           "'(35) 99999-0000', 'RUA DAS FLORES  ', '120', 'CENTRO ', 'VILA ESPERANCA', 'MG', "
                           "'37900-000', '123.456.789-09', 1, 'M-77', 'L-3', 'JOSE DA SILVA', 'PADARIA')"));
        db().execCommitted(QStringLiteral(
            "insert into CLIENTES (CODIGO, NOME, APELIDO, RAZSOCIAL) values (9002, 'SEM LOCAL', 'SL', 'SL LTDA')"));
        db().execCommitted(
            QStringLiteral("update EMPRESA set NOMEFANTASIA = 'LOJA MODELO', TELEFONE1 = '(35) 3333-1000'"));
        chave("T_CAB_ZUK_NOME", "SIM");
    }
    void TearDown() override
    {
        printing::unidade().reset();
        DataFixture::TearDown();
    }

    void chave(const char *sigla, const char *status)
    {
        db().execCommitted(QStringLiteral("delete from CONFTELA where SIGLA = :S"), {{"S", sigla}});
        if (status)
            db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"),
                               {{"S", sigla}, {"V", status}});
    }

    void empresa(const EmpresaSpec &e)
    {
        db().execCommitted(QStringLiteral("update EMPRESA set QTDELINHACUPOMPRINCIPAL = :L, IMP_DESC_ZUK = :D, "
                                          "TIPOCAIXA = :T, ZUK_TRANS_PCUSTO = :C, ZUK_TRANS_PCUSTO_TIPO = :CT, "
                                          "TIPODEIMPRESSORA = :I"),
                           {{"L", e.linhas},
                            {"D", e.impDesc},
                            {"T", e.tipoCaixa},
                            {"C", e.transCusto},
                            {"CT", e.transTipo},
                            {"I", e.impressora}});
    }

    void gravar(const DocSpec &d)
    {
        const db::Params n{{"N", d.numero}};
        db().execCommitted(QStringLiteral("delete from MOVPROD where NUMERO = :N"), n);
        db().execCommitted(QStringLiteral("delete from FORPGTO where ZUK = :N"), n);
        db().execCommitted(QStringLiteral("delete from PARCELAS where NZUK = :N"), n);
        db().execCommitted(QStringLiteral("delete from MOV where NUMERO = :N"), n);
        db().execCommitted(
            QStringLiteral("insert into MOV (NUMERO, CODC, CODFUNC, COD_F_LIB, CONDPGTP, STATUS, DATAMOV, HORA, "
                           "ACRECDESCONT, DESCONTO, DEUPOCONTA, QTDEPGTO, ENTREGAR, OBS, OBS1) values "
                           "(:N, :C, 3, :L, :CP, 'FECHADO', '2026-03-10', '09:30:15', :K, :D, :E, :Q, :EN, :O, :O1)"),
            {{"N", d.numero},
             {"C", d.codC},
             {"L", d.codFLib},
             {"CP", d.cond},
             {"K", d.K},
             {"D", db::Value(d.desconto)},
             {"E", db::Value(d.entrada)},
             {"Q", d.parcelas},
             {"EN", d.entregar},
             {"O", d.obs},
             {"O1", d.obs1}});
        int lanc = d.numero * 100;
        for (const auto &i : d.itens)
            db().execCommitted(
                QStringLiteral("insert into MOVPROD (CODLANC, NUMERO, CODP, DESCRICAO, QTDEMOV, "
                               "VALORUNIT, VALORTOTAL, DESCMAX) values (:L, :N, :P, :D, :Q, :U, :T, :M)"),
                {{"L", lanc++},
                 {"N", d.numero},
                 {"P", i.codp},
                 {"D", i.desc},
                 {"Q", db::Value(i.qtde)},
                 {"U", db::Value(i.unit)},
                 {"T", db::Value(i.total)},
                 {"M", db::Value(i.descMax)}});
        int reg = d.numero * 100;
        for (const auto &[desc, v] : d.pagamentos)
            db().execCommitted(QStringLiteral("insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR) "
                                              "values (:R, :N, :D, :V)"),
                               {{"R", reg++}, {"N", d.numero}, {"D", desc}, {"V", db::Value(v)}});
        for (int p = 0; p < d.parcelas; ++p)
            db().execCommitted(QStringLiteral("insert into PARCELAS (NREG, NZUK, DATA, VALOR) values (:R, :N, :D, :V)"),
                               {{"R", d.numero * 100 + p},
                                {"N", d.numero},
                                {"D", QDate(2026, 4, 10).addMonths(p)},
                                {"V", db::Value(d.valorParcela + p)}});
    }

    // Prints through the printout itself, into `texto` and `bytes`.
    void imprimir(int numero, int copias = 1)
    {
        printing::DocumentoImpressao doc;
        doc.numero = numero;
        doc.copias = copias;
        doc.fecharRelatorio = [this](print::MatrixReport &r) {
            texto = r.toText();
            bytes = r.toEscP();
            ultimo = r;
        };
        printing::Printouts p;
        ASSERT_TRUE(p.ZUK1(doc));
    }

    QStringList linhas() const { return texto.split(QLatin1Char('\n')); }
    QString linhaCom(const QString &trecho) const
    {
        for (const QString &l : linhas())
            if (l.contains(trecho))
                return l;
        return QString();
    }

    void golden(const QString &nome)
    {
        const QString base = qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/tests/printing/golden/") + nome;
        if (qEnvironmentVariableIsSet("TROB_UPDATE_GOLDEN")) {
            QFile t(base + QStringLiteral(".txt"));
            ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
            t.write(texto.toUtf8());
            QFile b(base + QStringLiteral(".escp"));
            ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
            b.write(bytes);
            return;
        }
        QFile t(base + QStringLiteral(".txt"));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << t.fileName().toStdString();
        EXPECT_EQ(texto.toStdString(), QString::fromUtf8(t.readAll()).toStdString()) << nome.toStdString();
        QFile b(base + QStringLiteral(".escp"));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << b.fileName().toStdString();
        EXPECT_TRUE(bytes == b.readAll()) << nome.toStdString() << ": ESC/P bytes differ";
    }
};

TEST_F(Zuk1Test, GoldenPages)
{
    struct Case {
        const char *nome;
        EmpresaSpec empresa;
        DocSpec doc;
        std::vector<std::pair<const char *, const char *>> chaves;
    };
    DocSpec base;
    base.itens = itens(3);

    std::vector<Case> cases;
    {
        Case c{"zuk1_11_itens_33", {}, base, {}};
        c.doc.itens = itens(11);
        c.doc.K = QStringLiteral("D");
        c.doc.desconto = 5;
        c.doc.pagamentos = {{QStringLiteral("Dinheiro"), 100}};
        cases.push_back(c);
    }
    {
        Case c{"zuk1_12_itens_33_prazo", {}, base, {{"DATAORC_ZUK", "SIM"}, {"T_ZUK_COND_IMP", "SIM"}}};
        c.doc.cond = QStringLiteral("A PRAZO");
        c.doc.itens = itens(12);
        c.doc.K = QStringLiteral("A");
        c.doc.desconto = 3;
        c.doc.entrada = 20;
        c.doc.parcelas = 3;
        c.doc.codFLib = 2;
        c.doc.pagamentos = {{QStringLiteral("Prazo"), 150}, {QStringLiteral("Dinheiro"), 20}};
        cases.push_back(c);
    }
    for (int linhas : {33, 36}) {
        Case c{linhas == 33 ? "zuk1_18_itens_33" : "zuk1_18_itens_36", {}, base, {{"ZUK_IMP_CONJ", "SIM"}}};
        c.empresa.linhas = linhas;
        c.doc.cond = QStringLiteral("CARTAO");
        c.doc.itens = itens(19);
        c.doc.parcelas = 14;
        c.doc.pagamentos = {{QStringLiteral("Cartao"), 100},
                            {QStringLiteral("Dinheiro"), 50},
                            {QStringLiteral("Prazo"), 25},
                            {QStringLiteral("Cheque"), 12.5}};
        c.doc.obs1 = QStringLiteral("SEGUNDA LINHA DE OBSERVACAO");
        cases.push_back(c);
    }
    {
        Case c{"zuk1_desc_zuk", {}, base, {}};
        c.empresa.impDesc = QStringLiteral("SIM");
        c.doc.itens = {{9001, QString(60, QLatin1Char('X')), 3, 10, 28.5, 5},
                       {9002, QStringLiteral("DENTRO DO ESTOQUE"), 1, 7.25, 7.25, 0}};
        c.doc.pagamentos = {{QStringLiteral("Pix"), 35.75}};
        cases.push_back(c);
    }
    for (const char *tipo : {"PCUSTO", "CONTABIL"}) {
        Case c{QByteArray(tipo) == "PCUSTO" ? "zuk1_transf_pcusto" : "zuk1_transf_contabil", {}, base, {}};
        c.empresa.transCusto = QStringLiteral("SIM");
        c.empresa.transTipo = QString::fromLatin1(tipo);
        c.doc.cond = QStringLiteral("TRANSF");
        cases.push_back(c);
    }
    for (const char *caixa : {"CORVELLO", "PADRAO"}) {
        Case c{QByteArray(caixa) == "CORVELLO" ? "zuk1_orcamento_corvello" : "zuk1_orcamento", {}, base, {}};
        c.empresa.tipoCaixa = QString::fromLatin1(caixa);
        c.doc.cond = QStringLiteral("ORCAMENTO");
        cases.push_back(c);
    }
    {
        Case c{"zuk1_entrega_condic", {}, base, {}};
        c.doc.cond = QStringLiteral("CONDIC.");
        c.doc.entregar = QStringLiteral("S");
        c.doc.codC = 9002;
        cases.push_back(c);
    }
    {
        Case c{"zuk1_prevenda", {}, base, {}};
        c.doc.cond = QStringLiteral("PREVENDA");
        c.doc.numero = 4321;
        c.doc.pagamentos = {{QStringLiteral("Dinheiro"), 10}};
        cases.push_back(c);
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nome);
        for (const char *s : {"DATAORC_ZUK", "T_ZUK_COND_IMP", "ZUK_IMP_CONJ"})
            chave(s, nullptr);
        for (const auto &[s, v] : c.chaves)
            chave(s, v);
        empresa(c.empresa);
        gravar(c.doc);
        imprimir(c.doc.numero);
        golden(QString::fromLatin1(c.nome));
    }
}

TEST_F(Zuk1Test, PageSetUpAndSecondHeader)
{
    struct Case {
        int itens, linhasEmpresa;
        int pagina;    // TamanhoQteLinhas
        bool barra01;  // "/01" on the number line
        int linhaCab2; // line of the "/02" header in the text (1-based, page breaks included); 0: none
    } cases[] = {
        {11, 33, 33, false, 0},
        {11, 36, 36, false, 0},
        {12, 33, 65, true, 33},
        {17, 33, 65, true, 33},
        {18, 33, 65, true, 14 + 18 + 1 + 2},
        {18, 36, 65, true, 14 + 18 + 1 + 6},
        {18, 40, 65, true, 14 + 18 + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.itens);
        EmpresaSpec e;
        e.linhas = c.linhasEmpresa;
        empresa(e);
        DocSpec d;
        d.numero = 710;
        d.itens = itens(c.itens);
        gravar(d);
        imprimir(d.numero, 2);
        EXPECT_EQ(ultimo.TamanhoQteLinhas, c.pagina);
        EXPECT_EQ(ultimo.NumerodeCopias, 2);
        EXPECT_EQ(ultimo.FonteTamanhoPadrao, print::FonteTamanho::S17cpp);
        EXPECT_TRUE(ultimo.UsaGerenciadorImpr);
        EXPECT_EQ(ultimo.TitulodoRelatorio, QStringLiteral("REL. ZUK - N: 0000710"));
        const QStringList l = linhas();
        EXPECT_EQ(l.value(2).contains(QStringLiteral("N: 0000710/01")), c.barra01) << l.value(2).toStdString();
        int achada = 0;
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(QStringLiteral("ZUK - ZUK                               N: 0000710/02")))
                achada = i + 1;
        EXPECT_EQ(achada, c.linhaCab2);
        EXPECT_EQ(printing::unidade().vItensImpressos, c.itens);
    }
}

TEST_F(Zuk1Test, AmountDuePerKindAndCondition)
{
    struct Case {
        const char *K;
        const char *cond;
        const char *total;
        const char *rotulo;
    } cases[] = {
        {"D", "A VISTA", "95,00", "DESCONTO...:"}, {"D", "CARTAO", "95,00", "DESCONTO...:"},
        {"D", "A PRAZO", "75,00", "DESCONTO...:"}, {"A", "A VISTA", "105,00", "ACRESCIMO..:"},
        {"A", "CARTAO", "85,00", "ACRESCIMO..:"},  {"A", "VENDA", "85,00", "ACRESCIMO..:"},
        {"", "A VISTA", "100,00", "ACRESCIMO..:"}, {" ", "CARTAO", "80,00", "ACRESCIMO..:"},
        {"", "A PRAZO", "80,00", "ACRESCIMO..:"},  {"X", "A PRAZO", "80,00", "ACRESCIMO..:"},
    };
    empresa({});
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.K) + "/" + c.cond);
        DocSpec d;
        d.numero = 720;
        d.cond = QString::fromLatin1(c.cond);
        d.K = QString::fromLatin1(c.K);
        d.desconto = 5;
        d.entrada = 20;
        d.itens = {{9001, QStringLiteral("A"), 4, 25, 100, 0}};
        gravar(d);
        imprimir(d.numero);
        const QString valorTotal = linhaCom(QStringLiteral("VALOR TOTAL.: "));
        EXPECT_TRUE(valorTotal.endsWith(QStringLiteral("VALOR TOTAL.: ") + QString(14 - int(strlen(c.total)), ' ') +
                                        QString::fromLatin1(c.total)))
            << valorTotal.toStdString();
        EXPECT_TRUE(linhaCom(QStringLiteral("TOTAL.......: ")).contains(QString::fromLatin1(c.rotulo) + "      5,00"));
        EXPECT_EQ(printing::unidade().totais.L, text::Money::fromUnits(100));
        // The down payment shows except on a cash sale.
        EXPECT_EQ(valorTotal.contains(QStringLiteral("ENTRADA....:     20,00")), QByteArray(c.cond) != "A VISTA");
    }
}

TEST_F(Zuk1Test, ItemLineValues)
{
    // Columns (from 72): Ref at 72; quantity at 83 (74 with the discount column); unit value at 103, or 90
    // with the discount column or at cost; discount at 104; amount at 123. Leading blanks of a field never
    // erase what is before it.
    auto sp = [](int n) { return std::string(n, ' '); };
    struct Case {
        const char *impDesc;
        const char *cond;
        const char *trans;
        ItemSpec item;
        std::string esperado; // the line from column 72 on, right-trimmed
    } cases[] = {
        // Unit value = total / quantity.
        {"NAO",
         "A VISTA",
         "NAO",
         {9001, "A", 3, 9.99, 28.5, 0},
         "R1" + sp(14) + "3,000" + sp(15) + "9,500" + sp(17) + "28,50"},
        // Quantity 0: the recorded unit value, no division.
        {"NAO",
         "A VISTA",
         "NAO",
         {9001, "A", 0, 7.5, 0, 0},
         "R1" + sp(14) + "0,000" + sp(15) + "7,500" + sp(18) + "0,00"},
        // Discount column.
        {"SIM",
         "A VISTA",
         "NAO",
         {9001, "A", 1, 7.5, 7.5, 12.5},
         "R1" + sp(5) + "1,000" + sp(11) + "7,500" + sp(9) + "12,50 %" + sp(15) + "7,50"},
        // Transfer at cost: cost x quantity (1,5 x 3); the cost field starts over the quantity's blanks.
        {"NAO", "TRANSF", "SIM", {9001, "A", 3, 9, 27, 0}, "R1" + sp(14) + "3,000" + sp(2) + "1,500" + sp(31) + "4,50"},
        // A transfer without the switch keeps the sale values.
        {"NAO",
         "TRANSF",
         "NAO",
         {9001, "A", 3, 9, 27, 0},
         "R1" + sp(14) + "3,000" + sp(15) + "9,000" + sp(17) + "27,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.esperado);
        EmpresaSpec e;
        e.impDesc = QString::fromLatin1(c.impDesc);
        e.transCusto = QString::fromLatin1(c.trans);
        empresa(e);
        DocSpec d;
        d.numero = 730;
        d.cond = QString::fromLatin1(c.cond);
        d.itens = {c.item};
        gravar(d);
        imprimir(d.numero);
        const QString linha = linhaCom(QStringLiteral("00009001"));
        EXPECT_EQ(linha.mid(71).toStdString(), c.esperado);
    }
}

TEST_F(Zuk1Test, NoDocumentNoPrint)
{
    printing::DocumentoImpressao doc;
    doc.numero = 999999;
    bool fechou = false;
    doc.fecharRelatorio = [&](print::MatrixReport &) { fechou = true; };
    printing::Printouts p;
    EXPECT_FALSE(p.ZUK1(doc));
    EXPECT_FALSE(fechou);
}

} // namespace

// The main window's re-alignment of the sale's generators after a reprint: generators behind their tables
// come up, generators ahead stay, a reopened document keeps the sale's generator, a failing step is reported
// and the others still run.
#include "AppFixture.h"
#include "sale/SaleSession.h"

namespace
{

class GeneratorRealign : public AppFixture
{
protected:
    int64_t gen(const char *name) { return db().generatorValue(QLatin1String(name)); }
    void setGen(const char *name, int64_t v)
    {
        exec(QStringLiteral("set generator %1 to %2").arg(QLatin1String(name)).arg(v));
    }
    // Highest keys: MOVPROD 50, ES 40, CHEQUE_PRE 30, CONTREC 20, PARCELAS 60, FORPGTO 70.
    void tabelas()
    {
        for (const char *t : {"MOVPROD", "ES", "CHEQUE_PRE", "CONTREC", "PARCELAS", "FORPGTO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        exec(QStringLiteral("insert into MOVPROD (CODLANC) values (50)"));
        exec(QStringLiteral("insert into ES (CONTREG) values (40)"));
        exec(QStringLiteral("insert into CHEQUE_PRE (CODIGO) values (30)"));
        exec(QStringLiteral("insert into CONTREC (CONTLANC) values (20)"));
        exec(QStringLiteral("insert into PARCELAS (NREG) values (60)"));
        exec(QStringLiteral("insert into FORPGTO (NREG) values (70)"));
    }
};

TEST_F(GeneratorRealign, BehindComeUpAheadStay)
{
    struct Caso {
        const char *nome;
        int64_t inicio; // every generator before
        QString statusZuk;
        int64_t mov; // MOV_NUMERO_GEN after (vNumZuk 25)
        int64_t movprod, es, cheque, contrec, parcelas, forpgto;
    };
    const Caso casos[] = {
        {"behind", 5, QString(), 25, 50, 40, 30, 20, 60, 70},
        // CONTREC is read by stepping it, as the receivables always did.
        {"ahead", 100, QString(), 100, 100, 100, 100, 101, 100, 100},
        {"reopened document", 5, QStringLiteral("Aberto"), 5, 50, 40, 30, 20, 60, 70},
    };
    app::TFormPrincipal &F = create();
    tabelas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *g : {"MOV_NUMERO_GEN", "movprod_codlanc_gen", "es_contreg_gen", "cheque_pre_codigo_gen",
                              "CONTREC_CONTLANC_gen", "parcelas_nreg_gen", "forpgto_nreg_gen"})
            setGen(g, c.inicio);
        data::ctx().vNumZuk = 25;
        sale::session().vStatusZuk = c.statusZuk;
        F.SETAR_GENERATOR_();
        EXPECT_EQ(gen("MOV_NUMERO_GEN"), c.mov);
        EXPECT_EQ(gen("movprod_codlanc_gen"), c.movprod);
        EXPECT_EQ(gen("es_contreg_gen"), c.es);
        EXPECT_EQ(gen("cheque_pre_codigo_gen"), c.cheque);
        EXPECT_EQ(gen("CONTREC_CONTLANC_gen"), c.contrec);
        EXPECT_EQ(gen("parcelas_nreg_gen"), c.parcelas);
        EXPECT_EQ(gen("forpgto_nreg_gen"), c.forpgto);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(GeneratorRealign, AFailingStepIsReportedAndTheOthersStillRun)
{
    app::TFormPrincipal &F = create();
    tabelas();
    for (const char *g :
         {"movprod_codlanc_gen", "es_contreg_gen", "CONTREC_CONTLANC_gen", "parcelas_nreg_gen", "forpgto_nreg_gen"})
        setGen(g, 1);
    // The cheque generator is gone: its step fails.
    exec(QStringLiteral("drop trigger CHEQUE_PRE_BI"));
    exec(QStringLiteral("drop generator cheque_pre_codigo_gen"));
    const int64_t errosAntes = scalar(QStringLiteral("select count(*) from ERROS"));
    F.SETAR_GENERATOR_();
    EXPECT_GT(scalar(QStringLiteral("select count(*) from ERROS")), errosAntes)
        << "the failure reaches the central handler, which records it";
    EXPECT_EQ(gen("movprod_codlanc_gen"), 50);
    EXPECT_EQ(gen("es_contreg_gen"), 40);
    EXPECT_EQ(gen("parcelas_nreg_gen"), 60);
    EXPECT_EQ(gen("forpgto_nreg_gen"), 70);
}

} // namespace

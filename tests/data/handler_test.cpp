#include "DataFixture.h"
#include "platform/ui/DialogScript.h"

using data::ctx;
using data::ErrorAction;
using data::ErrorInfo;

namespace
{

ErrorInfo msg(const char *text)
{
    ErrorInfo e;
    e.message = QString::fromUtf8(text);
    return e;
}

TEST(HandlerPlan, MessageToActionTable)
{
    struct Case {
        const char *message;
        ErrorAction action;
        bool reconnect, fileError, memory, realign;
    };
    const Case cases[] = {
        {"'31/02/2024' is not a valid date", ErrorAction::DataInvalida, false, false, false, false},
        {"'25:61' is not a valid time", ErrorAction::HoraInvalida, false, false, false, false},
        {"failed to locate host or service gds_db/tcp", ErrorAction::FirebirdAusente, false, false, false, false},
        {"Printer selected is not valid", ErrorAction::ImpressoraInvalida, false, false, false, false},
        {"unsuccessful metadata update\nobject TABLE \"MOV\" is in use", ErrorAction::BancoCorrompido, false, false,
         false, false},
        {"erro 11949 no intervalo", ErrorAction::IntervaloData, false, false, false, false},
        {"Cannot focus a disabled or invisible window", ErrorAction::TelaInvisivel, false, false, false, false},
        {"Unable to complete network request to host \"srv\"", ErrorAction::Nenhuma, true, false, false, false},
        {"Cannot perform operation -- DB is not open", ErrorAction::Nenhuma, true, false, false, false},
        {"network request to host + Error writing to the table", ErrorAction::Nenhuma, true, true, false, false},
        {"Out of memory", ErrorAction::Nenhuma, false, false, true, false},
        {"Out of memory while expanding memory stream", ErrorAction::Nenhuma, false, false, false, false},
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_ES\"", ErrorAction::Nenhuma, false, false, false, true},
        {"VALID DATE", ErrorAction::Nenhuma, false, false, false, false}, // the tests are case-sensitive
        {"qualquer outra coisa", ErrorAction::Nenhuma, false, false, false, false},
    };
    for (const Case &c : cases) {
        const data::HandlerPlan p = data::planFor(msg(c.message));
        EXPECT_EQ(p.action, c.action) << c.message;
        EXPECT_EQ(p.reconnect, c.reconnect) << c.message;
        EXPECT_EQ(p.fileError, c.fileError) << c.message;
        EXPECT_EQ(p.memoryWarning, c.memory) << c.message;
        EXPECT_EQ(p.realignES, c.realign) << c.message;
    }
}

TEST(HandlerPlan, DatabaseErrorClassesWithoutTheOldTexts)
{
    ErrorInfo lost = msg("connection shutdown");
    lost.connectionLost = true;
    EXPECT_TRUE(data::planFor(lost).reconnect);

    ErrorInfo key = msg("violation of UNIQUE KEY constraint");
    key.keyViolation = true;
    EXPECT_TRUE(data::planFor(key).realignES);

    ErrorInfo meta = msg("object in use");
    meta.metadataUpdate = true;
    EXPECT_EQ(data::planFor(meta).action, ErrorAction::BancoCorrompido);

    ErrorInfo engine = msg("unavailable database");
    engine.serverMissing = true;
    EXPECT_TRUE(data::planFor(engine).endsProgram());

    EXPECT_TRUE(data::describeError(std::bad_alloc()).outOfMemory);
    EXPECT_TRUE(data::planFor(data::describeError(std::bad_alloc())).memoryWarning);
}

class Handler : public DataFixture
{
protected:
    int terminated = 0;
    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
        data::handlerHooks().terminate = [this] { ++terminated; };
        os::Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(14, 3, 7)));
    }
    QString logText() const
    {
        QFile f(programDir.path(QStringLiteral("Logs/zuk.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::optional<db::Row> lastErro()
    {
        return db().unitOfWork([](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select first 1 * from ERROS order by ID desc"));
        });
    }
};

TEST_F(Handler, LogLineAndErrorRow)
{
    QDir(programDir.path()).mkpath(QStringLiteral("Logs"));
    ctx().vPosicao = QStringLiteral("POS3599");
    ctx().vTela = QStringLiteral("FECHAMENTO");
    ctx().vCodFunc = QStringLiteral("7");
    ctx().vVersao = QStringLiteral("v 2.2.0.1");
    ctx().vNumZukTexto = QStringLiteral("123");
    ctx().vCodCliSituacao = QStringLiteral("15");
    const int64_t seqBefore = auxiliar(QStringLiteral("NUM_ERROS"))->integer(QStringLiteral("SEQUENCIA"));

    ui::DialogScript script;
    data::Tratar_Excecao(std::runtime_error("X"));
    const QString line = QStringLiteral("ERRO: POS3599-X Dia: 02/05/2024 Hora: 14:03:07 ZUK");
    EXPECT_EQ(logText(), line + QStringLiteral("\r\n"));
    EXPECT_TRUE(script.records().empty()); // an unknown message caught by its caller shows nothing

    auto row = lastErro();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("ID")), seqBefore + 1);
    EXPECT_EQ(row->text(QStringLiteral("APLICATIVO")), QStringLiteral("ZUK"));
    EXPECT_EQ(row->text(QStringLiteral("VERSAO")), QStringLiteral("2201"));
    EXPECT_EQ(row->text(QStringLiteral("TELA")), QStringLiteral("FECHAMENTO"));
    EXPECT_EQ(row->text(QStringLiteral("POSICAO_FONTE")), QStringLiteral("POS3599"));
    EXPECT_EQ(row->date(QStringLiteral("DATA")), QDate(2024, 5, 2));
    EXPECT_EQ(row->time(QStringLiteral("HORA")), QTime(14, 3, 7));
    EXPECT_EQ(row->integer(QStringLiteral("CODCLI")), 15);
    EXPECT_EQ(row->integer(QStringLiteral("CODFUNC")), 7);
    EXPECT_EQ(row->text(QStringLiteral("MSN")), line);
    EXPECT_EQ(row->text(QStringLiteral("NDOC")), QStringLiteral("123"));
    EXPECT_EQ(ctx().vPosicao, QStringLiteral("POS3599")); // drawing the ID does not move the marker
}

TEST_F(Handler, LongTextsAreCutSoTheRowIsKept)
{
    ctx().vPosicao = QStringLiteral("POS_1234567890AB"); // 16 characters
    ctx().vTela = QString(40, QLatin1Char('T'));
    ctx().vNumZukTexto = QStringLiteral("123456789012345");
    ctx().vCodFunc = QStringLiteral("abc"); // not a number: 0
    data::Tratar_Excecao(std::runtime_error("Y"));
    EXPECT_TRUE(logText().startsWith(QStringLiteral("ERRO: POS_1234567890AB-Y Dia:")));
    auto row = lastErro();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("POSICAO_FONTE")), QStringLiteral("POS_123456"));
    EXPECT_EQ(row->text(QStringLiteral("TELA")), QString(20, QLatin1Char('T')));
    EXPECT_EQ(row->text(QStringLiteral("NDOC")), QStringLiteral("1234567890"));
    EXPECT_EQ(row->integer(QStringLiteral("CODFUNC")), 0);

    // the data module's writer: same counter, marker whole up to the column, customer and operator "0"
    const int idBefore = row->integer(QStringLiteral("ID"));
    dm->LogError(QStringLiteral("select 1"), QStringLiteral("falhou"));
    row = lastErro();
    EXPECT_EQ(row->integer(QStringLiteral("ID")), idBefore + 1);
    EXPECT_EQ(row->text(QStringLiteral("MSN")), QStringLiteral("select 1  falhou"));
    EXPECT_EQ(row->text(QStringLiteral("POSICAO_FONTE")), QStringLiteral("POS_123456"));
    EXPECT_EQ(row->integer(QStringLiteral("CODFUNC")), 0);
    EXPECT_EQ(row->integer(QStringLiteral("CODCLI")), 0);
}

TEST_F(Handler, MissingLogsFolderIsMade)
{
    ASSERT_FALSE(QDir(programDir.path(QStringLiteral("Logs"))).exists());
    ctx().vPosicao = QStringLiteral("P1");
    const int64_t before = scalar(QStringLiteral("select count(*) from ERROS"));
    data::Tratar_Excecao(std::runtime_error("Z"));
    EXPECT_EQ(logText(), QStringLiteral("ERRO: P1-Z Dia: 02/05/2024 Hora: 14:03:07 ZUK\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ERROS")), before + 1);
}

TEST_F(Handler, UnwritableLogStillWritesTheRow)
{
    // "Logs" is a file, so the log cannot be opened
    QFile blocker(programDir.path(QStringLiteral("Logs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const int64_t before = scalar(QStringLiteral("select count(*) from ERROS"));
    data::Tratar_Excecao(std::runtime_error("W"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ERROS")), before + 1);
}

TEST_F(Handler, KnownTextsShowTheirMessages)
{
    struct Case {
        const char *message;
        const char *shown;
        bool ends;
    };
    const Case cases[] = {
        {"'31/02/2024' is not a valid date", "Data inválida, VERIFIQUE!", false},
        {"failed: service gds_db/tcp", "Firebird não esta instalado, VERIFIQUE!", true},
        {"erro 11949", "Intervalo de data inválida, VERIFIQUE!", false},
        {"Error writing to the table", "O sistema não esta conseguindo acessar o arquivo, verifique sua rede!", true},
        {"Out of memory", "Memória pode estar cheia saia do TROB e feche alguns programas e entre novamente\n", false},
    };
    for (const Case &c : cases) {
        terminated = 0;
        ui::DialogScript script;
        script.answer(ui::mrOk);
        data::Tratar_Excecao(std::runtime_error(c.message));
        ASSERT_EQ(script.records().size(), 1u) << c.message;
        EXPECT_EQ(script.last().spec.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(terminated, c.ends ? 1 : 0) << c.message;
    }
}

TEST_F(Handler, AbortedOperationWithUnknownMessageStillWarns)
{
    ui::DialogScript script;
    script.answer(ui::mrOk);
    data::Tratar_Excecao(std::make_exception_ptr(std::runtime_error("algo inesperado")), true);
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_TRUE(script.last().spec.text.contains(QStringLiteral("algo inesperado")));
    EXPECT_EQ(script.last().spec.icon, ui::BoxIcon::Warning);
}

TEST_F(Handler, PrimaryKeyViolationRealignsTheStockGenerator)
{
    db().setGenerator(QStringLiteral("es_contreg_gen"), 0);
    ui::DialogScript script;
    data::Tratar_Excecao(std::runtime_error("violation of PRIMARY or UNIQUE KEY constraint \"PK_ES\" on table \"ES\""));
    EXPECT_EQ(db().generatorValue(QStringLiteral("es_contreg_gen")),
              scalar(QStringLiteral("select coalesce(max(CONTREG), 0) from ES")));
    EXPECT_TRUE(script.records().empty());
}

TEST_F(Handler, ReconnectSucceedsOnTheThirdAttempt)
{
    int calls = 0;
    data::handlerHooks().connect = [&] {
        ++calls;
        ctx().vTentativasConexao = calls < 3 ? calls : 0;
    };
    ui::DialogScript script;
    data::Tratar_Excecao(std::runtime_error("Unable to complete network request to host \"srv\""));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(script.records().empty());
    EXPECT_FALSE(data::reconectando());
}

TEST_F(Handler, ReconnectGivesUpAndTellsTheOperator)
{
    int calls = 0;
    data::handlerHooks().maxAttempts = 5;
    data::handlerHooks().connect = [&] {
        ++calls;
        ctx().vTentativasConexao = calls;
    };
    ctx().vCaminhoBanco = QStringLiteral("srv:/dados/trob.fdb");
    ui::DialogScript script;
    script.answer(ui::mrOk);
    data::Tratar_Excecao(std::runtime_error("Unable to complete network request to host \"srv\""));
    EXPECT_EQ(calls, 5);
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.last().spec.text,
              QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!\nsrv:/dados/trob.fdb"));
}

TEST_F(Handler, ReconnectLoopDoesNotNest)
{
    int calls = 0;
    data::handlerHooks().connect = [&] {
        ++calls;
        EXPECT_TRUE(data::reconectando());
        // a failure inside the attempt reaches the handler again: it is logged, no second loop starts
        data::Tratar_Excecao(std::runtime_error("Unable to complete network request to host"));
        ctx().vTentativasConexao = calls < 2 ? 1 : 0;
    };
    data::Tratar_Excecao(std::runtime_error("Unable to complete network request to host"));
    EXPECT_EQ(calls, 2);
}

TEST_F(Handler, ReconnectWithTheRealConnection)
{
    // the database path stays good: the first real attempt reconnects
    data::Tratar_Excecao(db::Error(QStringLiteral("connection lost"), {335544721}));
    EXPECT_TRUE(dm->isConnected());
    EXPECT_EQ(ctx().vTentativasConexao, 0);
}

TEST_F(Handler, ReconnectAfterTheAttachmentIsCutFromAnotherOne)
{
    // The server side ends ZUK's attachment (as an administrator or a server stop would); the program's next
    // statement meets the real error, which must be seen as a lost connection and reconnected.
    const auto own = dm->database().lookupRow(QStringLiteral("select current_connection as ID from rdb$database"));
    ASSERT_TRUE(own);
    auto admin = tdb.attachAnother();
    admin->execCommitted(QStringLiteral("delete from mon$attachments where mon$attachment_id = :ID"),
                         {{"ID", db::Value(own->int64(QStringLiteral("ID")))}});
    std::exception_ptr erro;
    try {
        dm->database().lookupRow(QStringLiteral("select 1 as UM from rdb$database"));
    } catch (...) {
        erro = std::current_exception();
    }
    ASSERT_TRUE(erro) << "the cut attachment still answered";
    try {
        std::rethrow_exception(erro);
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    } catch (const std::exception &e) {
        ADD_FAILURE() << "not a database error: " << e.what();
    }
    data::Tratar_Excecao(erro);
    EXPECT_TRUE(dm->isConnected());
    EXPECT_EQ(ctx().vTentativasConexao, 0);
    std::optional<db::Row> um;
    EXPECT_NO_THROW(um = dm->database().lookupRow(QStringLiteral("select 1 as UM from rdb$database")));
    ASSERT_TRUE(um);
    EXPECT_EQ(um->int64(QStringLiteral("UM")), 1);
    EXPECT_EQ(terminated, 0);
}

} // namespace

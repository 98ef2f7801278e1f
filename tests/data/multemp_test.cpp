// The multi-company register and picker on a temporary SQLite file.
#include "data/SupervisorPassword.h"
#include "data/UMultEmp.h"
#include "platform/ui/DialogScript.h"
#include "support/TempDir.h"
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

class MultEmpTest : public ::testing::Test
{
protected:
    TempDir dir;
    QString file;

    void SetUp() override
    {
        qputenv("TROB_PROGRAM_DIR", dir.path().toUtf8());
        file = dir.path(QStringLiteral("multiemp.db"));
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        const char *ddl =
            "create table EMPRESAS (id integer primary key, cnpj text, razao text not null, fantasia text,"
            " trob_ip text not null, trob_db text not null, frente_ip text, frente_db text);"
            "insert into EMPRESAS values (1, '111', 'LOJA UM', 'UM', '127.0.0.1', '/dados/um.fdb', 'fip', 'fdb');"
            "insert into EMPRESAS values (2, '222', 'LOJA DOIS', 'DOIS', 'servidor', '/dados/dois.fdb', '', '');"
            "insert into EMPRESAS values (3, '333', 'SEM BANCO', '', '10.0.0.1', '', '', '');";
        ASSERT_EQ(sqlite3_exec(db, ddl, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(data::gravarSenhaSupervisor(QStringLiteral("Sup3r")));
    }

    data::MultEmpPicker picker(std::function<bool(const QString &)> exists = [](const QString &) { return false; })
    {
        return data::MultEmpPicker(file, std::move(exists));
    }
};

TEST_F(MultEmpTest, ConnectValidation)
{
    struct Case {
        int row;
        bool fileExists;
        std::optional<QString> path;
        QString message; // empty: no box
    } cases[] = {
        {-1, true, std::nullopt, {}},
        {0, true, QStringLiteral("127.0.0.1:/dados/um.fdb"), {}},
        {0, false, std::nullopt,
         QStringLiteral("Banco de dados do TROB não encontrado! Verifique o caminho do arquivo e se ele existe!")},
        // Another host: the path is that server's, never tested here.
        {1, false, QStringLiteral("servidor:/dados/dois.fdb"), {}},
        {2, true, std::nullopt, QStringLiteral("Banco de dados do TROB não informado! Verifique as configurações!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        ui::DialogScript script;
        if (!c.message.isEmpty())
            script.answer(ui::mrOk);
        data::MultEmpPicker p(file, [&](const QString &f) { return c.fileExists && f == "/dados/um.fdb"; });
        p.carregar();
        ASSERT_EQ(p.empresas().size(), 3u);
        p.selecionada = c.row;
        EXPECT_EQ(p.conectar(), c.path);
        EXPECT_FALSE(script.hasUnexpected());
        EXPECT_EQ(script.records().empty() ? QString() : script.last().spec.text, c.message);
    }
}

TEST_F(MultEmpTest, MissingRegisterIsNotCreated)
{
    const QString missing = dir.path(QStringLiteral("nada/multiemp.db"));
    ui::DialogScript script;
    script.answer(ui::mrOk);
    data::MultEmpPicker p(missing);
    p.carregar();
    EXPECT_TRUE(p.empresas().empty());
    EXPECT_EQ(p.conectar(), std::nullopt);
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_TRUE(script.last().spec.text.startsWith(
        QStringLiteral("Não foi possível carregar o arquivo de configurações Multiemp, VERIFIQUE!\n\n")));
    EXPECT_FALSE(QFile::exists(missing));
    const QString sameFolder = dir.path(QStringLiteral("outro.db"));
    data::MultEmpRegister r(sameFolder);
    EXPECT_THROW(r.open(), data::MultEmpError);
    EXPECT_FALSE(QFile::exists(sameFolder));
}

TEST_F(MultEmpTest, ConfigurationNeedsTheSupervisorPassword)
{
    auto p = picker();
    p.carregar();
    EXPECT_FALSE(p.senha(QStringLiteral("Sup3r"))) << "only on the configuration page";
    p.configurar();
    for (const char *wrong : {"", "sup3r", "Sup3r!", "9999"})
        EXPECT_FALSE(p.senha(QString::fromUtf8(wrong))) << wrong;
    p.incluir();
    EXPECT_FALSE(p.painelEdicao) << "locked page";
    EXPECT_TRUE(p.senha(QStringLiteral("  Sup3r ")));
    EXPECT_TRUE(p.desbloqueado);

    // Without any stored setting nothing unlocks.
    QFile::remove(dir.path(QStringLiteral("ZUK.ini")));
    auto q = picker();
    q.configurar();
    EXPECT_FALSE(q.senha(QStringLiteral("Sup3r")));
    EXPECT_FALSE(q.senha(QString()));
}

TEST_F(MultEmpTest, InsertChangeDelete)
{
    auto p = picker();
    p.carregar();
    p.configurar();
    ASSERT_TRUE(p.senha(QStringLiteral("Sup3r")));

    // Insert: empty name or path refused, nothing written.
    ui::DialogScript script;
    p.incluir();
    p.caminho = QStringLiteral("/dados/nova.fdb");
    script.answer(ui::mrOk);
    EXPECT_FALSE(p.ok());
    p.setRazao(QStringLiteral("loja nova"));
    p.caminho.clear();
    script.answer(ui::mrOk);
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.empresas().size(), 3u);
    p.caminho = QStringLiteral("/dados/nova.fdb");
    p.ip = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.pagina, data::MultEmpPicker::Pagina::Conexao);
    ASSERT_EQ(p.empresas().size(), 4u) << "the list is read again after a change";
    const data::EmpresaRow nova = p.empresas().back();
    EXPECT_EQ(nova.razao, QStringLiteral("LOJA NOVA"));
    EXPECT_EQ(nova.fantasia, QStringLiteral("LOJA NOVA"));
    EXPECT_EQ(nova.trob_db, QStringLiteral("/dados/nova.fdb"));
    EXPECT_EQ(nova.frente_ip, QString());

    // Change: the fields are loaded from the selected row; the second database is kept.
    p.configurar();
    p.selecionada = 0;
    p.altera();
    EXPECT_EQ(p.razao, QStringLiteral("LOJA UM"));
    EXPECT_EQ(p.caminho, QStringLiteral("/dados/um.fdb"));
    EXPECT_EQ(p.ip, QStringLiteral("127.0.0.1"));
    p.ip = QStringLiteral("servidor2");
    ASSERT_TRUE(p.ok());
    const data::EmpresaRow um = p.empresas().front();
    EXPECT_EQ(um.id, 1);
    EXPECT_EQ(um.trob_ip, QStringLiteral("servidor2"));
    EXPECT_EQ(um.razao, QStringLiteral("LOJA UM"));
    EXPECT_EQ(um.cnpj, QStringLiteral("111"));
    EXPECT_EQ(um.frente_ip, QStringLiteral("fip"));
    EXPECT_EQ(um.frente_db, QStringLiteral("fdb"));

    // Delete: no row refused; No keeps the row; Yes deletes it.
    p.configurar();
    p.selecionada = -1;
    script.answer(ui::mrOk);
    EXPECT_FALSE(p.excluir());
    p.selecionada = 1;
    script.answer(ui::mrNo);
    EXPECT_FALSE(p.excluir());
    EXPECT_EQ(p.empresas().size(), 4u);
    script.answer(ui::mrYes);
    EXPECT_TRUE(p.excluir());
    ASSERT_EQ(p.empresas().size(), 3u);
    for (const auto &r : p.empresas())
        EXPECT_NE(r.id, 2);
    EXPECT_FALSE(script.hasUnexpected());
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(MultEmpTest, ChosenFileFillsAnEmptyHost)
{
    auto p = picker();
    p.arquivoEscolhido(QStringLiteral("/x/a.fdb"));
    EXPECT_EQ(p.ip, QStringLiteral("127.0.0.1"));
    p.ip = QStringLiteral("srv");
    p.arquivoEscolhido(QStringLiteral("/x/b.fdb"));
    EXPECT_EQ(p.ip, QStringLiteral("srv"));
    EXPECT_EQ(p.caminho, QStringLiteral("/x/b.fdb"));
}

TEST(SupervisorPassword, SaltedHashComparesExactly)
{
    const QString h1 = data::hashSenhaSupervisor(QStringLiteral("Abc"));
    const QString h2 = data::hashSenhaSupervisor(QStringLiteral("Abc"));
    EXPECT_NE(h1, h2) << "fresh salt";
    EXPECT_FALSE(h1.contains(QStringLiteral("Abc")));
    EXPECT_TRUE(data::conferirSenhaSupervisor(h1, QStringLiteral("Abc")));
    EXPECT_TRUE(data::conferirSenhaSupervisor(h2, QStringLiteral("Abc")));
    EXPECT_FALSE(data::conferirSenhaSupervisor(h1, QStringLiteral("abc")));
    EXPECT_FALSE(data::conferirSenhaSupervisor(h1, QStringLiteral("Abc ")));
    EXPECT_FALSE(data::conferirSenhaSupervisor(QString(), QString()));
    EXPECT_FALSE(data::conferirSenhaSupervisor(QStringLiteral("$"), QString()));
    EXPECT_FALSE(data::conferirSenhaSupervisor(QStringLiteral("salt$abc"), QStringLiteral("abc")));
}

} // namespace

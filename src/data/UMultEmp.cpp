#include "data/UMultEmp.h"
#include "data/SupervisorPassword.h"
#include "platform/ui/Dialogs.h"
#include <QFileInfo>
#include <sqlite3.h>

namespace data
{

namespace
{

QString column(sqlite3_stmt *st, int i)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t) : QString();
}

void bindText(sqlite3_stmt *st, int i, const QString &v)
{
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void erro(const QString &text)
{
    ui::messageDlg(text, ui::MsgDlgType::Error, ui::MsgDlgBtn::OK);
}

} // namespace

MultEmpRegister::MultEmpRegister(QString path) : path_(std::move(path)) {}

MultEmpRegister::~MultEmpRegister()
{
    close();
}

void MultEmpRegister::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

void MultEmpRegister::fail(const QString &what)
{
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : what;
    throw MultEmpError(msg.isEmpty() ? what : msg);
}

void MultEmpRegister::open()
{
    close();
    // Read-write but never created: a wrong folder must not leave an empty register behind.
    const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("unable to open database file");
        close();
        throw MultEmpError(msg + QStringLiteral(": ") + path_);
    }
    sqlite3_busy_timeout(db_, 2000);
}

std::vector<EmpresaRow> MultEmpRegister::empresas()
{
    if (!db_)
        open();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "select id, cnpj, razao, fantasia, trob_ip, trob_db, frente_ip, frente_db from EMPRESAS", -1,
                           &st, nullptr) != SQLITE_OK)
        fail(QStringLiteral("EMPRESAS"));
    std::vector<EmpresaRow> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        EmpresaRow r;
        r.id = sqlite3_column_int64(st, 0);
        r.cnpj = column(st, 1);
        r.razao = column(st, 2);
        r.fantasia = column(st, 3);
        r.trob_ip = column(st, 4);
        r.trob_db = column(st, 5);
        r.frente_ip = column(st, 6);
        r.frente_db = column(st, 7);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("EMPRESAS"));
    return rows;
}

void MultEmpRegister::exec(const char *sql, const std::function<void(sqlite3_stmt *)> &bind)
{
    if (!db_)
        open();
    if (sqlite3_exec(db_, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("begin"));
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        bind(st);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    QString msg = ok ? QString() : QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    if (ok && sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    if (msg.isEmpty())
        msg = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    throw MultEmpError(msg);
}

qint64 MultEmpRegister::incluir(const QString &razao, const QString &ip, const QString &caminho)
{
    exec("insert into EMPRESAS (razao, fantasia, trob_ip, trob_db, frente_ip, frente_db) "
         "values (?1, ?1, ?2, ?3, '', '')",
         [&](sqlite3_stmt *st) {
             bindText(st, 1, razao);
             bindText(st, 2, ip);
             bindText(st, 3, caminho);
         });
    return sqlite3_last_insert_rowid(db_);
}

void MultEmpRegister::alterar(qint64 id, const QString &razao, const QString &ip, const QString &caminho)
{
    exec("update EMPRESAS set razao = ?1, fantasia = ?1, trob_ip = ?2, trob_db = ?3 where id = ?4",
         [&](sqlite3_stmt *st) {
             bindText(st, 1, razao);
             bindText(st, 2, ip);
             bindText(st, 3, caminho);
             sqlite3_bind_int64(st, 4, id);
         });
}

void MultEmpRegister::excluir(qint64 id)
{
    exec("delete from EMPRESAS where id = ?1", [&](sqlite3_stmt *st) { sqlite3_bind_int64(st, 1, id); });
}

// --- picker

MultEmpPicker::MultEmpPicker(QString registerPath, std::function<bool(const QString &)> fileExists)
    : register_(std::move(registerPath)), fileExists_(std::move(fileExists))
{
    if (!fileExists_)
        fileExists_ = [](const QString &f) { return QFileInfo(f).isFile(); };
}

void MultEmpPicker::carregar()
{
    empresas_.clear();
    selecionada = -1;
    try {
        register_.open();
        empresas_ = register_.empresas();
        if (!empresas_.empty())
            selecionada = 0;
    } catch (const MultEmpError &e) {
        register_.close();
        erro(QStringLiteral("Não foi possível carregar o arquivo de configurações Multiemp, VERIFIQUE!\n\n") +
             e.message());
    }
}

const EmpresaRow *MultEmpPicker::atual() const
{
    if (selecionada < 0 || selecionada >= int(empresas_.size()))
        return nullptr;
    return &empresas_[size_t(selecionada)];
}

std::optional<QString> MultEmpPicker::conectar()
{
    const EmpresaRow *r = atual();
    if (!r || r->id < 1)
        return std::nullopt;
    if (r->trob_db.trimmed().isEmpty()) {
        erro(QStringLiteral("Banco de dados do TROB não informado! Verifique as configurações!"));
        return std::nullopt;
    }
    if (r->trob_ip.trimmed() == QLatin1String("127.0.0.1") && !fileExists_(r->trob_db)) {
        erro(QStringLiteral("Banco de dados do TROB não encontrado! Verifique o caminho do arquivo e se ele existe!"));
        return std::nullopt;
    }
    return r->trob_ip + QLatin1Char(':') + r->trob_db;
}

void MultEmpPicker::configurar()
{
    pagina = Pagina::Configurar;
}

bool MultEmpPicker::senha(const QString &digitada)
{
    if (pagina != Pagina::Configurar || !isSenhaSupervisor(digitada.trimmed()))
        return false;
    desbloqueado = true;
    painelEdicao = false;
    modo = Modo::Nenhum;
    return true;
}

void MultEmpPicker::incluir()
{
    if (!desbloqueado)
        return;
    modo = Modo::Inclusao;
    painelEdicao = true;
    razao.clear();
    caminho.clear();
    ip.clear();
}

void MultEmpPicker::altera()
{
    if (!desbloqueado)
        return;
    const EmpresaRow *r = atual();
    if (!r) {
        erro(QStringLiteral("Selecione uma empresa na lista!"));
        return;
    }
    // The fields show the row being changed, so "OK" never writes stale or empty texts over it.
    modo = Modo::Alteracao;
    painelEdicao = true;
    setRazao(r->razao);
    caminho = r->trob_db;
    ip = r->trob_ip;
}

void MultEmpPicker::arquivoEscolhido(const QString &file)
{
    if (file.isEmpty())
        return;
    caminho = file;
    if (ip.trimmed().isEmpty())
        ip = QStringLiteral("127.0.0.1");
}

bool MultEmpPicker::ok()
{
    if (!painelEdicao || modo == Modo::Nenhum)
        return false;
    if (razao.trimmed().isEmpty()) {
        erro(QStringLiteral("Razão Social não informada! Verifique!"));
        return false;
    }
    if (caminho.trimmed().isEmpty()) {
        erro(QStringLiteral("Caminho do banco de dados do TROB não informado! Verifique!"));
        return false;
    }
    try {
        if (modo == Modo::Inclusao) {
            register_.incluir(razao.trimmed(), ip.trimmed(), caminho.trimmed());
        } else {
            const EmpresaRow *r = atual();
            if (!r) {
                erro(QStringLiteral("Selecione uma empresa na lista!"));
                return false;
            }
            register_.alterar(r->id, razao.trimmed(), ip.trimmed(), caminho.trimmed());
        }
    } catch (const MultEmpError &e) {
        erro(e.message());
        return false;
    }
    const qint64 keep = atual() ? atual()->id : 0;
    cancelarEdicao();
    carregar();
    for (size_t i = 0; i < empresas_.size(); ++i)
        if (empresas_[i].id == keep)
            selecionada = int(i);
    return true;
}

void MultEmpPicker::cancelarEdicao()
{
    painelEdicao = false;
    modo = Modo::Nenhum;
    pagina = Pagina::Conexao;
}

bool MultEmpPicker::excluir()
{
    if (!desbloqueado)
        return false;
    const EmpresaRow *r = atual();
    if (!r) {
        erro(QStringLiteral("Selecione uma empresa na lista!"));
        return false;
    }
    if (ui::messageDlg(QStringLiteral("Confirma a exclusão?"), ui::MsgDlgType::Information,
                       ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) != ui::mrYes)
        return false;
    try {
        register_.excluir(r->id);
    } catch (const MultEmpError &e) {
        erro(e.message());
        return false;
    }
    cancelarEdicao();
    carregar();
    return true;
}

void MultEmpPicker::voltar()
{
    pagina = Pagina::Conexao;
}

} // namespace data

#pragma once
// The multi-company register: a local SQLite file (multiemp.db, table EMPRESAS) listing the ERP databases
// a workstation may work on, and the picker that chooses one at start-up. The window (TFrMultEmp) is thin;
// MultEmpPicker holds everything it does, so tests drive it without widgets.
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data
{

class MultEmpError : public std::runtime_error
{
public:
    explicit MultEmpError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

struct EmpresaRow {
    qint64 id = 0;
    QString cnpj;
    QString razao;
    QString fantasia;
    QString trob_ip;
    QString trob_db;
    QString frente_ip;
    QString frente_db;
};

// The register file. It is opened without creating it: a missing file is an error, never a new empty one.
class MultEmpRegister
{
public:
    explicit MultEmpRegister(QString path);
    ~MultEmpRegister();
    MultEmpRegister(const MultEmpRegister &) = delete;
    MultEmpRegister &operator=(const MultEmpRegister &) = delete;

    // Raise MultEmpError with SQLite's text.
    void open();
    bool isOpen() const { return db_ != nullptr; }
    void close();
    std::vector<EmpresaRow> empresas();
    // Each write is one committed transaction with bound values.
    qint64 incluir(const QString &razao, const QString &ip, const QString &caminho);
    // Changes the company name and the ERP host and path; cnpj and the second database stay as stored.
    void alterar(qint64 id, const QString &razao, const QString &ip, const QString &caminho);
    void excluir(qint64 id);

private:
    void exec(const char *sql, const std::function<void(sqlite3_stmt *)> &bind);
    [[noreturn]] void fail(const QString &what);
    QString path_;
    sqlite3 *db_ = nullptr;
};

// The picker's behaviour; the window shows its state and forwards its events.
class MultEmpPicker
{
public:
    enum class Pagina { Conexao, Configurar };
    enum class Modo { Nenhum, Inclusao, Alteracao };

    // fileExists: how the picker tests a local database path (tests replace it).
    explicit MultEmpPicker(QString registerPath, std::function<bool(const QString &)> fileExists = {});

    // Showing the window: opens the register and reads the list; a failure shows its box and leaves the
    // list empty.
    void carregar();
    const std::vector<EmpresaRow> &empresas() const { return empresas_; }
    int selecionada = -1; // row of the list, -1 none

    // "Co&nectar >>": the database path to use, or nothing (a box told why, or no row was selected).
    std::optional<QString> conectar();

    // Configuration page.
    void configurar();
    // Enter in the password box: true when the page was unlocked.
    bool senha(const QString &digitada);
    void incluir();
    void altera();
    // "OK" of the edit panel: false when the fields were refused or the write failed (the panel stays).
    bool ok();
    void cancelarEdicao();
    // "Excluir": false when no row is selected, the operator said No or the delete failed.
    bool excluir();
    void voltar();

    // Window state.
    Pagina pagina = Pagina::Conexao;
    Modo modo = Modo::Nenhum;
    bool desbloqueado = false; // supervisor password accepted
    bool painelEdicao = false; // edit panel enabled (OK and Cancelar active)
    QString razao;             // "Razão Social" (kept upper case)
    QString caminho;           // "Caminho TROB"
    QString ip;                // "IP"
    void setRazao(const QString &text) { razao = text.toUpper(); }
    // A file chosen with the browse button: an empty IP becomes this workstation.
    void arquivoEscolhido(const QString &file);

private:
    const EmpresaRow *atual() const;
    MultEmpRegister register_;
    std::function<bool(const QString &)> fileExists_;
    std::vector<EmpresaRow> empresas_;
};

// Shows the picker modally and returns the chosen database path. Cancel ends the process with exit code 0.
// Plug into DataModuleOptions::picker.
QString escolherEmpresa();

} // namespace data

#pragma once
// Tramelo's data module: the one attachment to the shared database, the TAB_AUXILIAR values and counters
// (shared with the ZUK stations), the re-alignment of generators, the log and the status window.
#include "salesforce/Log.h"
#include "salesforce/TramSettings.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db
{
class Database;
}

namespace salesforce
{

class TDM
{
public:
    TDM(const TramSettings &settings, Log &log);
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // Connects: the database path is the first argument when one is given, otherwise CONF.INI [DADOS]
    // Caminho_Dados. On failure shows "Erro de conexão com banco de dados! " + the error and returns false;
    // the caller then ends the program. `confIni` empty: the station's CONF.INI.
    bool DataModuleCreate(const QStringList &arguments, const QString &confIni = {});
    // The database path the arguments and CONF.INI name.
    static QString caminhoBanco(const QStringList &arguments, const QString &confIni = {});
    // Called before each cycle or button operation: true when the attachment answers. An attachment of
    // this module that was lost (server restarted, connection shut down) is replaced by a new one to the
    // same database; the outcome goes to the screen log and the log file. Never shows a box.
    bool garantirConexao();
    // Works on an attachment made elsewhere (tests, a second station).
    void useDatabase(db::Database &database);
    bool isConnected() const;
    db::Database &database(); // raises db::Error when not connected

    // Status window: a text shows it, an empty text closes it.
    void Status(const QString &texto);

    // TAB_AUXILIAR by title. "ADICIONAR" writes VAL_RETORNO (creating the title), "BUSCAR" reads it into
    // `resultado` ("0" when empty; a missing title is created with `val_retorno` and still reads "0").
    // Errors go to the screen log and the log file; `resultado` then keeps what it had.
    void Verif_TabAuxiliar(const QString &titulo, const QString &descricao, QString &resultado, const QString &status,
                           const QString &val_retorno);
    // Next value of a counter title, drawn atomically with the ZUK stations; a missing title starts at 1.
    // 0 after a database error.
    int GERAR_SEQUENCIA(const QString &titulo);
    // `quantidade` consecutive values of a counter in one short transaction; returns the first (0 after a
    // database error, logged).
    int GERAR_SEQUENCIA_BLOCO(const QString &titulo, int quantidade);
    // SEQUENCIA and VAL_RETORNO of an existing title both become `valor` (counters only move forward);
    // errors are ignored.
    void ATUALIZAR_SEQUENCIA(const QString &titulo, const QString &valor);
    // Brings the generator of a listed table up to the table's highest key (+1 with flag "S") and returns
    // that value; 0 for a table without a generator or on failure. Generators never move back.
    int SETAR_GENERATOR(const QString &tabela, const QString &flag);
    // Highest value of a listed key column + 1; errors reach the caller.
    int Verificar_Reg(const QString &coluna, const QString &tabela);
    // Highest MOV.NUMERO; errors reach the caller.
    int ULTIMAVENDA_MOV();

    void doSaveLog(const QString &message) { log_.doSaveLog(message); }
    Log &log() { return log_; }
    const TramSettings &settings() const { return settings_; }

private:
    const TramSettings &settings_;
    Log &log_;
    bool conectar(const QString &path);
    std::unique_ptr<db::Database> owned_;
    QString caminho_; // the database this module attached to
    db::Database *db_ = nullptr;
};

} // namespace salesforce

#pragma once
// The data module of ZUK: the one attachment to the shared database, the connection routine, and the
// settings, counter, key, generator and error-row services every window uses.
#include "common/Sequences.h"
#include "data/TerminalContext.h"
#include <QDateTime>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace db
{
class Database;
struct ConnectParams;
} // namespace db

namespace data
{

// How the data module reaches the workstation; tests replace what they need.
struct DataModuleOptions {
    QString confIni;                   // station settings file; empty: the standard CONF.INI
    QString programDir;                // program folder; empty: the standard one
    std::function<QSize()> screenSize; // empty: the primary screen
    std::function<void(int ms)> pause; // the wait after a failed step; empty: a blocking sleep
    // The multi-company picker: returns the chosen database path (it ends the program itself when the
    // operator cancels). Empty: the start behaves as when the register file is absent.
    std::function<QString()> picker;
    bool connectNow = true; // false: the constructor does not call Conectar (tests)
};

// A counter that could not be drawn: nobody may write key 0.
using SequenceError = common::SequenceError;

class TDM_NEW
{
public:
    explicit TDM_NEW(DataModuleOptions options = {});
    ~TDM_NEW();
    TDM_NEW(const TDM_NEW &) = delete;
    TDM_NEW &operator=(const TDM_NEW &) = delete;

    // Screen width and height in percent of 1024 x 768, set at every connection attempt.
    double PW = 100;
    double PH = 100;

    // --- connection
    // One connection attempt; never raises. vTentativasConexao is 0 after an attempt in which every step
    // succeeded.
    void Conectar();
    bool isConnected() const;
    // Why the last attempt could not reach the database: the operator's line, then the server's message.
    // Empty after an attempt that worked. Each new reason is also written to Logs/zuk.log.
    const QString &motivoFalhaConexao() const { return motivoFalha_; }
    // The attachment; raises db::Error ("Cannot perform operation -- DB is not open") when not connected.
    // One object for the module's whole life: a reconnection attaches it again in place, so the rules and
    // windows that keep a reference to it follow.
    db::Database &database();
    // Scales a window and everything on it to the screen by PW and PH.
    void ScaleForm(QWidget *F, bool TelaInteira);
    // Status window text; an empty text closes it.
    void Status(const QString &Texto);
    // Workstation look-ups.
    static QString retornaIP();
    static QString GetComputer_Name();

    // --- settings (CONFTELA, TAB_AUXILIAR)
    // STATUS of the switch, empty when it has no row. A database error is logged and shown.
    QString VerParamConfTela(const QString &Parametro);
    // "SIM" when STATUS is "SIM", otherwise "NAO" (also for a missing row). Errors reach the caller.
    QString Verificar_ConfTela(const QString &Sigla);
    // The switch value, nullopt when the switch has no row. Errors reach the caller.
    std::optional<QString> switchValue(const QString &sigla);
    // TAB_AUXILIAR by title: "ADICIONAR" writes VAL_RETORNO (creating the title), "BUSCAR" reads it
    // ("0" when empty or new; a new title is created with val_retorno). Failures are logged, not raised.
    QString Verif_TabAuxiliar(const QString &titulo, const QString &descricao, const QString &val_retorno,
                              const QString &status);

    // --- counters, keys and generators
    // Next value of a counter title, drawn atomically; a missing title starts at 1. Raises SequenceError.
    int GERAR_SEQUENCIA(const QString &titulo);
    // SEQUENCIA and VAL_RETORNO of an existing title both become SEQ; failures are swallowed.
    void ATUALIZAR_SEQUENCIA(const QString &titulo, const QString &SEQ);
    // Highest value of a listed key column + 1; errors reach the caller.
    int Verificar_Reg(const QString &Campo, const QString &Tabela);
    int ULTIMAVENDA_MOV();
    // Column Resultado of the first row of Tabela whose Campo equals valor; names from a fixed list.
    QString Busca_campo_especifico(const QString &Resultado, const QString &Tabela, const QString &Campo,
                                   const QString &valor);
    // Re-aligns the table's generator with its highest key and returns the value (see the table in
    // Generators.cpp); 0 on failure or for a table without a branch. Generators never move back.
    int SETAR_GENERATOR(const QString &tabela, const QString &INC);
    // Once a day: generators and counters re-aligned with the highest stored keys.
    void realinhamentoDiario();

    // --- error rows
    void LogError(const QString &info, const QString &E);
    void GravarErros(const QString &vMSN);
    void Gravar_Erro_BD(const QString &text);

    // --- workstation
    QString programDir() const;
    QString confIniPath() const;
    QDateTime now() const; // the program clock (os::Clock)
    const DataModuleOptions &options() const { return options_; }
    DataModuleOptions &options() { return options_; }

    // How the attachment to `caminho` is opened (a second attachment, e.g. for a worker thread, uses it too).
    db::ConnectParams connectionParams(const QString &caminho) const;

private:
    void pause(int ms);
    // SETAR_GENERATOR that raises its (already logged) failure, so a caller can tell it from a result of 0.
    int realign(const QString &tabela, const QString &INC);
    void insertErro(int id, const QString &posicao, const QString &codCli, const QString &codFunc, const QString &msn);

    DataModuleOptions options_;
    std::unique_ptr<db::Database> db_;
    bool pickerDone_ = false;
    QString pickedPath_;
    QString motivoFalha_;
    void falhaConexao(const QString &motivo);
};

// The single instance, set while a TDM_NEW exists.
extern TDM_NEW *DM_NEW;

} // namespace data
